// The episode select on the real app, headless: the start page (stored numbers beyond the
// episodes included), page turns by arrow and swipe, the unlock performance, card taps,
// the replay chooser and the review request.
#include <gtest/gtest.h>

#include "GameScene.h"
#include "SelectScene.h"
#include "Tables.h"
#include "app/AppFixture.h"
#include "lib/Pro.h"
#include "mc/select/SelectWakuBaseMC.h"
#include "pop/ConfirmPop.h"
#include "pop/ReviewPop.h"
#include "system/AdManager.h"
#include "system/MainShori.h"
#include "system/SceneController.h"

using namespace apptest;

namespace {

struct SelectRig {
    HeadlessApp app{quietHost(), 10};  // ten episodes: three pages, the last holding two
    Main& m = app.main();
    SelectRig() { m.pro->tutorialEnd(); }
    std::shared_ptr<SelectScene> open(int frames = 40) {
        app.frames(30);
        m.sceneController->toScene(SceneClass::SelectScene);
        app.frames(frames);
        return std::dynamic_pointer_cast<SelectScene>(m.sceneController->currentScene());
    }
    void tap(int x, int y) {
        app.host->injectPointer(rt::HostEvent::Kind::PointerDown, {x, y});
        app.host->injectPointer(rt::HostEvent::Kind::PointerUp, {x, y});
    }
    // A drag from (x0, y) to (x1, y) released `ms` after the press.
    void drag(int x0, int x1, int y, int ms) {
        app.host->injectPointer(rt::HostEvent::Kind::PointerDown, {x0, y});
        app.runtime().tick();
        app.host->advanceClock(1);  // the press handler runs a millisecond after the press
        app.runtime().tick();
        app.host->advanceClock(ms - 1);
        app.host->injectPointer(rt::HostEvent::Kind::PointerUp, {x1, y});
        app.runtime().tick();
    }
};

}  // namespace

TEST(SelectScene, StartPageHoldsTheLastEpisodeAndStoredNumbersBeyondTheEpisodesAreClamped) {
    struct Case {
        int last, pages, expected;
    } cases[] = {{0, 40, 1}, {1, 40, 1}, {4, 40, 1}, {5, 40, 2}, {40, 40, 10}, {41, 40, 10}, {99, 10, 3}, {7, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(SelectScene::startPageFor(c.last, c.pages), c.expected) << c.last << " of " << c.pages;

    SelectRig r;
    r.app.frames(30);
    r.m.pro->lastStageNo = 99;  // an old or imported save
    auto s = r.open();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->getPageMax(), 3);
    EXPECT_EQ(s->getPageNo(), 3);
    EXPECT_EQ(s->getSceneStat(), SelectScene::STEP_TAIKI);
    // The last page holds episodes 9 and 10; its two surplus cards are hidden.
    EXPECT_EQ(s->page(3)->waku(2)->getUseFlg(), 1);
    EXPECT_EQ(s->page(3)->waku(3)->getUseFlg(), 0);
    EXPECT_FALSE(s->page(3)->waku(4)->visible());
    EXPECT_TRUE(s->arrow(false)->visible());
    EXPECT_FALSE(s->arrow(true)->visible());
}

TEST(SelectScene, ArrowsTurnOnePageAndInputsDuringTheTurnAreDropped) {
    SelectRig r;
    auto s = r.open();
    ASSERT_EQ(s->getSceneStat(), SelectScene::STEP_TAIKI);
    EXPECT_FALSE(s->arrow(false)->visible());
    const auto right = s->arrow(true)->getBounds(nullptr);
    r.tap(static_cast<int>(right.x + right.width / 2), static_cast<int>(right.y + right.height / 2));
    r.app.frames(2);
    ASSERT_TRUE(s->isTurning());
    EXPECT_EQ(s->getPageNo(), 2);
    r.tap(static_cast<int>(right.x + right.width / 2), static_cast<int>(right.y + right.height / 2));  // dropped
    r.app.frames(60);
    EXPECT_FALSE(s->isTurning());
    EXPECT_EQ(s->getPageNo(), 2);
    EXPECT_TRUE(s->page(2)->visible());
    EXPECT_FALSE(s->page(1)->visible());
    EXPECT_TRUE(s->arrow(false)->visible());
    EXPECT_TRUE(s->arrow(true)->visible());
}

TEST(SelectScene, OnlyAQuickWideSwipeTurnsThePage) {
    struct Case {
        const char* what;
        int x0, x1, ms, page;
    } cases[] = {
        {"quick swipe left: next page", 500, 200, 100, 2},
        {"slow drag", 500, 200, 600, 1},
        {"short swipe", 300, 250, 100, 1},
        {"swipe right on the first page", 200, 500, 100, 1},
    };
    for (const auto& c : cases) {
        SelectRig r;  // every card locked: a release that is no swipe taps nothing
        auto s = r.open();
        r.drag(c.x0, c.x1, 560, c.ms);
        r.app.frames(60);
        EXPECT_EQ(s->getPageNo(), c.page) << c.what;
        EXPECT_EQ(r.m.sceneController->currentScene(), s) << c.what;
    }
}

TEST(SelectScene, AWaitingEpisodePerformsItsUnlockOnceAndThenPlays) {
    SelectRig r;
    r.app.frames(30);
    r.m.pro->changeStageStep(2, Tables::STEP_KAIHO_TAIKI);
    r.m.pro->changeStageStep(3, Tables::STEP_KAIHO_TAIKI);
    auto s = r.open(1);
    for (int i = 0; i < 60 && (!s || s->getSceneStat() != SelectScene::STEP_KAIHO); ++i) {
        r.app.frames(1);
        s = std::dynamic_pointer_cast<SelectScene>(r.m.sceneController->currentScene());
    }
    ASSERT_TRUE(s);
    ASSERT_EQ(s->getSceneStat(), SelectScene::STEP_KAIHO);
    EXPECT_FALSE(s->arrow(true)->visible());
    EXPECT_EQ(r.m.pro->getStageStep(2), Tables::STEP_TAIKI);
    EXPECT_EQ(r.m.pro->getStageStep(3), Tables::STEP_TAIKI);
    EXPECT_EQ(s->page(1)->waku(1)->getIsPerformance(), 0);
    EXPECT_EQ(s->page(1)->waku(2)->getIsPerformance(), 1);
    EXPECT_EQ(s->page(1)->waku(3)->getIsPerformance(), 1);
    r.app.frames(20);
    EXPECT_EQ(s->getSceneStat(), SelectScene::STEP_TAIKI);
    EXPECT_TRUE(s->arrow(true)->visible());
    EXPECT_EQ(s->page(1)->waku(3)->labelColor(), SelectWakuBaseMC::kaihoColor);
    EXPECT_EQ(s->page(1)->waku(4)->labelColor(), SelectWakuBaseMC::mikaihoColor);

    // A locked card ignores a tap; a playable one starts its first section.
    const auto locked = s->page(1)->waku(4)->getBounds(nullptr);
    r.tap(static_cast<int>(locked.x + locked.width / 2), static_cast<int>(locked.y + locked.height / 2));
    r.app.frames(3);
    EXPECT_EQ(s->getSceneStat(), SelectScene::STEP_TAIKI);
    const auto card = s->page(1)->waku(2)->getBounds(nullptr);
    r.tap(static_cast<int>(card.x + card.width / 2), static_cast<int>(card.y + card.height / 2));
    r.app.frames(3);
    EXPECT_EQ(s->getSceneStat(), SelectScene::STEP_END);
    EXPECT_EQ(r.m.pro->getStageSelectNo(), 2);
    EXPECT_EQ(r.m.pro->getStageSelectStat(), Tables::SECTION_1);
    // The story scene is built behind the cover (the fixture episode has no stage clip of its
    // own, so it goes on to the title once started).
    r.app.frames(10);
    EXPECT_TRUE(std::dynamic_pointer_cast<GameScene>(r.m.sceneController->currentScene()));
}

TEST(SelectScene, AStartedEpisodeOpensTheReplayChooserWhichHoldsThePages) {
    SelectRig r;
    r.app.frames(30);
    r.m.pro->changeStageStep(1, Tables::STEP_NAZOTOKI);
    auto s = r.open();
    ASSERT_EQ(s->getSceneStat(), SelectScene::STEP_TAIKI);
    ASSERT_TRUE(s->confirm());
    EXPECT_FALSE(s->review()) << "no review request with nothing cleared";
    const auto card = s->page(1)->waku(1)->getBounds(nullptr);
    r.tap(static_cast<int>(card.x + card.width / 2), static_cast<int>(card.y + card.height / 2));
    r.app.frames(3);
    EXPECT_EQ(s->getSceneStat(), SelectScene::STEP_TAIKI) << "no scene change: the chooser decides";
    EXPECT_EQ(s->confirm()->getIsStat(), 1);
    EXPECT_EQ(s->confirm()->getStageNo(), 1);
    EXPECT_EQ(r.m.sceneController->targetSceneClass(), SceneClass::SelectScene);

    // While it is up the arrows turn no page.
    r.app.frames(30);
    const auto right = s->arrow(true)->getBounds(nullptr);
    r.tap(static_cast<int>(right.x + right.width / 2), static_cast<int>(right.y + right.height / 2));
    r.app.frames(3);
    EXPECT_FALSE(s->isTurning());
    EXPECT_EQ(s->getPageNo(), 1);
}

TEST(SelectScene, FourClearedEpisodesAskForAReviewExceptUnderStoreReview) {
    for (const bool underReview : {false, true}) {
        SelectRig r;
        r.app.frames(30);
        for (int i = 1; i <= 4; ++i)
            for (int step : {Tables::STEP_KAIHO_TAIKI, Tables::STEP_TAIKI, Tables::STEP_CLEAR})
                r.m.pro->changeStageStep(i, step);
        ASSERT_TRUE(r.m.pro->checkInterConditions(4));
        // The review server answers with the version under review.
        r.m.adManager->sinsaApiSuccessHandler(std::string("sinsei_v_no=") + (underReview ? MainShori::vNo : "0.9.0"));
        auto s = r.open(60);
        ASSERT_EQ(s->getSceneStat(), SelectScene::STEP_TAIKI);
        EXPECT_EQ(static_cast<bool>(s->review()), !underReview);
        EXPECT_EQ(r.m.pro->reviewFlg, underReview ? 0 : 1);
        if (!underReview) {
            EXPECT_EQ(s->review()->getIsStat(), 1);
        }
    }
}

// With ten pages the dots fill the row between the arrows, and no dot lies under either.
TEST(SelectScene, ThePageDotsLieBetweenTheArrowsNeverUnderOne) {
    HeadlessApp app{quietHost(), 40};
    app.main().pro->tutorialEnd();
    app.frames(30);
    app.main().sceneController->toScene(SceneClass::SelectScene);
    app.frames(40);
    auto s = std::dynamic_pointer_cast<SelectScene>(app.main().sceneController->currentScene());
    ASSERT_TRUE(s);
    ASSERT_EQ(s->getPageMax(), 10);
    const rt::Rect left = s->arrow(false)->getBounds(nullptr), right = s->arrow(true)->getBounds(nullptr);
    const auto* footer = s->arrow(true)->parent();
    ASSERT_NE(footer, nullptr);
    int dots = 0;
    for (int i = 0; i < footer->numChildren(); ++i) {
        const auto dot = std::dynamic_pointer_cast<SelectPageDotMC>(footer->childAt(i));
        if (!dot) continue;
        ++dots;
        const rt::Rect b = dot->getBounds(nullptr);
        EXPECT_GE(b.x, left.right()) << "dot " << dots << " under the left arrow";
        EXPECT_LE(b.right(), right.x) << "dot " << dots << " under the right arrow";
    }
    EXPECT_EQ(dots, 10);
}
