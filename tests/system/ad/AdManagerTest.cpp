// The ad facade in the whole game on the headless host: a rewarded video through the
// desktop simulation while the app is suspended, the static interstitial's gates, its
// mute and its idle counter, review mode and the wanted-versus-shown rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppFixture.h"
#include "extensions/MaxExtension.h"
#include "extensions/MaxStub.h"
#include "lib/InterAdMC.h"
#include "lib/SoundMaster.h"
#include "runtime/Stage.h"
#include "system/AdManager.h"
#include "system/BaseSharedObject.h"
#include "system/MainShori.h"
#include "system/MySoundManager.h"
#include "system/VideoAdResult.h"

namespace {

// gtest builds a new fixture, and with it a new app, for each test. Each test calls start before
// it touches the ads.
struct AdGame : ::testing::Test {
    apptest::HeadlessApp app;
    AdManager& ad() { return *app.main().adManager; }
    rt::Stage& stage() { return app.runtime().stage(); }
    // Moves the clock in one jump and then ticks once, so wait(5000) is a single tick and not five
    // seconds of frames. Use app.frames where frames must pass.
    void wait(int ms) {
        app.host->advanceClock(ms);
        app.runtime().tick();
    }
    // Taps the middle of a button in the simulated video, so a video must be showing. The position
    // is cut to whole pixels: a button at x 100 and 51 wide is hit at 125. Press and release are
    // both queued before the one tick that handles them.
    void tapVideo(MaxStubVideoAdView::Button b) {
        auto view = ad().mediation().extension()->stub()->videoView();
        const rt::Rect r = view->button(b)->getBounds(nullptr);
        const rt::PixelPoint p{static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)};
        app.host->injectPointer(rt::HostEvent::Kind::PointerDown, p);
        app.host->injectPointer(rt::HostEvent::Kind::PointerUp, p);
        app.runtime().tick();
    }
    // The app runs 30 frames before the identifier is handed over. The tests count on a rewarded
    // video being ready as soon as this returns.
    void start() {
        app.frames(30);
        ad().setIDFA("00000000-0000-0000-0000-000000000000");
    }
};

TEST_F(AdGame, RewardedVideoPlaysThroughTheSimulationWhileTheAppIsSuspended) {
    start();
    ASSERT_TRUE(ad().isReadyRewardedAd());
    EXPECT_FALSE(ad().isReadyInterstitial()) << "only a rewarded unit without a server";
    std::vector<std::string> results;
    ad().playRewardedAd("Hint", [&](const std::string& r) {
        EXPECT_EQ(app.main().chudanFlg, 0) << "the caller hears the result on a resumed app";
        results.push_back(r);
    });
    // No tick lies between the request and these checks: the app is suspended before
    // playRewardedAd returns.
    EXPECT_EQ(app.main().chudanFlg, 1);
    EXPECT_EQ(stage().frameRate(), 0);
    EXPECT_TRUE(ad().isPlayingRewardedAd());
    // Taken after the video has started, so any frame counted in the next five seconds would
    // belong to the suspended game.
    const auto frames = app.runtime().frameCount();
    wait(5000);
    EXPECT_EQ(app.runtime().frameCount(), frames) << "no game frames while the video plays";

    tapVideo(MaxStubVideoAdView::Button::Watched);
    EXPECT_TRUE(results.empty()) << "the result comes a second after the close";
    EXPECT_EQ(app.main().chudanFlg, 1) << "the runtime's activate is ignored during the app's own suspension";
    // The second that lies between the close and the result. The app resumes first and the
    // callback runs after that, which the check inside the callback relies on.
    wait(1000);
    ASSERT_EQ(results, (std::vector<std::string>{VideoAdResult::FINISHED}));
    EXPECT_GT(stage().frameRate(), 0);
    EXPECT_FALSE(ad().isPlayingVideoAd());
    // The count starts again with the finished video. Had it run on from the request, the 5 s of
    // play and the 1 s of waiting would make it 6.
    EXPECT_LE(ad().getLastRewardVideoSec(), 1);
}

TEST_F(AdGame, ASecondRequestWhileAVideoPlaysFailsAndChangesNothingElse) {
    start();
    std::vector<std::string> first, second;
    ad().playRewardedAd("AfterStory", [&](const std::string& r) { first.push_back(r); });
    ASSERT_TRUE(ad().isPlayingRewardedAd());
    ad().playRewardedAd("Hint", [&](const std::string& r) { second.push_back(r); });
    // No interstitial is ready on this desktop setup in any case. What matters is that its caller
    // still gets an answer and the running video is left alone.
    ad().playInterstitial(
        "SceneChange", [&](const std::string& r) { second.push_back(r); }, "SceneChange");
    // Both refusals arrive inside the calls themselves, without a tick or a wait.
    EXPECT_EQ(second, (std::vector<std::string>{"failed", "failed"}));
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(ad().isPlayingRewardedAd());
    EXPECT_EQ(app.main().chudanFlg, 1) << "still suspended under the first video";
    EXPECT_EQ(stage().frameRate(), 0);

    tapVideo(MaxStubVideoAdView::Button::Watched);
    wait(1000);
    EXPECT_EQ(first, (std::vector<std::string>{"finished"})) << "the first keeps its callback and its reward";
    EXPECT_EQ(app.main().chudanFlg, 0);
}

TEST_F(AdGame, StoppedEarlyIsCanceledButAfterFifteenSecondsCounts) {
    start();
    std::vector<std::string> results;
    auto collect = [&](const std::string& r) { results.push_back(r); };
    const int before = ad().getLastRewardVideoSec();
    ad().playRewardedAd("AfterStory", collect);
    // Three seconds of play are too few to count, so this stop gives "canceled". The 15000 ms of
    // the second video are just enough for "finished", even though it is closed by the mark and
    // not by the Watched button.
    wait(3000);
    tapVideo(MaxStubVideoAdView::Button::Stopped);
    wait(1000);
    ad().playRewardedAd("AfterStory", collect);
    wait(15000);
    tapVideo(MaxStubVideoAdView::Button::CloseMark);
    wait(1000);
    ad().playRewardedAd("PhotoHint", collect);
    // A failure is answered during the tap's own tick, so no second of waiting follows here,
    // unlike after the two closes above.
    tapVideo(MaxStubVideoAdView::Button::Failed);
    EXPECT_EQ(results, (std::vector<std::string>{"canceled", "finished", "failed"}));
    EXPECT_EQ(app.main().chudanFlg, 0);
    // The waits add up to 3 + 1 + 15 + 1 = 20 s. Without a new start of the count the value would
    // be before + 20, so anything less shows that a video reset it.
    EXPECT_LT(ad().getLastRewardVideoSec(), before + 20);
}

TEST_F(AdGame, SkipAndFailureModesAnswerAtOnceWithoutSuspending) {
    start();
    std::vector<std::string> results;
    auto collect = [&](const std::string& r) { results.push_back(r); };
    // Fails because no interstitial is ready, before either mode is switched on. It gives the
    // first "failed" of the three results.
    ad().playInterstitial("SceneChange", collect, "SceneChange");
    ad().enableAdFailureMode();
    ad().playRewardedAd("Hint", collect);
    // Failure mode is switched off before skip mode goes on, so the last answer comes from skip
    // mode alone.
    ad().enableAdFailureMode(false);
    ad().enableVideoAdSkipMode();
    ad().playRewardedAd("Hint", collect);
    EXPECT_EQ(results, (std::vector<std::string>{"failed", "failed", "finished"}));
    EXPECT_EQ(app.main().chudanFlg, 0);
}

TEST_F(AdGame, StaticInterstitialMutesHidesAndOnCloseRestoresAndResetsCounters) {
    start();
    std::vector<std::string> hooks;
    auto& clip = static_cast<InterAdMC&>(*ad().interAdMC());
    auto& sm = *app.main().soundMaster->sm;
    // Raises the scene change counter, so that the zero after the close shows a reset and not just
    // the starting value.
    ad().addSceneChangeCnt();
    ASSERT_TRUE(ad()._start_interAdMC("Houchi"));
    EXPECT_TRUE(ad()._is_disp_interAdMC());
    EXPECT_EQ(clip.artFrame(), 2);
    EXPECT_TRUE(sm.isMuted());
    // The last child is drawn over the others. Closing moves the clip back to index 0, under
    // everything, instead of removing it.
    EXPECT_EQ(app.main().childAt(app.main().numChildren() - 1).get(), &clip) << "on top";
    EXPECT_TRUE(ad()._start_interAdMC("Chudan")) << "already shown: true, nothing new";
    EXPECT_EQ(clip.artFrame(), 2);
    // The close restores sound, counter and child order within this call; no frame runs before the
    // checks.
    clip.pressClose();
    EXPECT_FALSE(ad()._is_disp_interAdMC());
    EXPECT_FALSE(sm.isMuted());
    EXPECT_EQ(ad().getLastInterChangeCnt(), 0);
    EXPECT_EQ(app.main().childAt(0).get(), &clip) << "back at the bottom";

    // Review mode refuses it, and a reply without the key counts as review mode.
    ad().sinsaApiSuccessHandler("error page");
    EXPECT_TRUE(ad().isSinsaMode());
    EXPECT_FALSE(ad()._start_interAdMC("SceneChange"));
    EXPECT_FALSE(ad().sinsaCheck());
}

TEST_F(AdGame, ReviewModeReplyIsAnExactVersionMatch) {
    start();
    const std::string v = MainShori::vNo;
    // The first row is the only one with the app's own version and turns review mode on. A
    // trailing newline is enough to break the match, while the empty reply turns the mode on
    // because the key is absent.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"sinsei_v_no=" + v, true}, {"sinsei_v_no=" + v + "\n", false}, {"sinsei_v_no=0.0.1", false}, {"", true}};
    for (const auto& [reply, on] : cases) {
        // A new manager for each reply, so the mode set by one case cannot show through in the
        // next.
        AdManager fresh;
        fresh.sinsaApiSuccessHandler(reply);
        EXPECT_EQ(fresh.isSinsaMode(), on) << reply;
    }
}

TEST_F(AdGame, WantedAdsSurviveHidingAndNoAdModeRefusesShows) {
    start();
    ad().showFooter();
    ad().hideAllAds();
    EXPECT_TRUE(ad().isShownFooter()) << "hiding keeps what is wanted";
    ad()._start_interAdMC("SceneChange");
    // Unlike hideAllAds, this also drops the wish for the footer, besides closing the static ad.
    ad().closeAllAdsAndJisha();
    EXPECT_FALSE(ad().isShownFooter());
    EXPECT_FALSE(ad()._is_disp_interAdMC());
    // Written straight into the stored data as text. From here on both the footer and the static
    // ad are refused.
    app.main().so->data.set("noad", "1");
    EXPECT_TRUE(ad().isNoAdMode()) << "a stored text 1 counts";
    ad().showFooter();
    EXPECT_FALSE(ad().isShownFooter());
    EXPECT_FALSE(ad()._start_interAdMC("Any"));
}

TEST_F(AdGame, IdleLimitIsInFramesAndTheCounterRestsWithoutARectangle) {
    start();
    ad().setHouchiOn(true, 2);
    auto& clip = *ad().interAdMC();
    // The limit is given in seconds and kept in frames: 2 s at 30 frames a second would be 60.
    EXPECT_EQ(clip.houchiLimit(), 2 * app.main().fps);
    app.frames(10);
    EXPECT_EQ(clip.houchiCount(), 0) << "no rectangle unit on the desktop without a server";
    EXPECT_FALSE(clip.isShown());
}

}  // namespace

// The gates compare these seconds with 20 and 120: a month away must read as a month, not as
// a wrapped negative, and a clock turned back must not read as negative either.
TEST_F(AdGame, SecondsSinceTheLastVideoStayWholeAfterAMonthAndAClockTurnedBack) {
    start();
    const std::int64_t t0 = app.host->wallClockMs();
    // No video is played in this test, so the count runs from its starting point and moves with
    // the clock alone.
    const int base = ad().getLastInterVideoSec();
    constexpr int kMonth = 30 * 24 * 3600;
    // A month is 2,592,000 s, or 2,592,000,000 ms, which is above the 32-bit limit of
    // 2,147,483,647. The factor is widened before the multiplication, since the product would
    // overflow in int.
    app.host->setWallClockMs(t0 + std::int64_t{kMonth} * 1000);
    EXPECT_EQ(ad().getLastInterVideoSec(), base + kMonth);
    EXPECT_EQ(ad().getLastRewardVideoSec(), ad().getLastInterVideoSec());
    // One hour before t0, not before the month just set. A negative span reads as 0.
    app.host->setWallClockMs(t0 - 3'600'000);
    EXPECT_EQ(ad().getLastInterVideoSec(), 0);
    EXPECT_EQ(ad().getLastInterSec(), 0);
}
