// The seventeenth episode's field on the real baked town: each grown-up's first talk held
// until their step, the closing scene's puppy that never offers a check, and the clear
// that frees every cell and shows the puppy by the shrine steps.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_AWAYUKI.h"
#include "mc/game/MapBase.h"

namespace {

class Awayuki : public GAME_AWAYUKI {
public:
    using GAME_AWAYUKI::changeTalk;
    using GAME_AWAYUKI::checkAdvance;
    using GAME_AWAYUKI::checkIventStat;
    using GAME_AWAYUKI::GAME_AWAYUKI;
};

struct Field : EpisodeField<Awayuki> {
    Field() : EpisodeField<Awayuki>(stageNumberOf("AWAYUKI")) {}
    std::vector<int> talks(int k, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(game->changeTalk(k));
        return out;
    }
};
using G = GAME_AWAYUKI;
const char* const kTags[] = {"100701", "101203", "100703", "100704", "100705"};

}  // namespace

TEST(Awayuki, EachGrownUpWaitsForTheStepThatSendsThePlayer) {
    struct Case {
        int cast, step;
        std::vector<int> states;
    };
    const Case cases[] = {
        {G::CHAR_NO_IRAININ, 0, {1, 2, 2}},
        {G::CHAR_NO_KANNUSHI, 2, {1, 1, 1}},  // the priest keeps his own talk before step 3
        {G::CHAR_NO_KANNUSHI, 3, {2, 2}},     // and from step 3 stays on the puppy
        {G::CHAR_NO_DOG, 3, {1, 1}},
        {G::CHAR_NO_RAZIKON_OJISAN, 0, {1, 1}},
        {G::CHAR_NO_RAZIKON_OJISAN, 1, {2, 3, 3}},
        {G::CHAR_NO_OBASAN, 1, {1, 1}},
        {G::CHAR_NO_OBASAN, 2, {2, 3, 3}},
    };
    for (const Case& c : cases) {
        Field f;
        f.game->changemissionStep(c.step);
        EXPECT_EQ(f.talks(c.cast, static_cast<int>(c.states.size())), c.states)
            << "cast " << c.cast << " at step " << c.step;
    }
    // The priest met early gives his puppy talk at the first talk after step 3.
    Field f;
    f.talks(G::CHAR_NO_KANNUSHI, 2);
    f.game->changemissionStep(3);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_KANNUSHI), 2);
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_IRAININ)->currentFrameLabel(), "STOP_LEFT");
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_DOG)->currentFrameLabel(), "STOP_UP");
}

TEST(Awayuki, TheClosingScenesPuppyStaysHiddenAndOffUntilTheClear) {
    Field f;
    const auto dog = f.game->getDogSec2MC();
    ASSERT_TRUE(dog) << "the puppy's piece stands at its event's cell";
    EXPECT_FALSE(dog->getIsVisibleCheck());
    for (int step : {0, 1, 2, 3}) {
        f.game->changemissionStep(step);
        EXPECT_EQ(f.game->getStageEventStat(G::EVENT_NO_DOG_SEC2), 1) << step;
        EXPECT_GT(f.game->checkIventStat(G::EVENT_NO_DOG_SEC2), 0) << "no check button at step " << step;
    }
    for (const char* tag : kTags) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;

    const auto boy = f.game->getCastMC(G::CHAR_NO_IRAININ), priest = f.game->getCastMC(G::CHAR_NO_KANNUSHI);
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    EXPECT_TRUE(dog->getIsVisibleCheck()) << "the puppy sits by the shrine steps";
    for (const char* tag : kTags) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag << " is free after the clear";
    EXPECT_FALSE(boy->visible());
    EXPECT_FALSE(priest->visible());
    for (int k : {1, 2}) {
        EXPECT_NE(f.game->getCastMC(k), k == 1 ? boy : priest);
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << "figure " << k;
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    f.game->_remove();
    EXPECT_FALSE(f.game->getDogSec2MC());
}
