// The thirty-ninth episode's field on the real baked town: the girl's talks by coin and
// step, the coin and hiding spots that the steps open, the phone box that shows whoever
// steps into it, and the two phases of the clear, the forced warp first.
#include "game/GAME_PHONE.h"
#include "game/ScriptFixture.h"
#include "mc/game/AnimTellBoxMC.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

using scriptfixture::Field;
using P = GAME_PHONE;

namespace {
using Phone = Field<GAME_PHONE>;
}

TEST(Phone, TheGirlAnswersByTheCoinAndTheStep) {
    struct Case {
        int step;
        bool coin;
        std::vector<int> states;
    };
    // Each row keeps its step and coin fixed while she is talked to repeatedly in a new field.
    // Without the coin she stops at 2, even at step 2. With it she goes from 1 straight to 3, then
    // 4, and reaches 5 only in the step 3 row.
    const Case cases[] = {
        {0, false, {1, 2, 2, 2}},
        {1, true, {1, 3, 4, 4}},  // the coin skips the asking; 5 waits for step 3
        {2, false, {1, 2, 2}},
        {3, true, {1, 3, 4, 5, 5}},
    };
    for (const Case& c : cases) {
        Phone f("PHONE");
        f.game->changemissionStep(c.step);
        if (c.coin) f.game->getItem(P::ITEM_NO_COIN, true);
        EXPECT_EQ(f.talks(P::CHAR_NO_IRAININ, static_cast<int>(c.states.size())), c.states) << "step " << c.step;
    }
    // Past state 3 she says talk_1_4 until step 3, then talk_1_5.
    Phone f("PHONE");
    // Two talks with the coin in hand bring her to state 3. The coin is then spent, as her
    // dialogue does it, and she must go on to 4 instead of falling back to asking for it at 2.
    f.game->getItem(P::ITEM_NO_COIN, true);
    f.talks(P::CHAR_NO_IRAININ, 2);
    f.game->useItem(P::ITEM_NO_COIN, true);
    f.game->changemissionStep(2);
    EXPECT_EQ(f.talks(P::CHAR_NO_IRAININ, 3), (std::vector<int>{4, 4, 4}));
    f.game->changemissionStep(3);
    EXPECT_EQ(f.game->changeTalk(P::CHAR_NO_IRAININ), 5);
    for (int k : {2, 3, 4}) EXPECT_EQ(f.game->changeTalk(k), 0) << "never a talk target: " << k;
}

TEST(Phone, TheCoinSpotGivesTheCoinOnceAndTheHidingSpotWaitsForStepTwo) {
    Phone f("PHONE");
    EXPECT_EQ(f.game->checkAdvance(P::TAG_COIN), 0) << "passable before step 1";
    // A status above 0 means the spot is off, and 0 means it can be examined, so this moves
    // opposite to checkAdvance.
    EXPECT_GT(f.game->checkIventStat(P::EVENT_NO_COIN), 0);
    EXPECT_EQ(f.game->checkAdvance(P::TAG_HIDE_AREA), 0);
    f.game->changemissionStep(1);
    EXPECT_EQ(f.game->checkAdvance(P::TAG_COIN), 1);
    EXPECT_EQ(f.game->checkIventStat(P::EVENT_NO_COIN), 0);
    // Examining the spot does everything at once: it queues the talk, puts the coin in hand, sets
    // the get flag to the item's number and closes the spot.
    EXPECT_EQ(f.examine(P::EVENT_NO_COIN), "talk_get_1");
    EXPECT_TRUE(f.game->getHaveItem(P::ITEM_NO_COIN));
    EXPECT_EQ(f.game->getItemGetFlg(), P::ITEM_NO_COIN);
    EXPECT_EQ(f.game->checkAdvance(P::TAG_COIN), 0) << "passable again once taken";
    EXPECT_GT(f.game->checkIventStat(P::EVENT_NO_COIN), 0);

    // The hiding spot, once on, answers only at step 2 and stays on otherwise.
    f.game->changemissionStep(2);
    EXPECT_EQ(f.game->checkAdvance(P::TAG_HIDE_AREA), 1);
    // Stepping back to 1 separates the two conditions. The spot was opened at step 2 and stays
    // open, but its talk needs the current step to be 2. The refused examine must not use it up,
    // or the talk that leads to step 3 could never play.
    f.game->changemissionStep(1);
    EXPECT_EQ(f.examine(P::EVENT_NO_HIDE_AREA), "");
    EXPECT_EQ(f.game->getStageEventStat(P::EVENT_NO_HIDE_AREA), 0);
    f.game->changemissionStep(2);
    EXPECT_EQ(f.examine(P::EVENT_NO_HIDE_AREA), "talk_1");
    EXPECT_EQ(f.game->getStageEventStat(P::EVENT_NO_HIDE_AREA), 1);
    EXPECT_EQ(f.examine(P::EVENT_NO_HIDE_AREA), "") << "once";
}

TEST(Phone, ThePhoneBoxShowsWhoStepsInAndEmptiesTwice) {
    Phone f("PHONE");
    // The box has its own timeline for entering and leaving, and inside it an occupant clip whose
    // frame picks the person shown.
    const auto box = f.game->getTellBoxMC();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentFrameLabel(), "NO_CHAR");
    f.game->charExitNazotoki(P::CHAR_NO_KINJO_BOY);
    EXPECT_EQ(box->currentFrameLabel(), "NO_CHAR") << "the neighbourhood boy leaves the box alone";
    f.game->charExitNazotoki(P::CHAR_NO_IRAININ);
    // Checked by frame number while the clip is running. The second visitor must bring it back to
    // frame 2 after CHAR_EXIT, which shows that the entry starts over for each visitor.
    EXPECT_EQ(box->currentFrame(), 2) << "CHAR_ENTER plays";
    EXPECT_TRUE(box->isPlaying());
    EXPECT_EQ(box->occupant()->currentFrame(), P::BOX_GIRL);
    f.game->originAct();
    EXPECT_EQ(box->currentFrameLabel(), "CHAR_EXIT");
    f.game->charExitNazotoki(P::CHAR_NO_SECRET_MAN);
    EXPECT_EQ(box->occupant()->currentFrame(), P::BOX_MAN);
    EXPECT_EQ(box->currentFrame(), 2);
    f.game->originAct();
    EXPECT_EQ(box->currentFrameLabel(), "CHAR_EXIT");
    // A third action changes nothing.
    box->gotoAndStop("CHAR_EXIST");
    f.game->originAct();
    EXPECT_EQ(box->currentFrameLabel(), "CHAR_EXIST");
    EXPECT_EQ(f.game->getActionNum(), 3);
}

TEST(Phone, TheForcedWarpComesFirstThenTheClear) {
    Phone f("PHONE");
    const auto girl = f.game->getCastMC(P::CHAR_NO_IRAININ);
    const int markerX = f.game->getCharCellX(), markerY = f.game->getCharCellY();
    // One warp phase comes before the clear, so clearEffectProcess has to run twice: the first
    // call raises warpStep to 1, and the next one does the swap.
    EXPECT_EQ(f.game->warpStepMax, 1);
    EXPECT_EQ(f.game->getCastMC(3)->visible(), false);
    EXPECT_EQ(f.game->getCastMC(4)->visible(), false);

    f.game->changemissionStep(3);
    // Turned down by hand so that STOP_RIGHT afterwards can only come from the warp phase.
    girl->gotoAndStop("STOP_DOWN");
    f.game->setEventReadyFlg(GAME_BASE::EVENT_CHECK);
    f.game->clearEffectProcess();  // the forced warp behind the bandstand
    EXPECT_EQ(f.game->warpStep, 1);
    EXPECT_EQ(girl->currentFrameLabel(), "STOP_RIGHT");
    EXPECT_TRUE(f.game->getTalkBalloon(P::CHAR_NO_IRAININ)->isRemoved());
    EXPECT_EQ(f.game->getCharCellX(), markerX) << "the marker stays for the warp";
    EXPECT_EQ(f.game->getCharCellY(), markerY);
    EXPECT_EQ(f.game->getEventReadyFlg(), GAME_BASE::EVENT_NONE);
    // Still the same clip, and her cell still blocks: the first phase turns her and removes her
    // balloon but does not replace her.
    EXPECT_EQ(f.game->getCastMC(P::CHAR_NO_IRAININ), girl);
    EXPECT_EQ(f.game->checkAdvance("102601"), 1);

    // The second phase. Only now is the field figure taken off the map, cast 1 replaced, the cell
    // freed and the marker moved.
    f.clear();
    EXPECT_FALSE(std::dynamic_pointer_cast<MapBase>(girl)->getIsVisibleCheck());
    EXPECT_NE(f.game->getCastMC(P::CHAR_NO_IRAININ), girl);
    EXPECT_TRUE(f.game->getCastMC(P::CHAR_NO_IRAININ)->visible());
    EXPECT_NE(f.game->getCharCellX(), markerX) << "the marker moves to her figure";
    EXPECT_EQ(f.game->checkAdvance("102601"), 0);
    // The coin was never picked up in this test, so it is the clear, and not an earlier use, that
    // keeps the spot quiet.
    EXPECT_EQ(f.examine(P::EVENT_NO_COIN), "") << "nothing once cleared";
}

TEST(Phone, ThePhotoBalloonGoesAtTheLastPhaseIfThePhotoWasNotTaken) {
    Phone f("PHONE");
    const auto photo = f.game->getStageEventBalloon(3);
    ASSERT_TRUE(photo);
    // The same call is made on both sides of the warp phase. With warpStep at 0 it must leave the
    // balloon alone; once clearEffectProcess has brought it to its maximum of 1, the balloon goes.
    f.game->section2EffectProcess();
    EXPECT_FALSE(photo->isRemoved()) << "before the forced warp";
    f.game->clearEffectProcess();
    f.game->section2EffectProcess();
    EXPECT_TRUE(photo->isRemoved());
}

// The pair is the map cell, column 184 and row 47, that has to be in sight after the warp.
TEST(Phone, TheClosingSceneIsInViewOfItsWarp) { scriptfixture::expectClosingInView("PHONE", {{184, 47}}); }

TEST(Phone, ItsDialogueHoldsEveryTalkTheScriptAsksFor) {
    // The pairs tie a talk to a command it must carry, and together they form the episode's chain:
    // talk_1_1 sets step 1, talk_1_3 spends the coin and sets step 2, talk_1 sets step 3 and
    // warps, and talk_1_5 clears. The tests above set these steps by hand, so they only match real
    // play while this chain holds.
    scriptfixture::expectDialogue({"PHONE",
                                   {"talk_opening", "talk_1_1", "talk_1_2", "talk_1_3", "talk_1_4", "talk_1_5",
                                    "talk_1", "talk_get_1", "scenario_1", "scenario_2", "scenario_3", "scenario_4"},
                                   {{"talk_1_1", "missionStep1"},
                                    {"talk_1_3", "kaiwa_use_item1"},
                                    {"talk_1_3", "charExit1"},
                                    {"talk_1_3", "originAct"},
                                    {"talk_1_3", "missionStep2"},
                                    {"talk_1", "missionStep3"},
                                    {"talk_1", "warpHIDE_PHONE"},
                                    {"talk_1_5", "charExit4"},
                                    {"talk_1_5", "clear"},
                                    {"scenario_2", "originAct"}}});
    TextManager texts{std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile"};
    texts.addAll();
    Tables t{texts};
    const int n = scriptfixture::stageOf(t, "PHONE");
    EXPECT_EQ(t.getStageSection2Trigger(n), 0) << "the forced warp needs trigger 0";
    // The warp row comes before the clear: the follow-up talk is the clear's.
    std::string talk1;
    // Joins the first column of each row, with a space between so that two neighbouring entries
    // cannot run together into a false match. A clear found here would mean that the hiding talk
    // ends the episode before talk_1_5 is reached.
    for (const auto& line : t.getScenarioArr(n, "talk_1")) talk1 += line[0] + " ";
    EXPECT_EQ(talk1.find("clear"), std::string::npos);
}
