// The title on the real app, headless: its petals, its five buttons and where start
// leads, and buttons that do nothing while an own-company screen is up.
#include <gtest/gtest.h>

#include "Main.h"
#include "SelectScene.h"
#include "TitleScene.h"
#include "app/AppFixture.h"
#include "lib/Pro.h"
#include "mc/EffectSakuraMC.h"
#include "pop/SharePop.h"
#include "system/AdManager.h"
#include "system/SceneController.h"

using namespace apptest;

namespace {

struct TitleRig {
    HeadlessApp app;
    Main& m = app.main();
    std::shared_ptr<TitleScene> title() {
        return std::dynamic_pointer_cast<TitleScene>(m.sceneController->currentScene());
    }
    // A finger on the middle of a piece, in the host's pixels.
    void tap(const rt::DisplayPtr& d) {
        const auto b = d->getBounds(nullptr);
        const int x = static_cast<int>(b.x + b.width / 2 + (m.displayWidth - Main::stageWidth) / 2.0);
        const int y = static_cast<int>(b.y + b.height / 2 + (m.displayHeight - Main::stageHeight) / 2.0);
        app.host->injectPointer(rt::HostEvent::Kind::PointerDown, {x, y});
        app.frames(1);
        app.host->injectPointer(rt::HostEvent::Kind::PointerUp, {x, y});
        app.frames(2);
    }
};

}  // namespace

TEST(TitleScene, TenPetalsFallBetweenTheBackdropAndTheButtons) {
    TitleRig r;
    r.app.frames(30);
    auto t = r.title();
    ASSERT_TRUE(t);
    EXPECT_EQ(t->getPartFlg(), TitleScene::PART_TAIKI);
    auto& screen = *std::static_pointer_cast<rt::Container>(t->button(TitleScene::BUTTON_START)->parentShared());
    for (int i = 1; i <= TitleScene::SAKURA_MAX; ++i) {
        const auto& p = t->petal(i);
        ASSERT_TRUE(p) << i;
        EXPECT_TRUE(p->isPlaying());
        EXPECT_GE(p->x(), 201);
        EXPECT_LE(p->x(), 840);
        EXPECT_GE(p->scaleX(), 0.8 - 1e-9);
        EXPECT_LE(p->scaleX(), 1.2 + 1e-9);
        EXPECT_LT(screen.childIndex(p.get()), screen.childIndex(t->button(TitleScene::BUTTON_START).get()));
    }
    // The fall loops: frame 243 goes back to the label, never on to the frames after it.
    EffectSakuraMC petal;
    petal.gotoAndPlay(242);
    petal.advanceTimeline();
    EXPECT_EQ(petal.currentFrame(), *petal.frameOfLabel("sakurarupu"));
}

TEST(TitleScene, StartLeadsIntoTheFirstEpisodeOrTheSelectOnceAndOnlyOnce) {
    for (const bool tutorialDone : {false, true}) {
        TitleRig r;
        r.app.frames(30);
        if (tutorialDone) r.m.pro->tutorialEnd();
        auto t = r.title();
        ASSERT_TRUE(t);
        r.tap(t->button(TitleScene::BUTTON_START));
        r.tap(t->button(TitleScene::BUTTON_START));  // a second press is dropped
        EXPECT_EQ(t->startRequests(), 1) << tutorialDone;
        EXPECT_EQ(t->getPartFlg(), TitleScene::PART_END);
        r.app.frames(40);
        // The fixture's episodes have no stage clip: the story scene goes back to the title.
        if (tutorialDone)
            EXPECT_TRUE(std::dynamic_pointer_cast<SelectScene>(r.m.sceneController->currentScene()));
        else
            EXPECT_EQ(r.m.sceneController->getBeforeClass(), SceneClass::GameScene);
        if (!tutorialDone) {
            EXPECT_EQ(r.m.pro->getStageSelectNo(), 1);
            EXPECT_EQ(r.m.pro->getStageSelectStat(), 1);
        }
    }
}

TEST(TitleScene, ButtonsDoNothingWhileTheAppWallIsUpAndWorkFromTheFrameAfterItCloses) {
    TitleRig r;
    r.app.frames(30);
    auto t = r.title();
    ASSERT_TRUE(t);
    r.tap(t->button(TitleScene::BUTTON_OSUSUME));
    ASSERT_TRUE(r.m.adManager->_is_disp_jishaWall());
    EXPECT_EQ(t->getPartFlg(), TitleScene::PART_JISHA_TAIKI);
    r.tap(t->button(TitleScene::BUTTON_SHARE));
    r.tap(t->button(TitleScene::BUTTON_START));
    EXPECT_FALSE(t->share());
    EXPECT_EQ(t->startRequests(), 0);
    r.m.adManager->_stop_jishaWall();
    r.app.frames(2);
    EXPECT_EQ(t->getPartFlg(), TitleScene::PART_TAIKI);
    r.tap(t->button(TitleScene::BUTTON_SHARE));
    ASSERT_TRUE(t->share());
    EXPECT_EQ(t->share()->getIsStat(), 1);
    // Built once: a second press leaves the same dialog open.
    const auto first = t->share();
    r.tap(t->button(TitleScene::BUTTON_SHARE));
    EXPECT_EQ(t->share(), first);
    EXPECT_NE(first->getShareStr().find("ヨルテミア"), std::string::npos);
}
