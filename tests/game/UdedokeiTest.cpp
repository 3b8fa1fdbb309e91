// The third episode's field on the real baked town: the two girls' talks by the mission
// step and the watch, the watch spot by the wayside shrine, the clear, and what its
// dialogue must hold for the script.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_UDEDOKEI.h"

namespace {

// The using lines make these members public so a test can call them directly, and the inherited
// constructors let EpisodeField build this type.
class Udedokei : public GAME_UDEDOKEI {
public:
    using GAME_UDEDOKEI::changeTalk;
    using GAME_UDEDOKEI::checkAdvance;
    using GAME_UDEDOKEI::GAME_UDEDOKEI;
    using GAME_UDEDOKEI::stageEvent;
};

using Field = EpisodeField<Udedokei>;
constexpr int kStage = 3;
using G = GAME_UDEDOKEI;

}  // namespace

// A talk state depends on the states the same girl had before, so the order of the rows inside a
// case matters. Each case gets a new field and starts with nobody met.
TEST(Udedokei, TalksWaitForTheMissionStepAndTheWatch) {
    struct Talk {
        int cast, step;
        bool watch;
        int state;
    };
    struct Case {
        const char* what;
        std::vector<Talk> talks;
    };
    // In the first case the client stays on 2 at step 1, goes 3 then 4 at step 2, holds 4 at step
    // 3 and reaches 5 only with the watch. Later cases show skips: first met at step 2 she goes
    // from 1 straight to 3, and with the watch in hand from 3 straight to 5.
    const Case cases[] = {
        {"the client repeats her second talk until the friend has spoken",
         {{1, 0, false, 1},
          {1, 0, false, 2},
          {1, 1, false, 2},
          {1, 2, false, 3},
          {1, 2, false, 4},
          {1, 3, false, 4},
          {1, 3, true, 5},
          {1, 3, true, 5}}},
        {"first met with the watch in hand she still starts at the start",
         {{1, 3, true, 1}, {1, 3, true, 2}, {1, 3, true, 3}, {1, 3, true, 5}}},
        {"without the watch state 5 falls back to 4",
         {{1, 2, false, 1}, {1, 2, false, 3}, {1, 3, true, 5}, {1, 3, false, 4}, {1, 3, true, 5}}},
        {"the friend out of turn keeps to her first talk", {{2, 0, false, 1}, {2, 0, false, 1}}},
        {"the friend with the message", {{2, 1, false, 2}, {2, 1, false, 3}, {2, 2, false, 3}}},
        {"the friend met at step 0 then given the message", {{2, 0, false, 1}, {2, 1, false, 2}}},
    };
    for (const Case& c : cases) {
        Field f(kStage);
        std::vector<int> got, want;
        for (const Talk& t : c.talks) {
            f.game->changemissionStep(t.step);
            // Set afresh before every talk, so getItem also runs with the watch already held and
            // useItem with none held; neither may upset the talk state.
            t.watch ? f.game->getItem(G::ITEM_NO_TOKEI, true) : f.game->useItem(G::ITEM_NO_TOKEI, true);
            got.push_back(f.game->changeTalk(t.cast));
            want.push_back(t.state);
        }
        EXPECT_EQ(got, want) << c.what;
    }
}

TEST(Udedokei, TheWatchSpotIsSolidAndExaminableOnlyFromStep3UntilThePickUp) {
    Field f(kStage);
    ASSERT_TRUE(f.bumpUpInto("990401"));
    EXPECT_FALSE(f.lastStopped) << "walked over before step 3";
    // stageEvent is called directly here, without the bump, to show that the event itself also
    // refuses before step 3.
    f.game->changemissionStep(2);
    f.game->stageEvent(G::EVENT_NO_TOKEI);
    EXPECT_FALSE(f.game->getHaveItem(G::ITEM_NO_TOKEI));
    EXPECT_EQ(f.game->checkAdvance("990401"), 0);

    f.game->changemissionStep(3);
    EXPECT_EQ(f.game->getStageEventStat(G::EVENT_NO_TOKEI), 0);
    ASSERT_TRUE(f.bumpUpInto("990401"));
    EXPECT_TRUE(f.lastStopped);
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_CHECK);
    // Runs the event that the bump made ready; the watch, the talk tag and the item flag all come
    // from this one call.
    f.game->changeCheckEvent();
    EXPECT_TRUE(f.game->getHaveItem(G::ITEM_NO_TOKEI));
    EXPECT_EQ(f.game->getTalkTag(), "talk_get_1");
    EXPECT_EQ(f.game->getItemGetFlg(), G::ITEM_NO_TOKEI);
    EXPECT_EQ(f.game->getStageEventStat(G::EVENT_NO_TOKEI), 1);
    ASSERT_TRUE(f.bumpUpInto("990401"));
    EXPECT_FALSE(f.lastStopped) << "free after the pick-up";

    // Examined again with the watch held, or after the clear: nothing.
    f.game->setTalkTag("");
    // Tag and flag are both reset first, or the values left from the pick-up would hide whether
    // the second call set them again.
    f.game->setItemGetFlg(0);
    f.game->stageEvent(G::EVENT_NO_TOKEI);
    EXPECT_EQ(f.game->getTalkTag(), "");
    EXPECT_EQ(f.game->getItemGetFlg(), 0);
    // A second field without the watch, so that the clear is the one reason for the refusal.
    Field cleared(kStage);
    cleared.game->changemissionStep(3);
    cleared.game->setClear();
    cleared.game->stageEvent(G::EVENT_NO_TOKEI);
    EXPECT_FALSE(cleared.game->getHaveItem(G::ITEM_NO_TOKEI));
}

TEST(Udedokei, BothGirlsBlockUntilTheClearThenStandAsTheirFigures) {
    Field f(kStage);
    // Kept from before the clear, because getCastMC gives other objects for 1 and 2 afterwards.
    const auto client = f.game->getCastMC(1), friendMC = f.game->getCastMC(2);
    for (const char* tag : {"100401", "100402"}) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    f.game->setClear();
    for (const char* tag : {"100401", "100402"}) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag;
    // Set to something other than EVENT_NONE so the later check shows that clearEffectProcess
    // resets it.
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    EXPECT_FALSE(client->visible());
    EXPECT_FALSE(friendMC->visible());
    for (int k : {1, 2}) {
        EXPECT_NE(f.game->getCastMC(k), k == 1 ? client : friendMC);
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << "figure " << k;
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    EXPECT_EQ(f.game->getCharCellX(), 46);
    EXPECT_EQ(f.game->getCharCellY(), 34);
}

TEST(Udedokei, ItsDialogueHoldsWhatTheScriptAsksFor) {
    Field f(kStage);
    Tables& t = *f.tables;
    ASSERT_EQ(t.getStageTag(kStage), "UDEDOKEI");
    EXPECT_EQ(t.getStageSection2Trigger(kStage), 0);
    for (const char* tag :
         {"talk_opening", "talk_1_1", "talk_1_2", "talk_1_3", "talk_1_4", "talk_1_5", "talk_2_1", "talk_2_2",
          "talk_2_3", "talk_get_1", "scenario_1", "scenario_2", "scenario_3", "scenario_4"})
        EXPECT_FALSE(t.getScenarioArr(kStage, tag).empty()) << tag;
    // These directions carry the steps from one girl to the other: talk_1_1 gives step 1, where
    // the friend reaches state 2; talk_2_2 gives step 2, where the client reaches 3; talk_1_3
    // gives step 3, which opens the watch spot.
    EXPECT_NE(directionsOf(t, kStage, "talk_1_1").find("missionStep1"), std::string::npos);
    EXPECT_NE(directionsOf(t, kStage, "talk_2_2").find("missionStep2"), std::string::npos);
    EXPECT_NE(directionsOf(t, kStage, "talk_1_3").find("missionStep3"), std::string::npos);
    const std::string closing = directionsOf(t, kStage, "talk_1_5");
    EXPECT_NE(closing.find("kaiwa_use_item1"), std::string::npos);
    EXPECT_NE(closing.find("clear"), std::string::npos);
}
