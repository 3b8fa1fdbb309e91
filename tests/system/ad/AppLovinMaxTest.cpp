// The mediation controller on an Android device against a recording stand-in for the
// native extension: the SDK start, load back-off and a played interstitial.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "corvex/utility/Device.h"
#include "extensions/MaxEvent.h"
#include "extensions/MaxExtension.h"
#include "extensions/MaxNativeContext.h"
#include "extensions/MaxStub.h"
#include "extensions/MaxStubViews.h"
#include "support/TestRuntime.h"
#include "system/Ad/AppLovinMax.h"
#include "system/MainShori.h"

namespace {

// Answers like a native side that reports at once: status events are sent from inside call, so the
// controller gets them before its own request returns. Loads fail until a test clears failLoads.
struct Recorder : MaxNativeContext {
    // Points to the fixture's list, since the recorder itself is handed over to the code that
    // asked for it.
    std::vector<std::string>* calls;
    rt::CallbackList<const std::string&, const std::string&> status;
    bool failLoads = true;
    bool failShows = false;
    explicit Recorder(std::vector<std::string>* c) : calls(c) {}
    bool call(const std::string& fn, const std::vector<MaxArg>&) override {
        calls->push_back(fn);
        if (fn == "BRVMaxInitializeSdk") status.dispatch(MaxEvent::DID_INITIALIZE_SDK, "");
        // The reply names the unit is1 whatever was asked for, so the tests use that id for their
        // interstitial.
        if (fn == "BRVMaxLoadInterstitialAd")
            status.dispatch(failLoads ? MaxEvent::DID_FAIL_TO_LOAD : MaxEvent::DID_LOAD, "AdUnitID:is1, ErrorCode:-1");
        // Tells only whether the show could start. The end of a video is not reported from here; a
        // test sends DID_HIDE itself.
        if (fn == "BRVMaxShowInterstitialAd" || fn == "BRVMaxShowRewardedAd") return !failShows;
        // Readiness follows the flag and not an earlier load, so clearing failLoads makes both
        // kinds ready at once. Any function not named here answers false.
        return (fn == "BRVMaxIsReadyInterstitialAd" || fn == "BRVMaxIsReadyRewardedAd") && !failLoads;
    }
    rt::Handle onStatus(StatusListener l) override { return status.add(std::move(l)); }
    void dispose() override {}
};

// Writes the callbacks into one list, so a test can check their order across both kinds of video.
// Taps are not logged.
struct Owner : AppLovinMaxOwner {
    std::vector<std::string> log;
    void willPlayInterstitialCallback() override { log.push_back("will"); }
    void willPlayRewardedAdCallback() override { log.push_back("willRV"); }
    void finishedInterstitialCallback(const std::string& r) override { log.push_back("IS " + r); }
    void finishedRewardedAdCallback(const std::string& r) override { log.push_back("RV " + r); }
    void tapVideoAdCallback() override {}
    bool isShownFooter() const override { return false; }
    bool isShownRectan() const override { return false; }
};

struct Android : ::testing::Test {
    TestRuntime rt;
    std::vector<std::string> calls;
    // Does not own the recorder. It is null until the factory below has run, and it must not be
    // used after the recorder's owner is gone.
    Recorder* native = nullptr;
    Owner owner;
    void SetUp() override {
        rt::DeviceInfo d;
        d.manufacturer = "Android Google";
        d.os = "Android 14";
        rt.host().setDevice(d);
        Device::forget();
        MaxNativeContext::setFactory([this](const std::string&) {
            auto r = std::make_unique<Recorder>(&calls);
            native = r.get();
            return r;
        });
    }
    void TearDown() override {
        // The factory holds a pointer to this fixture, so it has to be taken out before the
        // fixture is destroyed.
        MaxNativeContext::setFactory(nullptr);
        Device::forget();
    }
    // Counts from the start of the test, so the checks compare running totals.
    int loadsOf(const std::string& fn) const { return static_cast<int>(std::count(calls.begin(), calls.end(), fn)); }
};

TEST_F(Android, SdkStartsOnTheSecondOfIdsAndIdentifierAndFailedLoadsBackOff) {
    AppLovinMax max(owner);
    max.setIDFA("id");
    EXPECT_TRUE(calls.empty()) << "ids not in yet";
    // The second of the two inputs starts the SDK, and the first load goes out before this call
    // returns. Of the two ids, the Android one is used.
    ASSERT_TRUE(max.apiSuccessHandler("max_in_and=is1&max_in_ios=other"));
    ASSERT_TRUE(max.isInitializedSDK());
    EXPECT_EQ(loadsOf("BRVMaxLoadInterstitialAd"), 1);
    EXPECT_EQ(loadsOf("BRVMaxInitRewardedAd"), 0) << "no rewarded unit on Android";
    // 2, 4, 8, then 16 s for every later try.
    const int waits[] = {2000, 4000, 8000, 16000, 16000};
    // Each pass checks both sides of one millisecond: after 1999 ms there is still one load, after
    // 2000 ms there are two. Five passes leave six loads in all.
    for (int i = 0; i < 5; ++i) {
        rt.wait(waits[i] - 1);
        EXPECT_EQ(loadsOf("BRVMaxLoadInterstitialAd"), i + 1) << "try " << i;
        rt.wait(1);
        EXPECT_EQ(loadsOf("BRVMaxLoadInterstitialAd"), i + 2) << "try " << i;
    }
    // The sixth load has already failed, so one more full 16 s pass before the next try, which now
    // succeeds.
    native->failLoads = false;
    rt.wait(16000);
    ASSERT_TRUE(max.isReadyInterstitial());
    max.playInterstitial();
    // Stands for the player closing the interstitial. Without this event the video would still
    // count as playing.
    native->status.dispatch(MaxEvent::DID_HIDE, "AdUnitID:is1");
    EXPECT_EQ(owner.log, (std::vector<std::string>{"will", "IS finished"}));
    EXPECT_FALSE(max.isPlayingVideoAd());
}

TEST_F(Android, EmptyOrIdlessRepliesStopForTheRun) {
    AppLovinMax max(owner);
    max.setIDFA("id");
    // True means the reply is settled, even if it has no id for this platform; false is kept for a
    // reply that cannot be decoded. None of the three reaches the native side.
    EXPECT_TRUE(max.apiSuccessHandler("&chd=0"));
    EXPECT_TRUE(max.apiSuccessHandler("max_in_ios=x"));
    EXPECT_FALSE(max.apiSuccessHandler("max_in_and=%zz")) << "undecodable: asked again";
    EXPECT_TRUE(calls.empty());
    // Not even the "will" callback is sent, so the owner has nothing to undo.
    max.playInterstitial();
    EXPECT_TRUE(owner.log.empty()) << "refused with nothing playing reports nothing";
}

TEST_F(Android, AShowTheExtensionCannotStartEndsAsFailedAndASecondRequestLeavesTheFirstPlaying) {
    AppLovinMax max(owner);
    max.setIDFA("id");
    ASSERT_TRUE(max.apiSuccessHandler("max_in_and=is1&max_re_and=rv1"));
    native->failLoads = false;
    ASSERT_TRUE(max.isReadyInterstitial());
    ASSERT_TRUE(max.isReadyRewardedAd());

    // The native side now refuses to start a show. The owner has already heard "will" by then, so
    // a "failed" must follow to close the pair.
    native->failShows = true;
    max.playInterstitial();
    max.playRewardedAd();
    EXPECT_EQ(owner.log, (std::vector<std::string>{"will", "IS failed", "willRV", "RV failed"}));
    EXPECT_FALSE(max.isPlayingVideoAd());

    native->failShows = false;
    owner.log.clear();
    max.playRewardedAd();
    // At this level a refusal during a running video sends no callback at all, since a "failed"
    // would look like the end of the first one. AdManager answers the second caller itself.
    max.playRewardedAd();    // refused: the first goes on
    max.playInterstitial();  // likewise
    EXPECT_EQ(owner.log, (std::vector<std::string>{"willRV"}));
    EXPECT_TRUE(max.isPlayingVideoAd());
}

TEST(DesktopMax, TheRectangleLandsOnItsTargetInStageCoordinatesWhateverTheWindow) {
    TestRuntime rt;
    rt::DeviceInfo d;
    d.manufacturer = "Windows";
    d.os = "Windows 10";
    d.desktop = true;
    rt.host().setDevice(d);
    Device::forget();
    // The stage size is static and shared by the whole program. The destructor puts it back even
    // when an ASSERT leaves the test early, and being declared before owner and max it runs after
    // they are destroyed.
    struct Restore {
        double w = MainShori::STAGE_WIDTH, h = MainShori::STAGE_HEIGHT;
        ~Restore() {
            MainShori::STAGE_WIDTH = w;
            MainShori::STAGE_HEIGHT = h;
            Device::forget();
        }
    } restore;
    Owner owner;
    AppLovinMax max(owner);
    max.setIDFA("id");
    // This Windows device takes its rectangle id from the Android key.
    ASSERT_TRUE(max.apiSuccessHandler("max_rec_and=mr1"));
    // Gives the simulated load time to finish; the rectangle is expected to be ready after these
    // 10 ms.
    rt.wait(10);
    ASSERT_TRUE(max.isReadyMRec());
    // The window's pixels: a small tall window, a wide one, and the design size.
    const std::pair<double, double> windows[] = {{480, 840}, {1280, 720}, {640, 1120}};
    for (const auto& [w, h] : windows) {
        MainShori::STAGE_WIDTH = w;
        MainShori::STAGE_HEIGHT = h;
        // Asks for a width of 300 centred on (200, 350). The stage size changes before each call,
        // so the placement has to be worked out anew every time.
        max.showMRec(300, 200, 350);
        // Measured in stage coordinates, so the same numbers must come out for all three windows,
        // within one unit for rounding.
        const rt::Rect r = max.extension()->stub()->mrecView()->getBounds(nullptr);
        EXPECT_NEAR(r.x + r.width / 2, 200, 1) << w << "x" << h;
        EXPECT_NEAR(r.y + r.height / 2, 350, 1) << w << "x" << h;
        EXPECT_NEAR(r.width, 300, 1) << w << "x" << h;
    }
}

}  // namespace
