// The fourteenth episode's field on the real baked town: who says what at which step,
// the old man's voice on the mountain path, who is shown and who stands in the way, and
// the brothers' figures at the clear.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_HARUGASUMI.h"
#include "mc/game/MapBase.h"

namespace {

// Opens the talk, blocking and stage event hooks to the tests, which call them without playing
// through the scenes that lead there.
class Harugasumi : public GAME_HARUGASUMI {
public:
    using GAME_HARUGASUMI::changeTalk;
    using GAME_HARUGASUMI::checkAdvance;
    using GAME_HARUGASUMI::GAME_HARUGASUMI;
    using GAME_HARUGASUMI::stageEvent;
};

using G = GAME_HARUGASUMI;

struct Field : EpisodeField<Harugasumi> {
    Field() : EpisodeField<Harugasumi>(stageNumberOf("HARUGASUMI")) {}
    // Slot k must hold a MapBase, since the result of the cast is used at once. The clear test
    // asks visible() of the swapped figures instead.
    bool shown(int k) const { return std::dynamic_pointer_cast<MapBase>(game->getCastMC(k))->getIsVisibleCheck(); }
};

}  // namespace

TEST(Harugasumi, TheWomanAndThePriestKeepTheirNewsForTheirOwnStep) {
    struct Case {
        int cast;
        // The two lists run in parallel and need the same length: entry i of states is the answer
        // to the talk held at entry i of steps.
        std::vector<int> steps, states;  // the step before each talk, the state said
    };
    // The woman stays at state 1 during step 0, and from step 1 each talk moves her on by one
    // until 3. So steps 0, 1, 1, 2 give 1, 2, 3, 3, and a first meeting at step 2 still starts
    // with 1. The priest does the same with step 2 as his threshold.
    const Case cases[] = {
        {G::CHAR_NO_IRAININ, {0, 0, 3}, {1, 2, 2}},
        {G::CHAR_NO_OBASAN, {0, 0, 0}, {1, 1, 1}},        // however often she is asked
        {G::CHAR_NO_OBASAN, {0, 1, 1, 2}, {1, 2, 3, 3}},  // her step comes: the news, then her repeat
        {G::CHAR_NO_OBASAN, {2, 2, 2}, {1, 2, 3}},        // first met after her step
        {G::CHAR_NO_KANNUSHI, {1, 1, 2, 2}, {1, 1, 2, 3}},
        {G::CHAR_NO_KANNUSHI, {3, 3, 4, 4}, {1, 2, 3, 3}},
        {G::CHAR_NO_BROTHER, {4, 4}, {1, 1}},
        {G::CHAR_NO_TENGU, {3, 3, 4}, {1, 2, 2}},
    };
    for (const Case& c : cases) {
        // Talk states build up inside a game, so each case starts from a new field.
        Field f;
        std::vector<int> said;
        for (int step : c.steps) {
            // The step is set again even when it has not changed, so this also shows that a
            // repeated step does not reset the talks: the woman's two talks at step 1 still give 2
            // and then 3.
            f.game->changemissionStep(step);
            said.push_back(f.game->changeTalk(c.cast));
        }
        EXPECT_EQ(said, c.states) << "cast " << c.cast;
    }
    Field f;
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_OBASAN)->currentFrameLabel(), "STOP_LEFT");
}

TEST(Harugasumi, TheOldManAndTheBrotherAppearAndStandInTheWayByTheirSteps) {
    Field f;
    EXPECT_FALSE(f.shown(G::CHAR_NO_TENGU));
    EXPECT_FALSE(f.shown(G::CHAR_NO_BROTHER));
    // Hidden figures must not block: both cells are free as long as their figures are not shown,
    // and each becomes solid at the step that brings its figure out.
    for (const auto& tag : {G::TAG_TENGU, G::TAG_BROTHER}) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag;
    for (const char* tag : {"101101", "100601", "101203"}) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    f.game->changemissionStep(3);
    EXPECT_TRUE(f.shown(G::CHAR_NO_TENGU));
    EXPECT_FALSE(f.shown(G::CHAR_NO_BROTHER));
    EXPECT_EQ(f.game->checkAdvance(G::TAG_TENGU), 1);
    EXPECT_EQ(f.game->checkAdvance(G::TAG_BROTHER), 0);
    f.game->changemissionStep(4);
    EXPECT_TRUE(f.shown(G::CHAR_NO_BROTHER));
    EXPECT_EQ(f.game->checkAdvance(G::TAG_BROTHER), 1);
}

TEST(Harugasumi, TheMountainPathStopsThePlayerWithTheOldMansVoiceOnceFromStepThree) {
    {
        Field f;
        ASSERT_TRUE(f.bumpUpInto(G::TAG_TENGU_TALK));
        EXPECT_FALSE(f.lastStopped) << "free before step 3";
        EXPECT_EQ(f.game->getAutEventFlg(), 0);
        f.game->changemissionStep(3);
        // The same cell is bumped three times in this field: free before step 3, solid at step 3,
        // then free again after the voice. Only the step and the event between the bumps differ.
        ASSERT_TRUE(f.bumpUpInto(G::TAG_TENGU_TALK));
        EXPECT_TRUE(f.lastStopped);
        EXPECT_EQ(f.game->getAutEventFlg(), 1) << "the talk comes without the button";
        // The tag is emptied first, so the talk_1 read below can only have been set by the event.
        f.game->setTalkTag("");
        // The event both sets the talk and marks the meeting as done, and that mark is what frees
        // the cell for the next bump.
        f.game->stageEvent(G::EVENT_NO_TENGU_TALK);
        EXPECT_EQ(f.game->getTalkTag(), "talk_1");
        EXPECT_TRUE(f.game->getTenguTalkFlg());
        ASSERT_TRUE(f.bumpUpInto(G::TAG_TENGU_TALK));
        EXPECT_FALSE(f.lastStopped) << "free once he has had his say";
        EXPECT_EQ(f.game->getAutEventFlg(), 0);
    }
    // A new field is needed because the meeting is already marked in the one above, which would
    // hide whether changeTalk marks it too.
    Field f;
    f.game->changemissionStep(3);
    // The returned state is ignored here; what matters is the side effect on the meeting flag,
    // which frees the path without the voice having been heard.
    f.game->changeTalk(G::CHAR_NO_TENGU);
    EXPECT_TRUE(f.game->getTenguTalkFlg()) << "talking to him first is the same meeting";
    EXPECT_EQ(f.game->checkAdvance(G::TAG_TENGU_TALK), 0);
}

TEST(Harugasumi, TheClearSwapsTheBrothersForTheirFiguresOnTheApproach) {
    Field f;
    f.game->changemissionStep(4);
    // Both old figures are held before the clear, so that the test can tell replaced slots from
    // unchanged ones and see that the old figures are hidden.
    const auto client = f.game->getCastMC(1), brother = f.game->getCastMC(2);
    f.game->setClear();
    // Raised by hand so that EVENT_NONE further down shows a real reset.
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    // Step 4 had made the brother's cell solid, so its zero here is the work of the clear.
    for (const auto& tag :
         {std::string("101101"), std::string("100601"), std::string("101203"), G::TAG_BROTHER, G::TAG_TENGU})
        EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag;
    for (int k : {1, 2}) {
        EXPECT_NE(f.game->getCastMC(k), k == 1 ? client : brother);
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << "figure " << k;
    }
    EXPECT_FALSE(client->visible());
    EXPECT_FALSE(brother->visible());
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    f.game->setTalkTag("");
    // The same call sets talk_1 at step 3 in the test above; here both the tag and the meeting
    // flag must stay untouched.
    f.game->stageEvent(G::EVENT_NO_TENGU_TALK);
    EXPECT_EQ(f.game->getTalkTag(), "") << "after the clear the voice is silent";
    EXPECT_FALSE(f.game->getTenguTalkFlg());
}

TEST(Harugasumi, TheDialogueHoldsEveryTalkTheScriptAsksFor) {
    Field f;
    const int n = stageNumberOf("HARUGASUMI");
    Tables& t = *f.tables;
    for (const char* talk :
         {"talk_opening", "talk_1", "talk_1_1", "talk_1_2", "talk_2_1", "talk_3_1", "talk_3_2", "talk_3_3", "talk_4_1",
          "talk_4_2", "talk_4_3", "talk_5_1", "talk_5_2", "scenario_1", "scenario_2", "scenario_3", "scenario_4"})
        EXPECT_FALSE(t.getScenarioArr(n, talk).empty()) << talk;
    // Together these talks form the whole chain: steps 1 to 4 are each set by one talk, and the
    // last row carries the clear. Without one of them the story would stop at that point.
    const std::pair<const char*, const char*> carries[] = {{"talk_1_1", "missionStep1"},
                                                           {"talk_3_2", "missionStep2"},
                                                           {"talk_4_2", "missionStep3"},
                                                           {"talk_5_1", "missionStep4"},
                                                           {"talk_2_1", "clear"}};
    for (const auto& [talk, command] : carries)
        EXPECT_NE(directionsOf(t, n, talk).find(command), std::string::npos) << talk << " carries " << command;
    EXPECT_EQ(directionsOf(t, n, "talk_1").find("missionStep"), std::string::npos)
        << "the voice can be missed, so it moves nothing on";
    EXPECT_EQ(t.getStageSection2Trigger(n), 0);
    EXPECT_EQ(t.getStageWarpTag2(n), "SANDO");
}
