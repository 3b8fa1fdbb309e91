// The twenty-seventh episode's field on the real baked town: the errands that wait for their
// step, the forced warp's clear effect and the clear's, and the father who is only there.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_CHIRIBANA.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

namespace {

// The using lines make these members public, so a test can ask for one talk state or one cell's
// solidity directly, without playing a whole conversation. The last one inherits the constructors.
class Chiribana : public GAME_CHIRIBANA {
public:
    using GAME_CHIRIBANA::changeTalk;
    using GAME_CHIRIBANA::checkAdvance;
    using GAME_CHIRIBANA::GAME_CHIRIBANA;
};

using G = GAME_CHIRIBANA;

struct Field : EpisodeField<Chiribana> {
    Field() : EpisodeField<Chiribana>(stageNumberOf("CHIRIBANA")) {}
    // Each changeTalk call counts as a talk and may move the state on, so the result is a sequence
    // in order and a second call continues where the first one stopped.
    std::vector<int> talksFrom(int k, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(game->changeTalk(k));
        return out;
    }
};

}  // namespace

TEST(Chiribana, EachErrandWaitsForItsStep) {
    struct Case {
        const char* what;
        int cast;
        // The step is set just before its talk, so a row can change the step between two talks of
        // the same person.
        std::vector<std::pair<int, int>> talks;  // step, state
    };
    // In the first row the boy gives 1, then 2 twice while step 1 lasts, then 3 and 4 once step 2
    // is reached. The second row jumps from step 1 to 3 and still gets the report, state 3. When
    // he is first met at step 2, state 2 is skipped.
    const Case cases[] = {
        {"the boy repeats himself until the priest has spoken", 1, {{0, 1}, {1, 2}, {1, 2}, {2, 3}, {2, 4}, {3, 4}}},
        {"the report is kept when the fire came first", 1, {{1, 1}, {1, 2}, {3, 3}, {3, 4}}},
        {"first met at step 2 he still starts at the start", 1, {{2, 1}, {2, 3}}},
        {"the priest", 3, {{0, 1}, {0, 1}, {1, 2}, {1, 3}, {2, 3}}},
        {"the model-shop man", 4, {{1, 1}, {1, 1}, {2, 2}, {3, 2}}},
        {"the model-shop man met only after his step", 4, {{3, 1}, {3, 2}}},
        {"the sweet-potato seller", 5, {{2, 1}, {2, 1}, {3, 2}, {3, 2}}},
        {"the father", 2, {{0, 0}, {3, 0}}},
    };
    for (const Case& c : cases) {
        Field f;
        std::vector<int> got, want;
        // One field serves the whole row, because the count of earlier talks has to survive the
        // step changes.
        for (auto [step, state] : c.talks) {
            f.game->changemissionStep(step);
            got.push_back(f.game->changeTalk(c.cast));
            want.push_back(state);
        }
        EXPECT_EQ(got, want) << c.what;
    }
}

// The same clearEffectProcess call does two jobs, told apart by warpStep: while it is below
// warpStepMax the call is the forced warp, and afterwards it is the clear. The order of the calls
// in this test is therefore part of what is tested.
TEST(Chiribana, TheForcedWarpQuietensTheBoyAndEveryLaterEffectIsTheClear) {
    Field f;
    EXPECT_EQ(f.game->warpStepMax, 1);
    const auto boy = f.game->getCastMC(G::CHAR_NO_IRAININ), father = f.game->getCastMC(G::CHAR_NO_FATHER);
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_KANNUSHI)->currentFrameLabel(), "STOP_LEFT");
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_RAJIKONYA)->currentFrameLabel(), "STOP_RIGHT");
    const int markerX = f.game->getCharCellX();
    ASSERT_TRUE(f.bumpUpInto("101202"));
    EXPECT_FALSE(f.lastStopped) << "the father's cells are walked over";
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);

    f.game->changemissionStep(3);
    // He is turned away from the expected pose and the talk event is made ready first, so
    // STOP_DOWN and EVENT_NONE below can only be the effect's doing.
    boy->gotoAndStop("STOP_LEFT");
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    EXPECT_EQ(f.game->warpStep, 1);
    EXPECT_TRUE(f.game->getTalkBalloon(G::CHAR_NO_IRAININ)->isRemoved());
    EXPECT_EQ(boy->currentFrameLabel(), "STOP_DOWN");
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_IRAININ), boy) << "no swap at the forced warp";
    EXPECT_EQ(f.game->getCharCellX(), markerX) << "nor does the marker move";
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    // Without a balloon he still stands in the way and talks.
    EXPECT_EQ(f.game->checkAdvance("101201"), 1);
    ASSERT_TRUE(f.bumpUpInto("101201"));
    EXPECT_TRUE(f.lastStopped);
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_TALK);
    // Bumping into him made the talk ready but did not use up a state, so the sequence begins at
    // 1. Met first at step 3, he passes through state 2 before the report.
    EXPECT_EQ(f.talksFrom(G::CHAR_NO_IRAININ, 5), (std::vector<int>{1, 2, 3, 4, 4})) << "his states count on";

    f.game->setClear();
    f.game->clearEffectProcess();
    // The counter stays at its maximum of 1 instead of counting the clear as another warp.
    EXPECT_EQ(f.game->warpStep, 1);
    EXPECT_NE(f.game->getCastMC(G::CHAR_NO_IRAININ), boy);
    EXPECT_TRUE(f.game->getCastMC(G::CHAR_NO_IRAININ)->visible());
    EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(boy)->getIsVisibleCheck());
    // The father's cast entry now holds a new, hidden figure while his old one stays on the map.
    // The boy's swap goes the other way: old hidden, new shown.
    EXPECT_NE(f.game->getCastMC(G::CHAR_NO_FATHER), father);
    EXPECT_FALSE(f.game->getCastMC(G::CHAR_NO_FATHER)->visible()) << "the father comes in by the closing scene";
    EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(father)->getIsVisibleCheck()) << "his field figure stays";
    EXPECT_EQ(f.game->checkAdvance("101201"), 0);
    for (const char* tag : {"101203", "101204", "101205"}) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    // A further effect is a clear again and changes nothing more.
    const auto figure = f.game->getCastMC(G::CHAR_NO_IRAININ);
    // The figure is compared by pointer, so building a second copy would fail even if it looked
    // the same.
    f.game->clearEffectProcess();
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_IRAININ), figure);
    EXPECT_TRUE(figure->visible());
}

TEST(Chiribana, TheDialogueWarpsBeforeItClears) {
    Field f;
    const int stage = stageNumberOf("CHIRIBANA");
    const std::pair<const char*, std::vector<const char*>> rows[] = {
        {"talk_1_1", {"kaiwa_get_item1", "missionStep1"}},
        {"talk_3_2", {"missionStep2"}},
        {"talk_4_2", {"missionStep3"}},
        {"talk_5_2", {"kaiwa_upd_item21", "warpSAKURA_CHIRIBANA"}},
        {"talk_1_5", {"clear"}},
    };
    for (const auto& [talk, commands] : rows) {
        const std::string all = directionsOf(*f.tables, stage, talk);
        for (const char* c : commands) EXPECT_NE(all.find(c), std::string::npos) << talk << " carries " << c;
    }
    // A clear inside the warp's talk would end the episode too early. The boy's talk_1_5 has to
    // bring it, after the warp has taken the first effect.
    EXPECT_EQ(directionsOf(*f.tables, stage, "talk_5_2").find("clear"), std::string::npos);
    // A tag without a warp gives no positive number, so this catches a misspelt name in the
    // command checked above.
    EXPECT_GT(f.tables->getWarpNoByTag("SAKURA_CHIRIBANA"), 0);
}
