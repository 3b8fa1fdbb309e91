// The thirty-seventh episode's field on the real baked town: the mother's and the
// sister's talks that wait for their steps, the mother who falls silent at step 2, the
// client who leaves the mountain path and comes back at the steps with the town map's
// marker following him, and a clear that leaves that marker where it was.
#include "game/GAME_RIKON.h"

#include "game/FieldOnTown.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

namespace {
using Field = FieldOnTown<GAME_RIKON>;
using R = GAME_RIKON;
}  // namespace

TEST(Rikon, TalkStatesWaitForTheirSteps) {
    struct Case {
        int cast, step;
        std::vector<int> states;
    };
    const Case cases[] = {
        {3, 0, {1, 1, 1}},                                     // the mother is packing
        {3, 1, {2, 2, 2}},                                     // her message, every time, until step 2 silences her
        {2, 0, {1, 1, 1}}, {2, 1, {1, 1}}, {2, 2, {2, 3, 3}},  // the sister saw where he went
        {1, 0, {1, 2, 2}}, {5, 3, {1, 1}}, {4, 0, {0, 0}},     // the father is never talked to
    };
    for (const Case& c : cases) {
        Field f("RIKON");
        f.game->changemissionStep(c.step);
        EXPECT_EQ(f.talks(c.cast, static_cast<int>(c.states.size())), c.states)
            << "cast " << c.cast << " at step " << c.step;
    }
}

TEST(Rikon, TheMotherFallsSilentAtStepTwoButTheOthersStayOffered) {
    Field f("RIKON");
    for (int step : {0, 1, 2, 3}) {
        f.game->changemissionStep(step);
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(f.game->checkTalkIventStat(k), k == R::CHAR_NO_MOTHER && step >= 2 ? 1 : 0)
                << "cast " << k << " at step " << step;
    }
    EXPECT_TRUE(f.game->getTalkBalloon(R::CHAR_NO_FATHER)->isRemoved());
    EXPECT_EQ(f.game->getCastMC(R::CHAR_NO_FATHER)->currentFrameLabel(), "STOP_LEFT");
    EXPECT_EQ(f.game->getCastMC(R::CHAR_NO_MOTHER)->currentFrameLabel(), "STOP_RIGHT");
}

TEST(Rikon, TheClientLeavesThePathAndTurnsUpAtTheStepsWithTheMarker) {
    Field f("RIKON");
    const int homeX = f.game->getCharCellX(), homeY = f.game->getCharCellY();
    EXPECT_NE(homeX, 0) << "the marker starts on the client";
    const auto path = f.game->getCastMC(R::CHAR_NO_IRAININ_SANDO),
               steps = f.game->getCastMC(R::CHAR_NO_IRAININ_DAGASHIYA);
    // Culling decides what is drawn; whether a figure is on the map is the piece's own flag.
    auto onMap = [](const rt::ClipPtr& c) { return std::dynamic_pointer_cast<MapBase>(c)->getIsVisibleCheck(); };
    EXPECT_TRUE(onMap(path));
    EXPECT_FALSE(onMap(steps));
    EXPECT_EQ(f.game->getCastMC(R::CHAR_NO_SISTER)->currentFrameLabel(), "STOP_LEFT");

    struct Solid {
        const char* tag;
        int at[4];  // mission steps 0 to 3
        int cleared;
    };
    const Solid solids[] = {
        {"100802", {1, 1, 0, 0}, 0},  // the client on the path, until he leaves it
        {"102202", {1, 1, 1, 1}, 0},  // the sister, until the clear
        {"100803", {0, 0, 0, 1}, 0},  // the client at the steps, from step 3 to the clear
        {"102204", {0, 0, 0, 0}, 0},  // the father is walked past
    };
    for (int step = 0; step <= 3; ++step) {
        f.game->changemissionStep(step);
        for (const Solid& s : solids)
            EXPECT_EQ(f.game->checkAdvance(s.tag), s.at[step]) << s.tag << " at step " << step;
        if (step == 1) {
            EXPECT_EQ(f.game->getCharCellX(), homeX);
        }
        if (step == 2) {
            EXPECT_FALSE(onMap(path));
            EXPECT_EQ(f.game->getCastMC(R::CHAR_NO_SISTER)->currentFrameLabel(), "STOP_DOWN");
            EXPECT_EQ(f.game->getCharCellX(), 0) << "no marker while nobody knows where he is";
            EXPECT_EQ(f.game->getCharCellY(), 0);
        }
    }
    EXPECT_TRUE(onMap(steps));
    EXPECT_EQ(f.game->getTalkBalloon(R::CHAR_NO_IRAININ_DAGASHIYA)->currentFrameLabel(), "FUKIDASHI_STOP");
    const int markX = f.game->getCharCellX(), markY = f.game->getCharCellY();
    EXPECT_NE(markX, 0);
    EXPECT_FALSE(markX == homeX && markY == homeY) << "the marker shows where the family will meet";

    f.clear();
    for (const Solid& s : solids) EXPECT_EQ(f.game->checkAdvance(s.tag), s.cleared) << s.tag << " after the clear";
    EXPECT_EQ(f.game->getCharCellX(), markX) << "the clear leaves the marker where step 3 put it";
    EXPECT_EQ(f.game->getCharCellY(), markY);
}

TEST(Rikon, TheClearGathersTheChildrenAndHoldsTheParentsBack) {
    Field f("RIKON");
    const auto sister = f.game->getCastMC(R::CHAR_NO_SISTER), mother = f.game->getCastMC(R::CHAR_NO_MOTHER),
               father = f.game->getCastMC(R::CHAR_NO_FATHER), steps = f.game->getCastMC(R::CHAR_NO_IRAININ_DAGASHIYA);
    f.game->changemissionStep(3);
    f.clear();
    EXPECT_FALSE(steps->visible());
    EXPECT_FALSE(sister->visible());
    for (int k = 1; k <= 4; ++k) {
        const auto fig = f.game->getCastMC(k);
        EXPECT_EQ(fig->visible(), k <= 2) << "figure " << k;
    }
    EXPECT_NE(f.game->getCastMC(R::CHAR_NO_MOTHER), mother);
    EXPECT_NE(f.game->getCastMC(R::CHAR_NO_FATHER), father);
    for (const auto& parent : {mother, father})
        EXPECT_TRUE(std::dynamic_pointer_cast<MapBase>(parent)->getIsVisibleCheck()) << "the field figures stay put";
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
}

TEST(Rikon, ItsDialogueHoldsEveryTalkTheScriptAsksFor) {
    expectDialogue({"RIKON",
                    {"talk_opening", "talk_1_1", "talk_1_2", "talk_2_1", "talk_2_2", "talk_2_3", "talk_3_1", "talk_3_2",
                     "talk_5_1", "talk_sure", "scenario_1", "scenario_2", "scenario_3", "scenario_4"},
                    {{"talk_1_1", "missionStep1"},
                     {"talk_3_2", "missionStep2"},
                     {"talk_2_2", "missionStep3"},
                     {"talk_5_1", "clear"},
                     {"scenario_2", "charEnter3"},
                     {"scenario_2", "charEnter4"}}});
}
