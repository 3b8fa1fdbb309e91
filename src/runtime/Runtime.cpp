#include "runtime/Runtime.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

#include "runtime/Audio.h"
#include "runtime/Library.h"
#include "runtime/Renderer.h"
#include "runtime/Stage.h"
#include "runtime/Text.h"

namespace rt {

namespace {

// Sound for a runtime made without any: no assets, nothing plays.
class NoAudio : public Audio {
public:
    std::shared_ptr<Sound> load(const std::string&) override { return nullptr; }
    void stopAll() override {}
    void update() override {}
    [[nodiscard]] bool hasDevice() const override { return false; }
};

// Ticks of the overlay layer while the game's own frames may be stopped.
constexpr double kOverlayRate = 30;
// A loop further behind than this many frames (a long stall) starts counting afresh.
constexpr std::int64_t kMaxBacklogFrames = 8;
// The longest wait of the loop when nothing at all is due.
constexpr std::int64_t kIdleWaitMs = 250;

// Frames counted from a base time: frame k is due at base + k * 1000 / rate, worked out
// from k each time so that no rounding error can pile up.
struct FrameClock {
    double rate = 0;
    std::int64_t base = 0;
    std::int64_t next = 0;  // index of the next frame to run

    void rebase(double r, std::int64_t now) {
        rate = r;
        base = now;
        next = 0;
    }
    [[nodiscard]] std::int64_t dueOf(std::int64_t k) const {
        return base + static_cast<std::int64_t>(std::floor(static_cast<double>(k) * 1000.0 / rate));
    }
    [[nodiscard]] std::int64_t nextDue() const { return dueOf(next); }
    // Takes the due frame, if any; drops a long backlog instead of catching up.
    bool take(std::int64_t now) {
        if (rate <= 0 || now < nextDue()) return false;
        if (now >= dueOf(next + kMaxBacklogFrames)) rebase(rate, now);
        ++next;
        return true;
    }
};

struct Timer {
    std::function<void()> fn;
};

}  // namespace

struct Runtime::Impl {
    CallbackList<> poll, frame, overlayTick, activate, deactivate, exiting;

    // Timers by due time, then by the order they were set in. Held through a shared
    // map so that a handle outliving the runtime cancels nothing.
    using TimerKey = std::pair<std::int64_t, std::uint64_t>;
    std::shared_ptr<std::map<TimerKey, Timer>> timers = std::make_shared<std::map<TimerKey, Timer>>();
    std::uint64_t timerSeq = 0;

    std::mt19937_64 rng;
    std::int64_t startMs = 0;
    FrameClock frames, overlay;
    std::uint64_t drawnChange = 0;
    bool forceDraw = true;
    std::vector<HostEvent> events;
};

Runtime::Runtime(std::unique_ptr<Host> host, Options options)
    : impl_(std::make_unique<Impl>()), host_(std::move(host)), options_(std::move(options)) {
    setRuntimeInstance(this);
    audio_ = options_.audio ? std::move(options_.audio) : std::make_unique<NoAudio>();
    renderer_ = std::move(options_.renderer);
    stage_ = std::make_shared<Stage>();
    stage_->setFrameRate(options_.frameRate);
    stage_->setDrawableSize(host_->drawableSize());
    library_ = std::make_unique<Library>(options_.appDir);
    if (std::error_code ec; std::filesystem::is_directory(options_.appDir / "fonts", ec))
        Fonts::registerPackageFonts(options_.appDir.string());
    impl_->rng.seed(host_->randomSeed());
    impl_->startMs = host_->nowMs();
    impl_->frames.rebase(stage_->frameRate(), impl_->startMs);
    impl_->overlay.rebase(options_.frameRate > 0 ? options_.frameRate : kOverlayRate, impl_->startMs);
}

Runtime::~Runtime() {
    // The tree and the pictures go before the renderer that may hold their textures.
    stage_->setFocus(nullptr);
    stage_->overlay()->removeAllChildren();
    stage_->removeAllChildren();
    library_.reset();
    renderer_.reset();
    audio_.reset();
    setRuntimeInstance(nullptr);
}

std::int64_t Runtime::getTimer() const { return host_->nowMs() - impl_->startMs; }
std::int64_t Runtime::wallClockMs() const { return host_->wallClockMs(); }

Handle Runtime::onFrame(std::function<void()> fn) { return impl_->frame.add(std::move(fn)); }
Handle Runtime::onOverlayTick(std::function<void()> fn) { return impl_->overlayTick.add(std::move(fn)); }
Handle Runtime::onPoll(std::function<void()> fn) { return impl_->poll.add(std::move(fn)); }
Handle Runtime::onActivate(std::function<void()> fn) { return impl_->activate.add(std::move(fn)); }
Handle Runtime::onDeactivate(std::function<void()> fn) { return impl_->deactivate.add(std::move(fn)); }
void Runtime::sendLifecycle(bool active) {
    if (active)
        impl_->activate.dispatch();
    else
        impl_->deactivate.dispatch();
}
Handle Runtime::onExiting(std::function<void()> fn) { return impl_->exiting.add(std::move(fn)); }

Handle Runtime::setTimeout(std::int64_t ms, std::function<void()> fn) {
    const Impl::TimerKey key{host_->nowMs() + std::max<std::int64_t>(1, ms), impl_->timerSeq++};
    impl_->timers->emplace(key, Timer{std::move(fn)});
    std::weak_ptr<std::map<Impl::TimerKey, Timer>> weak = impl_->timers;
    return Handle([weak, key] {
        if (auto t = weak.lock()) t->erase(key);
    });
}

double Runtime::random() {
    return static_cast<double>(impl_->rng() >> 11) * (1.0 / 9007199254740992.0);  // 53 bits
}

int Runtime::randomInt(int lo, int hi) {
    if (hi < lo) std::swap(lo, hi);
    const auto span = static_cast<std::int64_t>(hi) - lo + 1;
    return static_cast<int>(lo + static_cast<std::int64_t>(std::floor(random() * static_cast<double>(span))));
}

void Runtime::seed(std::uint64_t s) { impl_->rng.seed(s); }

void Runtime::exit(int code) { host_->requestExit(code); }

void Runtime::tick() {
    Impl& im = *impl_;

    im.poll.dispatch();
    drainPosted();

    // Input and lifecycle, one event at a time, in the order they came.
    im.events.clear();
    host_->pollEvents(im.events);
    for (const HostEvent& e : std::vector<HostEvent>(std::move(im.events))) {
        switch (e.kind) {
            case HostEvent::Kind::PointerDown:
                stage_->pointerDown(stage_->toStage(e.pos));
                break;
            case HostEvent::Kind::PointerUp:
                stage_->pointerUp(stage_->toStage(e.pos));
                break;
            case HostEvent::Kind::PointerMove:
                stage_->pointerMove(stage_->toStage(e.pos));
                break;
            case HostEvent::Kind::PointerLeave:
                stage_->pointerLeave();
                break;
            case HostEvent::Kind::TextInput:
                stage_->textInput(e.text);
                break;
            case HostEvent::Kind::Backspace:
                stage_->keyBackspace();
                break;
            case HostEvent::Kind::Paste:
                stage_->paste(e.text);
                break;
            case HostEvent::Kind::Activate:
                im.activate.dispatch();
                break;
            case HostEvent::Kind::Deactivate:
                im.deactivate.dispatch();
                break;
            case HostEvent::Kind::Exiting:
                im.exiting.dispatch();
                if (!host_->exitRequested()) host_->requestExit(0);
                break;
            case HostEvent::Kind::Resized:
                stage_->setDrawableSize(host_->drawableSize());
                break;
            case HostEvent::Kind::Expose:
                im.forceDraw = true;
                break;
        }
        drainPosted();
    }

    // Timers that are due, earliest first; one set meanwhile is at least 1 ms away.
    const std::int64_t now = host_->nowMs();
    for (;;) {
        auto it = im.timers->begin();
        if (it == im.timers->end() || it->first.first > now) break;
        auto fn = std::move(it->second.fn);
        im.timers->erase(it);
        if (fn) fn();
        drainPosted();
    }
    drainPosted();

    if (stage_->frameRate() != im.frames.rate) im.frames.rebase(stage_->frameRate(), now);
    if (im.frames.take(now)) {
        ++frames_;
        stage_->advanceTimelines();
        im.frame.dispatch();
        drainPosted();
    }
    if (im.overlay.take(now)) {
        im.overlayTick.dispatch();
        drainPosted();
    }

    audio_->update();
    draw(std::exchange(im.forceDraw, false));
}

int Runtime::run() {
    Impl& im = *impl_;
    while (!host_->exitRequested()) {
        tick();
        if (host_->exitRequested()) break;
        const std::int64_t now = host_->nowMs();
        std::int64_t until = now + kIdleWaitMs;
        if (im.frames.rate > 0) until = std::min(until, im.frames.nextDue());
        if (im.overlay.rate > 0) until = std::min(until, im.overlay.nextDue());
        if (!im.timers->empty()) until = std::min(until, im.timers->begin()->first.first);
        if (until > now) host_->waitUntil(until);
    }
    return host_->exitRequested().value_or(0);
}

bool Runtime::draw(bool force) {
    if (!renderer_) return false;
    if (!force && stage_->changeCount() == impl_->drawnChange) return false;
    impl_->drawnChange = stage_->changeCount();
    if (!renderer_->draw(*stage_, force)) return false;
    host_->present();
    return true;
}

void logLine(const std::string& line) {
    std::fputs(line.c_str(), stderr);
    std::fputc('\n', stderr);
}

}  // namespace rt
