#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ButtonManager.h"
#include "support/TestRuntime.h"
#include "system/MyClickManager.h"

namespace {

using Log = std::vector<std::string>;

// A button clip of 100 x 60 with its origin at its centre, at (200, 300) on the stage.
std::shared_ptr<rt::Container> makeButton(rt::Container& parent, double x = 200, double y = 300) {
    auto b = std::make_shared<rt::Container>();
    auto face = std::make_shared<rt::Shape>();
    face->fillRect({-50, -30, 100, 60}, rt::Color::rgb(0x2266AA));
    b->addChild(face);
    b->setPosition(x, y);
    parent.addChild(b);
    return b;
}

class Buttons : public ::testing::Test {
protected:
    void SetUp() override { app.wait(1000); }  // the clock well past the start

    void tap(double x, double y) {
        app.press(x, y);
        app.wait(1);
        app.release(x, y);
        app.wait(1);
    }
    ButtonManager::Function record(std::string name) {
        return [this, name](rt::PointerEvent&) { log.push_back(name); };
    }

    TestRuntime app;
    MyClickManager clicks{0};
    Log log;
    ButtonManager buttons{clicks, [this](const std::string& se) { log.push_back("sound:" + se); }};
};

}  // namespace

TEST_F(Buttons, ReleaseCallsTheFunctionThenPlaysTheSound) {
    auto b = makeButton(app.stage());
    buttons.addEventListenerDownUp(b, record("fn"), 0.9);
    app.wait(200);
    tap(200, 300);
    EXPECT_EQ(log, (Log{"fn", "sound:SE_BUTTON"}));

    buttons.changeSoundEfect(b, "");
    app.wait(200);
    tap(200, 300);
    EXPECT_EQ(log.back(), "sound:");  // the empty name: the sound service plays nothing
    buttons.changeSoundEfect(b);
    app.wait(200);
    tap(200, 300);
    EXPECT_EQ(log.back(), "sound:SE_BUTTON");
}

TEST_F(Buttons, PressShrinksTheButtonButNotItsHitArea) {
    auto b = makeButton(app.stage());
    auto scaled = makeButton(app.stage(), 450, 600);
    scaled->setScale(2);
    buttons.addEventListenerDownUp(b, record("fn"), 0.9);
    buttons.addEventListenerDownUp(scaled, record("scaled"), 0.9);
    auto hit = buttons.hitAreaOf(b);
    ASSERT_TRUE(hit);
    EXPECT_EQ(b->childIndex(hit.get()), b->numChildren() - 1);
    app.wait(200);
    app.press(200, 300);
    app.wait(1);
    EXPECT_DOUBLE_EQ(b->scaleX(), 0.9);
    EXPECT_DOUBLE_EQ(hit->scaleY(), 1 / 0.9);
    // The tap region keeps its size on screen: 100 x 60 around the origin.
    const rt::Rect onScreen = hit->getBounds(nullptr);
    EXPECT_NEAR(onScreen.width, 100, 1e-6);
    EXPECT_NEAR(onScreen.y, 270, 1e-6);
    app.move(500, 900);  // leaving restores the size and calls nothing
    app.wait(1);
    EXPECT_DOUBLE_EQ(b->scaleX(), 1);
    EXPECT_DOUBLE_EQ(hit->scaleX(), 1);
    app.release(500, 900);
    app.wait(1);
    EXPECT_TRUE(log.empty());

    app.press(450, 600);  // the press scale applies to the standard scale
    app.wait(1);
    EXPECT_DOUBLE_EQ(scaled->scaleY(), 1.8);
}

TEST_F(Buttons, ScaleOneDoesNotChangeTheSize) {
    auto b = makeButton(app.stage());
    buttons.addEventListenerDownUp(b, record("fn"));
    app.wait(200);
    app.press(200, 300);
    app.wait(1);
    EXPECT_DOUBLE_EQ(b->scaleX(), 1);
}

TEST_F(Buttons, RepeatGuardOfOneHundredMilliseconds) {
    auto b = makeButton(app.stage());
    auto other = makeButton(app.stage(), 450, 300);
    buttons.addEventListenerDownUp(b, record("b"), 0.9);
    buttons.addEventListenerDownUp(other, record("other"), 0.9);

    app.wait(48);  // 50 ms after registration, with the tap's own 2 ms
    tap(200, 300);
    EXPECT_TRUE(log.empty());
    EXPECT_DOUBLE_EQ(b->scaleX(), 1);  // the refused press changed nothing

    // Accepted at 100 ms, refused 99 ms later, accepted after 100.
    app.wait(100);
    tap(200, 300);  // press at t, release at t + 1
    app.wait(97);   // t + 99
    tap(200, 300);
    app.wait(100);
    tap(200, 300);
    app.wait(98);  // exactly 100 ms after the last accepted press
    tap(200, 300);
    EXPECT_EQ(log, (Log{"b", "sound:SE_BUTTON", "b", "sound:SE_BUTTON", "b", "sound:SE_BUTTON"}));

    // Two different buttons within 100 ms are both accepted.
    log.clear();
    app.wait(200);
    tap(200, 300);
    tap(450, 300);
    EXPECT_EQ(log, (Log{"b", "sound:SE_BUTTON", "other", "sound:SE_BUTTON"}));
}

TEST_F(Buttons, FooterButtonTakesPressesAboveItsOrigin) {
    auto b = std::make_shared<rt::Container>();
    auto face = std::make_shared<rt::Shape>();
    face->fillRect({-40, -80, 80, 80}, rt::Color::rgb(0x2266AA));
    b->addChild(face);
    b->setPosition(300, 1000);
    app.stage().addChild(b);
    buttons.addEventListenerDownStandard(b, record("hint"), 0.9);
    const rt::Rect hit = buttons.hitAreaOf(b)->getBounds(nullptr);
    EXPECT_NEAR(hit.y, 920, 1e-6);
    EXPECT_NEAR(hit.bottom(), 1000, 1e-6);
    EXPECT_NEAR(hit.x, 260, 1e-6);
}

TEST_F(Buttons, HitAreaCoversGapsInTheButtonsShapes) {
    auto b = std::make_shared<rt::Container>();
    auto left = std::make_shared<rt::Shape>();
    left->fillRect({-50, -20, 20, 40}, rt::Color::rgb(0x111111));
    auto right = std::make_shared<rt::Shape>();
    right->fillRect({30, -20, 20, 40}, rt::Color::rgb(0x111111));
    b->addChild(left);
    b->addChild(right);
    b->setPosition(200, 300);
    app.stage().addChild(b);
    buttons.addEventListenerDownUp(b, record("fn"));
    app.wait(200);
    tap(200, 300);  // between the two shapes
    EXPECT_EQ(log, (Log{"fn", "sound:SE_BUTTON"}));
}

TEST_F(Buttons, ForgottenButtonsAnswerNothingEvenToALateRelease) {
    auto b = makeButton(app.stage());
    auto child = std::make_shared<rt::Container>();
    b->addChild(child);
    clicks.addEventListener(child, record("child"));
    buttons.addEventListenerDownUp(b, record("fn"), 0.9, 3);
    rt::PointerEvent e;
    e.target = b;
    EXPECT_EQ(clicks.getKey(e), 3);
    app.wait(200);

    app.press(200, 300);
    app.wait(1);
    app.release(200, 300);  // its delayed handler is due in 1 ms
    buttons.removeEventListenerAll();
    app.wait(1);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(buttons.isRegistered(b));
    EXPECT_EQ(clicks.find(b.get()), nullptr);
    EXPECT_EQ(clicks.find(child.get()), nullptr);
    app.wait(200);
    tap(200, 300);
    EXPECT_TRUE(log.empty());
}

TEST_F(Buttons, EntriesDoNotKeepButtonsAlive) {
    std::weak_ptr<rt::Container> weak;
    {
        auto b = makeButton(app.stage());
        weak = b;
        buttons.addEventListenerDownUp(b, record("fn"));
        buttons.removeEventListenerSingle(b);  // the tap records let go too
        b->removeFromParent();
    }
    EXPECT_TRUE(weak.expired());
}
