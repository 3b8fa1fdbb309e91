// The game with no settings at all, played by taps on the real package and the real
// transport: the simulated rewarded video unlocks a hint in the town and an after
// story at an ending, and not one socket is opened on the way.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppFixture.h"
#include "GameScene.h"
#include "OperateScene.h"
#include "PlayByTaps.h"
#include "StoryPopupsMain.h"
#include "Tables.h"
#include "extensions/MaxExtension.h"
#include "extensions/MaxStub.h"
#include "lib/Pro.h"
#include "mc/McParts.h"
#include "mc/game/DialoguePlayer.h"
#include "mc/game/FieldSteps.h"
#include "mc/game/FooterMC.h"
#include "mc/game/StoryTalk.h"
#include "pop/AfterPop.h"
#include "pop/HintPop.h"
#include "system/Ad/AdHttp.h"
#include "system/AdManager.h"
#include "system/SceneController.h"
#include "system/net/Http.h"

using namespace apptest;

namespace {

// The first object of type T under `root`, depth first.
template <typename T>
std::shared_ptr<T> findOfType(const rt::Container& root) {
    for (int i = 0; i < root.numChildren(); ++i) {
        const rt::DisplayPtr d = root.childAt(i);
        if (auto hit = std::dynamic_pointer_cast<T>(d)) return hit;
        if (auto c = std::dynamic_pointer_cast<rt::Container>(d))
            if (auto hit = findOfType<T>(*c)) return hit;
    }
    return nullptr;
}

struct Offline : ::testing::Test, PlayByTaps<Offline> {
    std::uint64_t socketsBefore = [] {
        net::installTransport(nullptr);  // libcurl's own, whose sockets are counted
        return net::socketsOpened();
    }();
    HeadlessApp app{quietHost(), 1, realEpisodes};

    Main& m() { return app.main(); }
    // The simulated video, once it is up: the "watched" button, then the second the
    // result takes. The game's frames stand still meanwhile, so the clock is moved.
    bool watchVideo() {
        MaxStub* stub = m().adManager->mediation().extension()->stub();
        for (int ms = 0; ms < 5000 && (stub->videoView() == nullptr || stub->videoView()->parent() == nullptr); ++ms) {
            app.host->advanceClock(1);
            app.runtime().tick();
        }
        if (stub->videoView() == nullptr || stub->videoView()->parent() == nullptr) return false;
        const rt::Rect r = stub->videoView()->button(MaxStubVideoAdView::Button::Watched)->getBounds(nullptr);
        const rt::PixelPoint p{static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)};
        app.host->injectPointer(rt::HostEvent::Kind::PointerDown, p);
        app.host->injectPointer(rt::HostEvent::Kind::PointerUp, p);
        app.runtime().tick();
        app.host->advanceClock(1000);
        app.runtime().tick();
        return true;
    }
};

TEST_F(Offline, AHintAndAnAfterStoryUnlockThroughTheSimulatedVideoAndNoSocketOpens) {
    ASSERT_TRUE(m().domain.empty());
    EXPECT_EQ(AdHttp::client(), nullptr);
    app.frames(30);
    tapAt({320, 900});  // the title's start button
    ASSERT_TRUE(until([&] { return current<GameScene>() != nullptr; }));
    ASSERT_TRUE(until([&] { return m().adManager->isReadyRewardedAd(); }, 300))
        << "the simulation's rewarded unit is ready soon after the title";

    // The second episode's town: the footer's hint, its video button, the video.
    m().pro->setStageSelectNo(2);
    m().pro->setStatSelectNo(Tables::SECTION_2);
    scenes().toScene(SceneClass::OperateScene);
    ASSERT_TRUE(until([&] { return current<OperateScene>() != nullptr; }));
    auto field = current<OperateScene>();
    ASSERT_TRUE(talkUntil([&] {
        return field->getStageStat() == FieldSteps::STEP_OPERATION ||
               field->getStageStat() == FieldSteps::STEP_TUTORIAL;
    })) << "state "
        << field->getStageStat();
    // The town's tutorial pages, each closed by its OK button once it shows.
    if (auto ok = mc::findDeep(*field, "_okBtn"))
        for (int page = 0; page < 6 && field->getStageStat() == FieldSteps::STEP_TUTORIAL; ++page) {
            ASSERT_TRUE(
                until([&] { return ok->visible() || field->getStageStat() != FieldSteps::STEP_TUTORIAL; }, 300));
            if (ok->visible()) tap(*ok);
        }
    ASSERT_TRUE(until([&] { return field->getStageStat() == FieldSteps::STEP_OPERATION; }, 300))
        << "state " << field->getStageStat();
    ASSERT_EQ(m().pro->getHintStat(2), 0);
    app.frames(10);
    auto hint = findOfType<HintPop>(*field);
    ASSERT_TRUE(hint);
    // The footer's hint button, as its press leaves it: on this first visit the town's
    // sub-tutorial holds the footer for the map button, which the field's own tests tap.
    field->footer()->hintDispFlg = 1;
    ASSERT_TRUE(until([&] { return hint->getIsStat() == 1; }, 60)) << "the hint opens";
    auto adBtn = mc::findDeep(*hint, "_adBtn");
    ASSERT_TRUE(adBtn);
    ASSERT_TRUE(until([&] { return adBtn->visible() && !hint->isPlaying(); }, 300));
    tap(*adBtn);
    ASSERT_TRUE(watchVideo());
    ASSERT_TRUE(until([&] { return m().pro->getHintStat(2) == 1; }, 60));
    EXPECT_FALSE(mc::findDeep(*hint, "_dogaDialogMC")->visible()) << "the hint shows its steps";
    field.reset();
    hint.reset();
    adBtn.reset();

    // The same episode's ending: the after story is wanted, a video plays, the story runs.
    m().pro->setStatSelectNo(Tables::SECTION_3);
    scenes().toScene(SceneClass::GameScene);
    ASSERT_TRUE(until([&] { return current<GameScene>() != nullptr; }));
    auto story = current<GameScene>();
    auto* popups = dynamic_cast<StoryPopupsMain*>(story->popups());
    ASSERT_NE(popups, nullptr);
    ASSERT_TRUE(talkUntil([&] { return story->getStageStat() == GameScene::STEP_AFTER_POP; }))
        << "state " << story->getStageStat();
    auto want = mc::findDeep(*popups->after(), "_kininaruBtn");
    ASSERT_TRUE(until([&] { return want->visible() && !popups->after()->isPlaying(); }, 300));
    EXPECT_EQ(m().pro->getAfterStat(2), 0);
    tap(*want);
    ASSERT_TRUE(watchVideo());
    ASSERT_TRUE(until([&] { return story->getStageStat() == GameScene::STEP_SCENARIO_4; }, 600))
        << "state " << story->getStageStat();
    EXPECT_EQ(m().pro->getAfterStat(2), 1);
    story.reset();

    app.frames(60);
    EXPECT_EQ(net::socketsOpened(), socketsBefore) << "nothing left the machine";
    EXPECT_EQ(socketsBefore, 0u);
}

}  // namespace
