// The twenty-third episode's field on the real baked town: the black cat that comes into
// view at one place per mission step, blocking only during its own step, and its last
// place, the window, which appears at step 4, answers once and blocks until the clear.
#include "game/GAME_KURONEKO.h"

#include "game/FieldOnTown.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

namespace {
using Field = FieldOnTown<GAME_KURONEKO>;
using K = GAME_KURONEKO;
}  // namespace

// Her first talk comes first at every step tried. From the second talk on she answers 2 up to step
// 4 and 3 at step 5.
TEST(Kuroneko, TheClientRepeatsHerselfUntilTheLastPlaceIsFound) {
    struct Case {
        int step;
        std::vector<int> states;
    };
    const Case cases[] = {{0, {1, 2, 2}}, {4, {1, 2, 2}}, {5, {1, 3, 3}}};
    for (const Case& c : cases) {
        Field f("KURONEKO");
        f.game->changemissionStep(c.step);
        EXPECT_EQ(f.talks(K::CHAR_NO_IRAININ, 3), c.states) << "at step " << c.step;
    }
    // The cases above set the step before she has spoken. Here she is already repeating state 2
    // when step 5 arrives, and she must still move on to 3.
    Field f("KURONEKO");
    f.talks(K::CHAR_NO_IRAININ, 3);
    f.game->changemissionStep(5);
    EXPECT_EQ(f.game->changeTalk(K::CHAR_NO_IRAININ), 3);
    for (int cat = 2; cat <= 4; ++cat) EXPECT_EQ(f.talks(cat, 3), (std::vector<int>{1, 1, 1})) << cat;
}

// Visibility adds up: cats shown at earlier steps are still visible later, although their cells
// have stopped blocking.
TEST(Kuroneko, EachStepShowsTheCatAtItsNextPlaceWithoutABalloon) {
    Field f("KURONEKO");
    for (int cat = 2; cat <= 4; ++cat) EXPECT_FALSE(f.game->getCastMC(cat)->visible()) << cat;
    EXPECT_EQ(f.game->getCastMC(K::CHAR_NO_KURONEKO_SAKURA)->currentFrameLabel(), "STOP_LEFT");
    for (int step = 1; step <= 3; ++step) {
        f.game->changemissionStep(step);
        // Step 1 shows cat 2, step 2 adds cat 3 and step 3 adds cat 4, which is what cat <= step +
        // 1 says.
        for (int cat = 2; cat <= 4; ++cat)
            EXPECT_EQ(f.game->getCastMC(cat)->visible(), cat <= step + 1) << "cat " << cat << " at step " << step;
        EXPECT_TRUE(f.game->getTalkBalloon(step + 1)->isRemoved()) << "cat " << step + 1;
    }
    EXPECT_FALSE(f.game->getTalkBalloon(K::CHAR_NO_IRAININ)->isRemoved());
}

// The steps are taken in rising order on one field, so each row also shows that the place of the
// step before has been freed.
TEST(Kuroneko, ACatBlocksOnlyDuringItsStepAndTheWindowFromStepFourToTheClear) {
    Field f("KURONEKO");
    const char* tags[] = {"103501", "103502", "103503", "103504", "993501"};
    // Rows: mission steps 0 to 5; columns: the tags above.
    const int solid[6][5] = {
        {1, 0, 0, 0, 0}, {1, 1, 0, 0, 0}, {1, 0, 1, 0, 0}, {1, 0, 0, 1, 0}, {1, 0, 0, 0, 1}, {1, 0, 0, 0, 1},
    };
    for (int step = 0; step <= 5; ++step) {
        f.game->changemissionStep(step);
        for (int t = 0; t < 5; ++t)
            EXPECT_EQ(f.game->checkAdvance(tags[t]), solid[step][t]) << tags[t] << " at step " << step;
    }
    f.clear();
    for (const char* tag : tags) EXPECT_EQ(f.game->checkAdvance(tag), 0) << tag << " after the clear";
}

// The status reads 1 while the window cannot be examined and 0 while it can. It goes from 1 to 0
// at step 4 and back to 1 after the answer.
TEST(Kuroneko, TheWindowAppearsAtStepFourAndAnswersOnce) {
    Field f("KURONEKO");
    // Kept in a local pointer, so the piece can still be checked after the clear.
    const auto window = f.game->getKuronekoLastMC();
    ASSERT_TRUE(window) << "the window's piece stands at its balloon's cell";
    for (int step = 0; step <= 3; ++step) {
        f.game->changemissionStep(step);
        EXPECT_FALSE(window->getIsVisibleCheck()) << step;
        EXPECT_EQ(f.game->checkIventStat(K::EVENT_NO_KURONEKO_LAST), 1) << step;
    }
    f.game->changemissionStep(4);
    EXPECT_TRUE(window->getIsVisibleCheck());
    EXPECT_EQ(f.game->checkIventStat(K::EVENT_NO_KURONEKO_LAST), 0);
    EXPECT_TRUE(f.game->getStageEventBalloon(K::EVENT_NO_KURONEKO_LAST)->isRemoved()) << "examined without a balloon";
    EXPECT_EQ(f.examine(K::EVENT_NO_KURONEKO_LAST), "talk_1");
    EXPECT_EQ(f.game->checkIventStat(K::EVENT_NO_KURONEKO_LAST), 1) << "once";
    // Stage event 2 has a status of its own, which the window's answer leaves at 0.
    EXPECT_EQ(f.game->checkIventStat(2), 0) << "the photo spot";

    // The field clip is taken before the clear, which puts a different clip into the client's
    // slot.
    const auto girl = f.game->getCastMC(K::CHAR_NO_IRAININ);
    f.game->changemissionStep(5);
    f.clear();
    EXPECT_FALSE(window->getIsVisibleCheck());
    EXPECT_FALSE(girl->visible());
    EXPECT_NE(f.game->getCastMC(K::CHAR_NO_IRAININ), girl);
    EXPECT_TRUE(f.game->getCastMC(K::CHAR_NO_IRAININ)->visible());
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    EXPECT_EQ(f.examine(K::EVENT_NO_KURONEKO_LAST), "") << "nothing after the clear";
    f.game->_remove();
    // The game lets go of its reference in _remove, although the local pointer still holds the
    // piece.
    EXPECT_FALSE(f.game->getKuronekoLastMC());
}

// The commands form one chain: each cat's talk gives an item, sends that cat off and sets the next
// step. The window's talk_1 sets step 5, which releases the client's state 3, and that talk uses
// the items and clears.
TEST(Kuroneko, ItsDialogueHoldsEveryTalkTheScriptAsksFor) {
    expectDialogue({"KURONEKO",
                    {"talk_opening", "talk_1", "talk_1_1", "talk_1_2", "talk_1_3", "talk_2_1", "talk_3_1", "talk_4_1",
                     "scenario_1", "scenario_2", "scenario_3", "scenario_4"},
                    {{"talk_1_1", "missionStep1"},
                     {"talk_2_1", "missionStep2"},
                     {"talk_2_1", "charExit2"},
                     {"talk_2_1", "kaiwa_get_item1"},
                     {"talk_3_1", "missionStep3"},
                     {"talk_3_1", "charExit3"},
                     {"talk_3_1", "kaiwa_get_item2"},
                     {"talk_4_1", "missionStep4"},
                     {"talk_4_1", "charExit4"},
                     {"talk_4_1", "kaiwa_get_item3"},
                     {"talk_1", "missionStep5"},
                     {"talk_1_3", "kaiwa_use_item123"},
                     {"talk_1_3", "clear"}}});
}
