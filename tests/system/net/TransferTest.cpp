// Moving a save between two stores: against the stand-in server over TLS, and over a
// recording transport for the failures a server would rarely give on demand.
#include <gtest/gtest.h>

#include <fstream>

#include "support/FakeHttp.h"
#include "support/StandInServer.h"
#include "support/TestRuntime.h"
#include "system/MyHTTP.h"
#include "system/StoreSupport.h"
#include "system/net/FormCodec.h"
#include "system/net/Http.h"

using testsupport::BareMain;
using testsupport::FakeNet;
using testsupport::StoreDir;

namespace {

// The -1 means that no callback has come yet. The callbacks report 0 or 1, so the waits below can
// test for any other value.
struct Sent {
    int ok = -1;
    std::string key, id;
};

// A raw row begins "key|value|", and the text between the first two bars is returned: "mine|2|x"
// gives "2". Matching the key together with its bar keeps a longer key with the same beginning
// from being taken. "<absent>" tells a missing row from an empty value.
std::string rowOf(const std::filesystem::path& db, const std::string& key) {
    for (const std::string& row : testsupport::rawRows(db))
        if (row.rfind(key + "|", 0) == 0)
            return row.substr(key.size() + 1, row.find('|', key.size() + 1) - key.size() - 1);
    return "<absent>";
}

// Binary mode keeps each byte as it is on disk. A file that cannot be opened gives an empty
// string.
std::string fileBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A store with its own latest progress written after its last backup.
std::unique_ptr<MySqlLite> storeWithUnbackedWrite(StoreDir& dir) {
    // Leaves 2 in the database and 1 in the backup, so a test can see from the value whether an
    // older copy was put back.
    auto so = dir.open();
    so->data.set("mine", 1);
    EXPECT_TRUE(so->flush());
    EXPECT_TRUE(so->oneSQL->backupNow());
    so->data.set("mine", 2);
    EXPECT_TRUE(so->flush());
    return so;
}

}  // namespace

// One full round: A sends, the server refuses B once, B imports and restarts, the spent key fails,
// and a second send is cancelled. Before each request the result is set back to -1, or the wait
// would end at once on the previous answer.
TEST(SaveTransfer, ASaveSentFromOneStoreIsImportedByAnotherThroughTheServer) {
    TestRuntime rt;
    testsupport::StandInServer server;
    ASSERT_TRUE(server.running());
    net::installTransport(nullptr);
    // The CA file is a process-wide setting, which is why the test clears it again at its end.
    net::setCaFile(server.settings.caFile);
    BareMain main(server.settings.domain);
    StoreDir a{testsupport::TempDir{"-a"}}, b{testsupport::TempDir{"-b"}};
    auto sender = a.open();
    auto receiver = b.open();
    sender->data.set("progress", "from-A");
    ASSERT_TRUE(sender->flush());
    receiver->data.set("progress", "own-B");
    ASSERT_TRUE(receiver->flush());

    Sent sent;
    sender->sendSaveData([&](int ok, const std::string& k, const std::string& i) { sent = {ok, k, i}; });
    ASSERT_TRUE(testsupport::runUntil(rt, [&] { return sent.ok != -1; }));
    ASSERT_EQ(sent.ok, 1);
    EXPECT_EQ(sent.key.size(), 8u);
    EXPECT_EQ(sent.id.size(), 4u);
    const std::string userId = sender->data.get("bv_user_id").asText();
    EXPECT_EQ(userId.size(), 16u);
    // The uploaded file is the backup, which carries this transfer's key.
    EXPECT_EQ(rowOf(a.backup(), "savekey"), sent.key);

    // A check the server refuses leaves the receiver as it was, writing again.
    auto steer = [&](const std::string& path, const std::string& mode) {
        bool done = false;
        auto h = net::transport().send(
            {net::HttpRequest::Method::Get,
             "https://" + server.settings.domain + "/stand-in/fail?path=" + path + "&mode=" + mode, ""},
            [&](net::HttpResponse) { done = true; });
        ASSERT_TRUE(testsupport::runUntil(rt, [&] { return done; }));
    };
    steer("/ikou_ver2/save_check.php", "ng");
    int got = -1;
    receiver->getSaveData(sent.key, sent.id, [&](int ok) { got = ok; });
    ASSERT_TRUE(testsupport::runUntil(rt, [&] { return got != -1; }));
    EXPECT_EQ(got, 0);
    EXPECT_FALSE(receiver->torikomiSaikidou);
    // The downloaded file must be gone after a refusal, so that it cannot be taken for an accepted
    // import later.
    EXPECT_FALSE(std::filesystem::exists(receiver->oneSQL->dbFileTmp));
    receiver->data.set("progress", "own-B2");
    EXPECT_TRUE(receiver->flush());
    // The mode stays until it is changed, so it has to be set back before the second attempt with
    // the same key.
    steer("/ikou_ver2/save_check.php", "ok");

    got = -1;
    receiver->getSaveData(sent.key, sent.id, [&](int ok) { got = ok; });
    ASSERT_TRUE(testsupport::runUntil(rt, [&] { return got != -1; }));
    ASSERT_EQ(got, 1);
    EXPECT_TRUE(receiver->torikomiSaikidou);
    // Until the restart the receiver still holds its old values in memory. A flush would write
    // them over the imported save, so it has to be refused.
    receiver->data.set("progress", "must not land");
    EXPECT_FALSE(receiver->flush());
    int ticks = 0;  // the completion goes out unawaited; give it a moment before the store goes
    // Only lets the loop turn: the condition becomes true at the 301st check, and the result is
    // not needed.
    testsupport::runUntil(rt, [&] { return ++ticks > 300; });
    // The store is released before the same directory is opened again, as in a real restart.
    receiver.reset();
    auto restarted = b.open();
    EXPECT_EQ(restarted->data.get("progress").asText(), "from-A");
    // The sender's user id moves with the save.
    EXPECT_EQ(restarted->data.get("bv_user_id").asText(), userId);

    // Completed on the server: the same key fetches nothing any more.
    got = -1;
    restarted->getSaveData(sent.key, sent.id, [&](int ok) { got = ok; });
    ASSERT_TRUE(testsupport::runUntil(rt, [&] { return got != -1; }));
    EXPECT_EQ(got, 0);

    // Cancelling an outstanding send.
    sent = {};
    // The first key was used up by the import, so a new send supplies a fresh key and id to
    // cancel.
    sender->sendSaveData([&](int ok, const std::string& k, const std::string& i) { sent = {ok, k, i}; });
    ASSERT_TRUE(testsupport::runUntil(rt, [&] { return sent.ok != -1; }));
    got = -1;
    sender->sendSaveCan(sent.key, sent.id, [&](int ok) { got = ok; });
    ASSERT_TRUE(testsupport::runUntil(rt, [&] { return got != -1; }));
    EXPECT_EQ(got, 1);
    got = -1;
    sender->sendSaveCan(sent.key, sent.id, [&](int ok) { got = ok; });
    ASSERT_TRUE(testsupport::runUntil(rt, [&] { return got != -1; }));
    // The first cancel ended the transfer, so the second finds nothing and reports 0.
    EXPECT_EQ(got, 0);
    net::setCaFile("");
}

TEST(SaveTransfer, TheClientRefusesAServerItCannotVerify) {
    TestRuntime rt;
    testsupport::StandInServer server;
    ASSERT_TRUE(server.running());
    net::installTransport(nullptr);
    net::setCaFile(MIREL_TEST_SOURCE_DIR "/CMakeLists.txt");  // not the server's certificate
    std::optional<net::HttpResponse> r;
    auto h =
        net::transport().send({net::HttpRequest::Method::Get, "https://" + server.settings.domain + "/bv-friend", ""},
                              [&](net::HttpResponse resp) { r = resp; });
    ASSERT_TRUE(testsupport::runUntil(rt, [&] { return r.has_value(); }));
    // The request ends without any HTTP answer, which is a different outcome from an error status.
    EXPECT_FALSE(r->completed());
    // The counter-check: with the right certificate the same server answers, so the failure above
    // came from the verification and not from the network.
    net::setCaFile(server.settings.caFile);
    r.reset();
    auto h2 = net::transport().send(
        {net::HttpRequest::Method::Get, "https://" + server.settings.domain + "/bv-friend?194-banner", ""},
        [&](net::HttpResponse resp) { r = resp; });
    ASSERT_TRUE(testsupport::runUntil(rt, [&] { return r.has_value(); }));
    EXPECT_TRUE(r->succeeded());
    net::setCaFile("");
}

TEST(SaveTransfer, AFailedImportNeverPutsAnOlderCopyOverThePlayersSave) {
    TestRuntime rt;
    FakeNet net;
    BareMain main("api.test");
    StoreDir other{testsupport::TempDir{"-other"}}, dir{testsupport::TempDir{"-own"}};
    auto source = other.open();
    source->data.set("savekey", "AAAAAAAA");
    ASSERT_TRUE(source->flush());
    // A genuine database whose savekey is AAAAAAAA. It passes as a file and can be turned down
    // only for its key.
    const std::string foreignFile = fileBytes(other.db());
    auto so = storeWithUnbackedWrite(dir);

    // Builds a successful download reply, so that each case differs only in the key or the file it
    // names.
    const auto download = [&](const std::string& key, const std::string& jsonStr) {
        return net::formEncode({{"res_stat", "ok"}, {"savekey", key}, {"rand_id", "1234"}, {"jsonStr", jsonStr}});
    };
    struct Case {
        const char* what;
        std::string reply;
        // True when the client gets as far as asking save_check.php before it fails; the loop then
        // has to answer that request too.
        bool checkSent;
    };
    // The third case names the requested key in its reply while the file inside holds another. The
    // fourth has seven characters instead of eight and is refused before any check is sent.
    const Case cases[] = {
        {"not a database", download("BBBBBBBB", net::base64Encode("SQLite? no.")), false},
        {"not Base64", download("BBBBBBBB", "@@@"), false},
        {"file of another key", download("BBBBBBBB", net::base64Encode(foreignFile)), true},
        {"key of the wrong size", download("BBBBBBB", net::base64Encode(foreignFile)), false},
    };
    for (const Case& c : cases) {
        int got = -1;
        so->getSaveData("BBBBBBBB", "1234", [&](int ok) { got = ok; });
        net->reply(net->sent.size() - 1, c.reply);
        if (c.checkSent) {
            EXPECT_NE(net->url(net->sent.size() - 1).find("save_check.php"), std::string::npos) << c.what;
            net->reply(net->sent.size() - 1, "res_stat=ok");
        }
        rt.wait(1);
        EXPECT_EQ(got, 0) << c.what;
        EXPECT_FALSE(so->torikomiSaikidou) << c.what;
        // A "1" here would mean that the backup had been put over the newer save.
        EXPECT_EQ(rowOf(dir.db(), "mine"), "2") << c.what;
        EXPECT_FALSE(std::filesystem::exists(so->oneSQL->dbFileTmp)) << c.what;
        // Each failure must also leave the store writable, or the player's later progress would be
        // lost.
        so->data.set("after", c.what);
        EXPECT_TRUE(so->flush()) << c.what;
    }

    // A check that never answers times out; the database is untouched and writes again.
    int got = -1;
    so->getSaveData("BBBBBBBB", "1234", [&](int ok) { got = ok; });
    net->reply(net->sent.size() - 1, download("AAAAAAAA", net::base64Encode(foreignFile)));
    // One millisecond before the limit nothing has been reported; the next one brings the 0.
    rt.wait(MyHTTP::TIMEOUT_MS - 1);
    EXPECT_EQ(got, -1);
    rt.wait(1);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(rowOf(dir.db(), "mine"), "2");
    so->data.set("mine", 3);
    EXPECT_TRUE(so->flush());
    EXPECT_TRUE(dir.shown->empty());
}

TEST(SaveTransfer, ASendCallsBackZeroWhenItsFlushOrBackupFails) {
    TestRuntime rt;
    FakeNet net;
    BareMain main("api.test");
    StoreDir dir;
    auto so = dir.open();

    // An imported save waits for a restart: nothing can be stored, so nothing is sent.
    so->torikomiSaikidou = true;
    Sent sent;
    so->sendSaveData([&](int ok, const std::string& k, const std::string& i) { sent = {ok, k, i}; });
    // Gives a callback that is not made inside the call the time to arrive.
    rt.wait(1);
    EXPECT_EQ(sent.ok, 0);
    EXPECT_TRUE(net->sent.empty());
    // Cleared so that the second half can fail only because of the backup.
    so->torikomiSaikidou = false;

    // The backup cannot be written: the file it would upload is stale.
    std::filesystem::remove(dir.backup());
    // A directory with something in it takes the place of the backup file. It can be neither
    // opened for writing nor deleted by a plain remove.
    std::filesystem::create_directories(dir.backup() / "blocked");
    sent = {};
    so->sendSaveData([&](int ok, const std::string& k, const std::string& i) { sent = {ok, k, i}; });
    ASSERT_EQ(net->sent.size(), 1u);
    EXPECT_NE(net->sent[0]->request.body.find("bv_user_id="), std::string::npos);
    // The server has already given out a key when the backup fails. The caller gets 0 and an empty
    // key, so no player is shown a key without a save behind it.
    net->reply(0, "res_stat=ok&savekey=CCCCCCCC&rand_id=5678");
    EXPECT_EQ(sent.ok, 0);
    EXPECT_EQ(sent.key, "");
    EXPECT_EQ(net->sent.size(), 1u);  // no upload
    // The key was stored before the backup was tried, since the backup has to contain it, and it
    // stays there after the failure.
    EXPECT_EQ(so->data.get("savekey").asText(), "CCCCCCCC");
}
