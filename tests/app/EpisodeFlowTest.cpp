// The tutorial episode played on the real package by taps alone, as a player plays it:
// from the title into the shop, through the opening story and the date dial into the
// town, then (entered at its ending) through the free after story to the result and
// back to the episode select. The town's puzzle itself is left to the field's own tests.
#include <gtest/gtest.h>

#include <filesystem>

#include "AppFixture.h"
#include "GameScene.h"
#include "OperateScene.h"
#include "PlayByTaps.h"
#include "SelectScene.h"
#include "StoryPopupsMain.h"
#include "Tables.h"
#include "lib/Pro.h"
#include "mc/McParts.h"
#include "mc/game/DialoguePlayer.h"
#include "mc/game/StoryTalk.h"
#include "pop/AfterPop.h"
#include "pop/MenuPop.h"
#include "pop/ResultPop.h"
#include "system/SceneController.h"

using namespace apptest;

namespace {

struct EpisodeFlow : ::testing::Test, PlayByTaps<EpisodeFlow> {
    HeadlessApp app{quietHost(), 1, realEpisodes};
};

TEST_F(EpisodeFlow, TheTutorialPlaysFromTheTitleIntoTheTownAndFromItsEndingToTheSelect) {
    Main& m = app.main();
    ASSERT_EQ(m._tables->getStageTag(1), "TUTORIAL");
    app.frames(30);
    tapAt({320, 900});  // the title's start button

    ASSERT_TRUE(until([&] { return current<GameScene>() != nullptr; }));
    auto story = current<GameScene>();
    auto* storyPopups = dynamic_cast<StoryPopupsMain*>(story->popups());
    ASSERT_NE(storyPopups, nullptr) << "the story scene runs the game's own popups";
    EXPECT_FALSE(storyPopups->menu()->visible()) << "no side menu before the tutorial is cleared";

    // The opening story, tap by tap, ends in the date dial and the town.
    ASSERT_TRUE(talkUntil([&] { return current<OperateScene>() != nullptr; }))
        << "the story stopped in state " << story->getStageStat();
    story.reset();
    auto field = current<OperateScene>();
    ASSERT_TRUE(talkUntil([&] { return field->getStageStat() == FieldSteps::STEP_TUTORIAL; }))
        << "the opening talk of the town ends in its tutorial; state " << field->getStageStat();
    auto ok = mc::findDeep(*field, "_okBtn");
    ASSERT_TRUE(ok);
    // The tutorial's pages, each closed by its OK button once it shows.
    for (int page = 0; page < 6 && field->getStageStat() == FieldSteps::STEP_TUTORIAL; ++page) {
        ASSERT_TRUE(until([&] { return ok->visible() || field->getStageStat() != FieldSteps::STEP_TUTORIAL; }, 300));
        if (ok->visible()) tap(*ok);
    }
    ASSERT_TRUE(until([&] { return field->getStageStat() == FieldSteps::STEP_OPERATION; }, 300));
    field.reset();

    // The ending, entered as the cleared field enters it.
    m.pro->setStageSelectNo(1);
    m.pro->setStatSelectNo(Tables::SECTION_3);
    scenes().toScene(SceneClass::GameScene);
    ASSERT_TRUE(until([&] { return current<GameScene>() != nullptr; }));
    story = current<GameScene>();
    storyPopups = dynamic_cast<StoryPopupsMain*>(story->popups());
    ASSERT_TRUE(talkUntil([&] { return story->getStageStat() == GameScene::STEP_AFTER_POP; }))
        << "the ending stopped in state " << story->getStageStat();
    auto want = mc::findDeep(*storyPopups->after(), "_kininaruBtn");
    ASSERT_TRUE(until([&] { return want->visible() && !storyPopups->after()->isPlaying(); }, 300));
    EXPECT_FALSE(mc::findDeep(*storyPopups->after(), "_kyominaiBtn")->visible())
        << "the first after story of the tutorial is free and offers only want-to-know";
    tap(*want);
    ASSERT_TRUE(until([&] { return story->getStageStat() == GameScene::STEP_SCENARIO_4; }, 600))
        << "the free after story starts without a video; state " << story->getStageStat();
    EXPECT_EQ(m.pro->getAfterStat(1), 1);

    ASSERT_TRUE(talkUntil([&] { return story->getStageStat() == GameScene::STEP_RESULT; }))
        << "the after story stopped in state " << story->getStageStat();
    auto result = storyPopups->result();
    EXPECT_EQ(result->getStatNo(), Tables::SECTION_4);
    ASSERT_TRUE(until([&] { return result->getPopStep() == ResultPop::STEP_TAIKI; }, 900));
    EXPECT_TRUE(result->button(ResultPop::BUTTON_NEXT)->visible()) << "episode 2 follows the tutorial";
    tap(*result->button(ResultPop::BUTTON_SELECT));
    story.reset();
    result.reset();
    ASSERT_TRUE(until([&] { return current<SelectScene>() != nullptr; }));
}

}  // namespace
