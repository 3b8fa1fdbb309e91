// Swipes to map directions, the start distance, a blocked step, and the event button.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "mc/game/FakeFieldScript.h"
#include "mc/game/TouchControl.h"

using fieldtest::FakeFieldScript;

namespace {

struct Swipe {
    FakeFieldScript script;
    TouchControl touch;
    Swipe() { touch.setScript(&script); }
    // Down on the touch area at `from`, then held at `to` for one frame.
    void drag(rt::Point from, rt::Point to) {
        touch.onTouchDown();
        touch.onMousDown(from);
        touch.swipeStep(touch.takeCodes().touchFlg);
        touch.onMousMove(to);
        touch.swipeStep(touch.takeCodes().touchFlg);
    }
    [[nodiscard]] std::vector<std::string> moves() const {
        std::vector<std::string> m;
        for (const auto& c : script.calls)
            if (c.rfind("move", 0) == 0) m.push_back(c);
        return m;
    }
};

}  // namespace

TEST(TouchControl, FingerAngleSelectsTheMapStepAndItsSideStep) {
    struct Case {
        double dx, dy;  // finger travel on screen
        const char* call;
    };
    // Straight right is a = -90, straight up 0, left 90, down ±180; the borders sit at 175 and -140.
    const std::vector<Case> cases = {
        {40, 0, "moveRight 0"},
        {0, -40, "moveUp 1"},
        {-40, 0, "moveLeft 1"},
        {0, 40, "moveDown 0"},
        {-30, -30, "moveUp 0"},
        {30, -30, "moveRight 1"},
        {30, 30, "moveDown 1"},
        {-30, 30, "moveLeft 0"},
        {-40 * std::sin(175.5 * std::numbers::pi / 180), -40 * std::cos(175.5 * std::numbers::pi / 180), "moveDown 0"},
        {-40 * std::sin(174.5 * std::numbers::pi / 180), -40 * std::cos(174.5 * std::numbers::pi / 180), "moveLeft 0"},
        {-40 * std::sin(-140.5 * std::numbers::pi / 180), -40 * std::cos(-140.5 * std::numbers::pi / 180),
         "moveDown 0"},
        {-40 * std::sin(-139.5 * std::numbers::pi / 180), -40 * std::cos(-139.5 * std::numbers::pi / 180),
         "moveDown 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Swipe s;
        s.drag({300, 500}, {300 + c.dx, 500 + c.dy});
        EXPECT_EQ(s.moves(), std::vector<std::string>{c.call});
    }
    EXPECT_STREQ(TouchControl::padLabel(TouchControl::stepFor(175)), "DOWN");
    EXPECT_STREQ(TouchControl::padLabel(TouchControl::stepFor(174)), "LEFT");
}

TEST(TouchControl, ShortMovesAndTouchesFromOutsideNeverWalk) {
    Swipe s;
    s.drag({300, 500}, {306, 505});  // under 10 px
    EXPECT_TRUE(s.moves().empty());
    EXPECT_FALSE(s.touch.getIsMove());

    Swipe outside;  // began on the header: no touch-down on the touch area
    outside.touch.onMousDown({300, 40});
    outside.touch.takeCodes();
    outside.touch.onMousMove({300, 400});
    outside.touch.swipeStep(outside.touch.takeCodes().touchFlg);
    EXPECT_TRUE(outside.moves().empty());
}

TEST(TouchControl, BlockedStepStandsUntilTheFingerTravelsAgain) {
    Swipe s;
    s.drag({300, 500}, {340, 500});
    ASSERT_EQ(s.moves().size(), 1u);
    s.touch.callBackOperate();  // the script's first blocked step
    s.touch.onMousMove({345, 500});
    s.touch.swipeStep(s.touch.takeCodes().touchFlg);
    EXPECT_EQ(s.moves().size(), 1u);
    s.touch.onMousMove({352, 500});  // 12 px past the blocked point: the side-step is tried
    s.touch.swipeStep(s.touch.takeCodes().touchFlg);
    EXPECT_EQ(s.moves(), (std::vector<std::string>{"moveRight 0", "moveRight 0"}));
}

TEST(TouchControl, ReleaseStandsThePlayerOnceTheStepEnds) {
    Swipe s;
    s.drag({300, 500}, {340, 500});
    s.script.playerStop = false;
    s.touch.onMousUp({340, 500});
    s.touch.swipeStep(s.touch.takeCodes().touchFlg);
    s.touch.swipeStep(0);
    EXPECT_FALSE(s.script.called("playerAnimStop"));
    s.script.playerStop = true;
    s.touch.swipeStep(0);
    EXPECT_TRUE(s.script.called("playerAnimStop"));
}

TEST(TouchControl, EventTapByKind) {
    struct Case {
        int kind;
        const char* call;
        const char* tag;  // the talk asked for
        int readyAfter;   // the script's event-ready kind after the tap
    };
    const std::vector<Case> cases = {
        {TouchControl::EVENT_TALK, "changeCharTalkEvent", "talk_1_2", TouchControl::EVENT_TALK},
        {TouchControl::EVENT_CHECK, "changeCheckEvent", "talk_get_1", 0},
        {TouchControl::EVENT_PHOTO, "changePhotoEvent", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        Swipe s;
        s.script.eventReady = c.kind;
        s.script.nextTalkTag = c.kind == TouchControl::EVENT_PHOTO ? "" : c.tag;
        s.touch.eventButtonStep();
        EXPECT_EQ(s.touch.getEventFlg(), c.kind);
        const auto choice = s.touch.onEventTap();
        EXPECT_EQ(choice.kind, c.kind);
        EXPECT_EQ(choice.talkTag, c.tag);
        EXPECT_TRUE(s.script.called(c.call));
        EXPECT_EQ(s.script.talkTag, "");
        EXPECT_EQ(s.script.eventReady, c.readyAfter);
        EXPECT_EQ(s.touch.getEventFlg(), 0);
    }
}

// A tap quicker than a frame reaches the frames as its press and then its release; a
// press is not lost under the codes that follow it.
TEST(TouchControl, APressWaitsForItsFrameBeforeTheRelease) {
    Swipe s;
    s.touch.onTouchDown();
    s.touch.onMousDown({300, 500});
    s.touch.onMousMove({302, 500});
    s.touch.onMousUp({302, 500});
    auto first = s.touch.takeCodes();
    EXPECT_EQ(first.touchFlg, 1);
    EXPECT_EQ(first.touchSelectFlg, 1);
    auto second = s.touch.takeCodes();
    EXPECT_EQ(second.touchFlg, 3);
    EXPECT_EQ(second.touchSelectFlg, 3);
    EXPECT_EQ(s.touch.takeCodes().touchSelectFlg, 0);

    // Moves after a taken press replace one another as before.
    s.touch.onMousDown({300, 500});
    s.touch.takeCodes();
    s.touch.onMousMove({310, 500});
    s.touch.onMousMove({320, 500});
    EXPECT_EQ(s.touch.takeCodes().touchSelectFlg, 2);
    EXPECT_EQ(s.touch.takeCodes().touchSelectFlg, 0);

    // A release not yet taken is not lost under the next press.
    s.touch.onMousUp({320, 500});
    s.touch.onMousDown({100, 500});
    EXPECT_EQ(s.touch.takeCodes().touchSelectFlg, 3);
    EXPECT_EQ(s.touch.takeCodes().touchSelectFlg, 1);
}
