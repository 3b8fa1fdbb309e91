// The seventeenth episode's field on the real baked town: the evening retraced clerk by
// clerk, the ring that shows at step 4 and is given once, what stands in the way, and the
// clear that sends the car away.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/ClosingView.h"
#include "game/EpisodeField.h"
#include "game/GAME_SYUNRAI.h"
#include "mc/game/MapBase.h"

namespace {

// Retraces an evening through mission steps and checks the script's answers along the way: talk
// states, the ring event, solid tags and the clear. The subclass opens the protected calls, and
// Field adds examine, which turns a stage event into the tag of the talk it starts. Steps are set
// first, because they choose the talks, the alerts and who blocks; talks and items then change
// what later questions return, so the order within a test matters. The dialogue test closes the
// circle by finding the commands that move those steps in the talks themselves.
class Syunrai : public GAME_SYUNRAI {
public:
    using GAME_SYUNRAI::changeTalk;
    using GAME_SYUNRAI::checkAdvance;
    using GAME_SYUNRAI::checkIventStat;
    using GAME_SYUNRAI::GAME_SYUNRAI;
    using GAME_SYUNRAI::stageEvent;
    const std::vector<int>& mobSpots() const { return MOB_POS_ARR; }
};

using G = GAME_SYUNRAI;

struct Field : EpisodeField<Syunrai> {
    Field() : EpisodeField<Syunrai>(stageNumberOf("SYUNRAI")) {}
    // The tag is cleared first, so an event that does nothing leaves it empty and the talk of an
    // earlier examine is not returned again.
    std::string examine(int n) {
        game->setTalkTag("");
        game->stageEvent(n);
        return game->getTalkTag();
    }
};

}  // namespace

TEST(Syunrai, EachClerkWaitsForHerPlaceInTheEvening) {
    struct Case {
        int cast, step;
        std::vector<int> states;
    };
    // Each clerk has a step of her own: 5 at step 1, 4 at step 2, 3 at step 3. Just before it she
    // repeats 1, at it she starts at 2 and stays at 3, and later, as cast 5 at step 3, she simply
    // counts 1, 2, 3.
    const Case cases[] = {
        {5, 0, {1, 1}},    {5, 1, {2, 3, 3}}, {5, 3, {1, 2, 3}}, {4, 1, {1, 1}},
        {4, 2, {2, 3, 3}}, {3, 2, {1, 1}},    {3, 3, {2, 3, 3}}, {3, 4, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        Field f;
        f.game->changemissionStep(c.step);
        std::vector<int> got;
        for (std::size_t i = 0; i < c.states.size(); ++i) got.push_back(f.game->changeTalk(c.cast));
        EXPECT_EQ(got, c.states) << "cast " << c.cast << " at step " << c.step;
    }
    Field f;
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_KANOJO), 0) << "the girlfriend has no talk";
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_KANOJO)->currentFrameLabel(), "STOP_UP");
    EXPECT_EQ(f.game->getCastMC(G::CHAR_NO_EIGAKAN)->currentFrameLabel(), "STOP_LEFT");
    // No passer-by stands on a clerk's spot to answer in her place.
    for (int spot : {871, 873, 874, 875})
        EXPECT_EQ(std::count(f.game->mobSpots().begin(), f.game->mobSpots().end(), spot), 0) << spot;
}

TEST(Syunrai, TheRingShowsAtStepFourIsGivenOnceAndMovesTheClientOn) {
    Field f;
    // Two talks bring his counter to 2 before the ring appears, the state he falls back to once
    // the ring is handed over.
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_IRAININ), 1);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_IRAININ), 2);
    for (int step : {0, 3}) {
        f.game->changemissionStep(step);
        EXPECT_EQ(f.examine(G::EVENT_NO_RING), "") << "step " << step;
        EXPECT_GT(f.game->checkIventStat(G::EVENT_NO_RING), 0) << "no check button before step 4";
    }
    f.game->changemissionStep(4);
    EXPECT_EQ(f.game->checkIventStat(G::EVENT_NO_RING), 0);
    // Step 4 turns the ring on but not these two; 1 means the car and the girl still offer no
    // check.
    for (int n : {G::EVENT_NO_CAR, G::EVENT_NO_GIRL}) EXPECT_EQ(f.game->checkIventStat(n), 1) << n;
    EXPECT_EQ(f.examine(G::EVENT_NO_RING), "talk_get_1");
    EXPECT_TRUE(f.game->getHaveItem(G::ITEM_NO_RING));
    EXPECT_EQ(f.game->getStageEventStat(G::EVENT_NO_RING), 1);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_IRAININ), 3);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_IRAININ), 3) << "while the ring is held";
    f.game->useItem(G::ITEM_NO_RING, true);
    EXPECT_EQ(f.game->changeTalk(G::CHAR_NO_IRAININ), 2) << "handed over: back to his waiting talk";
    // Once given, the spot gives nothing more, even with the alert forced back on.
    f.game->changemissionStep(4);
    // The ring is no longer held and the step has switched the alert on again, so neither of these
    // explains the refusal: the script has to remember that the ring was given.
    EXPECT_EQ(f.examine(G::EVENT_NO_RING), "");
    EXPECT_FALSE(f.game->getHaveItem(G::ITEM_NO_RING));
}

TEST(Syunrai, WhoStandsInTheWayAndTheClearThatTakesTheCarAway) {
    Field f;
    struct Tag {
        const char* tag;
        int step0, step1, cleared;
    };
    // The three numbers are checkAdvance's answers at step 0, at step 1 and after the clear, 1 for
    // blocked: 991702 reads 1, 0, 0, so it opens as soon as step 1 comes.
    const Tag tags[] = {
        {"101701", 1, 1, 0}, {"101703", 1, 1, 0}, {"991703", 1, 1, 0},  // until the clear
        {"101704", 1, 1, 1}, {"101705", 1, 1, 1},                       // always
        {"991702", 1, 0, 0},                                            // only before the first errand
        {"101702", 0, 0, 0},                                            // the girlfriend never
    };
    for (const Tag& t : tags) EXPECT_EQ(f.game->checkAdvance(t.tag), t.step0) << t.tag << " at step 0";
    f.game->changemissionStep(1);
    for (const Tag& t : tags) EXPECT_EQ(f.game->checkAdvance(t.tag), t.step1) << t.tag << " at step 1";

    const auto client = f.game->getCastMC(1), girl = f.game->getCastMC(2), clerk = f.game->getCastMC(3);
    const auto car = f.game->getCarMC();
    ASSERT_TRUE(car) << "the car's piece stands at its balloon's cell";
    EXPECT_TRUE(car->getIsVisibleCheck());
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    for (const Tag& t : tags) EXPECT_EQ(f.game->checkAdvance(t.tag), t.cleared) << t.tag << " after the clear";
    EXPECT_FALSE(car->getIsVisibleCheck());
    EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(client)->getIsVisibleCheck());
    EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(clerk)->getIsVisibleCheck());
    // The clear leaves this clip's flag on; it is the charExit2 command in talk_1_3 that sends her
    // away beforehand, and this test does not play that talk.
    EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(girl)->getIsVisibleCheck()) << "her field clip is not touched";
    for (int k : {1, 2}) {
        EXPECT_NE(f.game->getCastMC(k), k == 1 ? client : girl);
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << "figure " << k;
    }
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    EXPECT_TRUE(inViewOfWarp(*f.tables, "CINEMA", {f.game->getCharCellX(), f.game->getCharCellY()}))
        << "the two under the marquee are in sight where the clear puts the player";
    f.game->changemissionStep(4);
    EXPECT_EQ(f.examine(G::EVENT_NO_RING), "") << "nothing once cleared";
    f.game->_remove();
    EXPECT_FALSE(f.game->getCarMC());
}

TEST(Syunrai, ItsDialogueSendsTheGirlfriendOffBeforeTheClear) {
    Field f;
    const int n = stageNumberOf("SYUNRAI");
    EXPECT_EQ(f.tables->getStageSection2Trigger(n), 0);
    EXPECT_EQ(f.tables->getStageWarpTag2(n), "CINEMA");
    const std::pair<const char*, const char*> carries[] = {
        {"talk_1_1", "missionStep1"}, {"talk_5_2", "missionStep2"},    {"talk_4_2", "missionStep3"},
        {"talk_3_2", "missionStep4"}, {"talk_1_3", "kaiwa_use_item1"}, {"talk_1_3", "clear"}};
    for (const auto& [talk, command] : carries)
        EXPECT_NE(directionsOf(*f.tables, n, talk).find(command), std::string::npos) << talk << " carries " << command;
    // Her field figure leaves before the closing scene shows her figure under the marquee.
    const std::string last = directionsOf(*f.tables, n, "talk_1_3");
    // A missing word makes find return npos, the largest value, so the order check alone would
    // pass if clear were absent; the list above has already looked for clear.
    ASSERT_NE(last.find("charExit2"), std::string::npos);
    EXPECT_LT(last.find("charExit2"), last.find("clear"));
    EXPECT_FALSE(f.tables->getScenarioArr(n, "talk_get_1").empty());
}
