// The save transfer against every kind of bad server, over the real transport: one
// that is down, one that takes the connection and never answers, one that answers
// noise instead of TLS, one whose certificate names another host, and the stand-in
// server answering 500, binary noise, half an answer, nothing for longer than the
// client waits, a file that is no save and a key it does not know. Whatever the
// peer does, the player's save stays as it was and the frames keep coming while the
// peer holds the request.
#include <gtest/gtest.h>
#include <time.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "runtime/WebView.h"
#include "support/FakeHttp.h"
#include "support/LoopbackPeer.h"
#include "support/StandInServer.h"
#include "support/TestRuntime.h"
#include "system/MyHTTP.h"
#include "system/OnlineHttp.h"
#include "system/StoreSupport.h"
#include "system/net/FormCodec.h"
#include "system/net/Http.h"

using testsupport::BareMain;
using testsupport::LoopbackPeer;
using testsupport::StoreDir;

namespace {

// One request over the real transport, run to its end.
net::HttpResponse call(TestRuntime& rt, const std::string& url, const net::FormFields& post = {}) {
    std::optional<net::HttpResponse> got;
    net::HttpRequest req{post.empty() ? net::HttpRequest::Method::Get : net::HttpRequest::Method::Post, url,
                         net::formEncode(post)};
    auto h = net::transport().send(std::move(req), [&](net::HttpResponse r) { got = std::move(r); });
    EXPECT_TRUE(testsupport::runUntil(rt, [&] { return got.has_value(); })) << url;
    return got.value_or(net::HttpResponse{});
}

std::string field(const std::string& body, const std::string& name) {
    for (const auto& [k, v] : net::formDecode(body))
        if (k == name) return v;
    return "";
}

// A key and id under which the server holds `file` as an uploaded save.
std::pair<std::string, std::string> upload(TestRuntime& rt, const std::string& host, const std::string& file) {
    const std::string base = "https://" + host + "/ikou_ver2/";
    const std::string issued = call(rt, base + "get_savekey.php", {{"app_id", "194"}, {"bv_user_id", "u"}}).body;
    const std::string key = field(issued, "savekey"), id = field(issued, "rand_id");
    const auto saved =
        call(rt, base + "save_json.php", {{"jsonStr", net::base64Encode(file)}, {"savekey", key}, {"rand_id", id}});
    EXPECT_EQ(field(saved.body, "res_stat"), "ok");
    return {key, id};
}

std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Case {
    std::string what;
    std::string host, caFile;
    std::vector<std::string> faultPaths;  // on the stand-in server, with `faultMode`
    std::string faultMode;
    bool sendFails = true;  // this peer refuses the send too (else only the import is tried)
    bool held = false;      // only the client's own time-out ends the request
    std::string key = "ABCDEFGH", id = "1234";
};

}  // namespace

TEST(BadPeers, NoPeerLosesTheSaveOrHoldsAFrame) {
    TestRuntime rt;
    testsupport::StandInServer server;
    testsupport::StandInServer otherName({"--cert-name", "elsewhere.test"});
    ASSERT_TRUE(server.running());
    ASSERT_TRUE(otherName.running());
    LoopbackPeer silent(LoopbackPeer::Mode::Silent), noise(LoopbackPeer::Mode::Noise);
    net::installTransport(nullptr);
    net::setCaFile(server.settings.caFile);
    const std::string good = server.settings.domain;
    const auto steer = [&](const std::string& path, const std::string& mode) {
        EXPECT_TRUE(call(rt, "https://" + good + "/stand-in/fail?path=" + path + "&mode=" + mode).succeeded());
    };

    // Files the server will hand out as saves: words, and a sound database of another kind.
    testsupport::TempDir scratch{"-scratch"};
    testsupport::rawSql(scratch.path / "other.db", "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('夜');");
    const auto [wordsKey, wordsId] = upload(rt, good, "これはセーブではありません");
    const auto [otherKey, otherId] = upload(rt, good, fileBytes(scratch.path / "other.db"));

    const std::vector<std::string> bothWays = {"/ikou_ver2/get_savekey.php", "/ikou_ver2/save_get.php"};
    std::vector<Case> cases = {
        {"down", LoopbackPeer::closedPort(), server.settings.caFile},
        {"takes the connection, never answers", silent.host(), server.settings.caFile, {}, "", true, true},
        {"noise in place of TLS", noise.host(), server.settings.caFile},
        {"certificate for another name", otherName.settings.domain, otherName.settings.caFile},
        {"HTTP 500", good, server.settings.caFile, bothWays, "status"},
        {"binary noise with 200", good, server.settings.caFile, bothWays, "garbage"},
        {"cut off midway", good, server.settings.caFile, bothWays, "cut"},
        {"slower than the client waits", good, server.settings.caFile, bothWays, "hang", true, true},
        {"ten megabytes in answer", good, server.settings.caFile, bothWays, "big"},
        {"an answer that never ends", good, server.settings.caFile, bothWays, "endless"},
        {"a file that is no database", good, server.settings.caFile, {}, "", false, false, wordsKey, wordsId},
        {"a database that is no save", good, server.settings.caFile, {}, "", false, false, otherKey, otherId},
        {"a wrong key",
         good,
         server.settings.caFile,
         {},
         "",
         false,
         false,
         otherKey,
         otherId == "0000" ? "1111" : "0000"},
    };

    StoreDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        net::setCaFile(server.settings.caFile);
        for (const std::string& p : c.faultPaths) steer(p, c.faultMode);
        net::setCaFile(c.caFile);
        BareMain main(c.host);
        auto so = dir.open();
        // Progress of this round, the last of it written after the last backup.
        so->data.set("savekey", "");
        so->data.set("rand_id", "");
        so->data.set("bv_user_id", "ABCDEFGHIJKLMNOP");
        so->data.set("progress", "round " + std::to_string(n) + " backed up");
        ASSERT_TRUE(so->flush());
        ASSERT_TRUE(so->oneSQL->backupNow());
        so->data.set("progress", "round " + std::to_string(n) + " latest");
        ASSERT_TRUE(so->flush());
        const auto rows = testsupport::rawRows(dir.db());

        // Frames counted from the request to its result.
        const auto framesUntil = [&](const std::function<bool()>& ended) {
            const auto from = rt.runtime().frameCount();
            EXPECT_TRUE(testsupport::runUntil(rt, ended));
            return rt.runtime().frameCount() - from;
        };
        // A held request ends only by the client's 5 s time-out, 150 frames later at 30 fps.
        const std::uint64_t leastFrames = c.held ? (MyHTTP::TIMEOUT_MS * 30 / 1000) - 1 : 0;

        if (c.sendFails) {
            int sent = -1;
            so->sendSaveData([&](int ok, const std::string&, const std::string&) { sent = ok; });
            EXPECT_EQ(sent, -1) << "never answered inside the call";
            EXPECT_GE(framesUntil([&] { return sent != -1; }), leastFrames);
            EXPECT_EQ(sent, 0);
            EXPECT_EQ(testsupport::rawRows(dir.db()), rows);
        }
        int got = -1;
        so->getSaveData(c.key, c.id, [&](int ok) { got = ok; });
        EXPECT_EQ(got, -1) << "never answered inside the call";
        EXPECT_GE(framesUntil([&] { return got != -1; }), leastFrames);
        EXPECT_EQ(got, 0);
        EXPECT_FALSE(so->torikomiSaikidou);
        EXPECT_FALSE(std::filesystem::exists(so->oneSQL->dbFileTmp));
        EXPECT_EQ(testsupport::rawRows(dir.db()), rows);
        EXPECT_EQ(so->data.get("progress").asText(), "round " + std::to_string(n) + " latest");
        so->data.set("after", c.what);
        EXPECT_TRUE(so->flush()) << "the store writes on";
        for (const auto& shown : *dir.shown) ADD_FAILURE() << "error screen: " << shown.html;
        dir.shown->clear();

        net::setCaFile(server.settings.caFile);
        for (const std::string& p : c.faultPaths) steer(p, "ok");
        so.reset();
        auto reopened = dir.open();
        EXPECT_EQ(reopened->data.get("after").asText(), c.what);
        ++n;
    }
    EXPECT_GE(silent.accepted(), 2) << "the silent peer held both requests while the frames ran";
    EXPECT_GE(noise.accepted(), 2);

    // The same client on the same store, once the server behaves: the transfer works.
    net::setCaFile(server.settings.caFile);
    BareMain main(good);
    auto so = dir.open();
    int sent = -1;
    so->sendSaveData([&](int ok, const std::string&, const std::string&) { sent = ok; });
    ASSERT_TRUE(testsupport::runUntil(rt, [&] { return sent != -1; }));
    EXPECT_EQ(sent, 1);
    EXPECT_GT(net::socketsOpened(), 0u) << "the transport's socket count sees real connections";
    net::setCaFile("");
}

namespace {

// The longest a frame may hold the game's thread, in its own processor time, which a
// loaded machine does not stretch; the sanitizers make everything several times slower.
// In real time a frame may take longer on a busy machine, but never seconds: that would
// be a wait on the peer.
// Memory is judged by what the process holds, which the sanitizers' quarantine of freed
// blocks swells.
#ifdef MIREL_TEST_SANITIZED
constexpr long kLongestFrameMs = 1000;
constexpr long kMostTakenKb = 512 * 1024;
#else
constexpr long kLongestFrameMs = 100;
constexpr long kMostTakenKb = 64 * 1024;
#endif
constexpr long kLongestWaitMs = 2000;

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

long residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

}  // namespace

// The full-screen page as the title fetches it, from a peer that sends a long page, ten
// megabytes or a body that never ends: the frames keep their pace throughout, memory
// stays put, and only a page of a size a page may have is shown.
TEST(BadPeers, NoPageAnswerHoldsAFrameOrFillsTheMemory) {
    TestRuntime rt;
    testsupport::StandInServer server;
    ASSERT_TRUE(server.running());
    net::installTransport(nullptr);
    rt::Handle online = installOnlineHttp(server.settings);
    const std::string path = "/app_cm/300x250_disp_ver2.php";
    struct Case {
        std::string mode;
        bool shown;
    };
    for (const Case& c : {Case{"ok", true}, Case{"long", true}, Case{"big", false}, Case{"endless", false}}) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(call(rt, "https://" + server.settings.domain + "/stand-in/fail?path=" + path + "&mode=" + c.mode)
                        .succeeded());
        rt::WebView view;
        view.setViewPort({0, 0, 480, 400});
        int completed = 0, failed = 0;
        auto done = view.onComplete([&] { ++completed; });
        auto error = view.onError([&](const std::string&) { ++failed; });
        const long before = residentKb();
        long peak = before;
        std::chrono::steady_clock::duration longest{};
        double longestCpuMs = 0;
        view.loadURL("https://" + server.settings.domain + path + "?app_id=194");
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (completed + failed == 0 && std::chrono::steady_clock::now() < until) {
            const auto from = std::chrono::steady_clock::now();
            const double cpuFrom = threadCpuMs();
            rt.wait(33);  // a frame
            longest = std::max(longest, std::chrono::steady_clock::now() - from);
            longestCpuMs = std::max(longestCpuMs, threadCpuMs() - cpuFrom);
            peak = std::max(peak, residentKb());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(completed, c.shown ? 1 : 0);
        EXPECT_EQ(failed, c.shown ? 0 : 1);
        if (c.shown) {
            EXPECT_FALSE(view.pageText().empty());
        }
        EXPECT_LT(longestCpuMs, kLongestFrameMs) << "the longest frame's processor time, ms";
        EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count(), kLongestWaitMs)
            << "the longest frame, ms";
        EXPECT_LT(peak - before, kMostTakenKb) << "kB taken while the page came";
    }
    ASSERT_TRUE(call(rt, "https://" + server.settings.domain + "/stand-in/fail?path=" + path + "&mode=ok").succeeded());
    net::setCaFile("");
}
