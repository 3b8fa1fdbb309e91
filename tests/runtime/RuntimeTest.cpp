#include <gtest/gtest.h>

#include <vector>

#include "runtime/Audio.h"
#include "runtime/FakeHost.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"

using namespace rt;

namespace {

struct RuntimeTest : ::testing::Test {
    test::FakeHost* host = nullptr;
    std::unique_ptr<Runtime> rtm;

    void make(double fps) {
        auto h = std::make_unique<test::FakeHost>();
        host = h.get();
        Runtime::Options o;
        o.frameRate = fps;
        rtm = std::make_unique<Runtime>(std::move(h), std::move(o));
    }
    RuntimeTest() { make(30); }
    // Advances the clock 1 ms at a time, ticking each step.
    void runFor(std::int64_t ms) {
        for (std::int64_t i = 0; i < ms; ++i) {
            ++host->now;
            rtm->tick();
        }
    }
};

}  // namespace

TEST_F(RuntimeTest, InstanceIsSetForTheRuntimesLife) {
    EXPECT_TRUE(hasRuntime());
    EXPECT_EQ(&runtime(), rtm.get());
    EXPECT_EQ(rtm->audio().load("SE_ANY"), nullptr);  // no audio given: silent, no assets
    EXPECT_FALSE(rtm->draw(true));                    // no renderer: nothing drawn
    rtm.reset();
    EXPECT_FALSE(hasRuntime());
}

TEST_F(RuntimeTest, FrameTimingHasNoDriftOverTenThousandFrames) {
    rtm->tick();  // frame 0 is due at the start
    EXPECT_EQ(rtm->frameCount(), 1u);
    // 10,000 frames at 30 fps take exactly 333,333.33 ms: frame 10,000 is due at 333,333.
    host->now = 0;
    std::uint64_t before = rtm->frameCount();
    for (std::int64_t t = 1; t <= 333'333; t += 1) {
        host->now = t;
        rtm->tick();
    }
    EXPECT_EQ(rtm->frameCount() - before, 10'000u);
    host->now = 333'366;  // frame 10,001 is due at 333,366.66 -> 333,366
    rtm->tick();
    EXPECT_EQ(rtm->frameCount() - before, 10'001u);
}

TEST_F(RuntimeTest, OneFrameATickAndALongStallDropsTheBacklog) {
    rtm->tick();
    host->now = 100;  // three frames due
    rtm->tick();
    EXPECT_EQ(rtm->frameCount(), 2u);
    rtm->tick();
    rtm->tick();
    EXPECT_EQ(rtm->frameCount(), 4u);
    rtm->tick();
    EXPECT_EQ(rtm->frameCount(), 4u);  // caught up

    host->now = 60'000;  // a minute's stall: one frame, then the count starts afresh
    for (int i = 0; i < 20; ++i) rtm->tick();
    EXPECT_EQ(rtm->frameCount(), 5u);
    host->now = 60'033;
    rtm->tick();
    EXPECT_EQ(rtm->frameCount(), 6u);
}

TEST_F(RuntimeTest, ChangingTheRateRebasesAndRateZeroStopsFramesButNotTheRest) {
    rtm->tick();
    host->now = 10;
    rtm->stage().setFrameRate(0);
    int overlayTicks = 0, timerRuns = 0, posted = 0;
    Handle o = rtm->onOverlayTick([&] { ++overlayTicks; });
    Handle t = rtm->setTimeout(500, [&] { ++timerRuns; });
    rtm->post([&] { ++posted; });
    const auto frames = rtm->frameCount();
    runFor(1000);
    EXPECT_EQ(rtm->frameCount(), frames);
    EXPECT_EQ(timerRuns, 1);
    EXPECT_EQ(posted, 1);
    EXPECT_NEAR(overlayTicks, 30, 1);

    rtm->stage().setFrameRate(10);
    rtm->tick();  // rebased: the first frame is due now
    EXPECT_EQ(rtm->frameCount(), frames + 1);
    runFor(99);
    EXPECT_EQ(rtm->frameCount(), frames + 1);
    runFor(1);
    EXPECT_EQ(rtm->frameCount(), frames + 2);
}

TEST_F(RuntimeTest, TimersRunByDueTimeThenBySettingOrderAndCancelOnDrop) {
    std::vector<int> order;
    std::vector<Handle> hs;
    hs.push_back(rtm->setTimeout(20, [&] { order.push_back(1); }));
    hs.push_back(rtm->setTimeout(10, [&] { order.push_back(2); }));
    hs.push_back(rtm->setTimeout(20, [&] { order.push_back(3); }));
    hs.push_back(rtm->setTimeout(0, [&] { order.push_back(4); }));  // at least 1 ms
    Handle cancelled = rtm->setTimeout(5, [&] { order.push_back(99); });
    cancelled.reset();
    rtm->tick();
    EXPECT_TRUE(order.empty());
    host->now = 50;  // all due in one tick: still in order
    rtm->tick();
    EXPECT_EQ(order, (std::vector<int>{4, 2, 1, 3}));

    // A timer may set another; it waits for its own due time.
    order.clear();
    hs.push_back(rtm->setTimeout(1, [&] {
        hs.push_back(rtm->setTimeout(1, [&] { order.push_back(2); }));
        order.push_back(1);
    }));
    host->now = 51;
    rtm->tick();
    EXPECT_EQ(order, (std::vector<int>{1}));
    host->now = 52;
    rtm->tick();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // A handle that outlives the runtime cancels nothing and does not crash.
    Handle late = rtm->setTimeout(5, [] {});
    rtm.reset();
    late.reset();
}

TEST_F(RuntimeTest, TimerSetInAPointerHandlerRunsAfterTheDispatch) {
    auto box = std::make_shared<Shape>();
    box->fillRect({0, 0, 100, 100}, Color::rgb(0));
    rtm->stage().addChild(box);
    std::vector<std::string> log;
    Handle timer;
    Handle down = box->on(PointerEventType::Down, [&](PointerEvent&) {
        log.push_back("down");
        timer = rtm->setTimeout(1, [&] { log.push_back("timer"); });
    });
    Handle up = box->on(PointerEventType::Up, [&](PointerEvent&) { log.push_back("up"); });
    // A press and a release in the same frame are both delivered, in order.
    host->push(HostEvent::Kind::PointerDown, {10, 10});
    host->push(HostEvent::Kind::PointerUp, {10, 10});
    rtm->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));
    host->now += 1;
    rtm->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "timer"}));
}

TEST_F(RuntimeTest, FrameCallbacksMayRemoveThemselvesAndOthersDuringDispatch) {
    std::vector<int> calls;
    Handle a, b, c;
    a = rtm->onFrame([&] {
        calls.push_back(1);
        a.reset();
        b.reset();
    });
    b = rtm->onFrame([&] { calls.push_back(2); });
    c = rtm->onFrame([&] {
        calls.push_back(3);
        static Handle added;  // added during dispatch: runs from the next frame
        if (!added) added = rtm->onFrame([&] { calls.push_back(4); });
    });
    rtm->tick();
    host->now = 34;
    rtm->tick();
    EXPECT_EQ(calls, (std::vector<int>{1, 3, 3, 4}));
}

TEST_F(RuntimeTest, LifecycleEventsAndTheRunLoop) {
    std::vector<std::string> log;
    Handle a = rtm->onActivate([&] { log.push_back("activate"); });
    Handle d = rtm->onDeactivate([&] { log.push_back("deactivate"); });
    Handle e = rtm->onExiting([&] { log.push_back("exiting"); });
    host->drawable = {1280, 1120};
    host->push(HostEvent::Kind::Deactivate);
    host->push(HostEvent::Kind::Activate);
    host->push(HostEvent::Kind::Resized);
    rtm->tick();
    EXPECT_EQ(log, (std::vector<std::string>{"deactivate", "activate"}));
    EXPECT_EQ(rtm->stage().drawableSize(), (PixelSize{1280, 1120}));

    int frames = 0;
    Handle f = rtm->onFrame([&] {
        if (++frames == 90) rtm->exit(3);
    });
    EXPECT_EQ(rtm->run(), 3);
    EXPECT_EQ(frames, 90);
    EXPECT_EQ(rtm->getTimer(), 3000);  // frame 0 ran in the first tick; the 90th after it is due at 3 s

    host->exitCode.reset();
    host->push(HostEvent::Kind::Exiting);  // the platform is closing: the loop ends
    EXPECT_EQ(rtm->run(), 0);
    EXPECT_EQ(log.back(), "exiting");
}

TEST_F(RuntimeTest, RandomIsSeededFromTheHostAndStaysInRange) {
    const double first = rtm->random();
    make(30);
    EXPECT_EQ(rtm->random(), first);  // the same seed, the same sequence
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        const int v = rtm->randomInt(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        sawLo |= v == -2;
        sawHi |= v == 2;
        const double d = rtm->random();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_TRUE(sawLo && sawHi);
    rtm->seed(99);
    const double a = rtm->random();
    rtm->seed(99);
    EXPECT_EQ(rtm->random(), a);
}

#include "runtime/BitmapData.h"
#include "runtime/host/HeadlessHost.h"

TEST(RuntimeDrawing, AnUnchangedScreenIsNotDrawnAgain) {
    auto host = std::make_unique<HeadlessHost>(HeadlessHost::Options{});
    auto* headless = host.get();
    Runtime::Options o;
    o.renderer = std::make_unique<Renderer>(host->renderer());
    Runtime rtm(std::move(host), std::move(o));
    auto box = std::make_shared<Shape>();
    box->fillRect({0, 0, 10, 10}, Color::rgb(0xff0000));
    rtm.stage().addChild(box);

    rtm.tick();  // the first picture
    EXPECT_FALSE(rtm.draw());
    headless->advanceClock(34);
    rtm.tick();
    EXPECT_FALSE(rtm.draw());  // a frame ran, nothing moved

    box->setX(20);
    EXPECT_TRUE(rtm.draw());
    EXPECT_FALSE(rtm.draw());
    EXPECT_TRUE(rtm.draw(true));

    headless->inject({HostEvent::Kind::Expose, {}, {}});  // the window must be shown again
    rtm.tick();
    EXPECT_FALSE(rtm.draw());  // the tick drew it
    auto shot = rtm.renderer()->readPixels();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->pixel(25, 5), Color::rgb(0xff0000));
}
