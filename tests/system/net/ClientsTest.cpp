// The retrying GET client and the form-encoded client over a recording transport,
// on the runtime's virtual clock.
#include <gtest/gtest.h>

#include <regex>

#include "support/FakeHttp.h"
#include "support/TestRuntime.h"
#include "system/ApiHelper.h"
#include "system/MyHTTP.h"

using testsupport::FakeNet;

namespace {
// Reads the number that ends the URL, after "?rnd=" or "&rnd=". Without one it returns -1, which
// the caller's bound of 999 would let through, so the expectation in here is what catches a
// missing number.
int rndOf(const std::string& url) {
    std::smatch m;
    EXPECT_TRUE(std::regex_search(url, m, std::regex("[?&]rnd=(\\d+)$"))) << url;
    return m.empty() ? -1 : std::stoi(m[1]);
}
}  // namespace

// Walks one client through a time-out, a refused connection, an error status and a success. Time
// moves only with rt.wait, so each pair of waits checks the last millisecond before an event and
// the event itself.
TEST(ApiHelper, RetriesForEverAtTheTimeoutPlusTheDelayAndHandsOverOneSuccess) {
    TestRuntime rt;
    FakeNet net;
    ApiHelper api("T");
    std::vector<std::string> bodies;
    api.successHandler = [&](const std::string& b) { bodies.push_back(b); };
    // The last two numbers are seconds: an attempt may last 10, and the next one starts 5 after
    // the end of a failed one.
    api.setUrl("https://h/p.php?a=1", true, 10, 5);
    api.sendRequest();
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_EQ(net->url(0).rfind("https://h/p.php?a=1&rnd=", 0), 0u);

    // A silent server: the attempt ends after 10 s, the next starts 5 s later.
    rt.wait(9999);
    EXPECT_EQ(net->sent.size(), 1u);
    rt.wait(1);
    // At exactly 10,000 ms the attempt is off the transport, not merely given up by the client.
    EXPECT_EQ(net->liveCount(), 0u);
    rt.wait(4999);
    EXPECT_EQ(net->sent.size(), 1u);
    rt.wait(1);
    ASSERT_EQ(net->sent.size(), 2u);
    // The count is of retries, not of requests: two requests make 1, and the four sent further
    // down make 3.
    EXPECT_EQ(api.retryCount(), 1);

    // A refused connection and an error status fail at once and wait only the delay.
    net->fail(1);
    rt.wait(5000);
    ASSERT_EQ(net->sent.size(), 3u);
    net->reply(2, "oops", 500);
    rt.wait(5000);
    ASSERT_EQ(net->sent.size(), 4u);
    EXPECT_EQ(api.retryCount(), 3);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_LE(rndOf(net->url(i)), 999);

    net->reply(3, "body");
    EXPECT_EQ(bodies, std::vector<std::string>{"body"});
    // Success puts the count back to 0. The minute that follows is four rounds of 15 s, so a retry
    // left armed would show up as a fifth request.
    EXPECT_EQ(api.retryCount(), 0);
    EXPECT_TRUE(api.isFinished());
    rt.wait(60'000);
    EXPECT_EQ(net->sent.size(), 4u);
}

// Both handlers only count, so a sum of 0 shows that neither ran. The number of requests sent
// grows through the whole test, and the indexes given to the fake depend on it.
TEST(ApiHelper, AbortSendAgainAndDisposeSilenceWhatWasRunning) {
    TestRuntime rt;
    FakeNet net;
    ApiHelper api;
    int successes = 0, errors = 0;
    api.successHandler = [&](const std::string&) { ++successes; };
    api.errorHandler = [&](const std::string&, int, int) { ++errors; };

    api.setUrl("https://h/p.php", true, 10, 10);
    api.sendRequest();
    // A URL without a query gets its number after "?", where the one in the test above gets it
    // after "&".
    EXPECT_NE(net->url(0).find("p.php?rnd="), std::string::npos);
    api.abortRequest();
    net->reply(0, "late");
    // 30 s outlasts the 10 s time-out and the 10 s delay together, so a retry that survived the
    // abort would have been sent by now.
    rt.wait(30'000);
    EXPECT_EQ(successes + errors, 0);
    EXPECT_EQ(net->sent.size(), 1u);

    // sendRequest while a retry waits starts over at once with the count at 0.
    api.sendRequest();
    net->fail(1);
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(api.retryPending());
    api.sendRequest();
    EXPECT_EQ(net->sent.size(), 3u);
    EXPECT_EQ(api.retryCount(), 0);
    EXPECT_FALSE(api.retryPending());

    // An error handler that aborts ends the retries.
    api.errorHandler = [&](const std::string&, int, int) { api.abortRequest(); };
    net->fail(2);
    rt.wait(30'000);
    EXPECT_EQ(net->sent.size(), 3u);

    // A disposed client never fires its pending retry.
    api.errorHandler = nullptr;
    api.sendRequest();
    net->fail(3);
    api.dispose();
    rt.wait(30'000);
    EXPECT_EQ(net->sent.size(), 4u);

    // With no URL set, sendRequest sends nothing.
    ApiHelper noUrl;
    noUrl.sendRequest();
    EXPECT_EQ(net->sent.size(), 4u);
}

TEST(MyHTTP, OneRequestAtATimeEachEndingOnceAndChainable) {
    TestRuntime rt;
    FakeNet net;
    MyHTTP http("api.test");
    std::vector<MyHTTP::Result> results;
    // The inner request is accepted only if the client counts the first as finished before it
    // calls back.
    ASSERT_TRUE(http._request("ikou_ver2/a.php", {{"k", "a b"}}, [&](const MyHTTP::Result& r) {
        results.push_back(r);
        // The next request from inside the callback gets its own full time-out.
        EXPECT_TRUE(http._request("ikou_ver2/b.php", {}, [&](const MyHTTP::Result& r2) { results.push_back(r2); }));
    }));
    // Refused while the first is in flight: the call returns false, nothing is sent, and its
    // callback never runs.
    EXPECT_FALSE(http._request("ikou_ver2/c.php", {}, [&](const MyHTTP::Result&) { ADD_FAILURE(); }));
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_TRUE(
        std::regex_match(net->url(0), std::regex("https://api\\.test/ikou_ver2/a\\.php\\?xram=\\d+&xtime=\\d+")));
    EXPECT_EQ(net->sent[0]->request.method, net::HttpRequest::Method::Post);
    EXPECT_EQ(net->sent[0]->request.body, "k=a%20b");

    rt.wait(4000);
    // The white space around the body is dropped, and "%2B" comes back as "+".
    net->reply(0, "  res_stat=ok&savekey=AB%2BC\n");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0],
              (MyHTTP::Result{{"as_stat", "1"}, {"http_stat", "complete"}, {"res_stat", "ok"}, {"savekey", "AB+C"}}));
    EXPECT_TRUE(MyHTTP::accepted(results[0]));
    // The second request began at 4000 ms. On the first one's clock it would have ended 1000 ms
    // later; with its own it lasts the full 5000.
    rt.wait(4999);
    EXPECT_EQ(results.size(), 1u);
    rt.wait(1);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], (MyHTTP::Result{{"as_stat", "8"}, {"http_stat", "timeout"}}));
    net->reply(1, "res_stat=ok");  // too late: cancelled with the time-out
    EXPECT_EQ(results.size(), 2u);

    // An empty body leaves just the two entries the client adds itself. An as_stat in the body
    // replaces the client's "1".
    const std::pair<std::string, MyHTTP::Result> replies[] = {
        {"", {{"as_stat", "1"}, {"http_stat", "complete"}}},
        {"as_stat=3&res_stat=ok", {{"as_stat", "3"}, {"http_stat", "complete"}, {"res_stat", "ok"}}},
    };
    for (const auto& [body, expected] : replies) {
        MyHTTP::Result got;
        ASSERT_TRUE(http._request("x.php", {}, [&](const MyHTTP::Result& r) { got = r; }));
        net->reply(net->sent.size() - 1, body);
        EXPECT_EQ(got, expected) << body;
    }
    EXPECT_FALSE(MyHTTP::accepted({{"as_stat", "3"}, {"res_stat", "ok"}}));

    MyHTTP::Result failed;
    ASSERT_TRUE(http._request("x.php", {}, [&](const MyHTTP::Result& r) { failed = r; }));
    // The body of an error status is not read: its res_stat=ok does not reach the result.
    net->reply(net->sent.size() - 1, "res_stat=ok", 503);
    EXPECT_EQ(failed, (MyHTTP::Result{{"as_stat", "9"}, {"http_stat", "error"}}));
}
