#pragma once
// The real window: SDL2 with its renderer (GPU, or software where there is none).
// It opens fitted to the desktop with the stage's shape, keeps that shape on resize,
// turns focus loss and minimising into Deactivate, closing and SIGINT/SIGTERM into Exiting.

#include <memory>
#include <string>

#include "runtime/Host.h"

namespace rt {

class SdlHost : public Host {
public:
    struct Options {
        std::string title = "ヨルテミア";
        bool software = false;  // force the software renderer
        std::string iconFile;   // a PNG the window shows as its icon; none when empty
    };
    // Throws std::runtime_error with one clear line when no display can be opened.
    explicit SdlHost(Options o);
    ~SdlHost() override;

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
