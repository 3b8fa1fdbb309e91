// The side menu on the real app, headless: opening once per tap, taps dropped while it
// slides, and the sound switches stored through the play progress.
#include <gtest/gtest.h>

#include "Main.h"
#include "SelectScene.h"
#include "app/AppFixture.h"
#include "lib/Pro.h"
#include "pop/MenuPop.h"
#include "pop/SharePop.h"
#include "system/DataIkouPop.h"
#include "system/SceneController.h"

using namespace apptest;

namespace {

// The menu is put on the scene the app has reached after its first 30 frames and is stepped by the
// rig's own frame function. The reference m is bound from app, so app has to stay declared before
// it.
struct MenuRig {
    HeadlessApp app;
    Main& m = app.main();
    std::shared_ptr<MenuPop> menu;
    rt::Handle loop;
    explicit MenuRig(AppSettings settings = {}) : app(quietHost(), 3, {}, std::move(settings)) {
        app.frames(30);
        menu = std::make_shared<MenuPop>();
        m.sceneController->currentScene()->addChild(menu);
        loop = app.runtime().onFrame([this] { menu->play_loop(); });
    }
    // A tap takes three frames, one with the press held and two after the release. That is short
    // enough for a second tap straight afterwards to fall within the menu's slide.
    void tap(const rt::DisplayPtr& d) {
        const auto b = d->getBounds(nullptr);
        const int x = static_cast<int>(b.x + b.width / 2), y = static_cast<int>(b.y + b.height / 2);
        app.host->injectPointer(rt::HostEvent::Kind::PointerDown, {x, y});
        app.frames(1);
        app.host->injectPointer(rt::HostEvent::Kind::PointerUp, {x, y});
        app.frames(2);
    }
    // The transfer popup is reached through a static instance, so it could outlast the rig and be
    // found by the next test. This body runs before the members are destroyed, while the app still
    // exists.
    ~MenuRig() {
        if (DataIkouPop::instance() != nullptr) DataIkouPop::instance()->dispose();
    }
};

}  // namespace

TEST(MenuPop, OneTapOpensOnceAndTapsWhileItSlidesAreDropped) {
    MenuRig r;
    auto& menu = *r.menu;
    EXPECT_EQ(menu.getIsStat(), 0);
    EXPECT_FALSE(menu.dialog()->visible());
    EXPECT_FALSE(menu.backdrop()->visible());
    r.tap(menu.menuButton());
    EXPECT_EQ(menu.getIsStat(), 1);
    EXPECT_EQ(menu.menuButton()->currentFrame(), 2);
    EXPECT_TRUE(menu.backdrop()->visible());
    r.tap(menu.menuButton());  // the button is off until the dialog has landed
    // Twenty frames let the slide finish. Had the second tap been kept, the menu would be closing
    // or closed by now instead of resting at its end position.
    r.app.frames(20);
    EXPECT_EQ(menu.getIsStat(), 1);
    EXPECT_NEAR(menu.dialog()->x(), menu.endPos().x, 1.0);

    r.tap(menu.menuButton());  // closes
    r.tap(menu.menuButton());  // during the closing: dropped
    r.app.frames(20);
    EXPECT_EQ(menu.getIsStat(), 0);
    EXPECT_EQ(menu.menuButton()->currentFrame(), 1);
    EXPECT_FALSE(menu.dialog()->visible());
    EXPECT_FALSE(menu.backdrop()->visible());
}

TEST(MenuPop, SoundSwitchesAreStoredAndShownAtEveryOpening) {
    MenuRig r;
    auto& menu = *r.menu;
    Pro& pro = *r.m.pro;
    // The starting values are read and not assumed, and each later expectation is worked out from
    // them, so the test holds whichever way the switches begin.
    const int bgm = pro.soundBgmFlg, se = pro.soundSeFlg;
    r.tap(menu.menuButton());
    r.app.frames(20);
    // Frame 1 of the entry shows the sound on and frame 2 shows it off. With a stored 1 the entry
    // starts on 1, and after the tap the value is 0 and the frame 2.
    EXPECT_EQ(menu.entry(MenuPop::BUTTON_BGM)->currentFrame(), bgm > 0 ? 1 : 2);
    r.tap(menu.entry(MenuPop::BUTTON_BGM));
    r.tap(menu.entry(MenuPop::BUTTON_SE));
    EXPECT_EQ(pro.soundBgmFlg, bgm > 0 ? 0 : 1);
    EXPECT_EQ(pro.soundSeFlg, se > 0 ? 0 : 1);
    EXPECT_EQ(menu.entry(MenuPop::BUTTON_BGM)->currentFrame(), bgm > 0 ? 2 : 1);
    // Stored at once, so a new progress object reads them back.
    Pro reread(r.m);
    reread.createPlayData();
    EXPECT_EQ(reread.soundBgmFlg, pro.soundBgmFlg);
    EXPECT_EQ(reread.soundSeFlg, pro.soundSeFlg);

    // Changed elsewhere while the menu is closed: the next opening shows the stored state.
    r.tap(menu.menuButton());
    r.app.frames(20);
    // Changes the setting through the progress object and not through the entry, so only a refresh
    // at the next opening can bring the entry's frame into line.
    pro.changeSoundBgmFlg(nullptr);
    r.tap(menu.menuButton());
    r.app.frames(20);
    EXPECT_EQ(menu.entry(MenuPop::BUTTON_BGM)->currentFrame(), pro.soundBgmFlg > 0 ? 1 : 2);
}

TEST(MenuPop, EpisodeSelectLeavesTheSceneAndShareShowsNoEpisode) {
    MenuRig r;
    auto& menu = *r.menu;
    r.tap(menu.menuButton());
    r.app.frames(20);
    r.tap(menu.entry(MenuPop::BUTTON_SHARE));
    ASSERT_TRUE(menu.share());
    EXPECT_EQ(menu.share()->getIsStat(), 1);
    EXPECT_EQ(menu.share()->getShareStr().find("Episode #"), std::string::npos);
    // Ends the share dialog directly, without playing its closing, so that the next tap reaches
    // the menu entry.
    menu.share()->frameEnd();  // the dialog lies over the menu
    r.tap(menu.entry(MenuPop::BUTTON_STAGE_SELECT));
    // The rig's frame function is released before the scene changes, so the menu is no longer
    // stepped while the scene that holds it is being replaced.
    r.loop.reset();
    r.app.frames(40);
    EXPECT_EQ(r.m.sceneController->getBeforeClass(), SceneClass::TitleScene);
    EXPECT_TRUE(std::dynamic_pointer_cast<SelectScene>(r.m.sceneController->currentScene()));
    // The rig still holds the menu after its scene has been left, so it is removed by hand.
    menu._remove();
}

TEST(MenuPop, TheTransferEntryShowsWithAServerHostAndOpensTheStartPanel) {
    // The positions without the entry are measured first, in a rig with its own scope, so that its
    // app is gone before the second one starts.
    double switchesWithout = 0, gapWithout = 0;
    {
        MenuRig r;  // no host: nothing to send to
        EXPECT_EQ(r.menu->entry(MenuPop::BUTTON_IKOU), nullptr);
        switchesWithout = r.menu->entry(MenuPop::BUTTON_BGM)->y();
        // The distance from the share entry to the switches is the reference. If share is at 300
        // and the switches at 400, the gap is 100; with the transfer entry at 400 the switches
        // must then be at 500.
        gapWithout = switchesWithout - r.menu->entry(MenuPop::BUTTON_SHARE)->y();
    }
    AppSettings settings;
    // Setting a domain is the only difference between the two rigs, so the extra entry and the
    // shifted switches come from it.
    settings.domain = "127.0.0.1:1";
    MenuRig r(settings);
    auto& menu = *r.menu;
    const auto ikou = menu.entry(MenuPop::BUTTON_IKOU);
    ASSERT_NE(ikou, nullptr);
    EXPECT_GT(menu.entry(MenuPop::BUTTON_BGM)->y(), switchesWithout) << "the switches sit below the entry";
    EXPECT_EQ(menu.entry(MenuPop::BUTTON_BGM)->y() - ikou->y(), gapWithout) << "the same gap above the switches";
    r.tap(menu.menuButton());
    r.app.frames(20);
    EXPECT_TRUE(ikou->visible());
    r.tap(ikou);
    ASSERT_NE(DataIkouPop::instance(), nullptr);
    EXPECT_TRUE(DataIkouPop::instance()->showFlg());
    const auto popMc = DataIkouPop::instance()->popMc();
    EXPECT_TRUE(popMc->childByName("top_in")->visible());
    // The last child of the main object is drawn in front, so this checks that the panel covers
    // the scene as well as the menu inside it.
    EXPECT_EQ(r.m.childAt(r.m.numChildren() - 1), popMc) << "over the scene and its menu";
    // Its close button leaves the menu open beneath.
    r.tap(std::static_pointer_cast<rt::MovieClip>(popMc->childByName("top_in"))->childByName("closeBtn"));
    EXPECT_FALSE(DataIkouPop::instance()->showFlg());
    EXPECT_EQ(menu.getIsStat(), 1);
}
