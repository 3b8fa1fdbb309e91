#pragma once
// A host with no window: a virtual clock that moves only when the runtime waits, a
// fixed random seed, input injected by the caller and an off-screen software renderer,
// so that tests and the playtester run the real game and take screenshots of it.

#include <deque>
#include <memory>
#include <string>

#include "runtime/Host.h"

namespace rt {

class HeadlessHost : public Host {
public:
    struct Options {
        PixelSize drawable{640, 1120};
        DeviceInfo device;
        std::uint64_t seed = 1;
        std::int64_t wallClockStartMs = 1'775'000'000'000;  // a fixed day in 2026
        bool draw = true;                                   // false: no renderer at all (fastest)
    };
    explicit HeadlessHost(Options o);
    ~HeadlessHost() override;

    // --- test controls
    void inject(HostEvent e);
    void injectPointer(HostEvent::Kind kind, PixelPoint p);
    void advanceClock(std::int64_t ms);    // moves both clocks
    void setWallClockMs(std::int64_t ms);  // moves the wall clock only
    void setDevice(const DeviceInfo& d);
    void resize(PixelSize s);  // queues a Resized event
    [[nodiscard]] const std::vector<std::string>& openedUrls() const;

    std::int64_t nowMs() override;
    std::int64_t wallClockMs() override;
    void pollEvents(std::vector<HostEvent>& out) override;
    void waitUntil(std::int64_t untilMs) override;
    SDL_Renderer* renderer() override;
    PixelSize drawableSize() override;
    void present() override;
    DeviceInfo device() override;
    std::uint64_t randomSeed() override;
    void setClipboard(const std::string& utf8) override;
    std::string clipboard() override;
    bool openUrl(const std::string& url) override;
    void setTextInput(bool on) override;
    void requestExit(int code) override;
    [[nodiscard]] std::optional<int> exitRequested() const override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
