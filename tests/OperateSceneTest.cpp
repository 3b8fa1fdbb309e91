// The field scene on the headless host with a stand-in script: the opening, the event
// button's rules, the clear flow to the story scene, warps, items and the deferred save.
#include <gtest/gtest.h>

#include "PopupLayers.h"
#include "mc/McParts.h"
#include "mc/game/DialoguePlayer.h"
#include "mc/game/FieldRig.h"
#include "mc/game/FooterMC.h"
#include "mc/game/HeaderMC.h"
#include "mc/game/ItemSlots.h"
#include "mc/game/TouchControl.h"

using fieldtest::FieldRig;
using fieldtest::Rows;
using S = FieldSteps;

namespace {

constexpr int kFps = FieldRig::kFps;
// The shortest script the field can open with: one spoken row under its tag, then an "end" row
// that closes the block. The tests in this file build their scripts from it, because each of them
// starts with the opening talk.
const Rows kOpening = {{"talk_opening", "+", "ハル", "ここは……"}, {"end", "+", "+", "+"}};

// Puts the opening first and the test's own blocks after it. Keep that order: a tag that is not
// found is answered with the first block, and the mistyped-tag test counts on that block being the
// opening. The copy leaves kOpening unchanged for the next test.
Rows with(Rows extra) {
    Rows r = kOpening;
    r.insert(r.end(), extra.begin(), extra.end());
    return r;
}

// Plays the opening and taps through "talk_opening" until the player walks.
void toWalking(FieldRig& rig) {
    // A failed ASSERT leaves this helper but not the test that called it, so after a failure here
    // the caller still runs on and may report further errors. Look at the first failure in the
    // output.
    ASSERT_TRUE(rig.until(S::STEP_TALK));
    // Bounded at 200 rounds, so a talk that never ends fails the assertion below instead of
    // hanging the test run. The four frames before each tap give the text window time to react.
    for (int i = 0; i < 200 && rig.scene->getStageStat() == S::STEP_TALK; ++i) {
        rig.frames(4);
        rig.tap({320, 600});
    }
    ASSERT_EQ(rig.scene->getStageStat(), S::STEP_OPERATION);
}

// Unlike toWalking this asserts nothing: it returns when the state changes or the rounds run out,
// so the caller must check where the scene ended up. The state can be passed in because the
// closing scene runs under STEP_SCENARIO_2, not STEP_TALK.
void talkThrough(FieldRig& rig, int state = S::STEP_TALK) {
    for (int i = 0; i < 200 && rig.scene->getStageStat() == state; ++i) {
        rig.frames(4);
        rig.tap({320, 600});
    }
}

// The result is handed straight to rig.tap, and it is a snapshot: ask for it again once a clip has
// moved, as the header tag does when it slides in.
rt::Point centre(const rt::DisplayPtr& d) {
    const rt::Rect r = d->getBounds(nullptr);
    return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace

TEST(OperateScene, OpensOnABlackHoldThenTheOpeningTalkAndIgnoresTheChromeMeanwhile) {
    FieldRig rig(kOpening);
    rig.start();
    ASSERT_NE(rig.script, nullptr);
    EXPECT_TRUE(rig.script->called("setIni 84,83,0"));
    EXPECT_EQ(rig.scene->getStageStat(), S::STEP_FADE_DELAY);
    // One and a half seconds in whole frames, plus one. At 30 frames a second that would be 45 + 1
    // = 46. The test stops one frame short to prove silence, then runs the last frame to prove the
    // door sound, so a hold that is off by one frame either way fails.
    const int hold = kFps * 3 / 2 + 1;
    rig.frames(hold - 1);
    EXPECT_FALSE(rig.heard("SE_DOOR_OPEN"));
    rig.frames(1);
    EXPECT_TRUE(rig.heard("SE_DOOR_OPEN"));
    EXPECT_EQ(rig.scene->getStageStat(), S::STEP_FADE_OUT);
    rig.tap(centre(rig.scene->footer()->button(FooterMC::BTN_LOG)));  // during the fade: lost
    EXPECT_EQ(rig.popups->openKind(), 0);
    ASSERT_TRUE(rig.until(S::STEP_TALK, 30));
    EXPECT_TRUE(rig.heard("SE_BIRD"));
    EXPECT_EQ(rig.scene->dialogue()->getPlayScenarioTag(), "talk_opening");
    EXPECT_EQ(rig.scene->header()->getQuestStep(), 0);
    EXPECT_EQ(rig.scene->header()->questText(), "ハルを探そう");
    toWalking(rig);
    EXPECT_TRUE(rig.script->called("kaiwaEnd"));
}

TEST(OperateScene, StageOneOpensTheTutorialTheFirstTimeOnly) {
    // Both values of the stored flag run through the same steps: 0 for a player who has not seen
    // the tutorial, 1 for one who has. The flag must be set before start so that the scene finds
    // it in place.
    for (const int done : {0, 1}) {
        SCOPED_TRACE(done);
        FieldRig rig(kOpening, "TUTORIAL");  // the first episode's column holds the opening
        rig.pro->setStageSelectNo(1);
        rig.pro->tutorialFlg = done;
        rig.start();
        ASSERT_TRUE(rig.until(S::STEP_TALK));
        talkThrough(rig);
        // talkThrough looks at the state once every four frames, so by the time it returns the
        // tutorial may have opened and closed again. The previous state is then the evidence that
        // it ran, which is why the first-time branch reads getOldStageStat.
        if (done) {
            EXPECT_EQ(rig.scene->getStageStat(), S::STEP_OPERATION);
        } else {
            // The popup reports its end a frame later; the swipe hint then shows.
            EXPECT_EQ(rig.scene->getOldStageStat(), S::STEP_TUTORIAL);
            EXPECT_EQ(rig.scene->getStageStat(), S::STEP_OPERATION);
            EXPECT_TRUE(rig.scene->layout()->child<rt::MovieClip>("_swipeTutorialMC")->visible());
        }
    }
}

TEST(OperateScene, EventButtonShowsTheKindFacedAndActsOnlyWhileWalking) {
    FieldRig rig(with({{"talk_1_1", "+", "ハル", "やあ"},
                       {"end", "+", "+", "+"},
                       {"talk_auto", "+", "none", "風が吹いた"},
                       {"end", "+", "+", "+"}}));
    rig.start();
    toWalking(rig);
    auto button = rig.scene->touch()->eventButton();
    auto face = button->child<rt::MovieClip>("_btn");
    rig.script->eventReady = TouchControl::EVENT_TALK;
    rig.frames(2);
    EXPECT_TRUE(button->visible());
    EXPECT_EQ(face->currentFrame(), 1);
    rig.script->eventReady = TouchControl::EVENT_CHECK;  // the player turned to something else
    rig.frames(1);
    EXPECT_EQ(face->currentFrame(), 2);
    rig.script->eventReady = TouchControl::EVENT_TALK;
    // Gives the button time to finish popping in, so that the tap below is refused because of the
    // automatic event and not because the button was still moving.
    rig.frames(12);

    // An automatic event starts a talk in the frame the tap arrives: the button goes, the tap is dropped.
    rig.script->autEvent = 1;
    rig.script->nextTalkTag = "talk_auto";
    rig.press(centre(button));
    rig.release(centre(button));
    rig.frames(1);
    EXPECT_EQ(rig.scene->getStageStat(), S::STEP_TALK);
    EXPECT_FALSE(button->visible());
    // The dropped tap must leave no flag behind. A leftover would start the person's talk as soon
    // as the player walks again.
    EXPECT_EQ(rig.scene->touch()->getEventFlg(), 0);
    // Raised again on purpose: with somebody to talk to on offer, only the hidden button and the
    // talk state can be what holds the next tap back.
    rig.script->eventReady = TouchControl::EVENT_TALK;
    rig.tap(centre(button));  // hidden and not walking: nothing
    EXPECT_FALSE(rig.script->called("changeCharTalkEvent"));
    EXPECT_EQ(rig.scene->dialogue()->getPlayScenarioTag(), "talk_auto");

    talkThrough(rig);
    ASSERT_EQ(rig.scene->getStageStat(), S::STEP_OPERATION);
    rig.frames(12);  // the button pops in again
    rig.script->nextTalkTag = "talk_1_1";
    rig.tap(centre(button));
    EXPECT_TRUE(rig.script->called("changeCharTalkEvent"));
    EXPECT_EQ(rig.scene->dialogue()->getPlayScenarioTag(), "talk_1_1");
}

// A tutorial popup that stays open until the test closes it.
struct HeldTutorial : FieldPopupsLite {
    // The stock popup reports its end a frame after opening. With nothing done here that report
    // never comes, and the scene stays in STEP_TUTORIAL long enough to be tapped.
    void openTutorial(int) override {}
};

TEST(OperateScene, EventButtonTapOutsideWalkingIsDropped) {
    FieldRig rig(kOpening);
    // The popups have to be swapped before start, which is when the scene is given them.
    rig.popups = std::make_shared<HeldTutorial>();
    rig.start();
    toWalking(rig);
    auto button = rig.scene->touch()->eventButton();
    rig.script->eventReady = TouchControl::EVENT_TALK;
    rig.frames(12);
    ASSERT_TRUE(button->visible());
    // Takes the scene out of walking while the button is already up. The earlier test covers a
    // hidden button; here the state has to refuse the tap.
    rig.script->tutorial = 2;
    rig.frames(1);
    ASSERT_EQ(rig.scene->getStageStat(), S::STEP_TUTORIAL);
    rig.tap(centre(button));
    EXPECT_FALSE(rig.script->called("changeCharTalkEvent"));
    EXPECT_EQ(rig.scene->getStageStat(), S::STEP_TUTORIAL);
}

TEST(OperateScene, ClearWithTriggerZeroWarpsPlaysTheClosingSceneAndHandsOver) {
    FieldRig rig(with({{"talk_1_1", "+", "ハル", "ありがとう"},
                       {"+", "clear", "+", "+"},
                       {"end", "+", "+", "+"},
                       {"scenario_2", "+", "ハル", "また会えたね"},
                       {"end", "+", "+", "+"}}));
    // Walks stage 2 through the progress steps in order, up to and including STEP_NAZOTOKI, so
    // that the clear has a started episode to finish and the STEP_CLEAR found at the end comes
    // from this scene.
    for (int step = Tables::STEP_KAIHO_TAIKI; step <= Tables::STEP_NAZOTOKI; ++step) rig.pro->changeStageStep(2, step);
    rig.start();
    toWalking(rig);
    rig.tap(centre(rig.scene->footer()->button(FooterMC::BTN_LOG)));  // while walking the log opens
    EXPECT_EQ(rig.popups->openKind(), FieldPopups::POP_FOTTER_LOG);
    rig.tap({20, 400});  // the backdrop closes it
    EXPECT_EQ(rig.scene->getPopFooterStat(), 0);
    // Starts the talk directly on the dialogue player, without the event button, so the test needs
    // no person in front of the player.
    rig.scene->dialogue()->setTalk("talk_1_1");
    talkThrough(rig);
    EXPECT_EQ(rig.scene->getStageStat(), S::STEP_NAZOTOKI_CLEAR);
    EXPECT_TRUE(rig.script->called("setClear"));
    EXPECT_EQ(rig.scene->getClearFlg(), 2);
    // The clear leads back into the same black hold that opens the scene. The warp happens behind
    // it, so the new position, the hidden item header and the new area number can all be checked
    // at this point.
    ASSERT_TRUE(rig.until(S::STEP_FADE_DELAY));
    EXPECT_TRUE(rig.script->called("clearEffectProcess"));
    EXPECT_TRUE(rig.script->called("setIni 104,54,5"));  // warp tag 2 "KOEN"
    EXPECT_TRUE(rig.script->called("changeWay 1"));
    EXPECT_FALSE(rig.scene->layout()->child<rt::MovieClip>("_itemHeaderMC")->visible());
    EXPECT_FALSE(rig.scene->header()->mapButton()->visible());
    EXPECT_EQ(rig.scene->getLocalActiveAreaNo(), 5);
    ASSERT_TRUE(rig.until(S::STEP_SCENARIO_2));
    EXPECT_TRUE(rig.script->called("section2EffectProcess"));
    talkThrough(rig, S::STEP_SCENARIO_2);
    // Starts false so that the check also fails if the hook is never called. The hook runs at the
    // moment of the scene change, and a save request still pending then would mean the clear had
    // not been written yet.
    bool clearStoredFirst = false;
    rig.services->onToScene = [&] { clearStoredFirst = !rig.pro->saveRequested(); };
    ASSERT_TRUE(rig.until(S::STEP_END));
    EXPECT_EQ(rig.services->calls.back(), "toScene GameScene");
    EXPECT_TRUE(clearStoredFirst);  // the store holds the clear before the switcher backs it up
    EXPECT_EQ(rig.pro->getStageStep(2), Tables::STEP_CLEAR);
    EXPECT_EQ(rig.pro->getStageSelectStat(), Tables::SECTION_3);
    EXPECT_TRUE(rig.heard("stop SE_BIRD"));
    ASSERT_FALSE(rig.popups->log().empty());
    EXPECT_EQ(rig.popups->log().back().text, OperateScene::SEPARATOR);
}

TEST(OperateScene, ClearWithTriggerOneStaysAndPlaysTheSureTalk) {
    // The clear stands in a row without speech, so it takes effect with no tap, and the test can
    // wait for "talk_sure" straight after setTalk.
    FieldRig rig(with({{"talk_1_1", "clear", "+", "+"},
                       {"end", "+", "+", "+"},
                       {"talk_sure", "+", "ハル", "公園で待ってる"},
                       {"end", "+", "+", "+"}}),
                 "KOMORE", 1);
    rig.start();
    toWalking(rig);
    rig.scene->dialogue()->setTalk("talk_1_1");
    ASSERT_TRUE(rig.until(S::STEP_TALK));
    EXPECT_EQ(rig.scene->dialogue()->getPlayScenarioTag(), "talk_sure");
    // These are the coordinates the transport test gets from a warp to "HOME". Their absence shows
    // that the clear left the player in place.
    EXPECT_FALSE(rig.script->called("setIni 60,70,13"));
    EXPECT_FALSE(rig.scene->layout()->child<rt::MovieClip>("_itemHeaderMC")->visible());
    talkThrough(rig);
    EXPECT_EQ(rig.scene->getStageStat(), S::STEP_OPERATION);
    // With trigger 1 the closing scene does not follow the clear itself. It waits for the script
    // to raise this flag during the walk, and one frame is then enough to start it.
    rig.script->clearDentatu = 1;  // the player reached the section-2 place
    rig.frames(1);
    EXPECT_EQ(rig.scene->getStageStat(), S::STEP_SCENARIO_2);
}

TEST(OperateScene, TransportTagWarpsThroughTheCutIn) {
    FieldRig rig(with({{"talk_1_1", "pushTag", "ハル", "家で待ってる"}, {"end", "+", "+", "+"}}));
    rig.start();
    toWalking(rig);
    rig.scene->dialogue()->setTalk("talk_1_1");
    talkThrough(rig);
    rig.frames(30);  // the tag slides in
    HeaderMC& header = *rig.scene->header();
    ASSERT_TRUE(header.transportTag()->visible());
    rig.tap(centre(header.transportButton()));
    EXPECT_EQ(rig.popups->lastWarpCaller(), "HEADER");
    EXPECT_EQ(rig.popups->lastWarpNo(), 13);  // warp tag 1 "HOME" before the clear
    ASSERT_TRUE(rig.until(S::STEP_CUT_IN_DELAY, 60));
    EXPECT_TRUE(rig.script->called("setIni 60,70,13"));
    // The script has already moved to the new place, yet the scene still reports the old area. The
    // number changes to 9 by the time the cut-in reaches STEP_CUT_IN_CLOSE, so the two checks
    // together fix the order: move first, show afterwards.
    EXPECT_EQ(rig.scene->getLocalActiveAreaNo(), 1);
    ASSERT_TRUE(rig.until(S::STEP_CUT_IN_CLOSE, 60));
    EXPECT_EQ(rig.scene->getLocalActiveAreaNo(), 9);  // shown as the cut-in opens
    ASSERT_TRUE(rig.until(S::STEP_OPERATION, 60));

    // In the middle of a talk no warp is taken: the talk goes on, and the warp waits for
    // the walk.
    rig.scene->dialogue()->setTalk("talk_1_1");
    rig.tap(centre(header.transportButton()));
    // Expects the wait to run out. The state check after it makes sure the talk is still going on,
    // and did not simply end without a warp.
    EXPECT_FALSE(rig.until(S::STEP_CUT_IN_CLOSE, 80));
    EXPECT_EQ(rig.scene->getStageStat(), S::STEP_TALK);
    talkThrough(rig);
    EXPECT_EQ(rig.scene->getStageStat(), S::STEP_OPERATION);
    // Taps the tag afresh once the player walks, so this does not depend on what became of the tap
    // made during the talk.
    rig.tap(centre(header.transportButton()));
    EXPECT_TRUE(rig.until(S::STEP_CUT_IN_CLOSE, 80));
}

TEST(OperateScene, WarpInterstitialNeedsTimeAClearAndNoSkipMode) {
    struct Case {
        const char* what;
        int secondsIn, lastInter, clears;
        bool skip, shown;
    };
    // The first row meets every condition and each of the others breaks exactly one, so a failing
    // row names its rule. The values place the limits between 19 and 30 seconds in the field, and
    // between 119 and 200 seconds since the last video.
    const std::vector<Case> cases = {
        {"all met", 30, 200, 1, false, true},          {"first 20 seconds", 19, 200, 1, false, false},
        {"recent video", 30, 119, 1, false, false},    {"skip mode", 30, 200, 1, true, false},
        {"nothing cleared", 30, 200, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldRig rig(with({{"talk_1_1", "pushTag", "ハル", "家で"}, {"end", "+", "+", "+"}}));
        if (c.clears) rig.pro->changeStageStep(1, Tables::STEP_CLEAR);
        rig.services->lastInterSec = c.lastInter;
        rig.services->skip = c.skip;
        rig.start();
        toWalking(rig);
        rig.scene->dialogue()->setTalk("talk_1_1");
        talkThrough(rig);
        rig.frames(30);
        // Added after start, so it counts as time spent in the field. Moving the clock before
        // start would shift the scene's own starting time as well and prove nothing.
        rig.nowSec += c.secondsIn;
        rig.tap(centre(rig.scene->header()->transportButton()));
        const auto& calls = rig.services->calls;
        EXPECT_EQ(std::find(calls.begin(), calls.end(), "showInterNow Warp") != calls.end(), c.shown);
        EXPECT_EQ(rig.pro->isWarpInterDisped, c.shown);
    }
}

// The lookup answers a missed tag with the block under the header (the opening here);
// the talk ends at once instead, with a warning.
TEST(OperateScene, AMistypedTalkTagEndsTheTalkAtOnce) {
    for (const char* tag : {"talk_1_9", "base_talk_9"}) {
        SCOPED_TRACE(tag);
        FieldRig rig(with({{"talk_1_1", "missionStep4", "ハル", "やあ"}, {"end", "+", "+", "+"}}));
        rig.start();
        toWalking(rig);
        // The opening talk may already have filled the log, so the test compares with the size
        // before the bad tag and does not expect an empty log.
        const auto logged = rig.popups->log().size();
        ::testing::internal::CaptureStderr();
        // The capture ends right after this call, so the warning has to be written by setTalk
        // itself and not by a later frame.
        rig.scene->dialogue()->setTalk(tag);
        const std::string warned = ::testing::internal::GetCapturedStderr();
        rig.frames(2);
        EXPECT_EQ(rig.scene->getStageStat(), S::STEP_OPERATION);
        EXPECT_FALSE(rig.scene->dialogue()->window()->visible());
        EXPECT_EQ(rig.popups->log().size(), logged) << "nothing was said";
        EXPECT_NE(warned.find(tag), std::string::npos) << warned;
    }
}

TEST(OperateScene, ItemFlagsFillSlotsInTalkFramesAndASlotTapShowsItsName) {
    FieldRig rig(with({{"talk_1_1", "kaiwa_get_item1", "ハル", "これをあげる"},
                       {"+", "+", "ハル", "大事にね"},
                       {"end", "+", "+", "+"}}));
    rig.start();
    toWalking(rig);
    rig.scene->dialogue()->setTalk("talk_1_1");
    // The row's command runs inside setTalk, before any frame has passed. The slot is filled
    // later, when a frame of the talk sees the raised flag.
    EXPECT_TRUE(rig.script->called("getItem 1 talk"));
    rig.script->itemGet = 1;  // what the map view raises for that row
    rig.frames(1);
    ItemSlots& items = *rig.scene->items();
    EXPECT_EQ(items.slot(1)->getItemNo(), 1);
    EXPECT_EQ(items.bubbleText(1), "古い鍵");
    // The scene lowers the flag once it has filled the slot. If it stayed up, the same item would
    // be handed over again in the next frame.
    EXPECT_EQ(rig.script->itemGet, 0);
    EXPECT_TRUE(items.badge(1)->isPlaying());
    items.onPushItem(1);  // the badge still plays: no bubble
    EXPECT_FALSE(items.bubble(1)->isPlaying());
    talkThrough(rig);
    // Lets the badge animation end. While it plays, a tap on the slot shows no bubble, as the
    // direct call above proves.
    rig.frames(45);
    rig.tap(centre(items.slot(1)->clip()));
    EXPECT_TRUE(items.bubble(1)->isPlaying());
    EXPECT_TRUE(items.bubble(1)->visible());
    rig.tap(centre(items.slot(2)->clip()));  // an empty slot: nothing
    EXPECT_FALSE(items.bubble(2)->isPlaying());
}

TEST(OperateScene, DashSwitchActsOnlyWhenTheScriptAllowsIt) {
    FieldRig rig(kOpening);
    rig.start();
    toWalking(rig);
    const auto dash = centre(rig.scene->footer()->button(FooterMC::BTN_DASH));
    rig.script->dashOk = false;  // mid-step or on a stair: the tap is lost
    rig.tap(dash);
    EXPECT_EQ(rig.pro->dashFlg, 0);
    EXPECT_FALSE(rig.script->called("changeDashMode"));
    rig.script->dashOk = true;
    rig.host->advanceClock(200);
    rig.tap(dash);
    EXPECT_EQ(rig.pro->dashFlg, 1);
    // The switch has to change the step split together with the flag; a flag without the split
    // would show dashing while the player still moves at walking pace.
    EXPECT_EQ(rig.pro->CHIP_SPLIT, Pro::CHIP_SPLIT_DASH);
    EXPECT_TRUE(rig.script->called("changeDashMode"));
    EXPECT_EQ(rig.scene->footer()->button(FooterMC::BTN_DASH)->currentFrame(), 2);
}

// A hint popup whose video button was pressed once.
struct HintAsked : FieldPopupsLite {
    int asked = 1;
    std::vector<int> unlocked;
    // The kind is tested first, so a question about another popup does not use up the press. For
    // the hint popup the first call swaps 1 for 0 and answers true; the second finds 0 and answers
    // false, so one press asks for one video.
    bool takeSeeTips(int kind) override { return kind == POP_FOTTER_HINT && std::exchange(asked, 0) == 1; }
    void showUnlocked(int kind) override { unlocked.push_back(kind); }
};

TEST(OperateScene, AWatchedVideoUnlocksTheHint) {
    FieldRig rig(kOpening);
    // Kept under its own type because the test reads the list of unlocked popups, which the base
    // type does not have.
    auto popups = std::make_shared<HintAsked>();
    rig.popups = popups;
    EXPECT_EQ(rig.pro->getHintStat(2), 0);
    rig.start();
    toWalking(rig);
    // No popup is opened and nothing is tapped for the hint: the scene asks takeSeeTips by itself
    // in its frames, so the video and the unlock are done by the time the player walks.
    EXPECT_EQ(rig.pro->getHintStat(2), 1);
    EXPECT_NE(std::find(rig.services->calls.begin(), rig.services->calls.end(), "reward Hint"),
              rig.services->calls.end());
    EXPECT_EQ(popups->unlocked, std::vector<int>{FieldPopups::POP_FOTTER_HINT});
}

TEST(OperateScene, DeferredSaveRunsInEveryFrameEvenWhenTheStateEndsIt) {
    FieldRig rig(kOpening);
    rig.start();
    ASSERT_EQ(rig.scene->getStageStat(), S::STEP_FADE_DELAY);
    rig.pro->changeStageStep(2, Tables::STEP_KAIHO_TAIKI);  // asks for a save
    ASSERT_TRUE(rig.pro->saveRequested());
    // Counted after the request was made, so any increase comes from the single frame that
    // follows. The state must still be STEP_FADE_DELAY, as the point is that a frame spent in the
    // hold also saves.
    const int before = rig.so.flushes;
    rig.frames(1);
    EXPECT_EQ(rig.scene->getStageStat(), S::STEP_FADE_DELAY);
    EXPECT_FALSE(rig.pro->saveRequested());
    EXPECT_GT(rig.so.flushes, before);
}

TEST(OperateScene, WithoutAScriptItGoesToTheTitleAndTearsDownCleanly) {
    FieldRig rig(kOpening);
    rig.start(false);
    // Compares the whole list, so any other service call made before leaving for the title, such
    // as one for ads, would fail here.
    EXPECT_EQ(rig.services->calls, std::vector<std::string>{"toScene TitleScene"});
    rig.frames(3);
    EXPECT_EQ(rig.scene->getStageStat(), S::STEP_END);

    // Teardown is safe on a scene that never started.
    auto idle = std::make_shared<OperateScene>(OperateScene::Deps{rig.env(), rig.services, rig.popups, {}, 1120});
    idle->_remove();
    idle->_delete();
    EXPECT_EQ(idle->numChildren(), 0);
}

TEST(OperateScene, ChromeHugsTheEdgesOfTallAndWideDisplays) {
    for (const auto& [w, h] : {std::pair{640, 1120}, std::pair{640, 1270}, std::pair{840, 1120}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        FieldRig rig(kOpening, "KOMORE", 0, h);
        // Both sizes are set before start, so the scene lays out its header, footer and covers for
        // the display under test.
        rig.host->resize({w, h});
        rig.runtime->stage().setDrawableSize({w, h});
        rig.start();
        const rt::Rect visible = rig.runtime->stage().visibleArea();
        const rt::Rect header = rig.scene->header()->clip()->getBounds(nullptr);
        const rt::Rect footer = rig.scene->footer()->clip()->getBounds(nullptr);
        EXPECT_LE(header.top(), visible.top());
        EXPECT_GE(footer.bottom(), visible.bottom());
        // The taller stage grows equally above and below, so the footer moves down by half the
        // extra height: at 1270 it is 1040 + 150 / 2 = 1115, and at 1120 it stays at 1040,
        // whatever the width.
        EXPECT_NEAR(rig.scene->footer()->clip()->y(), 1040 + (h - 1120) / 2.0, 0.5);
        for (const char* cover : {"_blackFadeMC", "_whiteFadeMC", "_cutInMC"}) {
            auto clip = rig.scene->layout()->child<rt::MovieClip>(cover);
            clip->setVisible(true);
            // The covers are animated, so each is shown and put on its last frame before it is
            // measured.
            clip->gotoAndStop(clip->totalFrames());
            const rt::Rect b = clip->getBounds(nullptr);
            EXPECT_LE(b.left(), visible.left()) << cover;
            EXPECT_GE(b.right(), visible.right()) << cover;
            EXPECT_LE(b.top(), visible.top()) << cover;
            EXPECT_GE(b.bottom(), visible.bottom()) << cover;
        }
    }
}

namespace {

// A footer popup that stands where the game's own do: over the backdrop, under the bands,
// a plate as large as the screen.
struct PlatePopups : FieldPopupsLite {
    rt::Container* scene = nullptr;
    std::shared_ptr<rt::Shape> plate = std::make_shared<rt::Shape>();
    void attach(rt::Container& s, int stageNo, int clientBmpNo, Callbacks callbacks) override {
        // The base comes first and takes over the callbacks; the parameter must not be used after
        // this line.
        FieldPopupsLite::attach(s, stageNo, clientBmpNo, std::move(callbacks));
        scene = &s;
        plate->fillRect({0, 0, 640, 1120}, rt::Color::rgb(0x334455));
        plate->setVisible(false);
        // The depth is what this class is for. A plate as large as the screen, placed any higher,
        // would lie over the close button and take its taps.
        popup_layers::placeUnderBands(s, plate);
    }
    void openFooter(int kind) override {
        FieldPopupsLite::openFooter(kind);
        plate->setVisible(true);
    }
    bool closeFooter(int kind) override {
        plate->setVisible(false);
        return FieldPopupsLite::closeFooter(kind);
    }
};

}  // namespace

TEST(OperateScene, TheCloseButtonStaysOverAnOpenPopupAndClosesIt) {
    FieldRig rig(kOpening);
    auto popups = std::make_shared<PlatePopups>();
    rig.popups = popups;
    rig.start();
    toWalking(rig);
    // The second round shows that closing leaves everything fit to open again, with the button
    // still on top and working.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        rig.tap(centre(rig.scene->footer()->button(FooterMC::BTN_LOG)));
        rig.frames(2);
        ASSERT_EQ(popups->openKind(), FieldPopups::POP_FOTTER_LOG);
        ASSERT_TRUE(popups->plate->visible());
        auto close = mc::findDeep(*rig.scene, "_closeBtn");
        ASSERT_TRUE(close && close->visible());
        rig.frames(10);
        rig.tap(centre(close));
        rig.frames(2);
        EXPECT_EQ(popups->openKind(), FieldPopups::POP_FOTTER_NONE) << "the popup's close button takes the tap";
        EXPECT_FALSE(close->visible());
    }
}

namespace {

// Records the map pins that reach the popups, and whether the popups existed by then.
struct PinPopups : FieldPopupsLite {
    bool attached = false;
    std::vector<std::string> pins;
    void attach(rt::Container& s, int stageNo, int clientBmpNo, Callbacks callbacks) override {
        FieldPopupsLite::attach(s, stageNo, clientBmpNo, std::move(callbacks));
        attached = true;
    }
    void setIconPos(int kind, int icon, int cellX, int cellY) override {
        // A pin is written as kind:icon@x,y, so icon 1 of kind 3 at cell 30,40 gives "3:1@30,40".
        // One that arrives before attach gets "early " in front and no longer matches the expected
        // text.
        pins.push_back((attached ? "" : "early ") + std::to_string(kind) + ":" + std::to_string(icon) + "@" +
                       std::to_string(cellX) + "," + std::to_string(cellY));
    }
};

}  // namespace

TEST(OperateScene, PinsReportedWhileTheMapIsBuiltReachTheHintAndPhotoMaps) {
    FieldRig rig(kOpening);
    auto popups = std::make_shared<PinPopups>();
    rig.popups = popups;
    // The script reports its pins while it builds its map, as the episode base does.
    rig.start(true, [&rig](const std::string&, FieldScript::HintCallback hint, FieldScript::PhotoHintCallback photo) {
        // Called inside the factory, while the scene is still waiting for its script and the
        // popups are not yet attached. The scene therefore has to keep these pins and pass them on
        // later.
        hint(1, 30, 40);
        hint(2, 31, 41);
        photo(50, 60);
        auto s = std::make_unique<fieldtest::FakeFieldScript>();
        // The rig keeps a plain pointer for its checks, taken before ownership goes to the caller
        // with the return.
        rig.script = s.get();
        return s;
    });
    // Hints arrive as kind 3 with their icon number. The photo callback carries no icon, so its
    // pin arrives as kind 1 with icon 0. Comparing whole lists also catches a pin that is lost,
    // repeated or out of order.
    const std::vector<std::string> want{"3:1@30,40", "3:2@31,41", "1:0@50,60"};
    EXPECT_EQ(popups->pins, want) << "every pin arrives once, after the popups are built";
}

// Pushed back behind another scene, the field stands still without its music and ads;
// brought forward, it runs on.
TEST(OperateScene, WaitingBehindAnotherSceneStopsTheMusicAndTheFrames) {
    FieldRig rig(kOpening);
    rig.start();
    rig.scene->_taiki();
    EXPECT_TRUE(rig.heard("bgm stop"));
    EXPECT_EQ(rig.services->calls.back(), "closeAllAds");
    rig.frames(60);
    // The frames run while the scene waits must not count towards the black hold, so the state is
    // the same as before. After _fukki the hold goes on and leads to the opening talk as usual.
    EXPECT_EQ(rig.scene->getStageStat(), S::STEP_FADE_DELAY);
    rig.scene->_fukki();
    EXPECT_TRUE(rig.until(S::STEP_TALK, 120));
}
