// The twenty-fifth episode's field on the real baked town: the client drawn at two places,
// his talk chosen by the step, the matches that appear at step 1 and open their alert when
// that talk ends, who blocks and who only stands, and the mother's figure held back.
#include "game/GAME_FIRE.h"
#include "game/ScriptFixture.h"
#include "mc/game/MapBase.h"

using scriptfixture::Field;
using F = GAME_FIRE;

namespace {
using Fire = Field<GAME_FIRE>;
}

// Checks how the client's talk state is chosen at his two places. Every case gets a fresh field
// because earlier talks count: at step 0 three talks give 1, 2, 2, while at step 2 the first one
// already gives 3.
TEST(Fire, TheBoyAtTheSquareAnswersByTheStepAndTheOneUnderTheCherryAlwaysTheSame) {
    struct Case {
        int step;
        bool matches;
        std::vector<int> states;
    };
    // At step 1 the matches decide: without them he repeats 1 however often he is asked, with them
    // he goes straight to 2.
    const Case cases[] = {
        {1, false, {1, 1, 1}}, {1, true, {2, 2}},
        {2, false, {3, 3}},                            // from step 2 on the step decides, whatever was said before
        {3, true, {4, 4}},     {0, false, {1, 2, 2}},  // outside steps 1 to 3 the count and its cap of 2
        {4, false, {1, 2, 2}},
    };
    for (const Case& c : cases) {
        Fire f("FIRE");
        f.game->changemissionStep(c.step);
        if (c.matches) f.game->getItem(F::ITEM_NO_MATTI, true);
        EXPECT_EQ(f.talks(F::CHAR_NO_IRAININ_CHILD_PLACE, static_cast<int>(c.states.size())), c.states)
            << "step " << c.step;
    }
    Fire f("FIRE");
    EXPECT_EQ(f.talks(F::CHAR_NO_IRAININ_IPPONZAKURA, 3), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(f.talks(F::CHAR_NO_BOY, 2), (std::vector<int>{1, 1}));
    // The field is kept across the step change. Two talks at step 0 leave the shy boy at 1; from
    // step 2 he moves on to 2, then stays at 3.
    f.game->changemissionStep(2);
    EXPECT_EQ(f.talks(F::CHAR_NO_BOY, 3), (std::vector<int>{2, 3, 3}));
    EXPECT_EQ(f.game->checkTalkIventStat(F::CHAR_NO_GIRL), 1);
    EXPECT_EQ(f.game->checkTalkIventStat(F::CHAR_NO_BOY), 0);
}

// Follows one field through step 0, step 1 and the clear, where 1 means the tag blocks. The
// client's two tags swap at step 1, so he is solid only at the place where he is currently drawn.
TEST(Fire, WhoBlocksAsTheStepsGo) {
    struct Row {
        const char* tag;
        int step0, step1, cleared;
    };
    const Row rows[] = {
        {"102801", 0, 1, 0},  // the boy at the square
        {"102805", 1, 0, 0},  // the boy under the cherry
        {"102803", 1, 1, 0},  // the shy boy
        {"102804", 1, 1, 0},  // the girl
        {"102802", 0, 0, 0},  // the mother is walked past
    };
    Fire f("FIRE");
    for (const Row& r : rows) EXPECT_EQ(f.game->checkAdvance(r.tag), r.step0) << r.tag;
    f.game->changemissionStep(1);
    for (const Row& r : rows) EXPECT_EQ(f.game->checkAdvance(r.tag), r.step1) << r.tag;
    f.clear();
    for (const Row& r : rows) EXPECT_EQ(f.game->checkAdvance(r.tag), r.cleared) << r.tag;
}

TEST(Fire, TheMatchesAppearAtStepOneAndOpenTheirAlertWhenThatTalkEnds) {
    Fire f("FIRE");
    const auto matches = f.game->getMattiMC();
    ASSERT_TRUE(matches);
    // The cast is needed for the cell position and the visibility check, which are read through
    // MapBase here.
    const auto square = std::dynamic_pointer_cast<MapBase>(f.game->getCastMC(F::CHAR_NO_IRAININ_CHILD_PLACE));
    const auto cherry = std::dynamic_pointer_cast<MapBase>(f.game->getCastMC(F::CHAR_NO_IRAININ_IPPONZAKURA));
    ASSERT_TRUE(square && cherry);
    EXPECT_FALSE(matches->getIsVisibleCheck());
    EXPECT_FALSE(square->getIsVisibleCheck());
    EXPECT_EQ(square->currentFrameLabel(), "STOP_RIGHT");
    EXPECT_EQ(f.game->getCharCellX(), cherry->cellX) << "the marker starts under the cherry";
    EXPECT_EQ(f.game->getCharCellY(), cherry->cellY);
    EXPECT_EQ(f.game->checkAdvance(F::TAG_MATTI), 0) << "free before step 1";

    f.game->changemissionStep(1);
    EXPECT_TRUE(square->getIsVisibleCheck());
    EXPECT_TRUE(matches->getIsVisibleCheck());
    EXPECT_EQ(f.game->getCharCellX(), square->cellX) << "the marker follows him to the square";
    EXPECT_EQ(f.game->getCharCellY(), square->cellY);
    // A stat of 1 means the alert is closed and 0 that it is open. The step change alone shows the
    // matches but leaves the alert closed; the end of the talk opens it.
    EXPECT_EQ(f.game->getStageEventStat(F::EVENT_NO_MATTI), 1) << "not while the talk still runs";
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->getStageEventStat(F::EVENT_NO_MATTI), 0);
    EXPECT_EQ(f.game->checkAdvance(F::TAG_MATTI), 1);

    // Examining queues the talk, hides the matches, closes the alert and frees the cell, all at
    // once.
    EXPECT_EQ(f.examine(F::EVENT_NO_MATTI), "talk_1");
    EXPECT_FALSE(matches->getIsVisibleCheck());
    EXPECT_EQ(f.game->getStageEventStat(F::EVENT_NO_MATTI), 1);
    EXPECT_EQ(f.game->checkAdvance(F::TAG_MATTI), 0) << "free again once found";
    // A later talk's end does not open the alert a second time.
    f.game->kaiwaEnd();
    // The step is still 1 here, so this guards against opening the alert at every talk end during
    // step 1.
    EXPECT_EQ(f.game->getStageEventStat(F::EVENT_NO_MATTI), 1);
}

// Checks the exchange of figures at the clear. The field figures are fetched first, because
// afterwards getCastMC answers with the closing figures under the same numbers.
TEST(Fire, TheClearGathersTheChildrenAndHoldsTheMotherBack) {
    Fire f("FIRE");
    const auto boy = f.game->getCastMC(1), mother = f.game->getCastMC(2), shy = f.game->getCastMC(3),
               girl = f.game->getCastMC(4);
    f.game->changemissionStep(3);
    f.clear();
    // These are the old field figures, now hidden; the loop over 1, 3 and 4 below looks at their
    // replacements.
    for (const auto& fig : {boy, shy, girl}) EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(fig)->getIsVisibleCheck());
    EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(mother)->getIsVisibleCheck()) << "her field figure stays";
    for (int k : {1, 3, 4}) EXPECT_TRUE(f.game->getCastMC(k)->visible()) << k;
    const auto figure2 = f.game->getCastMC(2);
    EXPECT_NE(figure2, mother);
    // The mother's closing figure exists but is invisible with alpha 0; the charEnter2 row in
    // scenario_2 is what brings her in.
    EXPECT_FALSE(figure2->visible());
    EXPECT_EQ(figure2->alpha(), 0);
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    EXPECT_EQ(f.examine(F::EVENT_NO_MATTI), "") << "nothing once cleared";
    // Teardown must also let go of the matches, which the script hands out through its own getter.
    f.game->_remove();
    EXPECT_FALSE(f.game->getMattiMC());
}

// Lists the talks the script can ask for and the commands that carry the episode forward. In
// order: talk_5_1 sets step 1, talk_1 gives the matches, which lead the client to talk_1_2 and
// step 2; there the shy boy reaches talk_3_2, which sets step 3, and talk_1_4 then clears. If one
// of these commands were lost, the chain would stop at that point.
TEST(Fire, ItsDialogueHoldsEveryTalkTheScriptAsksFor) {
    scriptfixture::expectDialogue(
        {"FIRE",
         {"talk_opening", "talk_5_1", "talk_1_1", "talk_1_2", "talk_1_3", "talk_1_4", "talk_1", "talk_3_1", "talk_3_2",
          "talk_3_3", "talk_sure", "scenario_1", "scenario_2", "scenario_3", "scenario_4"},
         {{"talk_5_1", "missionStep1"},
          {"talk_5_1", "charExit5"},
          {"talk_1", "kaiwa_get_item1"},
          {"talk_1_2", "missionStep2"},
          {"talk_3_2", "missionStep3"},
          {"talk_1_4", "clear"},
          {"scenario_2", "charEnter2"}}});
}

TEST(Fire, TheClosingSceneIsInViewOfItsWarp) {
    scriptfixture::expectClosingInView("FIRE", {{165, 88}, {167, 88}, {169, 88}, {165, 92}});
}
