// The fourth and fifth episodes' fields on the real baked town: their talk states, what
// stands in the way, the stage events of the music room and the clear.
#include <gtest/gtest.h>

#include <set>

#include "Tables.h"
#include "game/FieldOnTown.h"
#include "game/GAME_SUMIRE.h"
#include "game/GAME_ZANSYOU.h"
#include "lib/Pro.h"
#include "mc/game/MapBase.h"
#include "system/TextManager.h"

namespace {

// Plays two episodes' scripts on a field wrapper whose talks and examine helpers return what the
// script answers. The talk tests set a mission step and compare runs of successive talk states;
// the stage-event tests follow three alerts that the step turns on, with the items held deciding
// which talk comes and when an alert ends. The clear is driven by setClear, a raised event flag
// and clearEffectProcess, and then the solid tags, the figures and the flag are read back. The
// last test ties the scripts to the dialogue table, where the commands that move the steps and
// items are found.
template <class Game>
using Field = FieldOnTown<Game>;

using Sumire = Field<GAME_SUMIRE>;
using Zansyou = Field<GAME_ZANSYOU>;
using Z = GAME_ZANSYOU;

}  // namespace

TEST(Sumire, TalkStatesWaitForTheMissionStep) {
    struct Case {
        int cast, step;
        std::vector<int> states;
    };
    const Case cases[] = {
        {1, 0, {1, 2, 2, 2}},                     // the boy repeats himself until the girl has asked for him
        {1, 1, {1, 2, 2}},    {1, 2, {1, 3, 3}},  // met first at step 2: his second talk is the report
        {2, 0, {1, 1, 1}},                        // the girl met before the boy keeps her first talk
        {2, 1, {2, 3, 3}},                        // met after the boy: never her first talk
        {2, 2, {2, 3, 3}},
    };
    for (const Case& c : cases) {
        Sumire f("SUMIRE");
        f.game->changemissionStep(c.step);
        EXPECT_EQ(f.talks(c.cast, static_cast<int>(c.states.size())), c.states)
            << "cast " << c.cast << " at step " << c.step;
    }
    // The counter keeps the adjusted state: the boy held at 2 moves to 3 once step 2 comes.
    Sumire f("SUMIRE");
    // Three talks at step 0 return 1, 2, 2, so the stored state is 2 when the step changes; one
    // more talk then gives 3 with no reset in between.
    f.talks(1, 3);
    f.game->changemissionStep(2);
    EXPECT_EQ(f.game->changeTalk(1), 3);
}

TEST(Sumire, BothStandInTheWayUntilTheClearThenGiveWayToTheirFigures) {
    Sumire f("SUMIRE");
    // Both clips are taken before the clear, because getCastMC returns the closing figures for 1
    // and 2 afterwards and the hidden field clips could no longer be reached through it.
    const auto boy = f.game->getCastMC(1), girl = f.game->getCastMC(2);
    ASSERT_TRUE(boy && girl);
    for (const char* tag : {"100101", "101203"}) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    f.game->changemissionStep(2);
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    for (const char* tag : {"100101", "101203"}) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag;
    EXPECT_FALSE(boy->visible());
    EXPECT_FALSE(girl->visible());
    for (int k : {1, 2}) {
        EXPECT_NE(f.game->getCastMC(k), k == 1 ? boy : girl);
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << "figure " << k;
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    // The town map's marker moves to the boy's figure on the shrine steps.
    EXPECT_EQ(f.game->getCharCellX(), 58);
    EXPECT_EQ(f.game->getCharCellY(), 92);
}

TEST(Zansyou, TheStudentAndTheBoyKeepTheirErrandTalkForStepTwo) {
    struct Case {
        int cast, step;
        std::vector<int> states;
    };
    // Casts 2 and 3 repeat state 1 at step 1; met first at step 2 they begin at 2 and settle on 3,
    // so their first talk is not heard on that path.
    const Case cases[] = {
        {1, 0, {1, 2, 2}},  // the client: once, then his repeat, whatever the step
        {1, 2, {1, 2, 2}}, {2, 0, {1, 1, 1}}, {2, 1, {1, 1}}, {2, 2, {2, 3, 3}}, {3, 1, {1, 1}}, {3, 2, {2, 3, 3}},
    };
    for (const Case& c : cases) {
        Zansyou f("ZANSYOU");
        f.game->changemissionStep(c.step);
        EXPECT_EQ(f.talks(c.cast, static_cast<int>(c.states.size())), c.states)
            << "cast " << c.cast << " at step " << c.step;
    }
    Zansyou f("ZANSYOU");
    EXPECT_EQ(f.game->getCastMC(3)->currentFrameLabel(), "STOP_LEFT");
}

TEST(Zansyou, MissionStepsSwitchTheWindowThenTheSheetsOn) {
    Zansyou f("ZANSYOU");
    // Zero is the on state: a stage event stat of 1 means off or ended and 0 means on, and
    // checkIventStat likewise gives 0 when the check is offered and more than 0 when it is
    // refused.
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(f.game->getStageEventStat(i), 1) << i;
        EXPECT_GT(f.game->checkIventStat(i), 0) << "no check button while off: " << i;
    }
    EXPECT_EQ(f.examine(Z::EVENT_NO_WINDOW), "") << "the window says nothing at step 0";
    f.game->changemissionStep(1);
    EXPECT_EQ(f.game->checkIventStat(Z::EVENT_NO_WINDOW), 0);
    EXPECT_GT(f.game->checkIventStat(Z::EVENT_NO_GAKUFU_JIMEN), 0);
    EXPECT_EQ(f.examine(Z::EVENT_NO_WINDOW), "talk_2");
    f.game->changemissionStep(2);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(f.game->checkIventStat(i), 0) << i;
    EXPECT_EQ(f.game->checkIventStat(4), 0) << "the photo spot is not gated";
    // Two sheets are not enough: the window answers talk_3 and stays on.
    f.game->getItem(Z::ITEM_NO_GAKUFU_1, true);
    f.game->getItem(Z::ITEM_NO_GAKUFU_2, true);
    EXPECT_EQ(f.examine(Z::EVENT_NO_WINDOW), "talk_3");
    // The stat still being 0 is what lets the window be examined again after the third sheet;
    // talk_8 then ends it with 1.
    EXPECT_EQ(f.game->getStageEventStat(Z::EVENT_NO_WINDOW), 0);
    f.game->getItem(Z::ITEM_NO_GAKUFU_3, true);
    EXPECT_EQ(f.examine(Z::EVENT_NO_WINDOW), "talk_8");
    EXPECT_EQ(f.game->getStageEventStat(Z::EVENT_NO_WINDOW), 1);
}

TEST(Zansyou, WalkingIntoTheWindowAndThePondOffersTheirCheckWhileOn) {
    // The player stands left of each and steps right, into its cells.
    struct Case {
        const char* what;
        const char* tag;
        MapCell stand;
        int onAtStep;
    };
    for (const Case& c : {Case{"the window", "990903", {161, 47}, 1}, Case{"the pond", "990902", {168, 101}, 2}}) {
        Zansyou f("ZANSYOU");
        f.game->setIni(c.stand.x, c.stand.y);
        f.game->moveRight(false);
        EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE) << c.what << " is quiet while off";
        EXPECT_EQ(f.game->checkAdvance(c.tag), 1) << c.what << " stands in the way even while off";
        f.game->changemissionStep(c.onAtStep);
        // The player is not placed again between the two pushes: the cells are solid, so the
        // second push starts from the same stand and differs only in the mission step.
        f.game->moveRight(false);
        EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_CHECK) << c.what;
    }
}

TEST(Zansyou, TheGroundSheetBlocksUntilPickedUpAndThenLeavesTheMap) {
    Zansyou f("ZANSYOU");
    const auto sheet = f.game->getGakufuJimenMC();
    ASSERT_TRUE(sheet) << "the ground sheet's piece stands at its balloon's cell";
    ASSERT_TRUE(f.game->getGakufuSuimenMC());
    ASSERT_TRUE(f.game->getWindowMC());
    EXPECT_EQ(f.game->checkAdvance(Z::TAG_GAKUFU_JIMEN), 1) << "solid before its alert starts";
    EXPECT_EQ(f.examine(Z::EVENT_NO_GAKUFU_JIMEN), "") << "off: nothing";
    f.game->changemissionStep(2);
    EXPECT_EQ(f.examine(Z::EVENT_NO_GAKUFU_JIMEN), "talk_get_1");
    EXPECT_TRUE(f.game->getHaveItem(Z::ITEM_NO_GAKUFU_1));
    EXPECT_EQ(f.game->getItemGetFlg(), Z::ITEM_NO_GAKUFU_1);
    EXPECT_EQ(f.game->getStageEventStat(Z::EVENT_NO_GAKUFU_JIMEN), 1);
    EXPECT_FALSE(sheet->getIsVisibleCheck());
    EXPECT_EQ(f.game->checkAdvance(Z::TAG_GAKUFU_JIMEN), 0);
    // Giving the sheet up again does not put it back on the ground.
    f.game->useItem(Z::ITEM_NO_GAKUFU_1, true);
    EXPECT_EQ(f.game->checkAdvance(Z::TAG_GAKUFU_JIMEN), 0);
    // The stat reached 1 at the pick-up, so losing the item does not reopen the event: the ended
    // alert decides, not what the player holds.
    EXPECT_EQ(f.examine(Z::EVENT_NO_GAKUFU_JIMEN), "");
}

TEST(Zansyou, TheFloatingSheetNeedsTheBranchAndTheTradeHidesIt) {
    Zansyou f("ZANSYOU");
    EXPECT_EQ(f.examine(Z::EVENT_NO_GAKUFU_SUIMEN), "");
    f.game->changemissionStep(2);
    // Asking without the branch must not use the event up: talk_6 comes twice, and the stat is 1
    // only after talk_7.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(f.examine(Z::EVENT_NO_GAKUFU_SUIMEN), "talk_6") << "each time";
    f.game->getItem(Z::ITEM_NO_EDA, true);
    EXPECT_EQ(f.examine(Z::EVENT_NO_GAKUFU_SUIMEN), "talk_7");
    EXPECT_EQ(f.game->getStageEventStat(Z::EVENT_NO_GAKUFU_SUIMEN), 1);
    EXPECT_EQ(f.examine(Z::EVENT_NO_GAKUFU_SUIMEN), "") << "once: the alert has ended";
    // The first argument is the item gained and the second the one given up. Examining the water
    // only chose the talk; the items change hands here, and afterwards the floating sheet is
    // hidden.
    f.game->updateItem(Z::ITEM_NO_GAKUFU_3, Z::ITEM_NO_EDA, true);
    EXPECT_TRUE(f.game->getHaveItem(Z::ITEM_NO_GAKUFU_3));
    EXPECT_FALSE(f.game->getHaveItem(Z::ITEM_NO_EDA));
    EXPECT_FALSE(f.game->getGakufuSuimenMC()->getIsVisibleCheck());
    EXPECT_TRUE(f.game->getWindowMC()->getIsVisibleCheck());
    // The window piece is still showing after the trade; originAct shuts it, a command the
    // dialogue test below expects in scenario_2.
    f.game->originAct();
    EXPECT_FALSE(f.game->getWindowMC()->getIsVisibleCheck()) << "the window shuts";
}

TEST(Zansyou, AllThreeSheetsRaiseTheTransportOnceAndTheClearQuietensTheField) {
    Zansyou f("ZANSYOU");
    f.game->changemissionStep(2);
    f.game->getItem(Z::ITEM_NO_GAKUFU_1, true);
    f.game->getItem(Z::ITEM_NO_GAKUFU_2, true);
    // The transport is read after a talk's end each time: with two sheets it stays 0, with the
    // third it becomes 1.
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->transport(), 0);
    f.game->getItem(Z::ITEM_NO_GAKUFU_3, true);
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->transport(), 1);
    // Lowering the flag by hand separates it from the script's memory: sheet 2 is then dropped and
    // taken again, which completes the set a second time, and a 0 shows that the raise is
    // remembered apart from the flag.
    f.game->setTransportDentatuFlg(0);
    f.game->useItem(Z::ITEM_NO_GAKUFU_2, true);
    f.game->kaiwaEnd();
    f.game->getItem(Z::ITEM_NO_GAKUFU_2, true);
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->transport(), 0) << "raised only once";

    f.game->changeWay(1);
    const auto client = f.game->getCastMC(1), student = f.game->getCastMC(2), boy = f.game->getCastMC(3);
    for (const char* tag : {"100901", "100902", "100903"}) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_CHECK);
    f.game->clearEffectProcess();
    for (const char* tag : {"100901", "100902", "100903"}) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag;
    // The sheets came from getItem and not from examining the ground, so that event never ended
    // and its piece keeps blocking; holding the item is not what frees the cell.
    EXPECT_EQ(f.game->checkAdvance(Z::TAG_GAKUFU_JIMEN), 1) << "a sheet never picked up still lies in the way";
    EXPECT_FALSE(client->visible());
    EXPECT_FALSE(student->visible());
    // Culling decides what is drawn; what stays on the map is the piece's own flag.
    EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(boy)->getIsVisibleCheck()) << "the neighbourhood boy stays";
    EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(student)->getIsVisibleCheck());
    EXPECT_NE(f.game->getCastMC(1), client);
    EXPECT_TRUE(f.game->getCastMC(1)->visible());
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    EXPECT_EQ(f.game->getPlayerMC()->child<rt::MovieClip>("_personMC")->currentFrameLabel(), "STOP_DOWN");
    // After the clear no stage event answers, even one still on.
    f.game->changemissionStep(2);
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(f.examine(i), "") << i;

    f.game->_remove();
    EXPECT_FALSE(f.game->getWindowMC());
    EXPECT_EQ(f.game->numChildren(), 0);
}

TEST(SumireZansyou, TheirDialogueHoldsEveryTalkTheScriptsAskFor) {
    TextManager texts{std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile"};
    texts.addAll();
    Tables t{texts};
    struct Episode {
        const char* tag;
        std::vector<std::string> talks;
        std::vector<std::pair<std::string, std::string>> directions;  // talk, command it carries
    };
    const Episode episodes[] = {
        {"SUMIRE",
         {"talk_opening", "talk_1_1", "talk_1_2", "talk_1_3", "talk_2_1", "talk_2_2", "talk_2_3", "scenario_1",
          "scenario_2", "scenario_3", "scenario_4"},
         {{"talk_1_1", "missionStep1"}, {"talk_2_2", "missionStep2"}, {"talk_1_3", "clear"}}},
        {"ZANSYOU",
         {"talk_opening", "talk_1_1",   "talk_1_2",  "talk_2_1",   "talk_2_2",   "talk_2_3",   "talk_3_1",
          "talk_3_2",     "talk_3_3",   "talk_2",    "talk_3",     "talk_4",     "talk_6",     "talk_7",
          "talk_8",       "talk_get_1", "talk_fill", "scenario_1", "scenario_2", "scenario_3", "scenario_4"},
         {{"talk_1_1", "missionStep1"},
          {"talk_2", "missionStep2"},
          {"talk_2_2", "kaiwa_get_item2"},
          {"talk_3_2", "kaiwa_get_item4"},
          {"talk_7", "kaiwa_upd_item34"},
          {"talk_8", "clear"},
          {"scenario_2", "originAct"}}},
    };
    for (const Episode& e : episodes) {
        SCOPED_TRACE(e.tag);
        const int n = stageNumberOf(t, e.tag);
        ASSERT_TRUE(GAME_BASE::hasEpisode(e.tag));
        const EpisodeSpec* spec = GAME_BASE::episodeSpec(e.tag);
        // Fatal, because the pointer is dereferenced in the loop below.
        ASSERT_TRUE(spec) << "registered with its table";
        // This check runs from the script to the list above, so a talk added to the episode's
        // table fails here until it is listed; the next loop then asks the dialogue for its lines.
        for (const std::string& talk : spec->ownTalks)
            EXPECT_NE(std::find(e.talks.begin(), e.talks.end(), talk), e.talks.end()) << talk;
        for (const std::string& talk : e.talks) EXPECT_FALSE(t.getScenarioArr(n, talk).empty()) << talk;
        for (const auto& [talk, command] : e.directions) {
            std::string all;
            // A line's first column holds its commands. The space between lines keeps the end of
            // one and the start of the next from joining into a command that neither contains.
            for (const auto& line : t.getScenarioArr(n, talk)) all += line[0] + " ";
            EXPECT_NE(all.find(command), std::string::npos) << talk << " carries " << command;
        }
    }
    // Trigger 0 means the closing scene plays where the warp puts the player, so the warp tag
    // matters as well.
    EXPECT_EQ(t.getStageSection2Trigger(stageNumberOf(t, "ZANSYOU")), 0);
    EXPECT_EQ(t.getStageWarpTag2(stageNumberOf(t, "ZANSYOU")), "MUSIC");
}
