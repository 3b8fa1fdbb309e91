// The mediation extension's status channel and its desktop simulation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extensions/MaxAdViewPosition.h"
#include "extensions/MaxEvent.h"
#include "extensions/MaxExtension.h"
#include "extensions/MaxStub.h"
#include "runtime/Stage.h"
#include "support/TestRuntime.h"

namespace {

// A level is a comma-separated list of key:value items. Spaces around an item and empty items are
// dropped, and an item sets a field only if it begins with that field's key.
TEST(MaxEvent, LevelItemsAreSplitTrimmedAndMatchedByTheKeyTheyBeginWith) {
    struct Case {
        std::string level;
        std::string unit, network, placement, error;
    };
    const std::vector<Case> cases = {
        {"AdUnitID:u1 , AdNetworkName:net ,", "u1", "net", "", ""},
        {" AdUnitID:u1,,AdNetworkName:n", "u1", "n", "", ""},
        {",AdUnitID:x,", "x", "", "", ""},
        // A key inside a value is part of that value and sets no field of its own.
        {"ErrorMessage:bad AdUnitID:u", "", "", "", "bad AdUnitID:u"},
        {"Placement:AdUnitID:x,AdUnitID:real", "real", "", "AdUnitID:x", ""},
        {"note AdNetworkName:n", "", "", "", ""},
        {"", "", "", "", ""},
    };
    for (const auto& c : cases) {
        const MaxEvent e = MaxEvent::fromStatus(MaxEvent::DID_LOAD, c.level);
        EXPECT_EQ(e.type(), "didLoad");
        EXPECT_EQ(e.adUnitID(), c.unit) << c.level;
        EXPECT_EQ(e.adNetworkName(), c.network) << c.level;
        EXPECT_EQ(e.placement(), c.placement) << c.level;
        EXPECT_EQ(e.errorMessage(), c.error) << c.level;
    }
}

// The members are built from top to bottom and destroyed in reverse, so their order matters: the
// runtime comes first because the extension takes its stage, and the lists come before the handles
// whose callbacks write to them.
struct StubRig : ::testing::Test {
    TestRuntime rt;
    std::vector<std::string> events, lifecycle;
    // Activation and ad events go into the same list, which lets a test check their order relative
    // to each other.
    rt::Handle a = rt.runtime().onActivate([this] { lifecycle.push_back("activate"); });
    rt::Handle d = rt.runtime().onDeactivate([this] { lifecycle.push_back("deactivate"); });
    MaxExtension ext{rt.stage()};
    rt::Handle listen = ext.addEventListener([this](const MaxEvent& e) {
        // Here the unit is kept beside the type; an event without a unit is recorded with a
        // trailing space, as in "didInitializeSdk ".
        events.push_back(e.type() + " " + e.adUnitID());
        lifecycle.push_back(e.type());
    });

    // Presses the middle of a button in stage coordinates, so the video view has to exist: call it
    // only after the matching init function.
    void pressOn(MaxStubVideoAdView::Button b) {
        const rt::Rect r = ext.stub()->videoView()->button(b)->getBounds(nullptr);
        rt.press(r.x + r.width / 2, r.y + r.height / 2);
        rt.release(r.x + r.width / 2, r.y + r.height / 2);
    }
};

TEST_F(StubRig, DesktopUsesTheSimulationWhoseVideosAreInStockOnceStarted) {
    ASSERT_NE(ext.stub(), nullptr);
    // Stock appears only with initialize(); before it the simulation answers false.
    EXPECT_FALSE(ext.isReadyRewardedAd());
    ext.initialize();
    EXPECT_EQ(events, (std::vector<std::string>{"didInitializeSdk "}));
    EXPECT_TRUE(ext.isReadyRewardedAd());
    EXPECT_TRUE(ext.isReadyInterstitialAd());
    EXPECT_FALSE(ext.setHasUserConsent(true)) << "no simulation of the consent functions";
    EXPECT_TRUE(ext.showRewardedAd()) << "answers true even with no video view";
}

TEST_F(StubRig, WatchedRewardSendsActivateHideThenRewardAndASecondPressDoesNothing) {
    ext.initialize();
    ext.initRewardedAd("rv");
    EXPECT_EQ(ext.stub()->videoView()->titleText(), "xxxxx (VideoAd)");
    lifecycle.clear();
    ext.showRewardedAd();
    // Showing sends didDisplay before the app is deactivated. Closing runs the other way round:
    // the app is active again before didHide, and the reward comes last, so a listener handles it
    // in an active app.
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"didDisplay", "deactivate"}));
    EXPECT_EQ(ext.stub()->videoView()->titleText(), "ダミー動画リワード (VideoAd)");
    lifecycle.clear();
    events.clear();
    pressOn(MaxStubVideoAdView::Button::Watched);
    EXPECT_EQ(lifecycle, (std::vector<std::string>{"activate", "didHide", "didRewardUser"}));
    EXPECT_EQ(events, (std::vector<std::string>{"didHide rv", "didRewardUser rv"}));
    EXPECT_EQ(ext.stub()->videoView()->parent(), nullptr);
    // The view has already left its parent, so this press must add nothing: the count stays at the
    // two events of the first press, and one viewing cannot pay twice.
    pressOn(MaxStubVideoAdView::Button::Watched);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(StubRig, FailedInterstitialAndBannerAndRectangle) {
    ext.initialize();
    ext.initInterstitialAd("is");
    ext.showInterstitialAd();
    events.clear();
    // A failed showing sends its single event and no didHide, so a listener that waits for didHide
    // to go on must handle the failure as well.
    pressOn(MaxStubVideoAdView::Button::Failed);
    EXPECT_EQ(events, (std::vector<std::string>{"didFailToDisplay is"}));

    events.clear();
    ext.hideBanner("bn");
    EXPECT_TRUE(events.empty()) << "no banner view yet";
    // Creating the banner sends didLoad by itself. The hide that was called earlier left no trace,
    // so the list begins with that load.
    ext.createBanner("bn", MaxAdViewPosition::BOTTOM_CENTER);
    ext.hideBanner("bn");
    EXPECT_EQ(events, (std::vector<std::string>{"didLoad bn", "didAdCollapsed bn"}));
    auto banner = ext.stub()->bannerView();
    // The bottom edge of the stage is at 1120 and the banner is 100 high, so its top sits at 1020.
    EXPECT_EQ(banner->y(), 1120 - 100);
    // The simulation refuses this position with an exception, and the banner created before it can
    // still be shown.
    EXPECT_THROW(ext.createBanner("bn", MaxAdViewPosition::TOP_LEFT), std::invalid_argument);
    ext.showBanner("bn");
    EXPECT_TRUE(banner->isAutoRefreshing());
    const rt::Rect face = banner->face()->getBounds(nullptr);
    rt.press(face.x + 10, face.y + 10);
    rt.release(face.x + 10, face.y + 10);
    EXPECT_FALSE(banner->isAutoRefreshing()) << "a tap stops the refresh until the next show";
    EXPECT_EQ(banner->layoutIndex(), 2);

    ext.createMRec("mr");
    // The position names the centre and the width is scaled to 320. The left edge is therefore 320
    // - 320 / 2 = 160, and the top is 400 less half the height.
    ext.updateMRecPosition("mr", 0.5, 320, 400);
    const rt::Rect r = ext.stub()->mrecView()->getBounds(nullptr);
    EXPECT_DOUBLE_EQ(r.width, 320);
    EXPECT_DOUBLE_EQ(r.x, 160);
    EXPECT_DOUBLE_EQ(r.y, 400 - r.height / 2);
}

}  // namespace
