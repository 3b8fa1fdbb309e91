// The fifteenth episode's field on the real baked town: the crêpe order of three choices
// and the name it builds, the terror's verdict, the clerk's second sale, what stands in
// the way, the two props by the pond, and the clear.
#include <gtest/gtest.h>

#include "game/ClosingView.h"
#include "game/EpisodeField.h"
#include "game/GAME_JYUMOJI.h"
#include "mc/game/MapBase.h"

namespace {

// Makes the talk, blocking and event checks callable from the tests. The heart of the episode is
// an order of three button choices: setSelect records each one, getConvertWord joins the chosen
// words into the crêpe's name, and changeTalk for the terror compares the result with the one she
// wants. A wrong order is wiped by that same call, so the name must be read before she is asked.
class Jyumoji : public GAME_JYUMOJI {
public:
    using GAME_JYUMOJI::changeTalk;
    using GAME_JYUMOJI::checkAdvance;
    using GAME_JYUMOJI::checkIventStat;
    using GAME_JYUMOJI::GAME_JYUMOJI;
};

using G = GAME_JYUMOJI;

// The choices go in before the crêpe is received, in the order of the talk. The list may be
// shorter than three, which lets a test make the first choice itself and leave the rest to order.
struct Field : EpisodeField<Jyumoji> {
    Field() : EpisodeField<Jyumoji>(stageNumberOf("JYUMOJI")) {}
    // Orders at the stand as its talk does: three choices, then the crêpe.
    void order(std::initializer_list<int> buttons) {
        for (int b : buttons) game->setSelect(b);
        game->getItem(G::ITEM_NO_CREPE, true);
    }
};

}  // namespace

// Runs through all eight combinations of two buttons over three choices. Only 1, 2, 1 gets state
// 5, and the other seven get state 4.
TEST(Jyumoji, EveryOrderBuildsItsNameAndOnlyOneIsRight) {
    // The buttons pressed for fruit, sauce and topping, and the name they must add up to.
    struct Case {
        int a, b, c;
        const char* name;
    };
    const Case cases[] = {
        {1, 2, 1, "イチゴチョコホイップ"},     {1, 2, 2, "イチゴチョコアイス"},
        {1, 1, 1, "イチゴキャラメルホイップ"}, {1, 1, 2, "イチゴキャラメルアイス"},
        {2, 2, 1, "バナナチョコホイップ"},     {2, 2, 2, "バナナチョコアイス"},
        {2, 1, 1, "バナナキャラメルホイップ"}, {2, 1, 2, "バナナキャラメルアイス"},
    };
    for (const Case& c : cases) {
        Field f;
        // Her verdict belongs to step 3; at step 2 she answers with state 2 instead.
        f.game->changemissionStep(3);
        f.game->setSelect(c.a);
        // The name grows with each choice: after button 1 it is just the fruit, and the other two
        // words are added behind it.
        EXPECT_EQ(f.game->getConvertWord(), c.a == 1 ? "イチゴ" : "バナナ") << "after the first choice";
        f.order({c.b, c.c});
        EXPECT_EQ(f.game->getConvertWord(), c.name);
        const bool right = c.a == 1 && c.b == 2 && c.c == 1;
        EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_TUPPARI_GAL), right ? 5 : 4) << c.name;
        // A wrong crêpe clears the order before her talk names it; the right one keeps its name.
        EXPECT_EQ(f.game->getConvertWord(), right ? c.name : "") << c.name;
        // The count goes back to 0 together with the name, so that the next order begins at the
        // fruit. After the right crêpe it stays at 3.
        EXPECT_EQ(f.game->getSelectNum(), right ? 3 : 0) << c.name;
    }
}

TEST(Jyumoji, ChoicesBeyondTheThirdCountForNothingUntilTheReset) {
    Field f;
    f.game->changemissionStep(3);
    f.order({1, 2, 1});
    // A fourth and a fifth press raise the count to 5 but add no word, and checkSelect still
    // judges by the first three.
    f.game->setSelect(2);
    f.game->setSelect(2);
    EXPECT_EQ(f.game->getConvertWord(), "イチゴチョコホイップ");
    EXPECT_TRUE(f.game->checkSelect());
    // Button 0 is not even counted, so the number stays at 5.
    f.game->setSelect(0);
    EXPECT_EQ(f.game->getSelectNum(), 5) << "a button that is neither 1 nor 2 is no choice";

    // After a wrong crêpe the next order starts again at the fruit.
    Field g;
    g.game->changemissionStep(3);
    g.order({2, 2, 2});
    EXPECT_EQ(g.game->changeTalk(G::CHAR_NO_TUPPARI_GAL), 4);
    // Her talk state resets the order but leaves the crêpe in hand, so it is taken here as the
    // command in her talk would do.
    g.game->useItem(G::ITEM_NO_CREPE, true);
    // The same buttons would be ignored if the count still stood at 3, so the right name also
    // proves the reset.
    g.order({1, 2, 1});
    EXPECT_EQ(g.game->getConvertWord(), "イチゴチョコホイップ");
    EXPECT_EQ(g.game->changeTalk(G::CHAR_NO_TUPPARI_GAL), 5);
}

// Each row asks one cast member several times at a fixed step, which shows both the state chosen
// first and the state that then repeats.
TEST(Jyumoji, TalksFollowTheStepAndTheCrepeInHand) {
    struct Case {
        int cast, step;
        std::vector<int> states;
    };
    // Cast 2 shows the effect of a late meeting: at step 1 she starts with 2, but when first met
    // at step 2 she says 1, then 2, then 3.
    const Case cases[] = {
        {1, 0, {1, 2, 2}}, {1, 3, {1, 2, 2}}, {2, 0, {1, 1, 1}}, {2, 1, {2, 3, 3}},
        {2, 2, {1, 2, 3}}, {3, 0, {1, 1}},    {3, 1, {1, 1}},    {3, 2, {2, 2}},
        {3, 3, {3, 3, 3}}, {4, 0, {1, 1}},    {4, 2, {1, 1}},    {4, 3, {2, 2, 2}},  // no crêpe held: the order again
    };
    for (const Case& c : cases) {
        Field f;
        f.game->changemissionStep(c.step);
        std::vector<int> got;
        // The number of talks is taken from the expected list, so a row can be made longer without
        // any other change.
        for (std::size_t i = 0; i < c.states.size(); ++i) got.push_back(f.game->changeTalk(c.cast));
        EXPECT_EQ(got, c.states) << "cast " << c.cast << " at step " << c.step;
    }
    // The clerk while a crêpe is carried, and again once it has been taken.
    Field f;
    f.game->changemissionStep(3);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_CREPE_CREW), 2);
    f.order({2, 1, 1});
    // The clerk looks at the item and not at the choices: state 3 while a crêpe is carried, state
    // 2 as soon as there is none.
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_CREPE_CREW), 3);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_CREPE_CREW), 3);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_TUPPARI_GAL), 4);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_CREPE_CREW), 3) << "still held until her talk takes it";
    f.game->useItem(G::ITEM_NO_CREPE, true);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_CREPE_CREW), 2);
}

TEST(Jyumoji, WhoBlocksBeforeAndAfterTheClearAndThePropsNeverOfferTheCheck) {
    Field f;
    // Asserted first, because the props would trivially offer nothing if their balloons had not
    // been made.
    ASSERT_TRUE(f.game->getStageEventBalloon(G::EVENT_NO_FRIEND1));
    ASSERT_TRUE(f.game->getStageEventBalloon(G::EVENT_NO_FRIEND2));
    for (int step : {0, 3}) {
        f.game->changemissionStep(step);
        // Stat 1 means that there is nothing to examine, and the props give it at step 0 as well
        // as at step 3. The photo spot gives 0.
        EXPECT_EQ(f.game->checkIventStat(G::EVENT_NO_FRIEND1), 1);
        EXPECT_EQ(f.game->checkIventStat(G::EVENT_NO_FRIEND2), 1);
        EXPECT_EQ(f.game->checkIventStat(3), 0) << "the photo spot";
    }
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_HADE_GAL)->currentFrameLabel(), "STOP_LEFT");
    for (const char* tag : {"101101", "100601", "101103", "101104", "991101"})
        EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    // The field figures are kept, since index 1 gives the closing figure after the clear.
    const auto girl = f.game->getCastMC(1), gal = f.game->getCastMC(2), terror = f.game->getCastMC(3),
               clerk = f.game->getCastMC(4);
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    for (const char* tag : {"101101", "100601", "101103"}) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag;
    for (const char* tag : {"101104", "991101"}) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    // getIsVisibleCheck belongs to MapBase, so the clip has to be cast first. The field figures
    // are pieces of the map, which the cast relies on.
    for (const auto& gone : {girl, gal, terror})
        EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(gone)->getIsVisibleCheck());
    EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(clerk)->getIsVisibleCheck()) << "the clerk stays";
    EXPECT_NE(f.game->getCastMC(1), girl);
    EXPECT_TRUE(f.game->getCastMC(1)->visible());
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    // Ties the player's cell after the clear to the KOEN warp that the stage table names for this
    // episode.
    EXPECT_TRUE(inViewOfWarp(*f.tables, "KOEN", {f.game->getCharCellX(), f.game->getCharCellY()}))
        << "the girl by the fountain is in sight where the clear puts the player";
}

TEST(Jyumoji, ItsDialogueHoldsTheOrderAndTheCommandsTheScriptNeeds) {
    Field f;
    const int n = stageNumberOf("JYUMOJI");
    EXPECT_EQ(f.tables->getStageSection2Trigger(n), 0);
    EXPECT_EQ(f.tables->getStageWarpTag2(n), "KOEN");
    // A talk that loses its command breaks the chain: without kaiwa_get_item1 in talk_4_2, for
    // example, there would be no crêpe to judge.
    const std::pair<const char*, const char*> carries[] = {
        {"talk_1_1", "missionStep1"},    {"talk_2_2", "missionStep2"},    {"talk_3_2", "missionStep3"},
        {"talk_4_2", "kaiwa_get_item1"}, {"talk_3_4", "kaiwa_use_item1"}, {"talk_3_5", "clear"}};
    for (const auto& [talk, command] : carries)
        EXPECT_NE(directionsOf(*f.tables, n, talk).find(command), std::string::npos) << talk << " carries " << command;
    // The order's three choice rows offer the words of the script, button 1 first.
    std::vector<std::string> offered;
    // A choice row is known by the @ between its two words in the third column, and the rows are
    // collected in the order of the talk.
    for (const auto& line : f.tables->getScenarioArr(n, "talk_4_2"))
        if (line[2].find('@') != std::string::npos) offered.push_back(line[2]);
    // Must hold before the loop below indexes the list, because a missing row would make it read
    // past the end.
    ASSERT_EQ(offered.size(), 3u);
    // The word table counts choices from 1, so row k of the table is compared with entry k - 1 of
    // the list.
    for (int k = 1; k <= G::CREAPE_SELECT_MAX; ++k)
        EXPECT_EQ(offered[k - 1], std::string(G::SELECT_WORD_ARR[k][0]) + "@" + G::SELECT_WORD_ARR[k][1]);
}
