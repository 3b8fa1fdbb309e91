#include "runtime/host/SdlHost.h"

#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <random>
#include <stdexcept>
#include <string>

#include "runtime/Runtime.h"
#include "runtime/host/WindowShape.h"

namespace rt {

namespace {

// The name of the OpenGL rasteriser behind an OpenGL renderer when it runs on the processor
// (llvmpipe, softpipe, swrast); empty for a GPU or another kind of renderer.
std::string softwareGl(SDL_Renderer* sdl) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* name = getString(kGlRenderer);
    if (!name) return {};
    std::string s(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (s.find(soft) != std::string::npos) return s;
    return {};
}

}  // namespace

namespace {

// Frames of window managers that cannot tell theirs before the window is mapped.
constexpr int kGuessFrameW = 8;
constexpr int kGuessFrameH = 48;

std::string sdlError(const char* what) { return std::string(what) + SDL_GetError(); }

bool isWebAddress(const std::string& url) { return url.starts_with("https://") || url.starts_with("http://"); }

}  // namespace

struct SdlHost::Impl {
    Options o;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::uint64_t startTicks = 0;
    std::optional<int> exitCode;
    bool active = true;    // the last of Activate/Deactivate sent
    bool exiting = false;  // Exiting sent; closing brings both a close and a quit
    bool textInput = false;
    std::optional<SDL_FingerID> finger;  // the one finger that acts as the pointer
    PixelSize windowSize;                // last known, in window coordinates
    PixelSize askedSize;                 // our own last reshaping request

    ~Impl() {
        if (sdl) SDL_DestroyRenderer(sdl);
        if (window) SDL_DestroyWindow(window);
        if (startTicks) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    PixelSize usable() const {
        const int display = std::max(0, SDL_GetWindowDisplayIndex(window));
        SDL_Rect r{0, 0, window::kShapeW, window::kShapeH};
        if (SDL_GetDisplayUsableBounds(display, &r) != 0) SDL_GetDisplayBounds(display, &r);
        return {r.w, r.h};
    }

    void open();
    void setIcon();
    PixelPoint toDrawable(int x, int y) const;
    void translate(const SDL_Event& e, std::vector<HostEvent>& out);
    void windowEvent(const SDL_WindowEvent& w, std::vector<HostEvent>& out);
    void keepShape(PixelSize now);
};

void SdlHost::Impl::open() {
    // Let SDL turn SIGINT and SIGTERM into a quit event, whatever the environment says.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Without a Wayland session only X can give a window; trying Wayland there just prints noise.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        throw std::runtime_error(sdlError("cannot open a window: "));
    startTicks = std::max<std::uint64_t>(1, SDL_GetTicks64());
    // With no display SDL falls back to drivers that show nothing; that is no window, unless
    // the caller asked for such a driver by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver &&
        (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
         std::strcmp(driver, "evdev") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        startTicks = 0;
        throw std::runtime_error("cannot open a window: no display found (is DISPLAY set?)");
    }

    window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, window::kShapeW / 2,
                              window::kShapeH / 2, SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) throw std::runtime_error(sdlError("cannot open a window: "));
    setIcon();

    int top = 0, left = 0, bottom = 0, right = 0;
    int frameW = kGuessFrameW, frameH = kGuessFrameH;
    if (SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right) == 0 && top + bottom > 0) {
        frameW = left + right;
        frameH = top + bottom;
    }
    const PixelSize size = window::fitted(usable(), frameW, frameH);
    SDL_SetWindowSize(window, size.width, size.height);
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    windowSize = size;

    if (!o.software) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (sdl) {
        // OpenGL rasterised on the processor: SDL's own drawing is lighter by far, both in
        // time (it draws only the changed areas in one pass, without the GL pipeline's
        // threads) and in memory. A driver chosen by hand is kept.
        if (const std::string gl = softwareGl(sdl); !gl.empty() && !SDL_GetHint(SDL_HINT_RENDER_DRIVER)) {
            logLine("window: OpenGL without a GPU (" + gl + "); drawing in software instead");
            SDL_DestroyRenderer(sdl);
            sdl = nullptr;
        }
    }
    if (!sdl) sdl = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) throw std::runtime_error(sdlError("cannot open a window: "));
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdl, &info) == 0) logLine(std::string("window: drawing with ") + info.name);

    SDL_ShowWindow(window);
    // Some window systems place a hidden window by the size it was created with; centre it
    // again now that it is shown at its fitted size.
    SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    SDL_StopTextInput();  // SDL starts with it on; only an editable field wants it
}

// A missing icon leaves the window system's own; the game runs on without it.
void SdlHost::Impl::setIcon() {
    if (o.iconFile.empty()) return;
    SDL_Surface* icon = IMG_Load(o.iconFile.c_str());
    if (!icon) {
        logLine("window: no icon: " + std::string(IMG_GetError()));
        return;
    }
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
}

PixelPoint SdlHost::Impl::toDrawable(int x, int y) const {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(sdl, &dw, &dh);
    if (ww <= 0 || wh <= 0) return {x, y};
    return {static_cast<int>(std::lround(x * double(dw) / ww)), static_cast<int>(std::lround(y * double(dh) / wh))};
}

void SdlHost::Impl::translate(const SDL_Event& e, std::vector<HostEvent>& out) {
    using K = HostEvent::Kind;
    auto pointer = [&out](K kind, PixelPoint p) {
        HostEvent h;
        h.kind = kind;
        h.pos = p;
        out.push_back(std::move(h));
    };
    auto plain = [&out](K kind, std::string text = {}) {
        HostEvent h;
        h.kind = kind;
        h.text = std::move(text);
        out.push_back(std::move(h));
    };
    switch (e.type) {
        case SDL_QUIT:
            if (!exiting) plain(K::Exiting);
            exiting = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp, toDrawable(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(K::PointerMove, toDrawable(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
            if (e.type == SDL_FINGERDOWN && !finger) finger = e.tfinger.fingerId;
            if (!finger || *finger != e.tfinger.fingerId) break;
            int dw = 0, dh = 0;
            SDL_GetRendererOutputSize(sdl, &dw, &dh);
            const PixelPoint p{static_cast<int>(std::lround(e.tfinger.x * dw)),
                               static_cast<int>(std::lround(e.tfinger.y * dh))};
            if (e.type == SDL_FINGERDOWN)
                pointer(K::PointerDown, p);
            else if (e.type == SDL_FINGERMOTION)
                pointer(K::PointerMove, p);
            else {
                pointer(K::PointerUp, p);
                finger.reset();
            }
            break;
        }
        case SDL_TEXTINPUT:
            if (textInput) plain(K::TextInput, e.text.text);
            break;
        case SDL_KEYDOWN:
            if (!textInput) break;
            if (e.key.keysym.sym == SDLK_BACKSPACE)
                plain(K::Backspace);
            else if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & (KMOD_CTRL | KMOD_GUI))) {
                std::string text;
                if (char* c = SDL_GetClipboardText()) {
                    text = c;
                    SDL_free(c);
                }
                if (!text.empty()) plain(K::Paste, std::move(text));
            }
            break;
        case SDL_WINDOWEVENT:
            windowEvent(e.window, out);
            break;
        case SDL_RENDER_TARGETS_RESET:
            plain(K::Expose);
            break;  // what was drawn is gone: draw again
        default:
            break;
    }
}

void SdlHost::Impl::windowEvent(const SDL_WindowEvent& w, std::vector<HostEvent>& out) {
    using K = HostEvent::Kind;
    auto send = [&out](K kind) {
        HostEvent h;
        h.kind = kind;
        out.push_back(std::move(h));
    };
    switch (w.event) {
        case SDL_WINDOWEVENT_LEAVE:
            send(K::PointerLeave);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            if (active) send(K::Deactivate);
            active = false;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (!active) send(K::Activate);
            active = true;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            if (!exiting) send(K::Exiting);
            exiting = true;
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            send(K::Expose);
            break;
        case SDL_WINDOWEVENT_RESIZED:
            keepShape({w.data1, w.data2});
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            windowSize = {w.data1, w.data2};
            send(K::Resized);
            break;
        default:
            break;
    }
}

// A size the user gave is brought back to the stage's shape once; a window manager that
// refuses our size is left alone rather than argued with.
void SdlHost::Impl::keepShape(PixelSize now) {
    const PixelSize before = windowSize;
    windowSize = now;
    if (window::hasShape(now) || now == askedSize) return;
    if (SDL_GetWindowFlags(window) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) return;
    const PixelSize shaped = window::reshaped(before, now, usable());
    if (shaped == now) return;
    askedSize = now;
    SDL_SetWindowSize(window, shaped.width, shaped.height);
}

SdlHost::SdlHost(Options o) : impl_(std::make_unique<Impl>()) {
    impl_->o = std::move(o);
    impl_->open();
}

SdlHost::~SdlHost() = default;

std::int64_t SdlHost::nowMs() { return static_cast<std::int64_t>(SDL_GetTicks64() - impl_->startTicks); }

std::int64_t SdlHost::wallClockMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Peeps rather than polls: a poll stops at the marker an earlier wait left in the queue
// and would hold what came after it until the next tick.
void SdlHost::pollEvents(std::vector<HostEvent>& out) {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PeepEvents(&e, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) impl_->translate(e, out);
}

// Sleeps in SDL until an event comes or the time is reached, so an idle game costs
// next to nothing.
void SdlHost::waitUntil(std::int64_t untilMs) {
    const std::int64_t left = untilMs - nowMs();
    if (left <= 0) return;
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<std::int64_t>(left, 1'000'000)));
}

SDL_Renderer* SdlHost::renderer() { return impl_->sdl; }

PixelSize SdlHost::drawableSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->sdl, &w, &h);
    return {w, h};
}

void SdlHost::present() { SDL_RenderPresent(impl_->sdl); }

DeviceInfo SdlHost::device() { return DeviceInfo{}; }

std::uint64_t SdlHost::randomSeed() {
    std::random_device rd;
    return (std::uint64_t{rd()} << 32) ^ rd() ^ static_cast<std::uint64_t>(wallClockMs());
}

void SdlHost::setClipboard(const std::string& utf8) { SDL_SetClipboardText(utf8.c_str()); }

std::string SdlHost::clipboard() {
    std::string text;
    if (char* c = SDL_GetClipboardText()) {
        text = c;
        SDL_free(c);
    }
    return text;
}

bool SdlHost::openUrl(const std::string& url) {
    if (!isWebAddress(url)) return false;
    return SDL_OpenURL(url.c_str()) == 0;
}

void SdlHost::setTextInput(bool on) {
    if (on == impl_->textInput) return;
    impl_->textInput = on;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void SdlHost::requestExit(int code) { impl_->exitCode = code; }
std::optional<int> SdlHost::exitRequested() const { return impl_->exitCode; }

}  // namespace rt
