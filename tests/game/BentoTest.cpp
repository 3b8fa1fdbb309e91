// The tenth episode's field on the real baked town: talk states by the mission step and
// the recipes in hand, the automatic news once both are held, who stands in the way, and
// the clear that leaves the girl's arcade figure where it stood.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_BENTO.h"
#include "mc/game/MapBase.h"

namespace {

class Bento : public GAME_BENTO {
public:
    using GAME_BENTO::changeTalk;
    using GAME_BENTO::checkAdvance;
    using GAME_BENTO::GAME_BENTO;
};

struct Field : EpisodeField<Bento> {
    Field() : EpisodeField<Bento>(stageNumberOf("BENTO")) {}
    std::vector<int> talks(int k, int n) {
        std::vector<int> out;
        for (int i = 0; i < n; ++i) out.push_back(game->changeTalk(k));
        return out;
    }
};
using G = GAME_BENTO;

}  // namespace

TEST(Bento, TalkStatesFollowTheStepAndTheRecipes) {
    struct Case {
        const char* what;
        int cast, step;
        std::vector<int> items;
        std::vector<int> states;
    };
    const Case cases[] = {
        {"the boy repeats himself until the girl has sent word", G::CHAR_NO_IRAININ, 2, {}, {1, 2, 2}},
        {"then his third talk", G::CHAR_NO_IRAININ, 3, {}, {1, 3, 3}},
        {"the girl met before the boy", G::CHAR_NO_GIRL, 0, {}, {1, 1, 1}},
        {"the girl after the boy asks, then waits", G::CHAR_NO_GIRL, 1, {}, {2, 3, 3}},
        // step 2 comes from her own asking talk, so she has been met once at step 1
        {"one recipe is not enough", G::CHAR_NO_GIRL, 2, {G::ITEM_NO_RECIPE_BENTO}, {3, 3}},
        {"both recipes", G::CHAR_NO_GIRL, 2, {G::ITEM_NO_RECIPE_BENTO, G::ITEM_NO_RECIPE_RESTAURANT}, {4, 4}},
        {"the shop clerk before she is asked", G::CHAR_NO_BENTOYA, 1, {}, {1, 1}},
        {"the shop clerk when asked", G::CHAR_NO_BENTOYA, 2, {}, {2, 3, 3}},
        {"the waiter before", G::CHAR_NO_RESTAURANT_CREW, 0, {}, {1, 1}},
        {"the waiter when asked", G::CHAR_NO_RESTAURANT_CREW, 2, {}, {2, 3, 3}},
    };
    for (const Case& c : cases) {
        Field f;
        if (c.cast == G::CHAR_NO_GIRL && c.step >= 2) {
            f.game->changemissionStep(1);
            f.game->changeTalk(G::CHAR_NO_GIRL);
        }
        f.game->changemissionStep(c.step);
        for (int i : c.items) f.game->getItem(i, true);
        EXPECT_EQ(f.talks(c.cast, static_cast<int>(c.states.size())), c.states) << c.what;
    }
    // A clerk first met before the asking moves on to the recipe once step 2 comes.
    Field f;
    EXPECT_EQ(f.talks(G::CHAR_NO_BENTOYA, 2), (std::vector<int>{1, 1}));
    f.game->changemissionStep(2);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_BENTOYA), 2);
    // Handing a recipe over turns the girl's state 4 back to 3 at her next talk.
    Field g;
    g.game->changemissionStep(1);
    EXPECT_EQ(g.game->changeTalk(G::CHAR_NO_GIRL), 2);
    g.game->changemissionStep(2);
    g.game->getItem(G::ITEM_NO_RECIPE_BENTO, true);
    g.game->getItem(G::ITEM_NO_RECIPE_RESTAURANT, true);
    EXPECT_EQ(g.game->changeTalk(G::CHAR_NO_GIRL), 4);
    g.game->useItem(G::ITEM_NO_RECIPE_RESTAURANT, true);
    EXPECT_EQ(g.game->changeTalk(G::CHAR_NO_GIRL), 3);
    g.game->getItem(G::ITEM_NO_RECIPE_RESTAURANT, true);
    EXPECT_EQ(g.game->changeTalk(G::CHAR_NO_GIRL), 4);
}

TEST(Bento, TheSecondRecipeRaisesTheNewsOnceAtTheEndOfItsTalk) {
    Field f;
    f.game->changemissionStep(2);
    f.game->getItem(G::ITEM_NO_RECIPE_BENTO, true);
    f.game->setTalkTag("");
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->getAutEventFlg(), 0) << "one recipe raises nothing";
    EXPECT_EQ(f.game->getTalkTag(), "");
    f.game->getItem(G::ITEM_NO_RECIPE_RESTAURANT, true);
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->getAutEventFlg(), 1);
    EXPECT_EQ(f.game->getTalkTag(), "talk_1");
    // Handed over and got again: the news is not told twice.
    f.game->setAutEventFlg(0);
    f.game->setTalkTag("");
    f.game->useItem(G::ITEM_NO_RECIPE_BENTO, true);
    f.game->kaiwaEnd();
    f.game->getItem(G::ITEM_NO_RECIPE_BENTO, true);
    f.game->kaiwaEnd();
    EXPECT_EQ(f.game->getAutEventFlg(), 0);
    EXPECT_EQ(f.game->getTalkTag(), "");
}

TEST(Bento, WhoBlocksUntilWhenAndTheClearSwap) {
    struct Case {
        const char* tag;
        int step;
        bool clear;
        int solid;
    };
    const Case cases[] = {
        {"100601", 3, false, 1}, {"100601", 3, true, 0},   // the boy, until the clear
        {"102002", 2, false, 1}, {"102002", 3, false, 0},  // the girl, until she goes home
        {"101603", 3, true, 1},  {"101704", 3, true, 1},   // the clerks, always
    };
    for (const Case& c : cases) {
        Field f;
        f.game->changemissionStep(c.step);
        if (c.clear) f.game->setClear();
        EXPECT_EQ(f.game->checkAdvance(c.tag), c.solid) << c.tag << " at step " << c.step;
    }

    Field f;
    for (int k = 1; k <= 4; ++k) EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(f.game->getCastMC(k))) << "cast " << k;
    const auto boy = f.game->getCastMC(G::CHAR_NO_IRAININ), girl = f.game->getCastMC(G::CHAR_NO_GIRL);
    ASSERT_TRUE(boy && girl);
    EXPECT_EQ(girl->currentFrameLabel(), "STOP_LEFT");
    f.game->changemissionStep(3);
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    EXPECT_FALSE(boy->visible()) << "the boy leaves the park";
    EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(girl)->getIsVisibleCheck())
        << "the girl's arcade figure is not taken away at the clear";
    for (int k : {1, 2}) {
        EXPECT_NE(f.game->getCastMC(k), k == 1 ? boy : girl);
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << "figure " << k;
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
}
