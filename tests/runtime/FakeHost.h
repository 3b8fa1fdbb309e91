#pragma once
// A host for the runtime's own tests: a virtual clock that moves only when told or
// when the loop waits, an event queue filled by the test, and no drawing.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Host.h"

namespace rt::test {

class FakeHost : public Host {
public:
    std::int64_t now = 0;
    std::deque<HostEvent> queue;
    std::optional<int> exitCode;
    std::vector<bool> textInput;  // every setTextInput call
    PixelSize drawable{640, 1120};
    int presents = 0;
    std::int64_t waits = 0;

    void push(HostEvent::Kind k, PixelPoint p = {}) { queue.push_back({k, p, {}}); }

    std::int64_t nowMs() override { return now; }
    std::int64_t wallClockMs() override { return 1'700'000'000'000 + now; }
    void pollEvents(std::vector<HostEvent>& out) override {
        out.insert(out.end(), queue.begin(), queue.end());
        queue.clear();
    }
    void waitUntil(std::int64_t untilMs) override {
        ++waits;
        if (queue.empty() && untilMs > now) now = untilMs;
    }
    SDL_Renderer* renderer() override { return nullptr; }
    PixelSize drawableSize() override { return drawable; }
    void present() override { ++presents; }
    DeviceInfo device() override { return {}; }
    std::uint64_t randomSeed() override { return 7; }
    void setClipboard(const std::string& s) override { clip = s; }
    std::string clipboard() override { return clip; }
    bool openUrl(const std::string&) override { return false; }
    void setTextInput(bool on) override { textInput.push_back(on); }
    void requestExit(int code) override { exitCode = code; }
    [[nodiscard]] std::optional<int> exitRequested() const override { return exitCode; }

private:
    std::string clip;
};

}  // namespace rt::test
