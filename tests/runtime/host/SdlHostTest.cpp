// The window host, on whatever display SDL finds (the tests run it on SDL's dummy
// display). Events are fed through SDL's own queue, as the system would deliver them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "runtime/host/SdlHost.h"
#include "runtime/host/WindowShape.h"

using namespace rt;
using Kind = HostEvent::Kind;

namespace {

// Null stands for "no window could be opened", so a machine without a display skips the tests
// instead of failing them. Another exception type still escapes and fails the test.
std::unique_ptr<SdlHost> openOrSkip() {
    try {
        return std::make_unique<SdlHost>(SdlHost::Options{.software = true});
    } catch (const std::runtime_error&) {
        return nullptr;
    }
}

// The event is zeroed first, so its windowID stays 0; the tests rely on the host accepting window
// events with that id.
void pushWindow(std::uint8_t what, int a = 0, int b = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.data1 = a;
    e.window.data2 = b;
    SDL_PushEvent(&e);
}

// `which` names the mouse. Left at 0 it is an ordinary one, while SDL_TOUCH_MOUSEID marks a press
// that SDL made up from a touch.
void pushButton(std::uint32_t type, int x, int y, std::uint32_t which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

std::vector<HostEvent> poll(SdlHost& h) {
    std::vector<HostEvent> out;
    h.pollEvents(out);
    return out;
}

// Comparing the whole list of kinds in one assertion also catches extra events and a wrong order.
std::vector<Kind> kinds(const std::vector<HostEvent>& es) {
    std::vector<Kind> k;
    for (const auto& e : es) k.push_back(e.kind);
    return k;
}

}  // namespace

// A macro because GTEST_SKIP returns from the function it stands in, which has to be the test
// itself. The closing poll empties the queue, so later exact comparisons see just the events the
// test pushes.
#define OPEN_HOST(h)                                          \
    auto h = openOrSkip();                                    \
    if (!h) GTEST_SKIP() << "no display to open a window on"; \
    (void)poll(*h)  // what the window's opening queued

TEST(SdlHost, WithoutADisplayItSaysSoInOneLine) {
    const char* was = std::getenv("SDL_VIDEODRIVER");
    // Copied before setenv runs, since changing the variable may invalidate the pointer getenv
    // returned.
    const std::string before = was ? was : "";
    // The destructor puts the variable back on each way out of the test, FAIL's early return
    // included. `had` keeps a variable that was unset apart from one that was set but empty.
    struct Restore {
        std::string value;
        bool had;
        ~Restore() { had ? ::setenv("SDL_VIDEODRIVER", value.c_str(), 1) : ::unsetenv("SDL_VIDEODRIVER"); }
    } restore{before, was != nullptr};
    ::setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    try {
        SdlHost h({});
        FAIL() << "a window opened on a display that does not exist";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_TRUE(what.starts_with("cannot open a window: ")) << what;
        EXPECT_EQ(what.find('\n'), std::string::npos);
        // Longer than the prefix alone, so a reason has to follow it.
        EXPECT_GT(what.size(), std::string("cannot open a window: ").size());
    }
}

TEST(SdlHost, OpensWithTheStageShapeAndDescribesTheDesktop) {
    OPEN_HOST(h);
    ASSERT_NE(h->renderer(), nullptr);
    const PixelSize d = h->drawableSize();
    EXPECT_TRUE(window::hasShape(d)) << d.width << "x" << d.height;
    const DeviceInfo dev = h->device();
    EXPECT_EQ(dev.os, "Linux");
    EXPECT_EQ(dev.manufacturer, "Windows");
    // The reported screen is this fixed size, while the real drawable above is checked for its
    // proportions alone.
    EXPECT_EQ(dev.screen, (PixelSize{640, 1120}));
    EXPECT_TRUE(dev.desktop);
    EXPECT_FALSE(h->exitRequested());
}

TEST(SdlHost, MouseBecomesPointerEventsButTouchCopiesDoNot) {
    OPEN_HOST(h);
    pushButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    pushButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);  // SDL's copy of a touch
    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.x = 120;
    move.motion.y = 210;
    SDL_PushEvent(&move);
    pushButton(SDL_MOUSEBUTTONUP, 120, 210);
    pushWindow(SDL_WINDOWEVENT_LEAVE);

    const auto out = poll(*h);
    ASSERT_EQ(kinds(out),
              (std::vector<Kind>{Kind::PointerDown, Kind::PointerMove, Kind::PointerUp, Kind::PointerLeave}));
    // The dummy display has no high-DPI scaling: window and drawable pixels agree.
    EXPECT_EQ(out[0].pos, (PixelPoint{100, 200}));
    EXPECT_EQ(out[2].pos, (PixelPoint{120, 210}));
}

// SDL gives touch positions as fractions of the window from 0 to 1, so the host has to multiply by
// the drawable size: on a 640 x 1120 drawable (0.5, 0.25) becomes (320, 280).
TEST(SdlHost, OneFingerActsAsThePointerInDrawablePixels) {
    OPEN_HOST(h);
    const PixelSize d = h->drawableSize();
    auto finger = [](std::uint32_t type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    };
    finger(SDL_FINGERDOWN, 1, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f);  // a second finger is ignored
    // Lifting the second finger while the first is still down must not end the first one's press.
    finger(SDL_FINGERUP, 2, 0.9f, 0.9f);
    finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
    const auto out = poll(*h);
    ASSERT_EQ(kinds(out), (std::vector<Kind>{Kind::PointerDown, Kind::PointerUp}));
    EXPECT_EQ(out[0].pos, (PixelPoint{static_cast<int>(std::lround(d.width * 0.5)),
                                      static_cast<int>(std::lround(d.height * 0.25))}));
}

TEST(SdlHost, FocusAndMinimisingSuspendOnceAndResumeOnce) {
    OPEN_HOST(h);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);  // already active: nothing
    pushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindow(SDL_WINDOWEVENT_MINIMIZED);  // already suspended: nothing
    pushWindow(SDL_WINDOWEVENT_RESTORED);
    pushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);  // already resumed: nothing
    pushWindow(SDL_WINDOWEVENT_EXPOSED);
    EXPECT_EQ(kinds(poll(*h)), (std::vector<Kind>{Kind::Deactivate, Kind::Activate, Kind::Expose}));
}

// Closing a window can yield both events; the two arrive in one poll here and must merge into one
// Exiting.
TEST(SdlHost, ClosingGivesOneExitingEvent) {
    OPEN_HOST(h);
    pushWindow(SDL_WINDOWEVENT_CLOSE);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(kinds(poll(*h)), (std::vector<Kind>{Kind::Exiting}));
}

TEST(SdlHost, TerminationSignalsBecomeExiting) {
    for (int sig : {SIGINT, SIGTERM}) {
        // Opened anew for each signal, so the second signal is not swallowed by a host that has
        // already reported its exit.
        OPEN_HOST(h);
        std::raise(sig);  // kills the test unless the host has SDL catch it
        EXPECT_EQ(kinds(poll(*h)), (std::vector<Kind>{Kind::Exiting})) << "signal " << sig;
    }
}

TEST(SdlHost, KeyboardReachesTheGameOnlyWhileTextInputIsOn) {
    OPEN_HOST(h);
    // Queues a character, a backspace and Ctrl+V. The second key press reuses the first one's
    // event, changing just the key and the modifier.
    auto type = [] {
        SDL_Event t{};
        t.type = SDL_TEXTINPUT;
        SDL_strlcpy(t.text.text, "か", sizeof t.text.text);
        SDL_PushEvent(&t);
        SDL_Event k{};
        k.type = SDL_KEYDOWN;
        k.key.keysym.sym = SDLK_BACKSPACE;
        SDL_PushEvent(&k);
        k.key.keysym.sym = SDLK_v;
        k.key.keysym.mod = KMOD_LCTRL;
        SDL_PushEvent(&k);
    };
    type();
    // This poll also uses up the three events: the list further down holds three kinds, not six,
    // so nothing typed earlier is replayed once text input is on.
    EXPECT_TRUE(poll(*h).empty());

    h->setClipboard("ABC123");
    h->setTextInput(true);
    type();
    const auto out = poll(*h);
    ASSERT_EQ(kinds(out), (std::vector<Kind>{Kind::TextInput, Kind::Backspace, Kind::Paste}));
    EXPECT_EQ(out[0].text, "か");
    // Some dummy displays keep no clipboard; where one exists, paste carries it.
    if (h->clipboard() == "ABC123") {
        EXPECT_EQ(out[2].text, "ABC123");
    }
}

TEST(SdlHost, WaitingSleepsUntilTheTimeOrAnEvent) {
    OPEN_HOST(h);
    using clock = std::chrono::steady_clock;
    auto t0 = clock::now();
    h->waitUntil(h->nowMs() + 60);
    const auto slept = std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - t0).count();
    // Ten milliseconds less than was asked for, as slack for rounding between the host's clock and
    // this one.
    EXPECT_GE(slept, 50);

    // Queued before the wait starts, so waitUntil has to return at once. The 5 second bound sits
    // well below the 10 seconds asked for, so a slow machine still passes.
    pushWindow(SDL_WINDOWEVENT_EXPOSED);
    t0 = clock::now();
    h->waitUntil(h->nowMs() + 10'000);
    EXPECT_LT(clock::now() - t0, std::chrono::seconds(5));
    // Waiting must leave the event in the queue for the next poll to deliver.
    EXPECT_EQ(kinds(poll(*h)), (std::vector<Kind>{Kind::Expose}));
}

TEST(SdlHost, OnlyWebAddressesAreOpened) {
    OPEN_HOST(h);
    EXPECT_FALSE(h->openUrl("file:///etc/passwd"));
    EXPECT_FALSE(h->openUrl("; rm -rf ~"));
}

TEST(WindowShape, FitsTheDesktopWithItsFrame) {
    // The frame is taken off the usable area, then the largest 4:7 size is fitted into the rest.
    // For the first case 1920 x 1050 less 2 x 30 leaves 1918 x 1020, and 1020 * 4 / 7 = 582.9
    // rounds to 583.
    struct Case {
        PixelSize usable;
        int frameW, frameH;
        PixelSize want;
    };
    const Case cases[] = {
        {{1920, 1050}, 2, 30, {583, 1020}},  // a 1080-line monitor with a panel: all of it shows
        {{1024, 768}, 8, 48, {411, 720}},
        {{500, 2000}, 0, 0, {500, 875}},  // a narrow portrait screen: the width decides
    };
    for (const Case& c : cases) {
        EXPECT_EQ(window::fitted(c.usable, c.frameW, c.frameH), c.want) << c.usable.width << "x" << c.usable.height;
        // hasShape has to tolerate that rounding: 583 x 1020 is not exactly 4:7.
        EXPECT_TRUE(window::hasShape(c.want));
    }
}

// The side that changed more decides. From 400 x 700 to 480 x 705 the width moved 80 and the
// height 5, so the height becomes 480 * 7 / 4 = 840; to 405 x 560 the height decides, giving 560 *
// 4 / 7 = 320.
TEST(WindowShape, AResizeFollowsTheSideTheUserMoved) {
    const PixelSize limit{1920, 1050};
    EXPECT_EQ(window::reshaped({400, 700}, {480, 705}, limit), (PixelSize{480, 840}));  // dragged wider
    EXPECT_EQ(window::reshaped({400, 700}, {405, 560}, limit), (PixelSize{320, 560}));  // dragged shorter
    // Too tall for the desktop: the largest that fits.
    EXPECT_EQ(window::reshaped({400, 700}, {900, 700}, limit), window::fitted(limit, 0, 0));
    EXPECT_FALSE(window::hasShape({480, 705}));
}
