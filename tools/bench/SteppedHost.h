#pragma once
// A host around another host that the benchmark can read: it counts the frames shown,
// notes when the first one was shown and, when stepped, runs on a clock of its own so
// that a walk of a thousand frames through a real window takes as long as its drawing
// and not thirty-three milliseconds a frame.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include "runtime/Host.h"

namespace bench {

class SteppedHost : public rt::Host {
public:
    // stepped: nowMs moves only by advance(); otherwise the inner clock is used.
    SteppedHost(std::unique_ptr<rt::Host> inner, bool stepped) : inner_(std::move(inner)), stepped_(stepped) {}

    void advance(std::int64_t ms) { virtualMs_ += ms; }
    [[nodiscard]] int presents() const { return presents_; }
    [[nodiscard]] std::optional<std::chrono::steady_clock::time_point> firstPresent() const { return first_; }
    [[nodiscard]] rt::Host& inner() { return *inner_; }

    std::int64_t nowMs() override { return stepped_ ? virtualMs_ : inner_->nowMs(); }
    std::int64_t wallClockMs() override { return inner_->wallClockMs(); }
    void pollEvents(std::vector<rt::HostEvent>& out) override { inner_->pollEvents(out); }
    void waitUntil(std::int64_t untilMs) override {
        if (stepped_)
            virtualMs_ = std::max(virtualMs_, untilMs);
        else
            inner_->waitUntil(untilMs);
    }
    SDL_Renderer* renderer() override { return inner_->renderer(); }
    rt::PixelSize drawableSize() override { return inner_->drawableSize(); }
    void present() override {
        inner_->present();
        if (!first_) first_ = std::chrono::steady_clock::now();
        ++presents_;
    }
    rt::DeviceInfo device() override { return inner_->device(); }
    std::uint64_t randomSeed() override { return inner_->randomSeed(); }
    void setClipboard(const std::string& utf8) override { inner_->setClipboard(utf8); }
    std::string clipboard() override { return inner_->clipboard(); }
    bool openUrl(const std::string& url) override { return inner_->openUrl(url); }
    void setTextInput(bool on) override { inner_->setTextInput(on); }
    void requestExit(int code) override { inner_->requestExit(code); }
    [[nodiscard]] std::optional<int> exitRequested() const override { return inner_->exitRequested(); }

private:
    std::unique_ptr<rt::Host> inner_;
    bool stepped_;
    std::int64_t virtualMs_ = 0;
    int presents_ = 0;
    std::optional<std::chrono::steady_clock::time_point> first_;
};

}  // namespace bench
