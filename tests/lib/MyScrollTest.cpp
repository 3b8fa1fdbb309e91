/*
 * Drives a drag scroller with simulated touches and with direct play_loop() calls, and checks
 * where the content ends up. A touch moves the content at once, while gliding, returning into
 * range and hiding children happen in play_loop(). Positions are also expressed as a percentage, 1
 * with the top of the content in view and 0 with its end in view, which OrderDepth() sets and the
 * optional knob and step buttons share.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "lib/MyScroll.h"
#include "runtime/MovieClip.h"
#include "support/TestRuntime.h"
#include "system/MyClickManager.h"

namespace {

// A 1000-pixel-tall content at y 100 behind a view from y 100 to 500: it may settle
// between y -500 (its end in view) and y 100 (its top in view).
class Scroll : public ::testing::Test {
protected:
    Scroll() {
        app.stage().addChild(box);
        auto page = std::make_shared<rt::Shape>();
        page->fillRect({0, 0, 200, 1000}, rt::Color::rgb(0xEEEEEE));
        content->addChild(page);
        content->setY(100);
        mask->fillRect({0, 100, 200, 400}, rt::Color::rgb(0));
        // The mask only supplies the rectangle of the view. It is hidden, and it ignores the mouse
        // so that it cannot take the presses meant for the content below it.
        mask->setVisible(false);
        mask->setMouseEnabled(false);
        box->addChild(content);
        box->addChild(mask);
        scroll = std::make_unique<MyScroll>(content, mask, &clicks);
    }
    void frames(int n) {
        // Steps the scroller alone; the runtime's own frames do not advance here.
        for (int i = 0; i < n; ++i) scroll->play_loop();
    }

    TestRuntime app;
    MyClickManager clicks{0};
    std::shared_ptr<rt::Container> box = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Container> content = std::make_shared<rt::Container>();
    std::shared_ptr<rt::Shape> mask = std::make_shared<rt::Shape>();
    // Declared last so that it is destroyed first, while the click manager it was given a pointer
    // to still exists.
    std::unique_ptr<MyScroll> scroll;
};

}  // namespace

TEST_F(Scroll, RangeFromTheContentAndItsView) {
    // The view ends at 500 and the content is 1000 tall, so 500 - 1000 = -500 is the lowest
    // position. A percentage p then stands for y = -500 + p * 600.
    EXPECT_DOUBLE_EQ(scroll->MIN_Y, -500);
    EXPECT_DOUBLE_EQ(scroll->MAX_Y, 100);
    EXPECT_DOUBLE_EQ(scroll->DISTANCE, 600);
    EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 1);
    scroll->OrderDepth(0);
    EXPECT_DOUBLE_EQ(content->y(), -500);

    // Content lower than its view cannot scroll, and ordering it leaves it in place.
    auto small = std::make_shared<rt::Container>();
    auto line = std::make_shared<rt::Shape>();
    line->fillRect({0, 0, 200, 50}, rt::Color::rgb(0));
    small->addChild(line);
    small->setY(120);
    box->addChild(small);
    // 50 px of content in a 400 px view leaves no range, so both limits are the y it already had.
    // A percentage over a range of zero length would be 0 / 0; it is reported as 0.
    MyScroll fixed(small, mask, &clicks);
    EXPECT_DOUBLE_EQ(fixed.MIN_Y, 120);
    EXPECT_DOUBLE_EQ(fixed.MAX_Y, 120);
    fixed.OrderDepth(0.5);
    EXPECT_DOUBLE_EQ(small->y(), 120);
    EXPECT_DOUBLE_EQ(fixed.getNowPercent(), 0);
}

TEST_F(Scroll, DeadZoneThenFollowsTheFinger) {
    app.press(100, 300);
    // Exactly 10 px is still inside the dead zone. It protects taps on the content from turning
    // into small drags.
    app.move(100, 290);
    EXPECT_DOUBLE_EQ(content->y(), 100);
    app.move(100, 289);  // 11 px: the whole distance at once
    EXPECT_DOUBLE_EQ(content->y(), 89);
    app.move(100, 250);
    EXPECT_DOUBLE_EQ(content->y(), 50);
    app.release(100, 250);
    // After the release, movement no longer reaches the content.
    app.move(100, 200);
    EXPECT_DOUBLE_EQ(content->y(), 50);
}

TEST_F(Scroll, GlidesWithItsLastStepAndSlowsDown) {
    scroll->_start();
    app.press(100, 400);
    app.move(100, 380);  // 20 px up
    app.release(100, 380);
    const double start = content->y();
    scroll->play_loop();
    // The last drag step was 20 px, and a glide step is 0.92 of the one before: 20 * 0.92 = 18.4,
    // then 16.928.
    EXPECT_NEAR(start - content->y(), 18.4, 1e-9);
    scroll->play_loop();
    EXPECT_NEAR(start - content->y(), 18.4 + 16.928, 1e-9);
    int moving = 2;
    for (double last = content->y(); moving < 200; ++moving) {
        scroll->play_loop();
        if (content->y() == last) break;
        last = content->y();
    }
    // The counter starts at 2 for the steps already taken, so 55 steps moved the content and the
    // 56th did not. Step 55 is about 0.204 px and the next would be 0.188, which puts the end of a
    // glide near 0.2 px per step. The endless sum would be 230 px; stopping early leaves 227.6.
    EXPECT_EQ(moving, 55);
    EXPECT_NEAR(start - content->y(), 227.6, 0.1);
}

TEST_F(Scroll, ReturnsIntoItsRangeWithASnapAfterAFastDrag) {
    scroll->_start();
    app.press(100, 300);
    app.move(100, 311);
    app.move(100, 340);  // 40 px beyond the top of the range
    app.release(100, 340);
    ASSERT_DOUBLE_EQ(content->y(), 140);
    scroll->play_loop();
    // The first step back is 0.115 of the 40 px overshoot, 4.6 px, and the second is 0.92 of that,
    // 4.232.
    EXPECT_NEAR(content->y(), 135.4, 1e-9);
    scroll->play_loop();
    EXPECT_NEAR(content->y(), 135.4 - 4.232, 1e-9);
    // Steps shrinking by 0.92 from 4.6 would add up to 57.5 px, more than the 40 needed, so the
    // content has to be stopped exactly on the limit.
    frames(100);
    EXPECT_DOUBLE_EQ(content->y(), 100);
}

TEST_F(Scroll, ReturnsWithoutASnapWhenTheFingerRested) {
    scroll->_start();
    app.press(100, 300);
    app.move(100, 311);
    app.move(100, 340);
    app.move(100, 340);  // a last step of 0
    app.release(100, 340);
    scroll->play_loop();
    EXPECT_NEAR(content->y(), 140 - 40 * 0.115, 1e-9);
    frames(200);
    EXPECT_GT(content->y(), 100);
    // After a rest the content only comes near its limit. The bound is 0.2 / 0.115: with less than
    // 1.74 px left, a step of 0.115 of the gap is under 0.2 px.
    EXPECT_LT(content->y() - 100, 1.74);
}

TEST_F(Scroll, PressStopsAGlideAndStoppedScrollsStillDrag) {
    scroll->_start();
    app.press(100, 400);
    app.move(100, 370);
    app.release(100, 370);
    frames(3);
    app.press(100, 370);
    const double held = content->y();
    frames(3);
    EXPECT_DOUBLE_EQ(content->y(), held);
    // Releasing without having moved must not bring the earlier glide back.
    app.release(100, 370);

    // Stopping ends the per-frame work, not the dragging: the 50 px still arrive through the
    // touch, but no glide follows.
    scroll->_stop();
    app.press(100, 400);
    app.move(100, 350);
    app.release(100, 350);
    const double dragged = content->y();
    EXPECT_DOUBLE_EQ(dragged, held - 50);
    frames(5);
    EXPECT_DOUBLE_EQ(content->y(), dragged);
}

TEST_F(Scroll, HidesChildClipsOutsideTheView) {
    auto above = std::make_shared<rt::MovieClip>();
    auto justBelow = std::make_shared<rt::MovieClip>();
    auto far = std::make_shared<rt::MovieClip>();
    for (auto& [clip, y] : {std::pair{above, 0.0}, std::pair{justBelow, 500.0}, std::pair{far, 900.0}}) {
        auto s = std::make_shared<rt::Shape>();
        s->fillRect({0, 0, 50, 50}, rt::Color::rgb(0));
        clip->addChild(s);
        clip->setY(y);
        content->addChild(clip);
    }
    scroll->_start();
    content->setY(40);  // view 100..500 shows content 60..460
    // Visibility is decided inside play_loop(), so setting y alone changes nothing yet.
    scroll->play_loop();
    EXPECT_FALSE(above->visible());     // from 40 to 90: above the view
    EXPECT_TRUE(justBelow->visible());  // from 540: below, but within one of its heights
    EXPECT_FALSE(far->visible());       // from 940
    content->setY(-400);
    scroll->play_loop();
    EXPECT_TRUE(far->visible());  // from 500 on: shown again
}

TEST_F(Scroll, KnobFollowsAndStepButtonsMoveByFivePercent) {
    auto bar = std::make_shared<rt::Container>();
    auto area = std::make_shared<rt::Container>();
    auto areaShape = std::make_shared<rt::Shape>();
    areaShape->fillRect({0, 0, 20, 400}, rt::Color::rgb(0x333333));
    area->addChild(areaShape);
    area->setPosition(400, 100);
    auto knob = std::make_shared<rt::Shape>();
    // Drawn from 20 above to 20 below its own y, so the knob must stay 20 px inside the bar's 100
    // to 500. That gives its range of 120 to 480.
    knob->fillRect({0, -20, 20, 40}, rt::Color::rgb(0xFFFFFF));
    knob->setPosition(400, 100);
    auto up = std::make_shared<rt::Shape>();
    up->fillRect({0, 0, 40, 40}, rt::Color::rgb(0x00FF00));
    up->setPosition(500, 100);
    auto down = std::make_shared<rt::Shape>();
    down->fillRect({0, 0, 40, 40}, rt::Color::rgb(0xFF0000));
    down->setPosition(500, 600);
    for (auto o : std::initializer_list<rt::DisplayPtr>{area, knob, up, down}) bar->addChild(o);
    app.stage().addChild(bar);

    scroll->toUseDepthMeter(knob, area, up, down);
    auto meter = scroll->depthMeter();
    ASSERT_TRUE(meter);
    EXPECT_DOUBLE_EQ(meter->MIN_Y, 120);
    EXPECT_DOUBLE_EQ(meter->MAX_Y, 480);

    scroll->OrderDepth(0.5);
    EXPECT_DOUBLE_EQ(content->y(), -200);
    // The knob runs opposite to the percentage, with 1 at its top. Halfway is 120 + 180 = 300.
    EXPECT_DOUBLE_EQ(knob->y(), 300);

    app.press(520, 120);  // up: +0.05
    app.release(520, 120);
    app.wait(1);
    EXPECT_NEAR(scroll->getNowPercent(), 0.55, 1e-9);
    // From 0.02, one step down would give -0.03, which is held at 0.
    scroll->OrderDepth(0.02);
    app.press(520, 620);  // down: never below 0
    app.release(520, 620);
    app.wait(1);
    EXPECT_DOUBLE_EQ(scroll->getNowPercent(), 0);

    // Dragging along the bar: the top of the knob's range puts the content at MAX_Y.
    app.press(410, 300);
    // 100 lies above the knob's range, so the knob stops at 120, which is a percentage of 1.
    app.move(410, 100);
    app.frame();
    EXPECT_DOUBLE_EQ(knob->y(), 120);
    EXPECT_DOUBLE_EQ(content->y(), 100);
    app.release(410, 100);

    // Removing the scroller must also take the bar and the buttons out of the click manager, or it
    // would keep entries for controls no longer in use.
    scroll->_remove();
    EXPECT_EQ(clicks.find(area.get()), nullptr);
    EXPECT_EQ(clicks.find(up.get()), nullptr);
}
