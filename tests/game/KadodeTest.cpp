// The eleventh episode's field on the real baked town: who answers at which step or with
// the letter in hand, who stands in the way, and the drawing board that leaves at the clear.
#include "game/GAME_KADODE.h"
#include "game/ScriptFixture.h"
#include "mc/game/MapBase.h"

using scriptfixture::Field;
using K = GAME_KADODE;

namespace {
using Kadode = Field<GAME_KADODE>;
}

// Checks who says what by running a fresh field for each row: the step is set, the letter is
// perhaps handed over, and the same cast member is then asked several times in a row. The later
// tests follow one field through the whole episode and its clear. Talk states depend on the step,
// on the letter in hand and on the talks already held, so each row has to start from an untouched
// field.
TEST(Kadode, TalkStatesFollowTheStepAndTheLetter) {
    // The number of expected states also sets how many talks are asked for.
    struct Case {
        int cast, step;
        bool letter;
        std::vector<int> states;
    };
    // The girl with the letter gives 1, 3, 3: her first talk comes first regardless, and state 2
    // is then skipped. The mother met at step 3 gives 1, 2, 4, 5, so she still makes her request
    // before moving on, and state 3 is left out.
    const Case cases[] = {
        {1, 0, false, {1, 2, 2, 2}}, {1, 0, true, {1, 3, 3}},  // her first talk even with the letter in hand
        {2, 0, false, {1, 1, 1}},                              // the mother waits until the girl has been spoken to
        {2, 1, false, {2, 3, 3}},    {2, 2, false, {1, 2, 3}},
        {2, 3, false, {1, 2, 4, 5}},  // first met at step 3: the turn rule waits for step 1 only
        {3, 0, false, {1, 1}},       {3, 1, false, {1, 1}},
        {3, 2, false, {2, 3, 3}},
    };
    for (const Case& c : cases) {
        Kadode f("KADODE");
        f.game->changemissionStep(c.step);
        // Handed over before the first talk, so that the row shows the letter has no influence on
        // state 1.
        if (c.letter) f.game->getItem(K::ITEM_NO_LETTEER, true);
        EXPECT_EQ(f.talks(c.cast, static_cast<int>(c.states.size())), c.states)
            << "cast " << c.cast << " at step " << c.step << (c.letter ? " with the letter" : "");
    }
}

// Follows one field from the first talk to the letter, since the states of the three build on each
// other here.
TEST(Kadode, TheRoadThroughTheStepsAndTheLetterComingAndGoing) {
    Kadode f("KADODE");
    EXPECT_EQ(f.game->changeTalk(K::CHAR_NO_IRAININ), 1);
    f.game->changemissionStep(1);
    // At step 1 her very first talk is already state 2, while at step 0 she would say 1.
    EXPECT_EQ(f.game->changeTalk(K::CHAR_NO_MOTHER), 2);
    f.game->changemissionStep(2);
    EXPECT_EQ(f.game->changeTalk(K::CHAR_NO_MOTHER), 3) << "she repeats her request";
    EXPECT_EQ(f.game->changeTalk(K::CHAR_NO_SEINEN), 2);
    // Gives the painter's item without the letter. The girl's state 2 a few lines below shows that
    // she looks for the letter itself and not for just any item.
    f.game->getItem(K::ITEM_NO_SKETCH_TOOL, true);
    f.game->changemissionStep(3);
    EXPECT_EQ(f.game->changeTalk(K::CHAR_NO_SEINEN), 3);
    EXPECT_EQ(f.game->changeTalk(K::CHAR_NO_IRAININ), 2) << "paper and pencil are not the letter";
    EXPECT_EQ(f.game->changeTalk(K::CHAR_NO_MOTHER), 4);
    // Swaps the tools for the letter, the same exchange that kaiwa_upd_item21 makes in the
    // mother's talk.
    f.game->updateItem(K::ITEM_NO_LETTEER, K::ITEM_NO_SKETCH_TOOL, true);
    EXPECT_EQ(f.game->changeTalk(K::CHAR_NO_MOTHER), 5);
    EXPECT_EQ(f.game->changeTalk(K::CHAR_NO_IRAININ), 3);
    // Giving the letter up again puts the girl back to her sulk.
    f.game->useItem(K::ITEM_NO_LETTEER, true);
    // State 3 is not remembered: it lasts as long as the letter is held, and she falls back to 2
    // without it.
    EXPECT_EQ(f.game->changeTalk(K::CHAR_NO_IRAININ), 2);
}

TEST(Kadode, AllThreeBlockUntilTheClearAndTheBoardLeavesWithTheGirl) {
    Kadode f("KADODE");
    // Kept before the clear, as indexes 1 and 2 give other figures afterwards.
    const auto girl = f.game->getCastMC(1), mother = f.game->getCastMC(2), painter = f.game->getCastMC(3);
    ASSERT_TRUE(girl && mother && painter);
    EXPECT_EQ(painter->currentFrameLabel(), "STOP_RIGHT");
    const auto board = f.game->getCanvasMC();
    ASSERT_TRUE(board) << "the board stands at its balloon's cell";
    EXPECT_TRUE(board->getIsVisibleCheck());
    // Stat 1 from the start means that there is nothing to examine. Reaching step 3 does not
    // change this either.
    EXPECT_EQ(f.game->getStageEventStat(K::EVENT_NO_CANVAS), 1) << "the board never asks to be examined";
    for (const char* tag : {"100301", "100302", "100303"}) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    f.game->changemissionStep(3);
    EXPECT_EQ(f.game->getStageEventStat(K::EVENT_NO_CANVAS), 1);
    EXPECT_TRUE(board->getIsVisibleCheck()) << "drawn until the clear";

    // From here on the three tags are open, and the board and the field figures are gone from the
    // map.
    f.clear();
    for (const char* tag : {"100301", "100302", "100303"}) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag;
    EXPECT_FALSE(board->getIsVisibleCheck());
    for (const auto& fig : {girl, mother, painter})
        EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(fig)->getIsVisibleCheck());
    // Only the girl and her mother are checked for a closing figure; the painter's field figure
    // just disappears.
    for (int k : {1, 2}) {
        EXPECT_NE(f.game->getCastMC(k), k == 1 ? girl : mother);
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << "figure " << k;
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    // The client's marker moves to her figure under the lone cherry.
    EXPECT_EQ(f.game->getCharCellX(), 46);
    EXPECT_EQ(f.game->getCharCellY(), 34);
    EXPECT_EQ(f.game->checkAdvance("400002"), 1) << "the section-2 place waits under the cherry";

    // The field lets go of the board when it is removed, so the getter returns null from then on.
    f.game->_remove();
    EXPECT_FALSE(f.game->getCanvasMC());
}

// Lists the talks that must have lines, followed by pairs of a talk and a command it must carry.
// The commands are the links of the road tested above: talk_3_2 gives item 1, talk_2_4 exchanges
// it for item 2, and talk_1_3 uses that up and clears the episode.
TEST(Kadode, ItsDialogueHoldsEveryTalkTheScriptAsksFor) {
    scriptfixture::expectDialogue({"KADODE",
                                   {"talk_opening", "talk_1_1", "talk_1_2", "talk_1_3", "talk_2_1", "talk_2_2",
                                    "talk_2_3", "talk_2_4", "talk_2_5", "talk_3_1", "talk_3_2", "talk_3_3", "talk_sure",
                                    "scenario_1", "scenario_2", "scenario_3", "scenario_4"},
                                   {{"talk_1_1", "missionStep1"},
                                    {"talk_2_2", "missionStep2"},
                                    {"talk_3_2", "missionStep3"},
                                    {"talk_3_2", "kaiwa_get_item1"},
                                    {"talk_2_4", "kaiwa_upd_item21"},
                                    {"talk_1_3", "kaiwa_use_item2"},
                                    {"talk_1_3", "clear"}}});
}
