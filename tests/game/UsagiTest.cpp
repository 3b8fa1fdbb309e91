// The thirty-first episode's field on the real baked town: the three rabbits that appear at
// step 1, the count line that follows the number found whatever the order, what blocks and
// what can be talked to, the one-time news once all three are found, and the clear at the
// hutch.
#include <gtest/gtest.h>

#include <array>

#include "game/EpisodeField.h"
#include "game/GAME_USAGI.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

namespace {

class Usagi : public GAME_USAGI {
public:
    using GAME_USAGI::changeTalk;
    using GAME_USAGI::checkAdvance;
    using GAME_USAGI::checkTalkIventStat;
    using GAME_USAGI::GAME_USAGI;
    int transport() const { return this->transportDentatuFlg; }
};

struct Field : EpisodeField<Usagi> {
    Field() : EpisodeField<Usagi>(stageNumberOf("USAGI")) {}
    // The rabbit's talk as the field plays it: the state, then its own item at the end.
    std::string find(int k) {
        EXPECT_EQ(game->changeTalk(k), 1);
        std::string line = game->getConvertWord();
        game->getItem(k - 2, true);
        game->kaiwaEnd();
        return line;
    }
};
using G = GAME_USAGI;
constexpr std::array<const char*, 6> kRabbitTag{"", "", "", "102601", "103704", "103705"};

}  // namespace

TEST(Usagi, TheRabbitsComeOutAtStepOneWithoutBalloons) {
    Field f;
    for (int k = G::CHAR_NO_USAGI_WHITE; k <= G::CHAR_NO_USAGI_GLAY; ++k) {
        const auto rabbit = std::dynamic_pointer_cast<MapBase>(f.game->getCastMC(k));
        ASSERT_TRUE(rabbit) << k;
        EXPECT_FALSE(rabbit->getIsVisibleCheck()) << k;
        EXPECT_EQ(f.game->checkAdvance(kRabbitTag[k]), 0) << "before step 1 nothing stands there: " << k;
    }
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_USAGI_WHITE)->currentFrameLabel(), "STOP_RIGHT");
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_USAGI_BROWN)->currentFrameLabel(), "STOP_LEFT");
    f.game->changemissionStep(1);
    for (int k = G::CHAR_NO_USAGI_WHITE; k <= G::CHAR_NO_USAGI_GLAY; ++k) {
        EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(f.game->getCastMC(k))->getIsVisibleCheck()) << k;
        EXPECT_EQ(f.game->checkAdvance(kRabbitTag[k]), 1) << k;
        EXPECT_EQ(f.game->checkTalkIventStat(k), 0) << k;
        const auto balloon = f.game->getTalkBalloon(k);
        EXPECT_TRUE(!balloon || balloon->isRemoved() || balloon->currentFrameLabel() == "FUKIDASHI_INI") << k;
    }
    // The teacher never blocks and never talks.
    for (int step : {0, 1, 2}) {
        f.game->changemissionStep(step);
        EXPECT_EQ(f.game->checkAdvance("103702"), 0) << step;
    }
}

TEST(Usagi, TheCountLineFollowsTheNumberFoundInAnyOrder) {
    const std::array<std::array<int, 3>, 3> orders{{{3, 4, 5}, {5, 3, 4}, {4, 5, 3}}};
    for (const auto& order : orders) {
        Field f;
        f.game->changemissionStep(1);
        std::vector<std::string> lines;
        for (int k : order) lines.push_back(f.find(k));
        EXPECT_EQ(lines, (std::vector<std::string>{G::TALK_SH_1, G::TALK_SH_2, G::TALK_SH_3})) << "first " << order[0];
        EXPECT_EQ(f.game->getFindCnt(), 3);
    }
}

TEST(Usagi, AFoundRabbitGivesWayAndTheGreyOneOnlyComesDuringTheSearch) {
    Field f;
    f.game->changemissionStep(1);
    // Found but not picked up: its cells are free although it still stands there.
    f.game->changeTalk(G::CHAR_NO_USAGI_WHITE);
    EXPECT_EQ(f.game->checkAdvance("102601"), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(f.game->getCastMC(G::CHAR_NO_USAGI_WHITE))->getIsVisibleCheck());
    // Picking the brown one up takes it off the map and the talk button with it.
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->getItem(G::ITEM_NO_BROWN_USAGI, true);
    EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(f.game->getCastMC(G::CHAR_NO_USAGI_BROWN))->getIsVisibleCheck());
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    // From step 2 an unfound grey rabbit still stands in the way, but will not be talked to.
    f.game->changemissionStep(2);
    EXPECT_EQ(f.game->checkAdvance("103705"), 1);
    EXPECT_EQ(f.game->checkTalkIventStat(G::CHAR_NO_USAGI_GLAY), 1);
    EXPECT_EQ(f.game->checkTalkIventStat(G::CHAR_NO_USAGI_BROWN), 0);
    EXPECT_EQ(f.game->checkAdvance("103704"), 1) << "the brown one is not found yet";
}

TEST(Usagi, TheNewsOfAllThreeComesOnceAtTheEndOfTheThirdFindsTalk) {
    Field f;
    f.game->changemissionStep(1);
    f.find(G::CHAR_NO_USAGI_WHITE);
    f.find(G::CHAR_NO_USAGI_BROWN);
    EXPECT_EQ(f.game->transport(), 0);
    // The third rabbit is found; getting its item alone raises nothing.
    f.game->changeTalk(G::CHAR_NO_USAGI_GLAY);
    f.game->getItem(G::ITEM_NO_GLAY_USAGI, true);
    EXPECT_EQ(f.game->transport(), 0);
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->transport(), 1);
    f.game->setTransportDentatuFlg(0);
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->transport(), 0) << "raised only once";

    // The boy: his piece, his repeat, and his third talk from step 2.
    std::vector<int> got;
    Field b;
    for (int i = 0; i < 3; ++i) got.push_back(b.game->changeTalk(G::CHAR_NO_IRAININ));
    b.game->changemissionStep(2);
    got.push_back(b.game->changeTalk(G::CHAR_NO_IRAININ));
    EXPECT_EQ(got, (std::vector<int>{1, 2, 2, 3}));
}

TEST(Usagi, TheClearAtTheHutchInViewOfItsWarp) {
    Field f;
    const auto boy = f.game->getCastMC(G::CHAR_NO_IRAININ), teacher = f.game->getCastMC(G::CHAR_NO_TEACHER);
    ASSERT_TRUE(boy && teacher);
    EXPECT_EQ(boy->currentFrameLabel(), "STOP_LEFT");
    EXPECT_EQ(f.game->checkAdvance("103701"), 1);
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    EXPECT_EQ(f.game->checkAdvance("103701"), 0);
    EXPECT_FALSE(boy->visible());
    EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(teacher)->getIsVisibleCheck()) << "the teacher is not removed";
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);

    const int stage = stageNumberOf("USAGI");
    ASSERT_EQ(f.tables->getStageSection2Trigger(stage), 0);
    const int warp = f.tables->getWarpNoByTag(f.tables->getStageWarpTag2(stage));
    ASSERT_GT(warp, 0);
    const int px = f.tables->getWarpX(warp), py = f.tables->getWarpY(warp);
    for (int k : {1, 2}) {
        const auto fig = f.game->getCastMC(k);
        EXPECT_NE(fig, k == 1 ? boy : teacher);
        EXPECT_TRUE(fig->visible()) << k;
        // The player stands at (256, 480) of the game area; the map moves under it.
        const double sx = 256 + fig->x() - 32 * (px + py), sy = 480 + fig->y() - 16 * (py - px);
        EXPECT_TRUE(sx > 40 && sx < 600 && sy > 160 && sy < 800) << "figure " << k << " at " << sx << "," << sy;
    }
    f.game->changemissionStep(1);
    f.game->changeTalk(G::CHAR_NO_USAGI_WHITE);
    f.game->_remove();
    EXPECT_EQ(f.game->getConvertWord(), "");
}

// The teacher has no talk and her cells do not block, so her field figure leaves with the
// opening talk; otherwise she would stand as a figure to walk through, and twice in the
// closing scene beside her own section-2 figure.
TEST(Usagi, TheTeachersFieldFigureLeavesWithTheOpening) {
    Field f;
    const std::string opening = directionsOf(*f.tables, stageNumberOf("USAGI"), "talk_opening");
    EXPECT_NE(opening.find("charExit2"), std::string::npos) << opening;
}
