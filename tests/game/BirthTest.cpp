// The thirty-eighth episode's field on the real baked town: the three kittens that come out
// at step 2, the count line by the number found (each kitten counted once, however often
// its talk comes round), the husband who is never talked to, the automatic news after the
// third find, and the clear in the back lane.
#include <gtest/gtest.h>

#include <array>

#include "game/EpisodeField.h"
#include "game/GAME_BIRTH.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

namespace {

class Birth : public GAME_BIRTH {
public:
    using GAME_BIRTH::changeTalk;
    using GAME_BIRTH::checkAdvance;
    using GAME_BIRTH::checkTalkIventStat;
    using GAME_BIRTH::GAME_BIRTH;
};

struct Field : EpisodeField<Birth> {
    Field() : EpisodeField<Birth>(stageNumberOf("BIRTH")) {}
    // A kitten's talk as the field plays it, without the item: the line its "XXX" shows.
    std::string talkTo(int k) {
        EXPECT_EQ(game->changeTalk(k), 1);
        return game->getConvertWord();
    }
    std::shared_ptr<MapBase> piece(int k) const { return std::dynamic_pointer_cast<MapBase>(game->getCastMC(k)); }
};
using G = GAME_BIRTH;
constexpr std::array<const char*, 7> kTag{"", "103601", "103602", "103603", "103604", "103605", "103606"};

}  // namespace

TEST(Birth, TheKittensComeOutAtStepTwoWithoutBalloons) {
    Field f;
    for (int k = G::CHAR_NO_CAT_BLACK; k <= G::CHAR_NO_CAT_MARBLE; ++k) {
        ASSERT_TRUE(f.piece(k)) << k;
        EXPECT_FALSE(f.piece(k)->getIsVisibleCheck()) << k;
    }
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_CAT_MARBLE)->currentFrameLabel(), "STOP_LEFT");
    for (int step : {0, 1}) {
        f.game->changemissionStep(step);
        for (int k = G::CHAR_NO_CAT_BLACK; k <= G::CHAR_NO_CAT_MARBLE; ++k)
            EXPECT_EQ(f.game->checkAdvance(kTag[k]), 0) << "nothing stands there at step " << step << ": " << k;
    }
    f.game->changemissionStep(2);
    for (int k = G::CHAR_NO_CAT_BLACK; k <= G::CHAR_NO_CAT_MARBLE; ++k) {
        EXPECT_TRUE(f.piece(k)->getIsVisibleCheck()) << k;
        EXPECT_EQ(f.game->checkAdvance(kTag[k]), 1) << k;
        const auto balloon = f.game->getTalkBalloon(k);
        EXPECT_TRUE(!balloon || balloon->isRemoved() || balloon->currentFrameLabel() == "FUKIDASHI_INI") << k;
    }
}

TEST(Birth, EachKittenCountsOnceAndTheLineFollowsTheNumberFound) {
    const std::array<std::array<int, 3>, 3> orders{{{4, 5, 6}, {6, 4, 5}, {5, 6, 4}}};
    for (const auto& order : orders) {
        Field f;
        f.game->changemissionStep(2);
        EXPECT_EQ(f.talkTo(order[0]), G::TALK_SH_1) << "first " << order[0];
        // The same kitten's talk again (before its item is taken) is not a second find.
        EXPECT_EQ(f.talkTo(order[0]), G::TALK_SH_1);
        EXPECT_EQ(f.game->getFindCnt(), 1);
        f.game->kaiwaEnd();
        EXPECT_EQ(f.game->getAutEventFlg(), 0) << "one kitten twice is not all three";
        EXPECT_EQ(f.talkTo(order[1]), G::TALK_SH_2);
        EXPECT_EQ(f.talkTo(order[2]), G::TALK_SH_3);
        EXPECT_EQ(f.game->getFindCnt(), 3);
        // A found kitten's cells are free, picked up or not.
        for (int k : order) EXPECT_EQ(f.game->checkAdvance(kTag[k]), 0) << k;
    }
    // Picking a kitten up takes it off the map and the talk button with it.
    Field f;
    f.game->changemissionStep(2);
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->getItem(G::ITEM_NO_CAT_WHITE, true);
    EXPECT_FALSE(f.piece(G::CHAR_NO_CAT_WHITE)->getIsVisibleCheck());
    EXPECT_TRUE(f.piece(G::CHAR_NO_CAT_BLACK)->getIsVisibleCheck());
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
}

TEST(Birth, TheHusbandIsNeverTalkedToAndBlocksButAtStepTwo) {
    Field f;
    EXPECT_EQ(f.game->checkTalkIventStat(G::CHAR_NO_HUSBAND), 1);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_HUSBAND), 0) << "no talk state";
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_HUSBAND)->currentFrameLabel(), "STOP_LEFT");
    const int solid[] = {1, 1, 0, 1};
    for (int step = 0; step <= 3; ++step) {
        f.game->changemissionStep(step);
        EXPECT_EQ(f.game->checkAdvance(kTag[G::CHAR_NO_HUSBAND]), solid[step]) << "step " << step;
    }
    // Back at step 3 after leaving: shown, whole, facing the old man's way, who turns too.
    Field g;
    g.game->changemissionStep(2);
    g.game->getCastMC(G::CHAR_NO_HUSBAND)->setAlpha(0);
    g.game->getCastMC(G::CHAR_NO_HUSBAND)->gotoAndStop("STOP_DOWN");
    g.game->getCastMC(G::CHAR_NO_ROJIN)->gotoAndStop("STOP_DOWN");
    g.piece(G::CHAR_NO_HUSBAND)->setIsVisibleCheck(false);
    g.game->changemissionStep(3);
    EXPECT_TRUE(g.piece(G::CHAR_NO_HUSBAND)->getIsVisibleCheck());
    EXPECT_DOUBLE_EQ(g.game->getCastMC(G::CHAR_NO_HUSBAND)->alpha(), 1);
    EXPECT_EQ(g.game->getCastMC(G::CHAR_NO_HUSBAND)->currentFrameLabel(), "STOP_LEFT");
    EXPECT_EQ(g.game->getCastMC(G::CHAR_NO_ROJIN)->currentFrameLabel(), "STOP_RIGHT");
    f.game->setClear();
    EXPECT_EQ(f.game->checkAdvance(kTag[G::CHAR_NO_HUSBAND]), 0);
}

TEST(Birth, TalkStatesAndTheNewsOnceAfterTheThirdFind) {
    struct Case {
        int cast, step;
        std::vector<int> states;
    };
    const Case cases[] = {
        {G::CHAR_NO_IRAININ, 3, {1, 2, 2}},
        {G::CHAR_NO_ROJIN, 0, {1, 1}},
        {G::CHAR_NO_ROJIN, 1, {2, 3, 3}},
    };
    for (const Case& c : cases) {
        Field f;
        f.game->changemissionStep(c.step);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.states.size(); ++i) got.push_back(f.game->changeTalk(c.cast));
        EXPECT_EQ(got, c.states) << "cast " << c.cast << " at step " << c.step;
    }
    Field f;
    f.game->changemissionStep(1);
    f.game->changeTalk(G::CHAR_NO_ROJIN);
    f.game->changemissionStep(2);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_ROJIN), 3);
    for (int k : {4, 5}) f.talkTo(k);
    f.game->setTalkTag("");
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->getAutEventFlg(), 0);
    f.talkTo(6);
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->getAutEventFlg(), 1);
    EXPECT_EQ(f.game->getTalkTag(), "talk_1");
    f.game->setAutEventFlg(0);
    f.game->setTalkTag("");
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->getAutEventFlg(), 0) << "told once";
    f.game->changemissionStep(3);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_ROJIN), 4);
}

TEST(Birth, TheClearInTheBackLaneInViewOfItsWarp) {
    Field f;
    const auto wife = f.game->getCastMC(G::CHAR_NO_IRAININ), husband = f.game->getCastMC(G::CHAR_NO_HUSBAND);
    ASSERT_TRUE(wife && husband);
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_ROJIN)->currentFrameLabel(), "STOP_RIGHT");
    f.game->changemissionStep(3);
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    EXPECT_FALSE(wife->visible());
    EXPECT_FALSE(husband->visible());
    EXPECT_FALSE(f.piece(G::CHAR_NO_ROJIN)->getIsVisibleCheck()) << "the old man goes in";
    for (const char* tag : {"103601", "103603"}) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag;
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);

    const int stage = stageNumberOf("BIRTH");
    ASSERT_EQ(f.tables->getStageSection2Trigger(stage), 0);
    const int warp = f.tables->getWarpNoByTag(f.tables->getStageWarpTag2(stage));
    ASSERT_GT(warp, 0);
    const int px = f.tables->getWarpX(warp), py = f.tables->getWarpY(warp);
    for (int k : {1, 2}) {
        const auto fig = f.game->getCastMC(k);
        EXPECT_NE(fig, k == 1 ? wife : husband);
        EXPECT_TRUE(fig->visible()) << k;
        // The player stands at (256, 480) of the game area; the map moves under it.
        const double sx = 256 + fig->x() - 32 * (px + py), sy = 480 + fig->y() - 16 * (py - px);
        EXPECT_TRUE(sx > 40 && sx < 600 && sy > 160 && sy < 800) << "figure " << k << " at " << sx << "," << sy;
    }
    f.game->changemissionStep(2);
    f.talkTo(G::CHAR_NO_CAT_BLACK);
    f.game->_remove();
    EXPECT_EQ(f.game->getConvertWord(), "");
}
