// The ninth episode's field on the real baked town: the talk states that wait for the
// mission steps, the two props that only stand in the way, and the school bag that moves
// to the craftsman's bench at the clear.
#include "game/GAME_RANDOSERU.h"

#include "game/FieldOnTown.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

namespace {
using Field = FieldOnTown<GAME_RANDOSERU>;
using R = GAME_RANDOSERU;
}  // namespace

TEST(Randoseru, TalkStatesWaitForTheirMissionSteps) {
    struct Case {
        int cast, step;
        std::vector<int> states;
    };
    const Case cases[] = {
        {1, 0, {1, 1, 1}},  // the client repeats her story until someone has been asked
        {1, 1, {1, 2, 2}}, {1, 2, {1, 2, 2}},
        {1, 3, {1, 3, 3}},                     // met first at step 3: the story, then the report
        {4, 0, {1, 1, 1}},                     // the gossip keeps to her own news
        {4, 1, {2, 3, 3}}, {2, 0, {1, 1, 1}},  // the craftsman keeps to his own work until step 2
        {2, 1, {1, 1}},    {2, 2, {2, 3, 3}},
        {3, 0, {0, 0}},  // the mother and the chatty housewife are never talk targets
        {5, 2, {0, 0}},
    };
    for (const Case& c : cases) {
        Field f("RANDOSERU");
        f.game->changemissionStep(c.step);
        EXPECT_EQ(f.talks(c.cast, static_cast<int>(c.states.size())), c.states)
            << "cast " << c.cast << " at step " << c.step;
    }
    // The counter keeps the adjusted state: the client held at 2 reports once step 3 comes.
    Field f("RANDOSERU");
    f.talks(1, 1);
    f.game->changemissionStep(1);
    EXPECT_EQ(f.talks(1, 2), (std::vector<int>{2, 2}));
    f.game->changemissionStep(3);
    EXPECT_EQ(f.game->changeTalk(1), 3);
}

TEST(Randoseru, TheRubbishAndTheBagOnlyStandInTheWay) {
    Field f("RANDOSERU");
    for (int n : {R::EVENT_NO_GOMI, R::EVENT_NO_RANDOSERU})
        EXPECT_EQ(f.game->checkIventStat(n), 1) << "never an examine button: " << n;
    EXPECT_EQ(f.game->checkIventStat(R::EVENT_NO_RANDOSERU_SEC2), 0);
    EXPECT_EQ(f.game->checkIventStat(4), 0) << "the photo spot";
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(f.game->getStageEventStat(i), 1) << "off from the start: " << i;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(f.examine(i), "") << i;

    struct Solid {
        const char* tag;
        int before, after;
    };
    const Solid solids[] = {
        {"992501", 1, 1},  // the rubbish, always
        {"992502", 1, 0},  // the school bag, until it goes to the bench
        {"102501", 1, 0},  // the client
        {"102502", 1, 0},  // the craftsman
        {"102504", 1, 1},  // the gossip, always
        {"102503", 0, 0},  // the mother and the chatty housewife are walked past
        {"102505", 0, 0},
    };
    for (const Solid& s : solids) EXPECT_EQ(f.game->checkAdvance(s.tag), s.before) << s.tag;
    f.game->changemissionStep(3);
    f.clear();
    for (const Solid& s : solids) EXPECT_EQ(f.game->checkAdvance(s.tag), s.after) << s.tag << " after the clear";
}

TEST(Randoseru, StartsWithTheBagOnTheRubbishAndTheChattyNeighbourSilent) {
    Field f("RANDOSERU");
    ASSERT_TRUE(f.game->getRandoseruMC()) << "the bag's piece stands at its balloon's cell";
    ASSERT_TRUE(f.game->getRandoseruSec2MC());
    EXPECT_TRUE(f.game->getRandoseruMC()->getIsVisibleCheck());
    EXPECT_FALSE(f.game->getRandoseruSec2MC()->getIsVisibleCheck());
    EXPECT_EQ(f.game->getCastMC(R::CHAR_NO_IRAININ)->currentFrameLabel(), "STOP_UP");
    EXPECT_EQ(f.game->getCastMC(R::CHAR_NO_MADAMU_1)->currentFrameLabel(), "STOP_UP");
    EXPECT_EQ(f.game->getCastMC(R::CHAR_NO_MADAMU_2)->currentFrameLabel(), "STOP_DOWN");
    EXPECT_TRUE(f.game->getTalkBalloon(R::CHAR_NO_MADAMU_2)->isRemoved());
    EXPECT_FALSE(f.game->getTalkBalloon(R::CHAR_NO_MOTHER)->isRemoved()) << "the mother keeps hers";
}

TEST(Randoseru, TheClearTakesTheBagToTheBenchAndKeepsTheMotherOutOfSight) {
    Field f("RANDOSERU");
    const auto girl = f.game->getCastMC(R::CHAR_NO_IRAININ), craftsman = f.game->getCastMC(R::CHAR_NO_KAWAVREATOR),
               mother = f.game->getCastMC(R::CHAR_NO_MOTHER);
    f.game->changemissionStep(3);
    f.clear();
    EXPECT_FALSE(f.game->getRandoseruMC()->getIsVisibleCheck());
    EXPECT_TRUE(f.game->getRandoseruSec2MC()->getIsVisibleCheck());
    EXPECT_FALSE(girl->visible());
    EXPECT_FALSE(craftsman->visible());
    for (int k : {1, 2}) {
        EXPECT_NE(f.game->getCastMC(k), k == 1 ? girl : craftsman);
        EXPECT_TRUE(f.game->getCastMC(k)->visible()) << "figure " << k;
    }
    // The mother's figure waits unseen for the closing scene; her field figure stays put.
    const auto waiting = f.game->getCastMC(R::CHAR_NO_MOTHER);
    EXPECT_NE(waiting, mother);
    EXPECT_FALSE(waiting->visible());
    EXPECT_EQ(waiting->alpha(), 0);
    EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(mother)->getIsVisibleCheck());
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    f.game->_remove();
    EXPECT_FALSE(f.game->getRandoseruMC());
}

TEST(Randoseru, ItsDialogueHoldsEveryTalkTheScriptAsksFor) {
    expectDialogue({"RANDOSERU",
                    {"talk_opening", "talk_1_1", "talk_1_2", "talk_1_3", "talk_2_1", "talk_2_2", "talk_2_3", "talk_4_1",
                     "talk_4_2", "talk_4_3", "talk_sure", "scenario_1", "scenario_2", "scenario_3", "scenario_4"},
                    {{"talk_1_1", "missionStep1"},
                     {"talk_4_2", "missionStep2"},
                     {"talk_2_2", "missionStep3"},
                     {"talk_1_3", "clear"},
                     {"scenario_2", "charEnter3"}}});
}
