/*
 * Runs the game on a headless host and plays it as a finger would. Time moves only when the driver
 * advances the host's clock and ticks the runtime, so waits, taps and frames all go through that
 * pair of calls. targets() finds what can be pressed now and notes when each object was first
 * seen; tap() uses that time to wait out the button guard. Pointer positions are in stage
 * coordinates and become pixels just before they are injected. The runner owns the host, and the
 * driver keeps a plain pointer to it.
 */
#include "Driver.h"

#include <fmt/core.h>

#include <algorithm>
#include <random>

#include "Main.h"
#include "runtime/BitmapData.h"
#include "runtime/Host.h"
#include "runtime/Renderer.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "runtime/host/HeadlessHost.h"
#include "system/AppRunner.h"
#include "system/SceneController.h"

namespace playtest {

namespace {

// The button guard refuses a press within 100 ms; a hand is a little slower still.
constexpr std::int64_t kSettleMs = 150;
// Time between two finger moves in a drag, and the short wait that lets the game take in an event.
constexpr int kMoveStepMs = 16;

std::filesystem::path makeTempDir(std::uint64_t seed) {
    std::random_device rd;
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto p = std::filesystem::temp_directory_path() / fmt::format("mirel-playtest-{}-{:08x}", seed, rd());
        if (std::filesystem::create_directory(p)) return p;
    }
    throw std::runtime_error("cannot make a temporary data directory");
}

bool shown(const rt::DisplayObject& d) {
    // An object's own flag is not enough: a visible child of a hidden container is not on screen.
    for (const rt::DisplayObject* p = &d; p != nullptr; p = p->parent())
        if (!p->visible()) return false;
    return true;
}

bool reacts(const rt::DisplayObject& d) {
    return d.hasListeners(rt::PointerEventType::Down) || d.hasListeners(rt::PointerEventType::Up);
}

}  // namespace

Driver::Driver(Options o) {
    // tempDir_ is set only for a directory made here. removeTempDir relies on that, so a directory
    // the caller passed in is never deleted.
    if (o.dataDir.empty()) tempDir_ = makeTempDir(o.seed);
    dataDir_ = o.dataDir.empty() ? tempDir_ : o.dataDir;
    // Runs before the game starts, so that the game finds the prepared files. The directory is
    // removed by hand on failure because a constructor that throws does not run its own
    // destructor.
    if (o.prepare) {
        try {
            o.prepare(dataDir_);
        } catch (const std::exception&) {
            removeTempDir();
            throw;
        }
    }
    rt::HeadlessHost::Options ho;
    ho.drawable = o.drawable;
    ho.seed = o.seed;
    // The exact comparison needs rendered pixels, so it turns drawing on by itself.
    ho.draw = o.draw || o.exact;
    exact_ = o.exact;
    mismatches_ = o.mismatches;
    if (o.phone) {
        ho.device.desktop = false;
        ho.device.screen = o.drawable;
    }
    auto host = std::make_unique<rt::HeadlessHost>(ho);
    // Taken before the host is moved into the runner; the pointer is good only while runner_
    // lives.
    host_ = host.get();
    AppRunner::Options ao;
    ao.appDir = o.appDir;
    ao.storageDir = dataDir_;
    ao.draw = o.draw || o.exact;
    ao.settings = o.settings;
    runner_ = std::make_unique<AppRunner>(std::move(host), std::move(ao));
    runner_->start();
}

Driver::~Driver() {
    // The game goes first, so that it is not still using the directory when that is removed.
    runner_.reset();
    removeTempDir();
}

void Driver::removeTempDir() {
    if (tempDir_.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(tempDir_, ec);
}

// --- the clock

void Driver::frame() {
    rt::Runtime& r = runner_->runtime();
    const auto before = r.frameCount();
    // While suspended (or with the frame rate at 0) frames stop; the clock still moves.
    const int limit = suspended_ ? 1000 / 30 : 1000;
    // Moves the clock a millisecond at a time until the runtime counts a new frame. If none comes
    // it gives up after 1000 ms, or after 33 ms while suspended, so a call may return without a
    // frame.
    for (int ms = 0; ms < limit && r.frameCount() == before; ++ms) {
        host_->advanceClock(1);
        r.tick();
    }
    if (exact_) compareWithWhole();
}

void Driver::compareWithWhole() {
    rt::Renderer* r = runner_->runtime().renderer();
    if (!r) return;
    const auto kept = r->readPixels();
    const auto whole = r->drawWhole(stage());
    if (!kept || !whole) return;
    ++compared_;
    if (kept->width() == whole->width() && kept->height() == whole->height() && kept->pixels() == whole->pixels())
        return;
    ++inexact_;
    // Stays 0 when the two images differ in size, as there are no matching pixels to compare.
    int differ = 0;
    if (kept->width() == whole->width() && kept->height() == whole->height())
        for (int y = 0; y < kept->height(); ++y)
            for (int x = 0; x < kept->width(); ++x) differ += kept->pixel(x, y) == whole->pixel(x, y) ? 0 : 1;
    fmt::print(stderr, "mirel-playtest: frame {} drawn by damage differs from a whole redraw in {} pixels\n",
               runner_->runtime().frameCount(), differ);
    // Only the first five mismatches are saved as pictures; later ones are still counted and
    // printed.
    if (!mismatches_.empty() && inexact_ <= 5) {
        std::filesystem::create_directories(mismatches_);
        const std::string n = std::to_string(inexact_);
        kept->savePng((mismatches_ / ("damaged-" + n + ".png")).string());
        whole->savePng((mismatches_ / ("whole-" + n + ".png")).string());
    }
}

void Driver::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

// Ticks at every millisecond, so frames and timers due during the wait run as usual. Zero or less
// returns at once. Frames that pass here are not compared with a whole redraw, unlike those from
// frame().
void Driver::waitMs(std::int64_t ms) {
    const std::int64_t until = nowMs() + ms;
    while (nowMs() < until) {
        host_->advanceClock(1);
        runner_->runtime().tick();
    }
}

std::uint64_t Driver::frameCount() const { return runner_->runtime().frameCount(); }
std::int64_t Driver::nowMs() const { return runner_->runtime().getTimer(); }

// --- the finger

void Driver::pointer(int kind, rt::Point p) {
    host_->injectPointer(static_cast<rt::HostEvent::Kind>(kind), runner_->runtime().stage().toPixels(p));
}

// Waits until the object has been known for 150 ms: first seen at 1000 and tapped at 1100, it
// waits 50 more. An object that targets() has not noted gets the full wait.
void Driver::tap(const Target& t) {
    auto it = seenAt_.find(t.object);
    if (it != seenAt_.end()) {
        const std::int64_t ready = it->second + kSettleMs;
        if (nowMs() < ready) waitMs(ready - nowMs());
    } else {
        waitMs(kSettleMs);
    }
    tapAt(t.point);
}

void Driver::tapAt(rt::Point p, int holdMs) {
    pointer(static_cast<int>(rt::HostEvent::Kind::PointerMove), p);
    pointer(static_cast<int>(rt::HostEvent::Kind::PointerDown), p);
    waitMs(holdMs);
    pointer(static_cast<int>(rt::HostEvent::Kind::PointerUp), p);
    // Gives the game time to handle the release before the caller looks at the result.
    waitMs(kMoveStepMs);
}

void Driver::doubleTapAt(rt::Point p) {
    tapAt(p, 40);
    // With the 16 ms wait that ends tapAt, the second press comes 76 ms after the first release.
    waitMs(60);
    tapAt(p, 40);
}

void Driver::swipe(rt::Point from, rt::Point to, int durationMs) { drag(from, to, durationMs, 0); }

void Driver::drag(rt::Point from, rt::Point to, int durationMs, int holdMs) {
    pointer(static_cast<int>(rt::HostEvent::Kind::PointerMove), from);
    pointer(static_cast<int>(rt::HostEvent::Kind::PointerDown), from);
    // A drag of 100 ms has 6 steps and takes 96 ms; one shorter than 16 ms still makes one step.
    // The fraction reaches 1 on the last step, so the finger arrives exactly at `to`.
    const int steps = std::max(1, durationMs / kMoveStepMs);
    for (int i = 1; i <= steps; ++i) {
        waitMs(kMoveStepMs);
        const double f = static_cast<double>(i) / steps;
        pointer(static_cast<int>(rt::HostEvent::Kind::PointerMove),
                {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
    }
    // Holding still: keep the finger there, frame after frame.
    for (int held = 0; held < holdMs; held += kMoveStepMs) waitMs(kMoveStepMs);
    pointer(static_cast<int>(rt::HostEvent::Kind::PointerUp), to);
    waitMs(kMoveStepMs);
}

// Leaves the finger down and lets no time pass. The caller moves the clock itself and ends the
// touch with lift().
void Driver::press(rt::Point p) {
    pointer(static_cast<int>(rt::HostEvent::Kind::PointerMove), p);
    pointer(static_cast<int>(rt::HostEvent::Kind::PointerDown), p);
}

void Driver::moveFinger(rt::Point p) { pointer(static_cast<int>(rt::HostEvent::Kind::PointerMove), p); }
void Driver::lift(rt::Point p) { pointer(static_cast<int>(rt::HostEvent::Kind::PointerUp), p); }

// --- the phone

void Driver::suspend() {
    if (suspended_) return;
    host_->inject({.kind = rt::HostEvent::Kind::Deactivate});
    // The event is given time to be handled before the flag is set, which from then on shortens
    // the limit in frame().
    waitMs(kMoveStepMs);
    suspended_ = true;
}

void Driver::resume() {
    if (!suspended_) return;
    host_->inject({.kind = rt::HostEvent::Kind::Activate});
    suspended_ = false;
    waitMs(kMoveStepMs);
}

void Driver::absence(std::int64_t wallMs) {
    suspend();
    // Only the wall clock jumps by the whole absence; the runtime's own clock moves on by about
    // half a second. An hour away therefore costs 500 ticks and not 3600000.
    host_->setWallClockMs(host_->wallClockMs() + wallMs);
    waitMs(500);
    resume();
}

void Driver::resize(rt::PixelSize s) {
    host_->resize(s);
    frame();
}

// --- what the driver may read

std::vector<Target> Driver::targets() {
    rt::Stage& st = runner_->runtime().stage();
    const rt::Rect view = st.visibleArea();
    std::vector<Target> found;
    std::vector<const rt::DisplayObject*> todo;
    // The list is used as a stack, so the stage is walked before the overlay, and later children
    // before earlier ones.
    todo.push_back(st.overlay().get());
    todo.push_back(&st);
    while (!todo.empty()) {
        const rt::DisplayObject* d = todo.back();
        todo.pop_back();
        // Skipping an object here drops everything below it as well, since its children are never
        // added.
        if (d == nullptr || !d->visible() || !d->mouseEnabled()) continue;
        if (d->isContainer()) {
            const auto& c = static_cast<const rt::Container&>(*d);
            // With mouseChildren off, the container can still be a target itself but its children
            // cannot.
            if (c.mouseChildren())
                for (const auto& child : c.children()) todo.push_back(child.get());
        }
        if (d == &st || !reacts(*d) || !shown(*d)) continue;
        rt::Rect b = d->getBounds(&st);
        // Cuts the bounds to the visible area, so that each point tried is on screen. What is left
        // must be at least 2 units wide and high.
        const double x0 = std::max(b.x, view.x), y0 = std::max(b.y, view.y);
        const double x1 = std::min(b.x + b.width, view.x + view.width),
                     y1 = std::min(b.y + b.height, view.y + view.height);
        if (x1 - x0 < 2 || y1 - y0 < 2) continue;
        // The first of a few points inside where a press lands on this object.
        static constexpr double kSpots[][2] = {{.5, .5}, {.3, .3}, {.7, .7}, {.3, .7}, {.7, .3}, {.5, .2}, {.5, .8}};
        // The centre comes first, then points off it, in case something covers the middle. For a
        // box from x 100 to 200, the .3 spot is at x 130. If no spot reaches the object, it is
        // left out of the result.
        for (const auto& s : kSpots) {
            const rt::Point p{x0 + (x1 - x0) * s[0], y0 + (y1 - y0) * s[1]};
            const rt::DisplayPtr hit = st.hitTest(p);
            if (!hit) continue;
            bool under = false;
            // The hit is often a child such as a label, so its parents are followed up to see
            // whether d is among them.
            for (const rt::DisplayObject* a = hit.get(); a != nullptr && !under; a = a->parent()) under = a == d;
            if (!under) continue;
            found.push_back({std::const_pointer_cast<rt::DisplayObject>(d->shared_from_this()),
                             d->name(),
                             {x0, y0, x1 - x0, y1 - y0},
                             p});
            break;
        }
    }
    noteAppearances(found);
    return found;
}

void Driver::noteAppearances(const std::vector<Target>& found) {
    const std::int64_t now = nowMs();
    // Entries of destroyed objects are dropped, so the map does not grow with every scene.
    for (auto it = seenAt_.begin(); it != seenAt_.end();) it = it->first.expired() ? seenAt_.erase(it) : std::next(it);
    // try_emplace leaves an existing time alone; overwriting it would restart the wait in tap() at
    // each call of targets().
    for (const Target& t : found) seenAt_.try_emplace(t.object, now);
}

std::optional<SceneClass> Driver::sceneClass() const {
    const auto& sc = runner_->main().sceneController;
    // Empty until the game has made its scene controller; changingScene() answers false for the
    // same period.
    if (!sc) return std::nullopt;
    return sc->targetSceneClass();
}

bool Driver::changingScene() const {
    const auto& sc = runner_->main().sceneController;
    return sc && sc->isChanging();
}

Main& Driver::main() { return runner_->main(); }
rt::Stage& Driver::stage() { return runner_->runtime().stage(); }
rt::Runtime& Driver::runtime() { return runner_->runtime(); }
rt::Rect Driver::visibleArea() const { return runner_->runtime().stage().visibleArea(); }

bool Driver::screenshot(const std::filesystem::path& png) {
    rt::Renderer* r = runner_->runtime().renderer();
    // False also when there is no renderer to read from.
    return r != nullptr && r->saveScreenshot(png.string());
}

}  // namespace playtest
