// The thirty-fifth episode's field on the real baked town: the gardener, the clerk and the
// headmaster each keeping their news for their turn, and the old man alone given his
// figure under the cherry at the clear.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_SAKURAMORI.h"
#include "mc/game/MapBase.h"

namespace {

class Sakuramori : public GAME_SAKURAMORI {
public:
    using GAME_SAKURAMORI::changeTalk;
    using GAME_SAKURAMORI::checkAdvance;
    using GAME_SAKURAMORI::GAME_SAKURAMORI;
};

using G = GAME_SAKURAMORI;

struct Field : EpisodeField<Sakuramori> {
    Field() : EpisodeField<Sakuramori>(stageNumberOf("SAKURAMORI")) {}
};

}  // namespace

TEST(Sakuramori, EachWaitsForHisTurnAndAFirstTalkAfterItStartsAtTheStart) {
    struct Case {
        int cast;
        std::vector<int> steps, states;  // the step before each talk, the state said
    };
    const Case cases[] = {
        {G::CHAR_NO_ROJIN, {0, 0, 3}, {1, 2, 2}},
        {G::CHAR_NO_NIWASHI, {0, 0, 0}, {1, 1, 1}},  // below his turn, always his first talk
        {G::CHAR_NO_NIWASHI, {0, 1, 1, 3}, {1, 2, 3, 3}},
        {G::CHAR_NO_NIWASHI, {2, 2, 2}, {1, 2, 3}},  // first met at the clerk's turn
        {G::CHAR_NO_YAKUBA, {1, 2, 2}, {1, 2, 3}},
        {G::CHAR_NO_YAKUBA, {3, 3, 3}, {1, 2, 3}},
        {G::CHAR_NO_KOCHO, {2, 2, 3, 3, 4}, {1, 1, 2, 2, 2}},  // his news, then repeated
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
    Field f;
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_ROJIN)->currentFrameLabel(), "STOP_UP");
}

TEST(Sakuramori, AfterTheClearNobodyBlocksAndOnlyTheOldManGoesToTheTree) {
    Field f;
    const char* tags[] = {"101301", "101302", "103203", "101304"};
    for (const char* tag : tags) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    std::vector<rt::ClipPtr> before;
    for (int k = 1; k <= 4; ++k) before.push_back(f.game->getCastMC(k));
    f.game->changemissionStep(3);
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    for (const char* tag : tags) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag;
    EXPECT_FALSE(before[0]->visible());
    EXPECT_NE(f.game->getCastMC(1), before[0]);
    EXPECT_TRUE(f.game->getCastMC(1)->visible());
    for (int k = 2; k <= 4; ++k) {
        EXPECT_EQ(f.game->getCastMC(k), before[k - 1]) << k;
        EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(before[k - 1])->getIsVisibleCheck()) << "cast " << k << " stays";
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    // His figure stands on the cherry's hill, where the town map now marks him.
    EXPECT_EQ(f.game->getCharCellX(), 49);
    EXPECT_EQ(f.game->getCharCellY(), 36);
}

TEST(Sakuramori, TheDialogueHoldsEveryTalkTheScriptAsksFor) {
    Field f;
    const int n = stageNumberOf("SAKURAMORI");
    Tables& t = *f.tables;
    for (const char* talk :
         {"talk_opening", "talk_1_1", "talk_1_2", "talk_2_1", "talk_2_2", "talk_2_3", "talk_3_1", "talk_3_2",
          "talk_3_3", "talk_4_1", "talk_4_2", "scenario_1", "scenario_2", "scenario_3", "scenario_4"})
        EXPECT_FALSE(t.getScenarioArr(n, talk).empty()) << talk;
    const std::pair<const char*, const char*> carries[] = {{"talk_1_1", "missionStep1"},
                                                           {"talk_2_2", "missionStep2"},
                                                           {"talk_3_2", "missionStep3"},
                                                           {"talk_4_2", "clear"},
                                                           {"scenario_4", "charEnter1"}};
    for (const auto& [talk, command] : carries)
        EXPECT_NE(directionsOf(t, n, talk).find(command), std::string::npos) << talk << " carries " << command;
    EXPECT_EQ(t.getStageWarpTag2(n), "SAKURA");
}
