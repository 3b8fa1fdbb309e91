/*
 * Runs the program without a window: events come from inject, time moves by advanceClock or a jump
 * in waitUntil, and drawing goes to an off-screen texture. Injected events queue up until
 * pollEvents hands them over. Opened addresses, the clipboard and the exit code are only recorded,
 * for the caller to read back. With drawing switched off there is no SDL renderer, and renderer()
 * returns null.
 */
#include "runtime/host/HeadlessHost.h"

#include <SDL.h>

#include <algorithm>
#include <stdexcept>

namespace rt {

// The software renderer draws into a target texture of the drawable's size, so that a
// resize swaps the texture and keeps the renderer (and the textures made with it).
struct HeadlessHost::Impl {
    Options o;
    std::int64_t now = 0;
    std::int64_t wall = 0;
    std::deque<HostEvent> queue;
    std::vector<std::string> urls;
    std::string clipboard;
    std::optional<int> exitCode;
    bool textInput = false;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    SDL_Texture* target = nullptr;

    void makeTarget() {
        // Without drawing there is nothing to make, which lets resize call this either way.
        if (!sdl) return;
        // The old texture is still the render target, so it is unbound before it is destroyed.
        SDL_SetRenderTarget(sdl, nullptr);
        if (target) SDL_DestroyTexture(target);
        // SDL refuses a texture with no width or height, so a 0 by 0 drawable gets a 1 by 1 frame.
        target = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, std::max(1, o.drawable.width),
                                   std::max(1, o.drawable.height));
        if (!target || SDL_SetRenderTarget(sdl, target) != 0)
            throw std::runtime_error(std::string("cannot make the off-screen frame: ") + SDL_GetError());
        // A new target texture has undefined contents, so it starts out black.
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
    }
};

HeadlessHost::HeadlessHost(Options o) : impl_(std::make_unique<Impl>()) {
    impl_->o = std::move(o);
    impl_->wall = impl_->o.wallClockStartMs;
    if (impl_->o.draw) {
        // The software renderer needs a surface to be created on, but frames go to the target
        // texture, so one pixel will do.
        impl_->surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32);
        if (impl_->surface) impl_->sdl = SDL_CreateSoftwareRenderer(impl_->surface);
        if (!impl_->sdl) throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
        impl_->makeTarget();
    }
}

HeadlessHost::~HeadlessHost() {
    // Taken down in reverse: the texture belongs to the renderer, and the renderer draws on the
    // surface.
    if (impl_->target) SDL_DestroyTexture(impl_->target);
    if (impl_->sdl) SDL_DestroyRenderer(impl_->sdl);
    if (impl_->surface) SDL_FreeSurface(impl_->surface);
}

void HeadlessHost::inject(HostEvent e) { impl_->queue.push_back(std::move(e)); }

void HeadlessHost::injectPointer(HostEvent::Kind kind, PixelPoint p) {
    HostEvent e;
    e.kind = kind;
    e.pos = p;
    inject(std::move(e));
}

void HeadlessHost::advanceClock(std::int64_t ms) {
    // Steps of zero or less are ignored, so the running clock never goes back.
    if (ms <= 0) return;
    impl_->now += ms;
    impl_->wall += ms;
}

// Moves the wall clock alone; nowMs and waits do not change.
void HeadlessHost::setWallClockMs(std::int64_t ms) { impl_->wall = ms; }
void HeadlessHost::setDevice(const DeviceInfo& d) { impl_->o.device = d; }

void HeadlessHost::resize(PixelSize s) {
    // The size is stored first because makeTarget reads it, and the event is queued last, so
    // whoever polls it finds the new frame in place.
    impl_->o.drawable = s;
    impl_->makeTarget();
    inject(HostEvent{HostEvent::Kind::Resized, {}, {}});
}

const std::vector<std::string>& HeadlessHost::openedUrls() const { return impl_->urls; }

std::int64_t HeadlessHost::nowMs() { return impl_->now; }
std::int64_t HeadlessHost::wallClockMs() { return impl_->wall; }

void HeadlessHost::pollEvents(std::vector<HostEvent>& out) {
    while (!impl_->queue.empty()) {
        out.push_back(std::move(impl_->queue.front()));
        impl_->queue.pop_front();
    }
}

// Like a real host, a pending event ends the wait at once; otherwise time jumps there.
void HeadlessHost::waitUntil(std::int64_t untilMs) {
    if (!impl_->queue.empty()) return;
    // At 500, waiting until 800 jumps by 300; waiting until 400 gives -100, which advanceClock
    // ignores.
    advanceClock(untilMs - impl_->now);
}

SDL_Renderer* HeadlessHost::renderer() { return impl_->sdl; }
PixelSize HeadlessHost::drawableSize() { return impl_->o.drawable; }
void HeadlessHost::present() {
    if (impl_->sdl) SDL_RenderFlush(impl_->sdl);  // nothing is shown, but queued drawing must not pile up
}
DeviceInfo HeadlessHost::device() { return impl_->o.device; }
std::uint64_t HeadlessHost::randomSeed() { return impl_->o.seed; }
void HeadlessHost::setClipboard(const std::string& utf8) { impl_->clipboard = utf8; }
std::string HeadlessHost::clipboard() { return impl_->clipboard; }

bool HeadlessHost::openUrl(const std::string& url) {
    impl_->urls.push_back(url);
    return true;
}

void HeadlessHost::setTextInput(bool on) { impl_->textInput = on; }
// Ends nothing by itself; the code running the loop has to ask exitRequested.
void HeadlessHost::requestExit(int code) { impl_->exitCode = code; }
std::optional<int> HeadlessHost::exitRequested() const { return impl_->exitCode; }

}  // namespace rt
