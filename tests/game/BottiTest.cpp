// The sixteenth episode's field on the real baked town: the group that appears at
// step 1, the client's talks that wait for the report and for the can, the can that
// blocks until found, and the closing figures with the client's held back.
#include "game/GAME_BOTTI.h"

#include "game/FieldOnTown.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

namespace {
using Field = FieldOnTown<GAME_BOTTI>;
using B = GAME_BOTTI;
}  // namespace

// The state a talk returns depends on three things at once: how often the client has been met, the
// mission step, and whether the can was found. Each row therefore starts from a new field, so no
// count or found flag leaks into the next one.
TEST(Botti, TheClientWaitsForTheReportAndThenForTheCan) {
    struct Case {
        int step;
        bool canFound;
        std::vector<int> states;
    };
    // States can be skipped. At step 2 the second talk jumps from 1 straight to 3, while a first
    // meeting at step 3 walks through 1, 2, 3, 4. With the can already found, the talk after 3
    // gives 5 instead of 4.
    const Case cases[] = {
        {0, false, {1, 2, 2, 2}}, {1, false, {1, 2, 2}},
        {2, false, {1, 3, 4, 4}},                            // the report, then the wait for a can
        {2, true, {1, 3, 5, 5}},  {3, false, {1, 2, 3, 4}},  // met first later: the repeat, the report, the wait
    };
    for (const Case& c : cases) {
        Field f("BOTTI");
        f.game->changemissionStep(c.step);
        // The can answers an examination at step 3 but not at step 2, so the step is raised for
        // the find and then put back. The row then differs from its neighbour by the found flag
        // alone.
        if (c.canFound) {
            f.game->changemissionStep(3);
            EXPECT_EQ(f.examine(B::EVENT_NO_CAN), "talk_1");
            f.game->changemissionStep(c.step);
        }
        EXPECT_EQ(f.talks(B::CHAR_NO_IRAININ, static_cast<int>(c.states.size())), c.states)
            << "at step " << c.step << (c.canFound ? " with the can found" : "");
    }
    // Found once is found for good: handing the can over does not bring state 4 back.
    Field f("BOTTI");
    f.game->changemissionStep(2);
    // These two talks use up states 1 and 3, as in the step 2 row above, which leaves the wait for
    // the can as the next state.
    f.talks(B::CHAR_NO_IRAININ, 2);
    f.game->changemissionStep(3);
    EXPECT_EQ(f.game->changeTalk(B::CHAR_NO_IRAININ), 4);
    EXPECT_EQ(f.examine(B::EVENT_NO_CAN), "talk_1");
    f.game->getItem(B::ITEM_NO_CAN, true);
    // Using the item empties the hands again, so the flag and state 5 checked next must come from
    // the find itself and not from holding the can.
    f.game->useItem(B::ITEM_NO_CAN, true);
    EXPECT_EQ(f.game->getCanGetFlg(), 1);
    EXPECT_EQ(f.talks(B::CHAR_NO_IRAININ, 2), (std::vector<int>{5, 5}));
    EXPECT_EQ(f.talks(B::CHAR_NO_NONBIRI_BOY, 3), (std::vector<int>{1, 2, 2}));
}

// Appearing, talking and blocking are separate properties here: all three figures show at step 1,
// but one of them has a balloon and talk states, and one of them is solid.
TEST(Botti, TheGroupAppearsAtStepOneAndOnlyTheEasyGoingBoyTalks) {
    Field f("BOTTI");
    for (int k : {2, 3, 4}) EXPECT_FALSE(f.game->getCastMC(k)->visible()) << k;
    EXPECT_EQ(f.game->getCastMC(B::CHAR_NO_WANPAKU_BOY)->currentFrameLabel(), "STOP_UP");
    EXPECT_EQ(f.game->checkAdvance("103802"), 0) << "not in the way before he is there";
    f.game->changemissionStep(1);
    for (int k : {2, 3, 4}) EXPECT_TRUE(f.game->getCastMC(k)->visible()) << k;
    EXPECT_EQ(f.game->getTalkBalloon(B::CHAR_NO_NONBIRI_BOY)->currentFrameLabel(), "FUKIDASHI_STOP");
    // State 0 means there is no talk to open. The missing balloon and the 0 are checked together,
    // since a balloon over a figure with nothing to say would mislead the player.
    for (int k : {3, 4}) {
        EXPECT_TRUE(f.game->getTalkBalloon(k)->isRemoved()) << k;
        EXPECT_EQ(f.game->changeTalk(k), 0) << "never a talk target: " << k;
    }
    struct Solid {
        const char* tag;
        int before, after;
    };
    // The columns are the checkAdvance results at step 1 and after the clear, where 1 stops the
    // player and 0 lets him through. The last two tags are 0 in both columns: those figures are
    // visible yet can be walked through.
    const Solid solids[] = {{"100801", 1, 0}, {"103802", 1, 0}, {"103803", 0, 0}, {"103804", 0, 0}};
    for (const Solid& s : solids) EXPECT_EQ(f.game->checkAdvance(s.tag), s.before) << s.tag;
    f.clear();
    for (const Solid& s : solids) EXPECT_EQ(f.game->checkAdvance(s.tag), s.after) << s.tag << " after the clear";
}

TEST(Botti, TheCanBlocksSilentlyUntilStepThreeAndIsPickedUpOnce) {
    Field f("BOTTI");
    // An assertion rather than an expectation, because the piece is dereferenced further down and
    // a null one would end the run there.
    ASSERT_TRUE(f.game->getCanMC()) << "the can's piece stands at its balloon's cell";
    for (int step : {0, 1, 2}) {
        f.game->changemissionStep(step);
        EXPECT_EQ(f.game->checkAdvance(B::TAG_CAN), 1) << step;
        // For this check a value above 0 withholds the examine button and 0 offers it, the reverse
        // of checkAdvance, where 1 is the blocking answer.
        EXPECT_GT(f.game->checkIventStat(B::EVENT_NO_CAN), 0) << "no examine button at step " << step;
        EXPECT_EQ(f.examine(B::EVENT_NO_CAN), "") << step;
    }
    f.game->changemissionStep(3);
    EXPECT_EQ(f.game->checkIventStat(B::EVENT_NO_CAN), 0);
    EXPECT_EQ(f.game->checkIventStat(2), 0) << "the photo spot";
    EXPECT_EQ(f.examine(B::EVENT_NO_CAN), "talk_1");
    // Examining sets the event's stat, and the cells become free at that point. The piece stays
    // drawn until getItem takes it away, so solidity and visibility end at different moments.
    EXPECT_EQ(f.game->getStageEventStat(B::EVENT_NO_CAN), 1);
    EXPECT_EQ(f.game->checkAdvance(B::TAG_CAN), 0) << "free once examined";
    EXPECT_TRUE(f.game->getCanMC()->getIsVisibleCheck()) << "still there until the talk hands it over";
    f.game->getItem(B::ITEM_NO_CAN, true);
    EXPECT_FALSE(f.game->getCanMC()->getIsVisibleCheck());
    f.game->startAlert(B::EVENT_NO_CAN);
    EXPECT_EQ(f.examine(B::EVENT_NO_CAN), "") << "held: not again";
}

TEST(Botti, TheClearStandsTheThreeInTheYardAndHoldsTheClientBack) {
    Field f("BOTTI");
    // The clear replaces what getCastMC returns, so the field figures are kept here beforehand.
    // Cast numbers start at 1 and the vector at 0, hence the k - 1 below.
    std::vector<rt::ClipPtr> field;
    for (int k = 1; k <= 4; ++k) field.push_back(f.game->getCastMC(k));
    f.game->changemissionStep(3);
    f.clear();
    for (int k = 1; k <= 4; ++k) {
        EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(field[k - 1])->getIsVisibleCheck()) << k;
        EXPECT_NE(f.game->getCastMC(k), field[k - 1]) << k;
        EXPECT_EQ(f.game->getCastMC(k)->visible(), k != B::CHAR_NO_IRAININ) << "figure " << k;
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    // Step 3 is the step at which the can answers, so setting it again shows that the empty result
    // comes from the clear and not from a wrong step.
    f.game->changemissionStep(3);
    f.game->startAlert(B::EVENT_NO_CAN);
    EXPECT_EQ(f.examine(B::EVENT_NO_CAN), "") << "nothing answers after the clear";
    f.game->_remove();
    EXPECT_FALSE(f.game->getCanMC());
}

TEST(Botti, ItsDialogueHoldsEveryTalkTheScriptAsksFor) {
    // The first list names talks that must exist, and the pairs tie a talk to a command it must
    // carry. The charEnter1 in scenario_2 matters because the clear leaves cast 1 hidden.
    expectDialogue({"BOTTI",
                    {"talk_opening", "talk_1", "talk_1_1", "talk_1_2", "talk_1_3", "talk_1_4", "talk_1_5", "talk_2_1",
                     "talk_2_2", "talk_sure", "scenario_1", "scenario_2", "scenario_3", "scenario_4"},
                    {{"talk_1_1", "missionStep1"},
                     {"talk_2_1", "missionStep2"},
                     {"talk_1_3", "missionStep3"},
                     {"talk_1", "kaiwa_get_item1"},
                     {"talk_1_5", "kaiwa_use_item1"},
                     {"talk_1_5", "clear"},
                     {"scenario_2", "charEnter1"}}});
}
