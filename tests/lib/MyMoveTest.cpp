/*
 * Steps an eased mover by hand through play_loop() and counts the steps until it arrives.
 * moveSet() hands it a clip, a target, the share of the distance left after a step and an optional
 * callback, and getMoveFlg() stays 1 while the move runs. The later cases cover a callback that
 * starts another move, a second move replacing the first, and a clip that disappears.
 */
#include <gtest/gtest.h>

#include "lib/MyMove.h"

namespace {

// Steps until the mover is idle; the number of steps taken.
int runToEnd(MyMove& m) {
    // The cap turns a mover that never goes idle into a wrong count instead of a hang.
    int steps = 0;
    while (m.getMoveFlg() == 1 && steps < 1000) {
        m.play_loop();
        ++steps;
    }
    return steps;
}

}  // namespace

TEST(MyMove, EasesAlongTheLineAndArrivesExactly) {
    auto clip = std::make_shared<rt::Shape>();
    clip->setPosition(0, 0);
    MyMove m;
    m.moveSet(clip, 100, 0);
    m.play_loop();
    EXPECT_NEAR(clip->x(), 20, 1e-9);  // 80 px left
    EXPECT_EQ(runToEnd(m) + 1, 21);
    EXPECT_EQ(clip->x(), 100);
    EXPECT_EQ(clip->y(), 0);
}

TEST(MyMove, StepCountsByDistanceAndFactor) {
    struct Case {
        double distance, factor;
        int steps;
    };
    // The counts fit landing once less than about 1 px is left: 10 * 0.8^10 is 1.07 and 10 *
    // 0.8^11 is 0.86, hence 11. A distance of 0 still takes one step.
    const Case cases[] = {{10, 0.8, 11},   {100, 0.8, 21},  {250, 0.8, 25},  {500, 0.8, 28}, {10, 0.65, 6},
                          {100, 0.65, 11}, {250, 0.65, 13}, {500, 0.65, 15}, {1.2, 0.8, 1},  {0, 0.8, 1}};
    for (const Case& c : cases) {
        auto clip = std::make_shared<rt::Shape>();
        clip->setPosition(10, 20);
        MyMove m;
        // Diagonal, so that both axes are eased together.
        m.moveSet(clip, 10 + c.distance * 0.6, 20 - c.distance * 0.8, c.factor);
        EXPECT_EQ(runToEnd(m), c.steps) << c.distance << " @" << c.factor;
        EXPECT_DOUBLE_EQ(clip->x(), 10 + c.distance * 0.6);
        EXPECT_DOUBLE_EQ(clip->y(), 20 - c.distance * 0.8);
    }
}

TEST(MyMove, CallbackRunsOnceAtArrivalAndMayStartTheNextMove) {
    auto clip = std::make_shared<rt::Shape>();
    MyMove m;
    int calls = 0;
    int flagSeen = -1;
    m.moveSet(clip, 10, 0, 0.5, [&] {
        ++calls;
        flagSeen = m.getMoveFlg();
        // The first move is already marked as ended here, so ending it cannot cancel this one. No
        // callback is passed, so calls stays at 1.
        m.moveSet(clip, 0, 0, 0.5);  // re-entry from the callback
    });
    runToEnd(m);  // runs the first move and the one its callback started
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(flagSeen, 0);
    EXPECT_EQ(clip->x(), 0);
}

TEST(MyMove, TakeOverDropsTheFirstCallbackAndOffLineClipsReturnToTheLine) {
    auto a = std::make_shared<rt::Shape>();
    auto b = std::make_shared<rt::Shape>();
    b->setPosition(0, 100);
    MyMove m;
    bool firstRan = false;
    m.moveSet(a, 100, 0, 0.8, [&] { firstRan = true; });
    m.play_loop();
    const double aStopped = a->x();
    m.moveSet(b, 0, 0);
    m.play_loop();
    b->setX(55);  // something else moves the clip
    // Both axes are placed from the line, not from the clip's current x, so the 55 is simply
    // overwritten.
    m.play_loop();
    EXPECT_DOUBLE_EQ(b->x(), 0);  // back on the line x = 0
    runToEnd(m);
    EXPECT_FALSE(firstRan);
    EXPECT_EQ(a->x(), aStopped);
    EXPECT_EQ(b->y(), 0);
}

TEST(MyMove, AGoneClipEndsTheMoveQuietly) {
    MyMove m;
    bool ran = false;
    {
        auto clip = std::make_shared<rt::Shape>();
        m.moveSet(clip, 50, 50, 0.8, [&] { ran = true; });
    }
    // A live clip about 71 px from its target would still be moving after one step. A flag of 0
    // therefore means the mover did not keep the clip alive and noticed the loss.
    m.play_loop();
    EXPECT_EQ(m.getMoveFlg(), 0);
    EXPECT_FALSE(ran);
}
