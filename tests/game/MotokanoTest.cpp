// The thirty-second episode's field on the real baked town: the woman's answer kept for
// step 1, the gentleman who only blocks, the pair's move to the cinema with the client's
// slot, the one-time talk on the alley cells, and the clear that leaves no balloon of the
// pair behind.
#include "game/GAME_MOTOKANO.h"
#include "game/ScriptFixture.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

using scriptfixture::Field;
using M = GAME_MOTOKANO;

namespace {
using Motokano = Field<GAME_MOTOKANO>;

// A balloon counts as shown only if it exists, has not been removed and has left its FUKIDASHI_INI
// frame. A null pointer gives false, so a cast without a balloon passes as hidden.
bool balloonShown(const std::shared_ptr<EventMC>& b) {
    return b && !b->isRemoved() && b->currentFrameLabel() != "FUKIDASHI_INI";
}
}  // namespace

TEST(Motokano, TalkStatesOfTheClientTheWomanAndTheFlame) {
    struct Case {
        int cast, step;
        std::vector<int> states;
    };
    // The woman at step 1 begins with 2 even on the first meeting, passing over 1; at step 2 a
    // first meeting runs 1, 2, 3 in order. The zero for cast 3 means that no talk state exists for
    // him.
    const Case cases[] = {
        {1, 0, {1, 2, 2}}, {2, 0, {1, 1, 1}},  // she repeats herself until the client has asked
        {2, 1, {2, 3, 3}}, {2, 2, {1, 2, 3}},  // first met after her turn: the turn rule waits for step 1 only
        {6, 2, {1, 1}},    {3, 1, {0}},        // the gentleman has no talk
    };
    for (const Case& c : cases) {
        // Each row starts on a new field, since the states reached by one cast would otherwise
        // carry over into the next row.
        Motokano f("MOTOKANO");
        f.game->changemissionStep(c.step);
        EXPECT_EQ(f.talks(c.cast, static_cast<int>(c.states.size())), c.states) << "cast " << c.cast;
    }
    Motokano f("MOTOKANO");
    // A result of 1 withholds the talk and 0 allows it, which is why the gentleman can block the
    // way without ever being spoken to.
    EXPECT_EQ(f.game->checkTalkIventStat(M::CHAR_NO_GENTLE_MAN), 1);
    EXPECT_EQ(f.game->checkTalkIventStat(M::CHAR_NO_SOBOKU_LADY), 0);
}

TEST(Motokano, WhoBlocksByStep) {
    struct Row {
        const char* tag;
        int step0, step1, step2, cleared;
    };
    // The client's cells at the store and the flame's at the cinema change over at step 2: 103301
    // goes from 1 to 0 as 103306 goes from 0 to 1. After the clear every row is 0.
    const Row rows[] = {
        {"100804", 1, 1, 1, 0},  // the woman
        {"100806", 0, 1, 1, 0},  // the gentleman, once he is out
        {"103301", 1, 1, 0, 0},  // the client at the department store
        {"103306", 0, 0, 1, 0},  // the flame at the cinema
        {"103304", 0, 0, 0, 0},  // never: the flame at the store, the client at the cinema
        {"103305", 0, 0, 0, 0},
    };
    // One field passes through all four columns in order, so each column is read after the earlier
    // steps have taken effect.
    Motokano f("MOTOKANO");
    for (const Row& r : rows) EXPECT_EQ(f.game->checkAdvance(r.tag), r.step0) << r.tag;
    f.game->changemissionStep(1);
    for (const Row& r : rows) EXPECT_EQ(f.game->checkAdvance(r.tag), r.step1) << r.tag;
    f.game->changemissionStep(2);
    for (const Row& r : rows) EXPECT_EQ(f.game->checkAdvance(r.tag), r.step2) << r.tag;
    f.clear();
    for (const Row& r : rows) EXPECT_EQ(f.game->checkAdvance(r.tag), r.cleared) << r.tag;
}

TEST(Motokano, TheGentlemanComesOutAndThePairMovesToTheCinema) {
    Motokano f("MOTOKANO");
    // All six clips are fetched before any step changes, because step 2 points slots 1 and 4 at
    // the clips of slots 5 and 6. Asked for later, slot 1 would return the cinema client and the
    // store figure could no longer be checked.
    const auto client = f.game->getCastMC(1), woman = f.game->getCastMC(2), gentleman = f.game->getCastMC(3),
               flame = f.game->getCastMC(4), cinemaClient = f.game->getCastMC(5), cinemaFlame = f.game->getCastMC(6);
    auto shown = [](const rt::ClipPtr& c) { return std::dynamic_pointer_cast<MapBase>(c)->getIsVisibleCheck(); };
    EXPECT_EQ(gentleman->currentFrameLabel(), "STOP_RIGHT");
    EXPECT_EQ(flame->currentFrameLabel(), "STOP_UP");
    EXPECT_EQ(cinemaFlame->currentFrameLabel(), "STOP_LEFT");
    EXPECT_FALSE(shown(gentleman));
    EXPECT_FALSE(shown(cinemaClient));
    EXPECT_FALSE(shown(cinemaFlame));
    EXPECT_TRUE(shown(client) && shown(flame));
    // The client's cell is noted at the store, so the later comparison proves that it moved.
    const int departX = f.game->getCharCellX();

    f.game->changemissionStep(1);
    EXPECT_TRUE(shown(gentleman));
    EXPECT_FALSE(balloonShown(f.game->getTalkBalloon(3))) << "the gentleman shows no balloon";
    EXPECT_EQ(woman->currentFrameLabel(), "STOP_LEFT");

    f.game->changemissionStep(2);
    EXPECT_FALSE(shown(client));
    EXPECT_FALSE(shown(flame));
    EXPECT_TRUE(shown(cinemaClient));
    EXPECT_TRUE(shown(cinemaFlame));
    EXPECT_EQ(f.game->getCastMC(1), cinemaClient) << "the client's slot goes to the cinema";
    EXPECT_EQ(f.game->getCastMC(4), cinemaFlame);
    const auto at = std::dynamic_pointer_cast<MapBase>(cinemaClient);
    // The cell that the game reports for the client must match the cinema clip's own cell; a slot
    // changed without it would leave the position at the store.
    EXPECT_EQ(f.game->getCharCellX(), at->cellX);
    EXPECT_EQ(f.game->getCharCellY(), at->cellY);
    EXPECT_NE(f.game->getCharCellX(), departX);
    // Of the cinema pair only the client in slot 5 has a balloon showing at this step, though both
    // figures are visible.
    EXPECT_TRUE(balloonShown(f.game->getTalkBalloon(5)));
    EXPECT_FALSE(balloonShown(f.game->getTalkBalloon(6)));
}

TEST(Motokano, TheAlleyTalkWaitsForStepTwoAndPlaysOnce) {
    Motokano f("MOTOKANO");
    EXPECT_EQ(f.game->checkAdvance(M::TAG_DEPART_TALK), 0) << "silent and passable before step 2";
    EXPECT_EQ(f.game->autoEvent(), 0);
    f.game->changemissionStep(2);
    // The cells become solid in the same step that lets autoEvent start the talk, so the player is
    // stopped where it plays.
    EXPECT_EQ(f.game->checkAdvance(M::TAG_DEPART_TALK), 1);
    EXPECT_EQ(f.game->autoEvent(), 1);
    // Running the event gives the talk tag and also lowers the depart talk flag.
    EXPECT_EQ(f.examine(M::EVENT_NO_DEPART_TALK), "talk_1");
    EXPECT_FALSE(f.game->getDepartTalkFlg());
    // The auto event flag is put back to 0 by hand, so the two zeros below are read with it down
    // and rest on the talk having been played.
    f.game->setAutEventFlg(0);
    EXPECT_EQ(f.game->checkAdvance(M::TAG_DEPART_TALK), 0) << "passable afterwards";
    EXPECT_EQ(f.game->autoEvent(), 0);
}

TEST(Motokano, TheClearLeavesNoFigureOrBalloonOfThePairBehind) {
    Motokano f("MOTOKANO");
    // Both steps are run so that the gentleman and the cinema pair have come out before the clear.
    // Otherwise they would be hidden from the start and the checks below would prove nothing.
    f.game->changemissionStep(1);
    f.game->changemissionStep(2);
    const auto cinemaClient = f.game->getCastMC(5), cinemaFlame = f.game->getCastMC(6), woman = f.game->getCastMC(2),
               gentleman = f.game->getCastMC(3);
    f.clear();
    for (const auto& c : {cinemaClient, cinemaFlame, woman, gentleman})
        EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(c)->getIsVisibleCheck());
    for (int k = 1; k <= 6; ++k) EXPECT_FALSE(balloonShown(f.game->getTalkBalloon(k))) << "balloon " << k;
    const auto figure1 = f.game->getCastMC(1);
    EXPECT_NE(figure1, cinemaClient);
    // Slot 1 already holds a new figure, but an invisible one, unlike slots 2 and 3; the closing
    // talk scenario_2 carries the charEnter1 command.
    EXPECT_FALSE(figure1->visible()) << "he runs in during the closing scene";
    for (int k : {2, 3}) EXPECT_TRUE(f.game->getCastMC(k)->visible()) << k;
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    // The alley talk was not played in this test, so its silence here comes from the clear and not
    // from having been heard.
    EXPECT_EQ(f.examine(M::EVENT_NO_DEPART_TALK), "");
}

TEST(Motokano, TheClosingWarpStandsFreeInViewOfTheFigures) {
    scriptfixture::expectClosingInView("MOTOKANO", {{168, 42}, {170, 42}, {172, 42}});
}

TEST(Motokano, ItsDialogueHoldsEveryTalkTheScriptAsksFor) {
    // The first list names the talks, the second pairs a talk with a command it must carry. The
    // tests above call changemissionStep themselves, so only this one would notice a talk_1_1
    // without missionStep1, which would leave the woman repeating state 1.
    scriptfixture::expectDialogue({"MOTOKANO",
                                   {"talk_opening", "talk_1_1", "talk_1_2", "talk_2_1", "talk_2_2", "talk_2_3",
                                    "talk_6_1", "talk_1", "scenario_1", "scenario_2", "scenario_3", "scenario_4"},
                                   {{"talk_1_1", "missionStep1"},
                                    {"talk_2_2", "missionStep2"},
                                    {"talk_6_1", "clear"},
                                    {"scenario_2", "charEnter1"}}});
}
