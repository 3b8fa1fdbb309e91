// The ads' and web views' way to the server: through the online client and the HTTPS
// transport when a host is set, and nowhere when none is.
#include <gtest/gtest.h>

#include "app/AppFixture.h"
#include "runtime/WebView.h"
#include "support/FakeHttp.h"
#include "support/TestRuntime.h"
#include "system/Ad/AdHttp.h"
#include "system/OnlineHttp.h"

using testsupport::FakeNet;

namespace {
// Cuts the URL at the random number, which differs from run to run. A URL without "&rnd=" comes
// back whole, since find then gives npos.
std::string withoutRnd(const std::string& url) { return url.substr(0, url.find("&rnd=")); }
}  // namespace

// The client exists as long as the handle from installOnlineHttp, and a request as long as the
// handle from get. Both are held in variables here, so each can be ended at a chosen moment.
TEST(OnlineHttp, AdRequestsRetryUntilTheirReplyIsTakenAndStopWithTheirHandle) {
    TestRuntime rt;
    FakeNet net;
    AppSettings s;
    s.domain = "api.test";
    rt::Handle installed = installOnlineHttp(s);
    ASSERT_NE(AdHttp::client(), nullptr);

    std::vector<std::string> bodies;
    AdHttp::Request req{"AppLovinMax_API", "https://api.test/api_v1/get_max.php?app_id=194", 10000, 5000};
    rt::Handle h = AdHttp::client()->get(req, [&](const std::string& body) {
        bodies.push_back(body);
        // The owner's answer decides whether the request is over: false counts as a failed
        // attempt, and the next starts after the 5000 ms delay, though the server answered with
        // success.
        return body != "broken";  // a reply the owner cannot read is asked for again
    });
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_EQ(withoutRnd(net->url(0)), req.url);
    EXPECT_NE(net->url(0).find("&rnd="), std::string::npos);
    net->reply(0, "broken");
    rt.wait(4999);
    EXPECT_EQ(net->sent.size(), 1u);
    rt.wait(1);
    ASSERT_EQ(net->sent.size(), 2u);
    net->fail(1);
    rt.wait(5000);
    ASSERT_EQ(net->sent.size(), 3u);
    net->reply(2, "max_re_and=abc");
    // Three requests but two bodies: the failed connection is retried without calling the owner.
    EXPECT_EQ(bodies, (std::vector<std::string>{"broken", "max_re_and=abc"}));
    rt.wait(60000);
    EXPECT_EQ(net->sent.size(), 3u);

    // Dropping the handle ends a request in flight.
    rt::Handle h2 = AdHttp::client()->get(req, [](const std::string&) { return true; });
    ASSERT_EQ(net->liveCount(), 1u);
    h2.reset();
    EXPECT_EQ(net->liveCount(), 0u);
    // A minute covers the time-out and the delay, so the count of 4 shows that the dropped request
    // left no retry behind.
    rt.wait(60000);
    EXPECT_EQ(net->sent.size(), 4u);

    // Ending the installation takes the client away, and AdHttp::client() is null again.
    installed.reset();
    EXPECT_EQ(AdHttp::client(), nullptr);
}

TEST(OnlineHttp, WebViewsFetchRemotePagesOverTheTransport) {
    TestRuntime rt;
    FakeNet net;
    AppSettings s;
    s.domain = "api.test";
    rt::Handle installed = installOnlineHttp(s);
    rt::WebView view;
    int completed = 0;
    std::vector<std::string> errors;
    auto c = view.onComplete([&] { ++completed; });
    auto e = view.onError([&](const std::string& why) { errors.push_back(why); });

    view.loadURL("https://api.test/prof/index_ver3.php?app_id=194");
    ASSERT_EQ(net->sent.size(), 1u);
    // The page's URL goes out exactly as given, without the random number that the ad requests
    // get.
    EXPECT_EQ(net->url(0), "https://api.test/prof/index_ver3.php?app_id=194");
    net->reply(0, "<html><head><title>おすすめ</title></head><body>夜の町</body></html>");
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(view.title(), "おすすめ");

    view.loadURL("https://api.test/app_cm/300x250_disp_ver2.php?app_id=194");
    net->reply(1, "busy", 503);
    // A 503 counts as an error although it has a body, and the earlier page's completion stays the
    // only one.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(completed, 1);
}

TEST(OnlineHttp, WithAHostTheGameAsksForItsAdUnitsOverHttpsAndWithNoneNothingLeaves) {
    {
        // The fake transport is in place before the app starts, so a request made during the start
        // would be recorded too. The block ends this app and its transport before the hosted one
        // is set up.
        FakeNet net;
        apptest::HeadlessApp app;  // no host
        EXPECT_EQ(AdHttp::client(), nullptr);
        rt::WebView view;
        std::vector<std::string> errors;
        auto e = view.onError([&](const std::string& why) { errors.push_back(why); });
        view.loadURL("https://api.test/prof/index_ver3.php");
        app.frames(3);
        EXPECT_EQ(errors.size(), 1u);
        EXPECT_TRUE(net->sent.empty());
    }
    FakeNet net;
    testsupport::TempDir dir{"-hosted"};
    auto host = std::make_unique<rt::HeadlessHost>(apptest::quietHost());
    AppRunner::Options o;
    // The runner reads from this directory and stores in the other. Both are declared before it
    // and so are removed only after it is gone.
    apptest::FixturePackage package;
    o.appDir = package.dir.path;
    o.storageDir = dir.path;
    o.draw = false;
    o.settings.domain = "api.test";
    AppRunner runner(std::move(host), std::move(o));
    runner.start();
    ASSERT_NE(AdHttp::client(), nullptr);
    // The request is looked for among everything sent, so the test does not depend on what else
    // the start asks for or in which order.
    bool adUnits = false;
    for (const auto& sent : net->sent)
        adUnits = adUnits || withoutRnd(sent->request.url) == "https://api.test/api_v1/get_max.php?app_id=194";
    EXPECT_TRUE(adUnits);
}
