// The result and photo-taken popups on the real package, headless: their timed
// sequences, what shows when, their buttons and the ad they bring back.
#include <gtest/gtest.h>

#include <cmath>

#include "Main.h"
#include "Tables.h"
#include "app/AppFixture.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "mc/McParts.h"
#include "mc/PhotoMC.h"
#include "pop/PhotoGetPop.h"
#include "pop/ResultPop.h"
#include "pop/SharePop.h"
#include "system/AdManager.h"
#include "system/MySoundManager.h"
#include "system/SceneController.h"

using namespace apptest;

namespace {

struct ResultPhoto : ::testing::Test {
    HeadlessApp app{quietHost(), 3};
    // Replaced by the app's own rate in SetUp(). Expected durations are worked out from it, so
    // they follow a change of frame rate.
    int fps = 24;

    void SetUp() override {
        app.frames(40);  // the title has settled: popups go on top of it
        fps = app.main().fps;
    }
    void frames(int n) { app.frames(n); }
    void touch(rt::HostEvent::Kind kind, rt::Point at) {
        app.host->injectPointer(kind, {static_cast<int>(at.x), static_cast<int>(at.y)});
        frames(1);
    }
    void tap(const rt::DisplayObject& button, int wait = 8) {
        // The position is read after the wait, because the popup's parts may still be moving.
        frames(wait);
        const rt::Rect b = button.getBounds(nullptr);
        const rt::Point at{b.x + b.width / 2, b.y + b.height / 2};
        touch(rt::HostEvent::Kind::PointerDown, at);
        touch(rt::HostEvent::Kind::PointerUp, at);
        frames(1);
    }
    // Steps frames until `done` holds; the number of frames, or -1 past `limit`.
    int until(const std::function<bool()>& done, int limit = 2000) {
        // A frame runs before each check, so the result is at least 1 even if `done` already
        // holds. The -1 makes a wrapping ASSERT_GT(..., 0) fail on a timeout.
        for (int n = 1; n <= limit; ++n) {
            frames(1);
            if (done()) return n;
        }
        return -1;
    }
    std::shared_ptr<ResultPop> result(int stageNo, int section) {
        auto r = std::make_shared<ResultPop>();
        app.main().addChild(r);
        // The popup's loop runs on each frame, so the tests just step frames. The lambda holds its
        // own pointer and keeps the popup alive as long as the callback exists.
        resultLoop = app.runtime().onFrame([r] { r->play_loop(); });
        r->setStartAnim(stageNo, section);
        return r;
    }
    bool anyButtonShown(const ResultPop& r) const {
        // Button codes run from 1 to 6.
        for (int code = 1; code <= 6; ++code)
            if (r.button(code)->visible()) return true;
        return false;
    }
    // The music playing right after the select button of a result for `section`.
    std::string musicAfterSelect(int section) {
        // Music has to be playing first, or a result that stops it could not be told from one that
        // leaves it alone.
        app.main().soundMaster->playBGM("BGM_MAIN");
        auto r = result(1, section);
        // On a timeout the returned text matches neither a track name nor the empty string, so the
        // calling test fails and says why.
        if (until([&] { return r->getPopStep() == ResultPop::STEP_TAIKI; }) < 0) return "(no wait for taps)";
        tap(*r->button(ResultPop::BUTTON_SELECT));
        EXPECT_EQ(app.main().sceneController->targetSceneClass(), SceneClass::SelectScene);
        // Read right after the tap, so a stop that came later, for instance with the scene change,
        // would still show the old name.
        return app.main().soundMaster->sm->currentBGMName();
    }
    // Declared after the app, so the callback is let go before the app is destroyed.
    rt::Handle resultLoop;
};

TEST_F(ResultPhoto, ResultShowsItsPartsInOrderAndTheButtonsTwoSecondsAfterTheAd) {
    auto r = result(2, Tables::SECTION_3);
    const auto back = r->part("_haikeiMC");
    const auto logo = r->part("_clearLogoMC");
    const auto title = r->part("_titleMC");
    const auto waku = r->part("_adWakuMC");
    EXPECT_EQ(r->x(), 0);
    EXPECT_TRUE(r->visible());
    // No frame has run since setStartAnim(), so these checks see the starting layout.
    EXPECT_EQ(back->alpha(), 0);
    EXPECT_EQ(logo->x(), ResultPop::LOGO_START_X);
    EXPECT_EQ(title->y(), ResultPop::TITLE_START_Y);
    EXPECT_EQ(mc::find<rt::TextField>(*r, "_stageNoTxt")->text(), "Episode #02");

    // The backdrop waits one and a half seconds before it starts to fade in.
    EXPECT_EQ(until([&] { return back->alpha() > 0; }), static_cast<int>(std::ceil(fps * 1.5)) + 1);
    EXPECT_FALSE(logo->visible());
    // `until` counts from the frame on which the backdrop began to fade, so the logo comes more
    // than a second after that.
    ASSERT_GT(until([&] { return logo->visible(); }), fps);
    EXPECT_EQ(back->alpha(), 1);
    // The title begins its own fade as the logo appears, so it is still almost invisible.
    EXPECT_LT(title->alpha(), 0.1);
    ASSERT_GT(until([&] { return r->getPopStep() == ResultPop::STEP_CLEAR_MOVE; }), 0);
    EXPECT_FALSE(anyButtonShown(*r));
    ASSERT_GT(until([&] { return waku->visible(); }), 0);
    EXPECT_EQ(r->adDispFlg, 1);
    EXPECT_EQ(logo->x(), 90) << "the logo came to rest where the clip places it";
    EXPECT_FALSE(anyButtonShown(*r)) << "buttons stay hidden, and untappable, until the wait for taps";
    // Counted from the frame on which the ad's frame appeared: at 24 frames a second, the buttons
    // come exactly 48 frames later.
    EXPECT_EQ(until([&] { return anyButtonShown(*r); }), 2 * fps);
    EXPECT_EQ(r->getPopStep(), ResultPop::STEP_TAIKI);
    for (int code = 1; code <= 6; ++code) EXPECT_TRUE(r->button(code)->visible()) << code;
}

TEST_F(ResultPhoto, TheLastEpisodeHasNoNextButton) {
    // The highest episode has no follower for the next button to lead to.
    auto r = result(app.main().pro->STAGE_MAX, Tables::SECTION_3);
    ASSERT_GT(until([&] { return r->getPopStep() == ResultPop::STEP_TAIKI; }), 0);
    EXPECT_FALSE(r->button(ResultPop::BUTTON_NEXT)->visible());
    // Starts at 2 because code 1 is the next button.
    for (int code = 2; code <= 6; ++code) EXPECT_TRUE(r->button(code)->visible()) << code;
}

TEST_F(ResultPhoto, NextSelectsTheFollowingEpisodeAndLaterTapsDoNothing) {
    auto r = result(1, Tables::SECTION_3);
    ASSERT_GT(until([&] { return r->getPopStep() == ResultPop::STEP_TAIKI; }), 0);
    tap(*r->button(ResultPop::BUTTON_LOG_OPEN));
    // Reads the flag and clears it as the owner would, so that the check at the end can notice a
    // new request.
    EXPECT_EQ(std::exchange(r->logDispFlg, 0), 1) << "the log button only asks the owner";
    tap(*r->button(ResultPop::BUTTON_NEXT));
    // From this step on, taps are ignored. The two below would otherwise switch the target to the
    // select scene and set the log flag again.
    EXPECT_EQ(r->getPopStep(), ResultPop::STEP_END);
    EXPECT_EQ(app.main().pro->getStageSelectNo(), 2);
    EXPECT_EQ(app.main().sceneController->targetSceneClass(), SceneClass::GameScene);
    tap(*r->button(ResultPop::BUTTON_SELECT), 1);
    tap(*r->button(ResultPop::BUTTON_LOG_OPEN), 1);
    EXPECT_EQ(app.main().sceneController->targetSceneClass(), SceneClass::GameScene);
    EXPECT_EQ(r->logDispFlg, 0);
}

// This pair differs just in the section: after section 3 the track goes on, after section 4 its
// name is empty straight away.
TEST_F(ResultPhoto, SelectKeepsTheMusicAfterTheEnding) { EXPECT_EQ(musicAfterSelect(Tables::SECTION_3), "BGM_MAIN"); }

TEST_F(ResultPhoto, SelectStopsTheMusicAtOnceAfterTheAfterStory) { EXPECT_EQ(musicAfterSelect(Tables::SECTION_4), ""); }

TEST_F(ResultPhoto, ShareKeepsItsFirstContentsAndTheAdReturnsAfterItsClosing) {
    auto r = result(2, Tables::SECTION_3);
    ASSERT_GT(until([&] { return r->getPopStep() == ResultPop::STEP_TAIKI; }), 0);
    AdManager& ads = *app.main().adManager;
    ASSERT_TRUE(ads.isShownRectan()) << "the result shows its rectangle ad";
    tap(*r->button(ResultPop::BUTTON_SHARE));
    // An ASSERT, since the lines below go through this pointer.
    ASSERT_TRUE(r->share());
    // Kept to compare with the second opening.
    const std::string text = r->share()->getShareStr();
    EXPECT_EQ(mc::find<rt::TextField>(*r->share(), "_episodeTxt")->text(), "Episode #02");
    EXPECT_FALSE(ads.isShownRectan()) << "the share dialog closes the ad while it is up";
    // The close button is tapped once the opening has stopped playing.
    ASSERT_GT(until([&] { return !r->share()->isPlaying(); }), 0);
    tap(*mc::find(*r->share(), "_closeBtn"));
    EXPECT_FALSE(ads.isShownRectan()) << "not while the dialog is still closing";
    ASSERT_GT(until([&] { return r->share()->getIsStat() == 0; }), 0);
    // The dialog's state is already 0 here; one more frame lets the result's loop notice that and
    // bring the ad back.
    frames(1);
    EXPECT_TRUE(ads.isShownRectan()) << "back once the dialog has closed";
    tap(*r->button(ResultPop::BUTTON_SHARE));
    // Opening the dialog again must neither build a different text nor stay closed.
    EXPECT_EQ(r->share()->getShareStr(), text);
    EXPECT_EQ(r->share()->getIsStat(), 1);
}

// --- the photo-taken popup

struct PhotoGet : ResultPhoto {
    std::shared_ptr<PhotoGetPop> photo;
    rt::Handle loop;
    int ends = 0;
    void SetUp() override {
        // The base has to run first: it lets the title settle and reads the frame rate.
        ResultPhoto::SetUp();
        photo = std::make_shared<PhotoGetPop>();
        app.main().addChild(photo);
        // Counts the closings, so a test can tell a dropped tap from one that closed the popup.
        photo->setCallBackFunction([this] { ++ends; });
        // Captures `this`, which holds because `loop` belongs to the fixture and is released
        // before the base's app.
        loop = app.runtime().onFrame([this] { photo->play_loop(); });
    }
    void TearDown() override { photo->_remove(); }
};

TEST_F(PhotoGet, ShutterClicksShowsThePhotoAndFadesInStepByStep) {
    photo->setStartAnim(2);
    const auto back = photo->part("_haikeiMC");
    const auto logo = photo->part("_logoMC");
    const auto shareBtn = photo->part("_shareBtn");
    const auto closeBtn = photo->part("_closeBtn");
    EXPECT_EQ(photo->getPopPartFlg(), PhotoGetPop::PART_SHUTTER_ANIM);
    EXPECT_EQ(photo->getIsStat(), 0) << "no opening of its own";
    EXPECT_FALSE(photo->photo()->visible());

    // The frame on which the shutter shuts: the photo shows and the backdrop jumps to 0.4.
    ASSERT_GT(until([&] { return photo->shutter()->getMoveFlg() == 2; }), 0);
    // Both halves must have reached their closed positions on the very frame the flag turns to 2,
    // so the photo appears behind a full cover.
    EXPECT_EQ(photo->shutter()->upper()->y(), ShutterMC::CLOSED_1);
    EXPECT_EQ(photo->shutter()->lower()->y(), ShutterMC::CLOSED_2);
    EXPECT_TRUE(photo->photo()->visible());
    EXPECT_DOUBLE_EQ(back->alpha(), 0.4);
    EXPECT_DOUBLE_EQ(photo->photo()->rotation(), 3);

    // By now the shutter has opened again, with the photo left in view.
    ASSERT_GT(until([&] { return photo->getPopPartFlg() == PhotoGetPop::PART_FADE_IN; }), 0);
    EXPECT_FALSE(photo->shutter()->visible()) << "the open shutter is hidden";
    EXPECT_DOUBLE_EQ(back->alpha(), 0.4) << "the fade starts on the next frame";
    const int fade = until([&] { return logo->visible(); });
    // At 24 frames a second 1.2 seconds are 28.8 frames, so 27 to 30 pass.
    EXPECT_NEAR(fade, 1.2 * fps, 2);
    EXPECT_EQ(back->alpha(), 1);

    ASSERT_GT(until([&] { return photo->getPopPartFlg() == PhotoGetPop::PART_TEXT_LOOP; }), 0);
    EXPECT_EQ(logo->y(), 70);
    EXPECT_FALSE(shareBtn->visible());
    // The share button waits for the comment text to be complete, which is why the text can be
    // checked right after it.
    ASSERT_GT(until([&] { return shareBtn->visible(); }), 0);
    EXPECT_NE(mc::find<rt::TextField>(*photo, "_getCommentTxt")->text().find("の風景を"), std::string::npos);
    EXPECT_FALSE(closeBtn->visible());
    // Half a second after the share button, in whole frames: 12 at 24 frames a second. Taps are
    // awaited from then on.
    EXPECT_EQ(until([&] { return closeBtn->visible(); }), fps / 2);
    EXPECT_EQ(photo->getPopPartFlg(), PhotoGetPop::PART_TAIKI);
}

TEST_F(PhotoGet, ShareNeverClosesAndASecondPhotoRunsTheWholeSequenceAgain) {
    photo->setStartAnim(2);
    ASSERT_GT(until([&] { return photo->getPopPartFlg() == PhotoGetPop::PART_TAIKI; }), 0);
    // rfind with position 0 looks at the start alone, so this tests the beginning of the text.
    EXPECT_EQ(photo->getShareStr().rfind("Episode #02「", 0), 0u);
    EXPECT_EQ(photo->getWriteStr(), "【夜桜の写真2】の風景を\n心に焼き付けました！");
    // Tapped twice to show that sharing can be repeated and leaves the popup waiting, with no end
    // callback.
    for (int i = 0; i < 2; ++i) tap(*photo->part("_shareBtn"));
    EXPECT_EQ(photo->getPopPartFlg(), PhotoGetPop::PART_TAIKI);
    EXPECT_TRUE(photo->visible());
    EXPECT_EQ(ends, 0);

    tap(*photo->part("_closeBtn"));
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(photo->visible());
    // Closing also moves the popup to its parking position, in addition to hiding it.
    EXPECT_EQ(photo->x(), BasePop::PARK_X);

    // Runs on the same object, so whatever the first photo left behind has to be reset: shutter,
    // buttons, photo position and texts.
    photo->setStartAnim(3);
    EXPECT_LT(photo->shutter()->upper()->y(), ShutterMC::HIDE_Y) << "the shutter starts fully open";
    EXPECT_FALSE(photo->part("_shareBtn")->visible());
    EXPECT_FALSE(photo->part("_closeBtn")->visible());
    EXPECT_FALSE(photo->photo()->visible());
    EXPECT_EQ(photo->photo()->y(), PhotoGetPop::PHOTO_START_Y);
    tap(*photo->part("_closeBtn"));  // hidden: no tap reaches it, and a code now would be dropped
    ASSERT_GT(until([&] { return photo->getPopPartFlg() == PhotoGetPop::PART_TAIKI; }), 0);
    // Still 1: the tap on the hidden button was neither acted on nor kept for later.
    EXPECT_EQ(ends, 1);
    // The text must name the new episode and photo, not those of the first run.
    EXPECT_EQ(photo->getShareStr().rfind("Episode #03「夜桜の写真3」", 0), 0u);
    tap(*photo->part("_closeBtn"));
    EXPECT_EQ(ends, 2);
}

}  // namespace

// Every share text ends with the store link when the game has a server host; without one
// it ends with the title, since "https:///..." would lead nowhere.
TEST_F(PhotoGet, ShareTextsEndWithTheStoreLinkOnlyWhenThereIsAHost) {
    Main& m = app.main();
    // The host is changed on the running app and put back at the end.
    const std::string saved = m.domain;
    for (const std::string host : {"", "yoru.example"}) {
        m.domain = host;
        const std::string tail =
            host.empty() ? "【ヨルテミア】" : "【ヨルテミア】\nアプリ→https://yoru.example/bv-mirel";
        // Static, so no popup has to be open; it reads the host at the time of the call.
        const std::string photoText = PhotoGetPop::shareText(2, "夜桜の写真2");
        EXPECT_EQ(photoText, "Episode #02「夜桜の写真2」\n-----ステージ型短編ストーリー-----\n" + tail) << host;
        auto share = std::make_shared<SharePop>();
        // Contents 0 give the text without an episode line, unlike the photo text above.
        share->changeMainContents(0);
        EXPECT_EQ(share->getShareStr(), "ステージ型短編ストーリー\n" + tail) << host;
        share->_remove();
    }
    m.domain = saved;
}
