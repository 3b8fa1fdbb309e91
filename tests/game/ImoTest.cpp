// The twenty-first episode's field on the real baked town: the father and the three
// regulars each waiting for their turn of the round, who stands in the way before and
// after the clear, and the son's figure held back for the closing scene.
#include <gtest/gtest.h>

#include "game/EpisodeField.h"
#include "game/GAME_IMO.h"
#include "mc/game/MapBase.h"

namespace {

// Lifts changeTalk and checkAdvance to public so that the tests can call them straight on the game
// object. The tests set the step with changemissionStep, ask changeTalk which talk state a cast
// member says next, and ask checkAdvance whether a map tag stops the player (1) or lets him
// through (0). The game object remembers how far each cast member has talked, so the order of the
// calls is part of what is tested.
class Imo : public GAME_IMO {
public:
    using GAME_IMO::changeTalk;
    using GAME_IMO::checkAdvance;
    using GAME_IMO::GAME_IMO;
};

using G = GAME_IMO;

// The stage number is looked up by its tag, so the tests carry no number of their own.
struct Field : EpisodeField<Imo> {
    Field() : EpisodeField<Imo>(stageNumberOf("IMO")) {}
};

}  // namespace

TEST(Imo, EachOfTheRoundWaitsForItsTurnAndStartsAtTheStartWhenMetLate) {
    // The two lists run side by side and need the same length, because the whole list of answers
    // is compared at once.
    struct Case {
        int cast;
        std::vector<int> steps, states;  // the step before each talk, the state said
    };
    // The second row shows the pattern: at steps 0, 0, 1, 1, 2 the answers are 1, 1, 2, 3, 3.
    // State 1 repeats until the step reaches his turn, state 2 is said once, and state 3 repeats
    // from then on.
    const Case cases[] = {
        {G::CHAR_NO_IRAININ, {0, 0, 4}, {1, 2, 2}},
        {G::CHAR_NO_YAKIIMOYA, {0, 0, 1, 1, 2}, {1, 1, 2, 3, 3}},
        {G::CHAR_NO_NIWASHI_WIFE, {1, 1, 2, 2}, {1, 1, 2, 3}},
        {G::CHAR_NO_NIWASHI_WIFE, {3, 3, 3}, {1, 2, 3}},  // first met after her turn
        {G::CHAR_NO_RAZIKONYA, {2, 3, 3}, {1, 2, 3}},
        {G::CHAR_NO_KANNUSHI, {0, 1, 2, 3, 3}, {1, 1, 1, 1, 1}},  // never his second talk before step 4
        {G::CHAR_NO_KANNUSHI, {3, 4, 4, 4}, {1, 2, 2, 2}},
        {G::CHAR_NO_KANNUSHI, {5, 5, 5}, {1, 2, 2}},
    };
    for (const Case& c : cases) {
        // A new field for each row, since talk states carry over. On a shared field the second row
        // of the wife would begin at state 3 instead of 1.
        Field f;
        std::vector<int> said;
        for (int step : c.steps) {
            f.game->changemissionStep(step);
            said.push_back(f.game->changeTalk(c.cast));
        }
        EXPECT_EQ(said, c.states) << "cast " << c.cast;
    }
}

TEST(Imo, TheRegularsStayInTheWayAfterTheClearAndOnlyTheFathersFigureIsShown) {
    Field f;
    const char* gone[] = {"101901", "101205"};
    const char* stay[] = {"101602", "100704", "101203"};
    for (const char* tag : gone) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    for (const char* tag : stay) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag;
    // Kept from before the clear, because getCastMC gives a different clip for the same index
    // afterwards.
    const auto son = f.game->getCastMC(1), father = f.game->getCastMC(2);
    f.game->changemissionStep(4);
    f.game->setClear();
    f.game->setEventReadyFlg(GAME_BASE::EVENT_TALK);
    f.game->clearEffectProcess();
    for (const char* tag : gone) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag;
    for (const char* tag : stay) EXPECT_EQ(f.game->checkAdvance(tag), 1) << tag << " still stops the player";
    // The regulars are not just obstacles after the clear: a state above 0 means there is still a
    // talk to play.
    for (int k : {3, 4, 5}) EXPECT_GT(f.game->changeTalk(k), 0) << "cast " << k << " still talks";
    EXPECT_FALSE(son->visible());
    EXPECT_FALSE(father->visible());
    // The checks that follow are about the new figures, so the test stops here if an index still
    // gives the field figure.
    ASSERT_NE(f.game->getCastMC(1), son);
    ASSERT_NE(f.game->getCastMC(2), father);
    EXPECT_FALSE(f.game->getCastMC(1)->visible()) << "the son waits for the closing scene's entrance";
    EXPECT_TRUE(f.game->getCastMC(2)->visible());
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
}

TEST(Imo, TheDialogueHoldsEveryTalkTheScriptAsksFor) {
    Field f;
    const int n = stageNumberOf("IMO");
    Tables& t = *f.tables;
    for (const char* talk : {"talk_opening", "talk_1_1", "talk_1_2", "talk_2_1", "talk_2_2", "talk_2_3", "talk_3_1",
                             "talk_3_2", "talk_3_3", "talk_4_1", "talk_4_2", "talk_4_3", "talk_5_1", "talk_5_2",
                             "scenario_1", "scenario_2", "scenario_3", "scenario_4"})
        EXPECT_FALSE(t.getScenarioArr(n, talk).empty()) << talk;
    // Each pair names a talk and a command that its directions must contain. Without a missionStep
    // command in the dialogue the step would stay where it is and the next regular would keep
    // repeating state 1.
    const std::pair<const char*, const char*> carries[] = {
        {"talk_1_1", "missionStep1"},    {"talk_2_2", "kaiwa_get_item1"}, {"talk_2_2", "missionStep2"},
        {"talk_3_2", "kaiwa_use_item1"}, {"talk_3_2", "missionStep3"},    {"talk_4_2", "kaiwa_use_item2"},
        {"talk_4_2", "missionStep4"},    {"talk_5_2", "kaiwa_use_item3"}, {"talk_5_2", "clear"},
        {"scenario_2", "charEnter1"}};
    for (const auto& [talk, command] : carries)
        EXPECT_NE(directionsOf(t, n, talk).find(command), std::string::npos) << talk << " carries " << command;
    // State 3 is said again at each further talk, so an item command in it would run again each
    // time.
    for (const char* last : {"talk_2_3", "talk_3_3", "talk_4_3"})
        EXPECT_EQ(directionsOf(t, n, last).find("kaiwa_"), std::string::npos)
            << last << " repeats, so it moves nothing";
}
