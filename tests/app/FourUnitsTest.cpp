// The whole game with a server that serves all four ad units (rewarded, interstitial,
// banner, rectangle) to the desktop simulation: the banner on the episode select, the
// resume interstitial with its rectangle after a return from the background, and every
// way out of either kind of video, each of which gives the game back running.
#include <gtest/gtest.h>

#include "AppFixture.h"
#include "SelectScene.h"
#include "extensions/MaxExtension.h"
#include "extensions/MaxStub.h"
#include "lib/InterAdMC.h"
#include "runtime/Stage.h"
#include "support/FakeHttp.h"
#include "system/AdManager.h"
#include "system/MainShori.h"
#include "system/MyOptIn.h"
#include "system/SceneController.h"
#include "system/VideoAdResult.h"

using namespace apptest;
using Button = MaxStubVideoAdView::Button;

namespace {

// Plays ads in a headless game whose network is a fake that the test answers by hand. SetUp
// replies to the request for the ad units, waits until both kinds of video are ready and stops on
// the select scene, where the tests take over. While a video is up the stage's frame rate is 0, so
// the tests then move the clock themselves and tick once instead of counting frames. What shows is
// judged by which views sit on the stub's layer, and expectRunning is the shared check that play
// has resumed.
AppSettings withHost() {
    AppSettings s;
    // The offline test finds no ad HTTP client when the domain is empty, so a name is set here;
    // the replies come from FakeNet.
    s.domain = "api.test";
    return s;
}

struct FourUnits : ::testing::Test {
    // Declared before the app, so it is built first and can record the requests made while the app
    // starts.
    testsupport::FakeNet net;
    HeadlessApp app{quietHost(), 3, {}, withHost()};

    Main& m() { return app.main(); }
    AdManager& ad() { return *m().adManager; }
    MaxStub& stub() { return *ad().mediation().extension()->stub(); }
    // A view may exist and yet be off the layer, or not exist at all; both count as not shown.
    bool onLayer(const rt::DisplayPtr& view) { return view && view->parent() == stub().layer().get(); }
    // Moves time without counting frames, which also works while a video holds the frame rate at
    // 0.
    void wait(int ms) {
        app.host->advanceClock(ms);
        app.runtime().tick();
    }
    // Press and release land on the button's centre and are handled in one tick. A failed assert
    // leaves this helper only, and the test itself goes on.
    void tapVideo(Button b) {
        ASSERT_TRUE(onLayer(stub().videoView())) << "a video is up";
        const rt::Rect r = stub().videoView()->button(b)->getBounds(nullptr);
        const rt::PixelPoint p{static_cast<int>(r.x + r.width / 2), static_cast<int>(r.y + r.height / 2)};
        app.host->injectPointer(rt::HostEvent::Kind::PointerDown, p);
        app.host->injectPointer(rt::HostEvent::Kind::PointerUp, p);
        app.runtime().tick();
    }
    void lifecycle(rt::HostEvent::Kind k) {
        rt::HostEvent e;
        e.kind = k;
        app.host->inject(e);
        app.runtime().tick();
    }
    // The condition is tested before each frame and once more after the last, so one that already
    // holds costs no frame.
    bool until(const std::function<bool()>& done, int frames = 600) {
        for (int n = 0; n < frames && !done(); ++n) app.frames(1);
        return done();
    }
    // The game runs again: not suspended, at its frame rate, its frames counting on.
    void expectRunning(const std::string& what) {
        EXPECT_EQ(m().chudanFlg, 0) << what;
        EXPECT_EQ(app.runtime().stage().frameRate(), m().fps) << what;
        // Read before the three frames: a count of 100 has to become exactly 103, which a stage
        // still at rate 0 would miss.
        const auto before = app.runtime().frameCount();
        app.frames(3);
        EXPECT_EQ(app.runtime().frameCount(), before + 3) << what;
        EXPECT_TRUE(onLayer(stub().bannerView())) << what << ": the banner is back";
        EXPECT_FALSE(onLayer(stub().videoView())) << what;
    }

    void SetUp() override {
        // Starts at the number of requests, meaning not found; a match lowers it to a real index,
        // and the last match wins.
        std::size_t units = net->sent.size();
        for (std::size_t i = 0; i < net->sent.size(); ++i)
            if (net->url(i).find("/api_v1/get_max.php?app_id=194&rnd=") != std::string::npos) units = i;
        ASSERT_LT(units, net->sent.size()) << "the ad units are asked for at start-up";
        net->reply(units, "max_re_and=rv1&max_in_and=is1&max_ban_and=bn1&max_rec_and=mr1");
        app.frames(30);
        m().mainShori->optIn->call();  // as the title does when it is left
        ASSERT_TRUE(until([&] { return m().mainShori->optIn->optInCompleted(); }));
        ASSERT_TRUE(until([&] { return ad().isReadyRewardedAd() && ad().isReadyInterstitial(); }));
        m().sceneController->toScene(SceneClass::SelectScene);
        // The new scene can be current while the change is still running, so its type alone would
        // end the wait too early.
        ASSERT_TRUE(until([&] {
            return !m().sceneController->isChanging() &&
                   std::dynamic_pointer_cast<SelectScene>(m().sceneController->currentScene()) != nullptr;
        }));
        app.frames(10);
    }
};

TEST_F(FourUnits, TheSelectShowsTheBannerAndAReturnFromTheBackgroundTheResumeInterstitial) {
    EXPECT_TRUE(ad().isShownFooter());
    ASSERT_TRUE(onLayer(stub().bannerView())) << "the episode select shows the banner";
    EXPECT_FALSE(onLayer(stub().mrecView())) << "no rectangle is asked for on the select";
    EXPECT_FALSE(ad()._is_disp_interAdMC());

    lifecycle(rt::HostEvent::Kind::Deactivate);
    EXPECT_EQ(m().chudanFlg, 1);
    EXPECT_FALSE(onLayer(stub().bannerView())) << "hidden while away";
    // Time passes between leaving and returning, so the game sees an absence of ten seconds.
    wait(10'000);
    lifecycle(rt::HostEvent::Kind::Activate);
    ASSERT_TRUE(ad()._is_disp_interAdMC()) << "the resume interstitial";
    auto& clip = static_cast<InterAdMC&>(*ad().interAdMC());
    EXPECT_EQ(clip.artFrame(), 1);
    EXPECT_TRUE(onLayer(stub().mrecView())) << "its rectangle inside the clip";
    EXPECT_FALSE(onLayer(stub().bannerView())) << "no banner over the interstitial";
    // Main's last child is the one at numChildren() - 1, so nothing was added above the clip.
    EXPECT_EQ(m().childAt(m().numChildren() - 1).get(), &clip);

    clip.pressClose();
    EXPECT_FALSE(ad()._is_disp_interAdMC());
    EXPECT_FALSE(onLayer(stub().mrecView()));
    expectRunning("after the resume interstitial");
}

TEST_F(FourUnits, EveryWayOutOfAVideoGivesTheGameBack) {
    struct Way {
        bool rewarded;
        Button button;
        int watchMs;  // how long the video runs before the button
        // Points into the VideoAdResult strings, which must outlive the table.
        const char* result;
    };
    // For a rewarded video the close mark depends on the time watched: canceled at 2000 ms,
    // finished at 15000 ms. An interstitial closed at 2000 ms already counts as finished.
    const Way ways[] = {
        {true, Button::Watched, 2000, VideoAdResult::FINISHED.c_str()},
        {true, Button::Stopped, 2000, VideoAdResult::CANCELED.c_str()},
        {true, Button::CloseMark, 2000, VideoAdResult::CANCELED.c_str()},
        {true, Button::CloseMark, 15'000, VideoAdResult::FINISHED.c_str()},
        {true, Button::Failed, 0, VideoAdResult::FAILED.c_str()},
        {false, Button::CloseMark, 2000, VideoAdResult::FINISHED.c_str()},
        {false, Button::Close, 2000, VideoAdResult::FINISHED.c_str()},
        {false, Button::Failed, 0, VideoAdResult::FAILED.c_str()},
    };
    // One game goes through all the rows, so each video also starts from the state the previous
    // one left behind.
    for (const Way& w : ways) {
        const std::string what = std::string(w.rewarded ? "rewarded" : "interstitial") + ", button " +
                                 std::to_string(static_cast<int>(w.button)) + " after " + std::to_string(w.watchMs) +
                                 " ms";
        std::vector<std::string> results;
        const auto collect = [&](const std::string& r) { results.push_back(r); };
        if (w.rewarded)
            ad().playRewardedAd("Hint", collect);
        else
            ad().playInterstitial("SceneChange", collect, "SceneChange");
        EXPECT_EQ(m().chudanFlg, 1) << what;
        EXPECT_EQ(app.runtime().stage().frameRate(), 0) << what;
        EXPECT_FALSE(onLayer(stub().bannerView())) << what << ": no banner over a video";
        wait(w.watchMs);
        tapVideo(w.button);
        // The result is not expected straight after the tap; this second gives it time to arrive.
        wait(1000);
        // Comparing the whole list catches a callback that never came as well as one that came
        // twice.
        EXPECT_EQ(results, std::vector<std::string>{w.result}) << what;
        expectRunning(what);
        EXPECT_FALSE(ad().isPlayingVideoAd()) << what;
        wait(2000);
    }
}

}  // namespace
