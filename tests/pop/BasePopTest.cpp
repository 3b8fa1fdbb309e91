// The popup base's life: parked, opening, open, closing, parked again with one callback.
#include <gtest/gtest.h>

#include "pop/BasePop.h"
#include "runtime/ClipData.h"
#include "runtime/Library.h"
#include "support/TestRuntime.h"

namespace {

// A timeline as the popup clips have it: 1 holds, the opening runs 2..10, the closing 11..17.
void addSymbol(rt::Library& lib) {
    auto s = std::make_shared<rt::ClipSymbol>();
    s->name = "TestPop";
    // The actions on 1 and 10 are the two resting points: the tests count on the clip holding on 1
    // while parked and on 10 while open.
    s->frames = 17;
    s->labels = {{"POP_OPEN", 2}, {"POP_CLOSE", 11}};
    s->actions[1] = {rt::FrameAction{}};
    s->actions[10] = {rt::FrameAction{}};
    lib.addSymbol(s);
}

class TestPop : public BasePop {
public:
    // The hook on 17 links the timeline to the base: the last closing frame calls frameEnd, and
    // the tests expect the parking and the callback from there.
    TestPop() : BasePop("TestPop") {
        onFrame(17, [this] { frameEnd(); });
    }
    void open() { openCommon(); }
};

struct PopRig {
    TestRuntime rt;
    std::shared_ptr<TestPop> pop;
    int callbacks = 0;
    PopRig() {
        // The symbol goes into the library before the popup is built, because the popup names it
        // in its constructor.
        addSymbol(rt.runtime().library());
        pop = std::make_shared<TestPop>();
        rt.stage().addChild(pop);
        pop->setCallBackFunction([this] { ++callbacks; });
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame();
    }
};

// Checks all four marks of the parked state together, so each way of closing is held to the same
// result.
void expectParked(const BasePop& p) {
    EXPECT_EQ(p.getIsStat(), 0);
    EXPECT_FALSE(p.visible());
    EXPECT_EQ(p.x(), BasePop::PARK_X);
    EXPECT_FALSE(p.isPlaying());
}

}  // namespace

TEST(BasePop, OpensOnceAndDropsACloseDuringTheOpening) {
    PopRig r;
    expectParked(*r.pop);
    r.pop->open();
    EXPECT_EQ(r.pop->getIsStat(), 1);
    EXPECT_TRUE(r.pop->visible());
    EXPECT_EQ(r.pop->x(), 0);
    r.frames(3);
    const int frame = r.pop->currentFrame();
    r.pop->open();  // a second open plays nothing again
    EXPECT_EQ(r.pop->currentFrame(), frame);
    r.pop->closeCommon();  // dropped: the opening still plays
    // The opening started on 2 and needs eight steps to reach 10. With 3 + 10 frames run there is
    // time to spare, so a close that was merely postponed would have moved the clip past 10.
    r.frames(10);
    EXPECT_EQ(r.pop->currentFrame(), 10);
    EXPECT_EQ(r.pop->getIsStat(), 1);
    EXPECT_EQ(r.callbacks, 0);
}

TEST(BasePop, StaysOpenThroughTheClosingAndParksWithOneCallback) {
    PopRig r;
    r.pop->open();
    r.frames(10);
    int statAtCallback = -1;
    r.pop->setCallBackFunction([&] {
        ++r.callbacks;
        statAtCallback = r.pop->getIsStat();
    });
    r.pop->closeCommon();
    // The closing run covers seven frames, 11 to 17. Five single steps stay inside it, and the
    // three after the loop carry it past the end.
    for (int i = 0; i < 5; ++i) {
        r.frames(1);
        EXPECT_EQ(r.pop->getIsStat(), 1) << "closing, frame " << r.pop->currentFrame();
    }
    r.frames(3);
    EXPECT_EQ(r.callbacks, 1);
    // The state is already 0 when the callback runs, so a callback can tell that the popup has
    // finished closing.
    EXPECT_EQ(statAtCallback, 0);
    expectParked(*r.pop);
    r.frames(20);
    EXPECT_EQ(r.callbacks, 1);
}

TEST(BasePop, ImmediateCloseEndsInTheSameParkedStateAndACallbackMayReopen) {
    PopRig r;
    r.pop->open();
    r.frames(10);
    r.pop->popFooterClose();
    EXPECT_EQ(r.callbacks, 1);
    expectParked(*r.pop);

    r.pop->open();
    r.frames(10);
    // Reopening from inside the callback works only if parking is complete before the callback is
    // called. Parking afterwards would hide the popup again and move it back to PARK_X.
    r.pop->setCallBackFunction([&] { r.pop->open(); });
    r.pop->closeCommon();
    r.frames(8);
    EXPECT_EQ(r.pop->getIsStat(), 1);
    EXPECT_TRUE(r.pop->visible());
    EXPECT_EQ(r.pop->x(), 0);
}

TEST(BasePop, AClipWithoutRunsClosesAtOnceAndNeverCountsAsPlaying) {
    TestRuntime rt;
    class Still : public BasePop {
    public:
        Still() : BasePop("") {}
        void open() { openStill(); }
    };
    auto pop = std::make_shared<Still>();
    rt.stage().addChild(pop);
    int calls = 0;
    pop->setCallBackFunction([&] { ++calls; });
    pop->open();
    rt.frame();
    EXPECT_FALSE(pop->isPlaying());
    // No frame runs between this close and the checks, so the callback and the parking must both
    // happen within the call.
    pop->popFooterClose();
    EXPECT_EQ(calls, 1);
    expectParked(*pop);
}
