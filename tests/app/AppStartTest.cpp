// The real start-up on the headless host: managers in order, the first change under
// the one-time gate, the title scene started once.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "GameScene.h"
#include "SoundDG.h"
#include "TitleScene.h"
#include "lib/Loading.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "system/AdManager.h"
#include "system/MainShori.h"
#include "system/MySoundManager.h"
#include "system/SceneController.h"

using namespace apptest;

TEST(AppStart, BringsTheTitleUpUnderTheOneTimeGateAndLogsTheStartOnce) {
    StderrCapture err;
    HeadlessApp app;
    Main& m = app.main();
    ASSERT_TRUE(m.so && m.adManager && m.sceneController && m.myClickManager && m.pro && m.soundMaster &&
                m.bitmapDataMaster && m._tables && m.textManager && m.buttonManager && m.mcInBmpDisposer);
    EXPECT_EQ(m.fps, 30);
    EXPECT_EQ(MainShori::vNo, "1.0.0");
    SceneController& sc = *m.sceneController;
    EXPECT_TRUE(sc.loading->isShown());

    app.frames(7);
    EXPECT_FALSE(sc.currentScene()) << "the cover is still closing";
    app.frames(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<TitleScene>(sc.currentScene())) << "built on the 8th frame";
    EXPECT_FALSE(sc.isStarted());
    // 60 % over 0.1 s: the closing alone takes longer, so the window restarts at the swap
    // and passes two frames later; the scene starts on the frame after.
    app.frames(2);
    EXPECT_FALSE(sc.isStarted());
    app.frames(1);
    EXPECT_TRUE(sc.isStarted());
    app.frames(7);
    EXPECT_EQ(sc.loading->currentFrame(), 18);
    EXPECT_FALSE(sc.loading->isShown());

    const std::string log = err.take();
    size_t n = 0;
    for (size_t at = log.find("[Main] appStartCallback() @ アプリ起動。\n"); at != std::string::npos;
         at = log.find("[Main] appStartCallback() @ アプリ起動。\n", at + 1))
        ++n;
    EXPECT_EQ(n, 1u);

    // The static sound door was registered on the way up and reaches the same service.
    SoundDG::playBGM("BGM_AFTER");
    EXPECT_EQ(m.soundMaster->sm->currentBGMName(), "BGM_AFTER");
}

// A tap on the title's start button, injected as a finger would give it, changes scene behind the cover:
// into the first episode's story while the tutorial is unfinished.
TEST(AppStart, ATapOnTheTitleLeadsIntoTheFirstEpisode) {
    HeadlessApp app;
    Main& m = app.main();
    app.frames(30);
    SceneController& sc = *m.sceneController;
    ASSERT_TRUE(std::dynamic_pointer_cast<TitleScene>(sc.currentScene()));
    ASSERT_FALSE(m.pro->getTutorialFlg());

    app.host->injectPointer(rt::HostEvent::Kind::PointerDown, {320, 900});  // the start button
    app.host->injectPointer(rt::HostEvent::Kind::PointerUp, {320, 900});
    app.frames(40);
    // The fixture's episodes have no stage clip, so the story scene, built in part, goes
    // straight back to the title; its teardown must cope with what it never built.
    EXPECT_EQ(sc.getBeforeClass(), SceneClass::GameScene);
    EXPECT_EQ(m.pro->getStageSelectNo(), 1);
    app.frames(40);
    EXPECT_TRUE(std::dynamic_pointer_cast<TitleScene>(sc.currentScene()));
}
