// The nineteenth episode's field on the real baked town: the clerk's and the policeman's
// talks by the mission step, the old lady who is there only from step 3 and stands in the
// way only until the clear, the son who blocks without a talk, and the clear swap.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_OMOIDE.h"
#include "mc/game/EventMC.h"

namespace {

class Omoide : public GAME_OMOIDE {
public:
    using GAME_OMOIDE::changeTalk;
    using GAME_OMOIDE::checkAdvance;
    using GAME_OMOIDE::GAME_OMOIDE;
};

struct Field : EpisodeField<Omoide> {
    Field() : EpisodeField<Omoide>(stage()) {}
    static int stage() {
        static const int n = stageNumberOf("OMOIDE");
        return n;
    }
};
using G = GAME_OMOIDE;

}  // namespace

TEST(Omoide, TheClerkAndThePolicemanWaitForTheirSteps) {
    struct Case {
        const char* what;
        int cast;
        std::vector<std::pair<int, int>> talks;  // step, state
    };
    const Case cases[] = {
        {"the clerk at step 0, every time", 4, {{0, 1}, {0, 1}, {0, 1}}},
        {"the clerk at step 1: his news, then his repeat", 4, {{1, 2}, {1, 3}, {2, 3}}},
        {"the clerk first met at step 2", 4, {{2, 1}, {2, 2}}},
        {"the policeman at steps 0 and 1", 5, {{0, 1}, {1, 1}, {1, 1}}},
        {"the policeman at step 2", 5, {{2, 2}, {2, 3}, {3, 3}}},
        {"the client: once, then her repeat", 1, {{0, 1}, {1, 2}, {3, 2}}},
    };
    for (const Case& c : cases) {
        Field f;
        std::vector<int> got, want;
        for (auto [step, state] : c.talks) {
            f.game->changemissionStep(step);
            got.push_back(f.game->changeTalk(c.cast));
            want.push_back(state);
        }
        EXPECT_EQ(got, want) << c.what;
    }
}

TEST(Omoide, TheOldLadyIsThereFromStep3AndInTheWayOnlyUntilTheClear) {
    Field f;
    const auto lady = f.game->getCastMC(G::CHAR_NO_MOTHER);
    EXPECT_FALSE(lady->visible());
    for (int step : {0, 1, 2}) {
        f.game->changemissionStep(step);
        EXPECT_EQ(f.game->checkAdvance(G::TAG_MOTHER), 0) << "free at step " << step;
        EXPECT_FALSE(lady->visible()) << step;
    }
    f.game->changemissionStep(3);
    EXPECT_TRUE(lady->visible());
    EXPECT_EQ(f.game->getTalkBalloon(G::CHAR_NO_MOTHER)->currentFrameLabel(), "FUKIDASHI_STOP");
    EXPECT_EQ(f.game->checkAdvance(G::TAG_MOTHER), 1);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_MOTHER), 1);
    // The son and the client stand in the way until the clear; the son has no talk.
    for (const char* tag : {"102701", "102703", "101303", "102103"}) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_SON), 0);
    EXPECT_TRUE(f.game->getTalkBalloon(G::CHAR_NO_SON)->isRemoved());

    std::vector<rt::ClipPtr> field;
    for (int k = 1; k <= 3; ++k) field.push_back(f.game->getCastMC(k));
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    // Her field figure is gone with her, so her cells no longer stop the player or talk.
    EXPECT_EQ(f.game->checkAdvance(G::TAG_MOTHER), 0);
    for (const char* tag : {"102701", "102703"}) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag;
    for (const char* tag : {"101303", "102103"}) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    for (int k = 1; k <= 3; ++k) {
        EXPECT_FALSE(field[static_cast<std::size_t>(k - 1)]->visible()) << k;
        EXPECT_NE(f.game->getCastMC(k), field[static_cast<std::size_t>(k - 1)]) << k;
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << k;
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    EXPECT_EQ(f.game->getCastMC(5)->currentFrameLabel(), "STOP_LEFT");
}
