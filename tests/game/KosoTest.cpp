// The twenty-eighth episode's field on the real baked town: the talks by the step, the
// police box that speaks once, who stands in the way, and the four companions who stand,
// turn and leave with the client's and the leader's figures in the closing scene.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_KOSO.h"
#include "mc/game/MapBase.h"

namespace {

// Makes the protected rules and stageEvent callable from the tests, and adds access to the closing
// scene's figures.
class Koso : public GAME_KOSO {
public:
    using GAME_KOSO::changeTalk;
    using GAME_KOSO::checkAdvance;
    using GAME_KOSO::checkIventStat;
    using GAME_KOSO::GAME_KOSO;
    using GAME_KOSO::stageEvent;
    // Reads the figure array itself, so a test can tell that a cast slot holds the closing figure
    // and not some other clip. The index is used as given; the tests pass 1 to 4.
    const rt::ClipPtr& figure(int k) const { return charSection2MC[k]; }
};

using G = GAME_KOSO;

// Wraps the sequences the tests repeat: examining the police box, reading a pose, running an
// animation to its end and clearing the stage.
struct Field : EpisodeField<Koso> {
    Field() : EpisodeField<Koso>(stageNumberOf("KOSO")) {}
    // The talk tag is emptied first, so an empty result means that the event started no talk, and
    // a tag left from an earlier one cannot be mistaken for an answer.
    std::string examine() {
        game->setTalkTag("");
        game->stageEvent(G::EVENT_NO_KOBAN);
        return game->getTalkTag();
    }
    std::string label(int k) const { return game->getCastMC(k)->currentFrameLabel(); }
    // Plays until the order flag reads ANIM_END. The limit of 40 loops keeps a stuck animation
    // from hanging the test; the checks after the call then show the failure.
    void runAnimation() {
        for (int i = 0; i < 40 && game->getCharAnimOrderFlg() != GAME_BASE::ANIM_END; ++i) game->play_loop();
    }
    // The stage is marked as cleared first, and clearEffectProcess then sets up the closing scene.
    void clear() {
        game->setClear();
        game->clearEffectProcess();
    }
};

}  // namespace

// Talks depend on the step and on what was said before, so each case runs on its own field.
TEST(Koso, TalksWaitForTheirStepsAndThePolicemanMetAtStepFourGoesStraightToHisNews) {
    struct Case {
        int cast;
        std::vector<int> steps, states;  // the step before each talk, the state said
    };
    // The policeman starts at state 2 and stays there, since step 4 is where he is first met. The
    // first madam met at step 4 still begins with 1 and then runs through 2 and 3. A 0 means that
    // the character has no talk.
    const Case cases[] = {
        {G::CHAR_NO_IRAININ, {0, 0, 3}, {1, 1, 1}},
        {G::CHAR_NO_LADY, {0, 0, 1, 1, 1}, {1, 1, 2, 3, 3}},
        {G::CHAR_NO_OMAWARISAN, {4, 4, 4}, {2, 2, 2}},
        {G::CHAR_NO_MADAMU_1, {2, 2, 3, 3}, {1, 1, 2, 3}},
        {G::CHAR_NO_MADAMU_1, {4, 4, 4}, {1, 2, 3}},
        {G::CHAR_NO_KANNUSHI, {3, 3, 4, 4}, {1, 1, 2, 3}},
        {G::CHAR_NO_ENEMY_TOP, {4}, {0}},
        {G::CHAR_NO_MADAMU_2, {4}, {0}},
    };
    for (const Case& c : cases) {
        Field f;
        std::vector<int> said;
        for (int step : c.steps) {
            f.game->changemissionStep(step);
            said.push_back(f.game->changeTalk(c.cast));
        }
        EXPECT_EQ(said, c.states) << "cast " << c.cast;
    }
}

// One field moves through all the steps and the clear, and the answers are compared afterwards,
// tag by tag.
TEST(Koso, WhoStandsInTheWayByStepAndAfterTheClear) {
    struct Row {
        const char* tag;
        std::vector<int> solidAtSteps;  // steps 0 to 4, then after the clear
    };
    const Row rows[] = {
        {"100601", {1, 0, 0, 0, 0, 0}},  // the client only before he sends the player off
        {"103203", {0, 0, 0, 0, 1, 1}},  // the policeman from step 4
        {"100801", {1, 1, 1, 1, 1, 0}},  // the lady until the clear
        {"101203", {1, 1, 1, 1, 1, 1}}, {"102504", {1, 1, 1, 1, 1, 1}},
    };
    Field f;
    // One list per tag, filled one step at a time. A mismatch then prints the tag's whole history
    // instead of a single number.
    std::vector<std::vector<int>> seen(std::size(rows));
    // The sixth pass is not a mission step: at 5 the stage is cleared instead, which fills the
    // last column of the table.
    for (int step = 0; step <= 5; ++step) {
        if (step < 5)
            f.game->changemissionStep(step);
        else
            f.clear();
        for (std::size_t r = 0; r < std::size(rows); ++r) seen[r].push_back(f.game->checkAdvance(rows[r].tag));
    }
    for (std::size_t r = 0; r < std::size(rows); ++r) EXPECT_EQ(seen[r], rows[r].solidAtSteps) << rows[r].tag;
}

// Here an event status above 0 means closed and 0 means open. The box opens at step 2 and closes
// again after its single answer.
TEST(Koso, StepsHideTheMarkerOpenThePoliceBoxOnceAndBringThePoliceman) {
    Field f;
    EXPECT_NE(f.game->getCharCellX(), 0) << "the client is marked at the start";
    EXPECT_GT(f.game->checkIventStat(G::EVENT_NO_KOBAN), 0);
    EXPECT_EQ(f.examine(), "") << "before step 2 the box only blocks";
    f.game->changemissionStep(1);
    EXPECT_EQ(f.game->getCharCellX(), 0);
    EXPECT_EQ(f.game->getCharCellY(), 0);
    // The same walk is made at steps 1 and 2. The box blocks at step 1 without an event and offers
    // its check at step 2, so the step makes the difference.
    ASSERT_TRUE(f.bumpUpInto("993201"));
    EXPECT_TRUE(f.lastStopped) << "the police box stands in the way";
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    f.game->changemissionStep(2);
    EXPECT_EQ(f.game->checkIventStat(G::EVENT_NO_KOBAN), 0);
    ASSERT_TRUE(f.bumpUpInto("993201"));
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_CHECK) << "walking into it offers its check";
    // Examining the box also uses it up: this call returns the talk, the status goes back above 0
    // and the next call returns an empty tag.
    EXPECT_EQ(f.examine(), "talk_1");
    EXPECT_GT(f.game->checkIventStat(G::EVENT_NO_KOBAN), 0) << "once";
    EXPECT_EQ(f.examine(), "");
    EXPECT_FALSE(f.game->getCastMC(G::CHAR_NO_OMAWARISAN)->visible());
    f.game->changemissionStep(4);
    EXPECT_TRUE(f.game->getCastMC(G::CHAR_NO_OMAWARISAN)->visible());

    // A second field is needed because the box in the first one is already used up. Here it is
    // still open when the clear comes, so the silence is owed to the clear.
    Field after;
    after.game->changemissionStep(2);
    after.clear();
    EXPECT_EQ(after.examine(), "") << "the box is silent after the clear, still on or not";
}

// Companions 8 and 9 belong to figure 1, and 10 and 11 to figure 4. They turn even while they are
// still hidden.
TEST(Koso, TheCompanionsTurnWithTheirLeadersFigures) {
    Field f;
    for (int k : {8, 9}) EXPECT_EQ(f.label(k), "STOP_RIGHT") << k;
    for (int k : {10, 11}) EXPECT_EQ(f.label(k), "STOP_LEFT") << k;
    for (int k = 8; k <= 11; ++k) EXPECT_FALSE(f.game->getCastMC(k)->visible()) << "hidden until the clear: " << k;
    f.game->changeCharSection2(1, "U");
    for (int k : {8, 9}) EXPECT_EQ(f.label(k), "STOP_UP") << k;
    for (int k : {10, 11}) EXPECT_EQ(f.label(k), "STOP_LEFT") << k;
    f.game->changeCharSection2(4, "D");
    for (int k : {10, 11}) EXPECT_EQ(f.label(k), "STOP_DOWN") << k;
    // Figures 2 and 3 are turned to a side none of the companions faces, so a companion that
    // wrongly followed would show up in its label.
    f.game->changeCharSection2(2, "R");
    f.game->changeCharSection2(3, "R");
    for (int k : {8, 9}) EXPECT_EQ(f.label(k), "STOP_UP") << "figures 2 and 3 turn alone: " << k;
    for (int k : {10, 11}) EXPECT_EQ(f.label(k), "STOP_DOWN") << k;
}

// Follows the closing scene from the clear through both exits, which have to run in this order.
TEST(Koso, TheClearSetsTheSceneAndTheExitsTakeEachGroupAway) {
    Field f;
    // The policeman becomes visible at step 4, so finding him gone after the clear means
    // something.
    f.game->changemissionStep(4);
    // The field clips are kept here because the clear replaces these four slots with figures.
    const auto client = f.game->getCastMC(1), lady = f.game->getCastMC(2), police = f.game->getCastMC(3),
               leader = f.game->getCastMC(4);
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.clear();
    for (const auto& gone : {client, lady, police}) EXPECT_FALSE(gone->visible());
    EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(leader)->getIsVisibleCheck()) << "the leader's field figure stays";
    for (int k : {1, 2, 4}) {
        EXPECT_EQ(f.game->getCastMC(k), f.game->figure(k)) << k;
        EXPECT_TRUE(f.game->figure(k)->visible()) << "figure " << k;
    }
    EXPECT_EQ(f.game->getCastMC(3), f.game->figure(3));
    EXPECT_FALSE(f.game->figure(3)->visible()) << "the policeman comes in by the closing scene's entrance";
    for (int k = 8; k <= 11; ++k) EXPECT_TRUE(f.game->getCastMC(k)->visible()) << "companion " << k;
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);

    // The leader leaves with his two; the client's group turns to watch them go.
    f.game->charExitSection2(4);
    EXPECT_EQ(f.game->getCharAnimOrderFlg(), GAME_BASE::ANIM_CHAR_SECTION2_EXIT);
    f.runAnimation();
    EXPECT_FALSE(f.game->figure(4)->visible());
    for (int k : {10, 11}) EXPECT_FALSE(f.game->getCastMC(k)->visible()) << k;
    // The client's mates were not part of this exit, but it has turned them to face down.
    for (int k : {8, 9}) {
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << k;
        EXPECT_EQ(f.label(k), "STOP_DOWN") << k;
    }
    EXPECT_TRUE(f.game->figure(1)->visible());
    // Then the client's two mates leave together, and he stays.
    f.game->charExitSection2(8);
    f.runAnimation();
    for (int k : {8, 9}) EXPECT_FALSE(f.game->getCastMC(k)->visible()) << k;
    EXPECT_TRUE(f.game->figure(1)->visible());
    EXPECT_TRUE(f.game->figure(2)->visible());
}

// Checks the tables alone: each talk must have rows, and the listed commands must stand in the
// right ones.
TEST(Koso, TheDialogueHoldsEveryTalkTheScriptAsksFor) {
    Field f;
    const int n = stageNumberOf("KOSO");
    Tables& t = *f.tables;
    for (const char* talk : {"talk_opening", "talk_1_1", "talk_2_1", "talk_2_2", "talk_2_3", "talk_3_1", "talk_3_2",
                             "talk_5_1", "talk_5_2", "talk_5_3", "talk_7_1", "talk_7_2", "talk_7_3", "talk_1",
                             "scenario_1", "scenario_2", "scenario_3", "scenario_4"})
        EXPECT_FALSE(t.getScenarioArr(n, talk).empty()) << talk;
    // The first five entries form the route: the client sends the player off, the lady's state 2
    // sets step 2, the police box sets step 3, the madam's state 2 sets step 4 and the policeman's
    // talk clears. The last three move the figures in the closing scene.
    const std::pair<const char*, const char*> carries[] = {{"talk_1_1", "missionStep1"}, {"talk_2_2", "missionStep2"},
                                                           {"talk_1", "missionStep3"},   {"talk_5_2", "missionStep4"},
                                                           {"talk_3_2", "clear"},        {"scenario_2", "charEnter3"},
                                                           {"scenario_2", "charExit4"},  {"scenario_2", "charExit8"}};
    for (const auto& [talk, command] : carries)
        EXPECT_NE(directionsOf(t, n, talk).find(command), std::string::npos) << talk << " carries " << command;
    // The policeman's figure has no picture until a row draws it, before he comes in.
    const std::string s2 = directionsOf(t, n, "scenario_2");
    // A failed find returns the largest possible value, so a missing charEnter3 would let the
    // comparison below pass; the list above already requires it.
    ASSERT_NE(s2.find("change3"), std::string::npos);
    EXPECT_LT(s2.find("change3"), s2.find("charEnter3"));
    EXPECT_EQ(t.getStageSection2Trigger(n), 0);
    EXPECT_EQ(t.getStageWarpTag2(n), "KOSO");
}
