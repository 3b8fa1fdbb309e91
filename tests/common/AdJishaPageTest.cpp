// The own-company screens over a recording transport: page addresses, the title test,
// reuse of a loaded wall, a reload after a failed one, links to the browser and the
// full-screen page's time-out.
#include <gtest/gtest.h>

#include <utility>

#include "Appjisha.h"
#include "Main.h"
#include "Zengamen.h"
#include "runtime/Runtime.h"
#include "runtime/WebView.h"
#include "support/FakeHttp.h"
#include "support/TestRuntime.h"
#include "system/Ad/NativeWebViewPackage.h"
#include "system/MainShori.h"
#include "system/OnlineHttp.h"

using testsupport::BareMain;
using testsupport::FakeNet;

namespace {

// The title holds no failure word, so the page counts as loaded. The two links cover both routes:
// store.test is foreign to the configured click host, while click.test matches it.
const std::string kWallPage =
    "<html><head><title>おすすめアプリ</title></head><body>"
    "<p><a href=\"https://store.test/app/1\">星の本屋</a></p>"
    "<p><a href=\"https://click.test/c?id=1\">夜の灯</a></p></body></html>";

// Cuts the address at its xram parameter, whose value varies from request to request. An address
// without one comes back whole, because substr accepts npos as a length, so xram needs a check of
// its own.
std::string withoutXram(const std::string& url) { return url.substr(0, url.find("&xram=")); }

// Members are built in the order they are declared, so the versions are in place before the
// runtime, the transport and main. The destructor puts the old versions back for tests that run
// later in the same process.
struct OwnAds : ::testing::Test {
    // The versions are the process's own, set by whichever app ran before in it.
    std::string vNoWas = std::exchange(MainShori::vNo, "1.0.0");
    int runtimeWas = std::exchange(MainShori::runtimeVer, 51);
    TestRuntime rt;
    FakeNet net;
    BareMain main{"api.test"};
    // Declared after main because the lambda writes to its settings; the click host is set before
    // those settings are handed over. Being later, the handle is also destroyed before main.
    rt::Handle online = [this] {
        main->settings.clickHost = "click.test";
        return installOnlineHttp(main->settings);
    }();
    std::vector<int> stops;

    ~OwnAds() override {
        MainShori::vNo = vNoWas;
        MainShori::runtimeVer = runtimeWas;
    }
    // Lets 25 ms pass in five separate steps, so that work started in one step can go on in the
    // next.
    void settle() {
        for (int i = 0; i < 5; ++i) rt.wait(5);
    }
    static rt::Rect port(AdJishaPage& page) { return page.webView()->webView()->viewPort(); }
    // Needs a loaded page, as the link is found by its visible text, and taps the middle of its
    // box. A failed ASSERT leaves only this helper; the calling test carries on.
    void tapLink(AdJishaPage& page, const std::string& text) {
        rt::WebView& view = *page.webView()->webView();
        auto box = view.linkBounds(text);
        ASSERT_TRUE(box) << text;
        view.tap({box->x + box->width / 2, box->y + box->height / 2});
        settle();
    }
};

}  // namespace

TEST(OwnAdPages, AnEmptyTitleOrOneHoldingAFailureWordFailsThePage) {
    const std::pair<const char*, bool> cases[] = {
        {"", true},
        {"404 Not Found", true},
        {"Not Found", true},
        {"エラー: ページが見つかりません", true},
        {"お探しのページがありません", true},
        {"Error 404", true},
        {"おすすめアプリ", false},
        {"note", false},  // the test is case-sensitive
    };
    for (const auto& [title, fails] : cases) EXPECT_EQ(AdJishaPage::titleFails(title), fails) << title;
}

TEST_F(OwnAds, LoadedWallShowsAgainWithoutALoadAndSendsItsLinksToTheBrowser) {
    auto wall = Appjisha::create(*main.main, rt.runtime().stage(), "api.test", Main::appID, MainShori::vNo, 1, nullptr,
                                 nullptr, nullptr);
    wall->setStopCallback([this](int flg) { stops.push_back(flg); });
    wall->_start();
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_EQ(withoutXram(net->url(0)),
              "https://api.test/prof/index_ver3.php?app_id=194&v_no=1.0.0&width=620&height=1000&runtimeVer=51"
              "&platform=native");
    // The 6 is the length of "&xram=". Were the marker missing, npos + 6 would wrap round to 5 and
    // stoi would throw on "://api...", failing the test.
    const int xram = std::stoi(net->url(0).substr(net->url(0).find("&xram=") + 6));
    EXPECT_GE(xram, 1);
    EXPECT_LE(xram, 1000);
    EXPECT_LT(port(wall->page()).y, 0) << "off-screen until the page is in";

    net->reply(0, kWallPage);
    EXPECT_EQ(wall->stat(), JishaStat::STAT_SUCCESS);
    EXPECT_EQ(wall->x(), 0);
    EXPECT_GE(port(wall->page()).y, 0);

    // The host store.test is not the click host, so the address goes to the browser and the
    // request count stays at 1.
    tapLink(wall->page(), "星の本屋");
    EXPECT_EQ(rt.host().openedUrls(), (std::vector<std::string>{"https://store.test/app/1"}));
    EXPECT_EQ(net->sent.size(), 1u) << "the wall keeps its page";

    wall->call_stop(0);
    EXPECT_EQ(stops, (std::vector<int>{0}));
    EXPECT_EQ(wall->x(), -3000);
    EXPECT_LT(port(wall->page()).y, 0);
    // The request count tells a reuse from a reload: it must still be 1 after this second start.
    wall->_start();
    EXPECT_EQ(net->sent.size(), 1u) << "a loaded page shows again at once";
    EXPECT_GE(port(wall->page()).y, 0);

    // The browser list keeps its single entry from the store link, and the request count rises to
    // 2 instead.
    tapLink(wall->page(), "夜の灯");
    EXPECT_EQ(rt.host().openedUrls().size(), 1u);
    ASSERT_EQ(net->sent.size(), 2u) << "the click server opens inside the view";
    EXPECT_EQ(net->url(1), "https://click.test/c?id=1");
}

TEST_F(OwnAds, OnlyTheClickHostAndItsSubdomainsOpenInsideTheView) {
    auto wall = Appjisha::create(*main.main, rt.runtime().stage(), "api.test", Main::appID, MainShori::vNo, 1, nullptr,
                                 nullptr, nullptr);
    wall->_start();
    net->reply(0, kWallPage);
    ASSERT_EQ(wall->stat(), JishaStat::STAT_SUCCESS);
    const std::string current = wall->page().webView()->location();
    // The flag is true when the target must leave the view. Only the host decides: letter case,
    // port and user part are ignored, and a subdomain needs a dot before the click host.
    const std::pair<const char*, bool> targets[] = {
        {"https://click.test/c?id=1", false},       {"https://CLICK.test:8443/c", false},
        {"https://ads.click.test/c", false},        {"https://user@click.test/c", false},
        {"https://other.test/?u=click.test", true},  // named in the query only
        {"https://notclick.test/x", true},           // the name ends the same, another host
        {"https://click.test.evil.test/x", true},   {"https://evil.test/click.test", true},
        {"https://click.test@evil.test/x", true},  // the user part is no host
    };
    for (const auto& [target, outside] : targets)
        EXPECT_EQ(wall->page().opensOutside(current, target), outside) << target;
}

TEST_F(OwnAds, FailedWallStaysOpenWithoutAPageAndReloadsOnTheNextStart) {
    auto wall = Appjisha::create(*main.main, rt.runtime().stage(), "api.test", Main::appID, MainShori::vNo, 1, nullptr,
                                 nullptr, nullptr);
    wall->_start();
    // The reply itself arrives normally; it is the title that turns it into a failure.
    net->reply(0, "<html><head><title>404 Not Found</title></head><body>none</body></html>");
    EXPECT_EQ(wall->stat(), JishaStat::STAT_FAILURE);
    EXPECT_TRUE(wall->isStart()) << "the player closes it";
    EXPECT_EQ(port(wall->page()).y, -2000);
    wall->call_stop(0);
    // After a failure there is no page to reuse, so this start sends a second request. Both
    // addresses are compared without xram, which may differ.
    wall->_start();
    ASSERT_EQ(net->sent.size(), 2u);
    EXPECT_EQ(withoutXram(net->url(1)), withoutXram(net->url(0)));
    net->reply(1, kWallPage);
    EXPECT_EQ(wall->stat(), JishaStat::STAT_SUCCESS);
}

TEST_F(OwnAds, FullScreenPageNotInWithinThreeSecondsClosesAndALatePageStaysHidden) {
    auto page = std::make_shared<Zengamen>(*main.main, rt.runtime().stage(), "api.test", Main::appID, MainShori::vNo);
    page->setStopCallback([this](int flg) { stops.push_back(flg); });
    page->_start();
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_EQ(withoutXram(net->url(0)),
              "https://api.test/app_cm/300x250_disp_ver2.php?app_id=194&d_h=1120&d_w=640&v_no=1.0.0&runtimeVer=51"
              "&platform=native");
    EXPECT_EQ(page->parent(), main.main.get());
    // Stops one millisecond short of the limit, so that the next single millisecond proves the
    // time-out falls at exactly 3000.
    rt.wait(2999);
    EXPECT_TRUE(stops.empty());
    rt.wait(1);
    EXPECT_EQ(stops, (std::vector<int>{0}));
    EXPECT_FALSE(page->isStart());
    EXPECT_EQ(page->parent(), nullptr);

    // Answers the request that was still open when the page closed. The stop count must stay at 1,
    // so a late page does not report a second stop.
    net->reply(0, kWallPage);
    EXPECT_EQ(page->page().compFlg(), 1) << "accepted";
    EXPECT_LT(port(page->page()).y, 0) << "but not shown";
    EXPECT_EQ(stops.size(), 1u);

    // Loaded in time, it shows in its frame and the time-out does nothing.
    page->_start();
    // No new reply is given here: the page that came in late was kept, and the start succeeds with
    // it at once.
    EXPECT_EQ(page->stat(), JishaStat::STAT_SUCCESS);
    EXPECT_GE(port(page->page()).y, 0);
    // Well past the 3000 ms limit; a time-out still armed would raise the stop count to 2.
    rt.wait(5000);
    EXPECT_EQ(stops.size(), 1u);
}
