#pragma once
// The one seam to the machine. A host delivers events, a clock and a drawable; it shows
// frames the runtime draws. SdlHost is the real window; HeadlessHost runs the same game
// in tests with a virtual clock, injected input and screenshots drawn by the same code.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Geometry.h"

struct SDL_Renderer;

namespace rt {

struct HostEvent {
    enum class Kind {
        PointerDown,
        PointerUp,
        PointerMove,
        PointerLeave,
        TextInput,
        Backspace,
        Paste,
        Activate,
        Deactivate,
        Exiting,
        Resized,
        Expose,
    } kind = Kind::Expose;
    PixelPoint pos;    // pointer events, window pixels
    std::string text;  // TextInput, Paste
};

// Facts the platform code reads; injectable so that every platform's path can be tested.
struct DeviceInfo {
    std::string os = "Linux";              // the runtime's operating-system text
    std::string manufacturer = "Windows";  // the runtime's manufacturer text
    PixelSize screen{640, 1120};           // the screen's resolution, device pixels
    double dpi = 96;                       // the screen's dots per inch
    bool desktop = true;                   // a desktop build: the stage is not stretched to the screen
};

class Host {
public:
    virtual ~Host() = default;

    // Milliseconds since the host started; monotonic.
    [[nodiscard]] virtual std::int64_t nowMs() = 0;
    // Milliseconds since 1970-01-01 UTC.
    [[nodiscard]] virtual std::int64_t wallClockMs() = 0;
    // Moves queued events into `out`, in order.
    virtual void pollEvents(std::vector<HostEvent>& out) = 0;
    // Waits for an event or until `untilMs` (nowMs scale). A virtual clock jumps there.
    virtual void waitUntil(std::int64_t untilMs) = 0;

    // Drawing: the renderer draws into this SDL renderer, then present() shows it.
    [[nodiscard]] virtual SDL_Renderer* renderer() = 0;
    [[nodiscard]] virtual PixelSize drawableSize() = 0;
    virtual void present() = 0;

    [[nodiscard]] virtual DeviceInfo device() = 0;
    [[nodiscard]] virtual std::uint64_t randomSeed() = 0;

    virtual void setClipboard(const std::string& utf8) = 0;
    [[nodiscard]] virtual std::string clipboard() = 0;
    // Opens a web address in the system browser; false when nothing could open it.
    virtual bool openUrl(const std::string& url) = 0;
    // Text input (an on-screen keyboard on phones) while an editable field has focus.
    virtual void setTextInput(bool on) = 0;
    // Ends the run loop with the code.
    virtual void requestExit(int code) = 0;
    [[nodiscard]] virtual std::optional<int> exitRequested() const = 0;
};

}  // namespace rt
