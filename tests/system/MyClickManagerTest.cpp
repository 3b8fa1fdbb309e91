/*
 * Drives MyClickManager with presses, moves and releases on a test stage and checks which handlers
 * run, when, and how pressed objects change colour. Handlers are registered per display object and
 * found again through that object's record. Click handlers are delayed past the input event, so
 * the tests wait a millisecond before reading the call log, while move handlers run with the
 * frames. The Taps fixture supplies the stage, the manager, the log and one square to press; the
 * teardown test builds its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestRuntime.h"
#include "system/DummySprite.h"
#include "system/IFScene.h"
#include "system/MyClickManager.h"

namespace {

// Adds a filled square with its top left corner at x, y. The fixture's square at 100, 100 spans
// 100 to 200 each way, so 150, 150 hits it and 300, 300 misses.
std::shared_ptr<rt::Shape> square(rt::Container& parent, double x, double y, double size = 100) {
    auto s = std::make_shared<rt::Shape>();
    s->fillRect({0, 0, size, size}, rt::Color::rgb(0x808080));
    s->setPosition(x, y);
    parent.addChild(s);
    return s;
}

// Records each handler call by name.
struct Calls {
    std::vector<std::string> log;
    // The handler copies the name but keeps a pointer to this object, so the Calls must still be
    // in place whenever the handler runs.
    MyClick::Handler as(std::string name) {
        return [this, name](rt::PointerEvent&) { log.push_back(name); };
    }
};

using Log = std::vector<std::string>;

class Taps : public ::testing::Test {
protected:
    // Must stay the first member: members are built in order, and the square needs this stage.
    TestRuntime app;
    MyClickManager clicks{0};
    Calls calls;
    std::shared_ptr<rt::Shape> a = square(app.stage(), 100, 100);
};

}  // namespace

TEST_F(Taps, ClickCallsOnceAMillisecondAfterTheRelease) {
    clicks.addEventListener(a, calls.as("up"));
    app.press(150, 150);
    app.release(150, 150);
    EXPECT_TRUE(calls.log.empty());  // never inside the input event
    app.wait(1);
    EXPECT_EQ(calls.log, Log{"up"});
    app.wait(100);
    EXPECT_EQ(calls.log, Log{"up"});

    app.press(150, 150);
    app.move(400, 400);  // leaving ends the press
    app.release(400, 400);
    app.wait(5);
    EXPECT_EQ(calls.log, Log{"up"});
}

// The down handler takes the press slot. Both later registrations are turned away, the pair as a
// whole, so not even its up half runs on the release.
TEST_F(Taps, TakenSlotsRefuseLaterRegistrations) {
    clicks.addEventListenerDown(a, calls.as("down"));
    clicks.addEventListener(a, calls.as("click"));
    clicks.addEventListenerDownUp(a, calls.as("down2"), calls.as("up2"));
    EXPECT_EQ(clicks.records().size(), 1u);
    app.press(150, 150);
    app.release(150, 150);
    app.wait(1);
    EXPECT_EQ(calls.log, Log{"down"});
}

// Leaving the square uses up the press. The release at 300, 300 therefore adds nothing after
// "out", and a release on the square leaves no "out" to follow.
TEST_F(Taps, DownUpWithRollOutGetsEitherReleaseOrOutNeverBoth) {
    clicks.addEventListenerDownUp(a, calls.as("down"), calls.as("up"));
    clicks.addEventListenerOut(a, calls.as("out"));

    app.press(150, 150);
    app.wait(1);
    EXPECT_EQ(calls.log, Log{"down"});
    app.release(150, 150);
    app.wait(1);
    EXPECT_EQ(calls.log, (Log{"down", "up"}));

    calls.log.clear();
    app.press(150, 150);
    app.move(300, 300);
    app.release(300, 300);
    app.wait(1);
    EXPECT_EQ(calls.log, (Log{"down", "out"}));
}

// A release over the object is enough here even though the press began outside it, where
// addEventListener needs both on the object.
TEST_F(Taps, AnyReleaseNeedsNoPress) {
    clicks.addEventListenerUP(a, calls.as("up"));
    app.press(400, 400);
    app.move(150, 150);
    app.release(150, 150);
    app.wait(1);
    EXPECT_EQ(calls.log, Log{"up"});
}

TEST_F(Taps, ADelayedCallRunsAfterItsRecordWasDropped) {
    int ran = 0;
    clicks.addEventListener(a, [&](rt::PointerEvent& e) {
        ++ran;
        EXPECT_EQ(e.target.lock(), a);
    });
    app.press(150, 150);
    app.release(150, 150);
    // Dropping the record between the release and the wait shows that the scheduled call does not
    // depend on it: it still runs once, with its target set.
    clicks.removeEventListener(a.get());
    EXPECT_EQ(clicks.find(a.get()), nullptr);
    app.wait(1);
    EXPECT_EQ(ran, 1);
    app.press(150, 150);
    app.release(150, 150);
    app.wait(1);
    EXPECT_EQ(ran, 1);  // the reactions went with the record
}

// The handler depends on the distance from the press point, not on fresh movement. A pointer
// resting at 160, 170 after a press at 150, 150 is reported on both frames, which gives the two
// entries.
TEST_F(Taps, MoveHandlerRunsEveryFrameAwayFromThePressPoint) {
    std::vector<rt::Point> seen;
    clicks.addEventListenerMove(a, [&](rt::PointerEvent& e) { seen.push_back(e.stage); });
    app.press(150, 150);
    app.frame();
    app.frame();
    EXPECT_TRUE(seen.empty());  // held still on a whole-number point

    app.move(160, 170);
    app.frame();
    app.frame();  // still away: called again, not moved
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1], (rt::Point{160, 170}));
    app.move(120, 130);
    app.frame();
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2], (rt::Point{120, 130}));

    app.release(120, 130);
    app.frame();
    EXPECT_EQ(seen.size(), 3u);

    app.press(150, 150);
    app.move(155, 150);
    // The pointer is already 5 units from the press point, so the next frame would add a fourth
    // entry if the timers still ran.
    clicks.moveTimerStopAll();
    app.frame();
    EXPECT_EQ(seen.size(), 3u);
}

// A lightness of -0.5 gives a multiplier of 1 - 0.5 = 0.5 during the press. The red offset of 40
// is wiped and does not return on release; only the opacity of 0.5 survives.
TEST_F(Taps, LightnessResetsTheTintAndKeepsOpacity) {
    rt::ColorTransform tinted;
    tinted.redOffset = 40;
    tinted.alphaMultiplier = 0.5;
    a->setColorTransform(tinted);
    clicks.addEventListener(a, calls.as("up"));
    clicks.setDownMeido(a.get(), -0.5);
    app.press(150, 150);
    EXPECT_DOUBLE_EQ(a->colorTransform().redMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(a->colorTransform().redOffset, 0);
    EXPECT_DOUBLE_EQ(a->alpha(), 0.5);
    app.release(150, 150);
    rt::ColorTransform neutral;
    neutral.alphaMultiplier = 0.5;
    EXPECT_EQ(a->colorTransform(), neutral);

    // An invisible object keeps its transform.
    auto hidden = square(app.stage(), 300, 300);
    rt::ColorTransform zero;
    zero.alphaMultiplier = 0;
    zero.blueOffset = 9;
    hidden->setColorTransform(zero);
    clicks.addEventListener(hidden, calls.as("hidden"));
    app.press(350, 350);
    app.release(350, 350);
    EXPECT_EQ(hidden->colorTransform(), zero);
}

namespace {

class StubScene : public IFScene {
public:
    void _start() override {}
    void play_loop() override {}
    void _remove() override {}
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
};

}  // namespace

TEST_F(Taps, ScenesNeverChangeColour) {
    auto scene = std::make_shared<StubScene>();
    app.stage().addChild(scene);
    auto sprite = DummySprite::create();
    sprite->_start(scene);  // the whole stage takes presses
    EXPECT_EQ(scene->hitArea(), sprite);
    rt::ColorTransform tinted;
    tinted.greenOffset = 30;
    scene->setColorTransform(tinted);
    clicks.addEventListener(scene, calls.as("scene"));
    app.press(600, 1000);
    app.release(600, 1000);
    app.wait(1);
    EXPECT_EQ(calls.log, Log{"scene"});
    EXPECT_EQ(scene->colorTransform(), tinted);

    // Removal undoes both links made by _start, the scene's hit area and the sprite's place on the
    // stage.
    sprite->_remove();
    EXPECT_EQ(scene->hitArea(), nullptr);
    EXPECT_EQ(sprite->parent(), nullptr);
}

TEST_F(Taps, KeysAndPurgeOfASubtree) {
    auto panel = std::make_shared<rt::Container>();
    app.stage().addChild(panel);
    auto inner = std::make_shared<rt::Container>();
    panel->addChild(inner);
    auto deep = square(*inner, 300, 300);
    auto b = square(app.stage(), 300, 600);

    // The key is set before any handler exists, and the registration that follows must keep it.
    clicks.setKey(deep, 7);
    clicks.addEventListener(deep, calls.as("deep"));
    clicks.addEventListener(panel, calls.as("panel"));
    clicks.addEventListener(b, calls.as("b"));

    rt::PointerEvent e;
    e.target = deep;
    EXPECT_EQ(clicks.getKey(e), 7);
    e.target = a;  // no record
    EXPECT_EQ(clicks.getKey(e), 0);

    // Removal covers the whole subtree: deep sits two levels below panel and loses its record as
    // well, while b, outside the panel, keeps its own.
    clicks.removeEventListenerAll(panel.get());
    EXPECT_EQ(clicks.find(panel.get()), nullptr);
    EXPECT_EQ(clicks.find(deep.get()), nullptr);
    ASSERT_NE(clicks.find(b.get()), nullptr);
    app.press(350, 350);
    app.release(350, 350);
    app.press(350, 650);
    app.release(350, 650);
    app.wait(1);
    EXPECT_EQ(calls.log, Log{"b"});
}

namespace {
// A display object whose teardown unregisters itself, as a scene's scrolling lists do.
struct SelfRemoving : rt::Container {
    MyClickManager* clicks = nullptr;
    ~SelfRemoving() override {
        // The pointer does not own the manager and may be null, in which case there is nothing to
        // unregister.
        if (clicks) clicks->removeEventListener(this);
    }
};
}  // namespace

// A handler can hold the last reference to an object whose teardown calls back into the
// manager; tearing the manager down must not walk its own list while that list dies.
TEST(ClickManagerTeardown, HandlersMayOwnObjectsThatUnregisterOnTheirWayOut) {
    TestRuntime app;
    auto clicks = std::make_unique<MyClickManager>(0);
    auto owner = std::make_shared<SelfRemoving>();
    owner->clicks = clicks.get();
    auto button = square(app.stage(), 0, 0);
    clicks->addEventListener(button, [owner](rt::PointerEvent&) {});
    // Gives owner a record of its own, so its destructor has an entry to remove while the manager
    // is being torn down.
    clicks->addEventListener(owner, [](rt::PointerEvent&) {});
    owner.reset();
    clicks.reset();  // under the address checker this used to read the freed list
    SUCCEED();
}
