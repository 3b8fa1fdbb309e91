// The save-transfer popup's pages through whole transfers against the stand-in server,
// tapped as a player taps them, and its failure marks against a host that refuses.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/Library.h"
#include "support/FakeHttp.h"
#include "support/StandInServer.h"
#include "support/TestRuntime.h"
#include "system/DataIkouPop.h"
#include "system/MyClickManager.h"
#include "system/StoreSupport.h"
#include "system/net/Http.h"

using testsupport::BareMain;
using testsupport::StoreDir;

namespace {

struct PopRig {
    TestRuntime rt;
    StoreDir dir;
    BareMain main;

    explicit PopRig(const std::string& domain, std::unique_ptr<BaseSharedObject> so = nullptr)
        : main(domain, so ? std::move(so) : dir.open()) {
        EXPECT_TRUE(rt.runtime().library().loadClips().empty());
        main->myClickManager = std::make_unique<MyClickManager>(0);
        rt.stage().addChild(main.main);
    }
    ~PopRig() {
        if (DataIkouPop::instance() != nullptr) DataIkouPop::instance()->dispose();
        main->removeFromParent();
    }

    DataIkouPop& pop() { return *DataIkouPop::instance(); }
    rt::ClipPtr panel(const char* name) { return pop().popMc()->child<rt::MovieClip>(name); }
    rt::DisplayPtr at(const char* panelName, const char* path) {
        rt::ClipPtr c = panel(panelName);
        std::string p = path;
        for (auto slash = p.find('/'); slash != std::string::npos; slash = p.find('/')) {
            c = c->child<rt::MovieClip>(p.substr(0, slash));
            p = p.substr(slash + 1);
        }
        return c->childByName(p);
    }
    rt::TextFieldPtr text(const char* panelName, const char* path) {
        return std::dynamic_pointer_cast<rt::TextField>(at(panelName, path));
    }
    // The panels and the busy indicator that are visible, in the clip's order.
    std::vector<std::string> visible() {
        std::vector<std::string> v;
        for (const char* n : {"top_in", "sousin_in", "sousin2_in", "jusin_in", "jusin2_in", "tushinchu"})
            if (panel(n)->visible()) v.push_back(n);
        return v;
    }
    bool shown(const char* panelName, const char* path) { return at(panelName, path)->visible(); }
    // A press and a release on the middle of the object, and the handler's millisecond.
    void tap(const char* panelName, const char* path) {
        const rt::Rect b = at(panelName, path)->getBounds(nullptr);
        rt.press(b.x + b.width / 2, b.y + b.height / 2);
        rt.release(b.x + b.width / 2, b.y + b.height / 2);
        rt.wait(2);
    }
    bool until(const std::function<bool()>& done) { return testsupport::runUntil(rt, done); }
    // The scene switcher's call at the end of a change.
    void sceneChange() {
        DataIkouPop::close();
        DataIkouPop::show();
    }
    std::string stored(const char* key) { return main->so->data.get(key).asText(); }
};

using Panels = std::vector<std::string>;

}  // namespace

TEST(DataIkouPop, SendCopyAndCancelThroughTheServer) {
    testsupport::StandInServer server;
    ASSERT_TRUE(server.running());
    net::installTransport(nullptr);
    net::setCaFile(server.settings.caFile);
    PopRig r(server.settings.domain);
    EXPECT_TRUE(DataIkouPop::transferAvailable());

    DataIkouPop::show();
    EXPECT_TRUE(r.pop().showFlg());
    EXPECT_EQ(r.main->childAt(r.main->numChildren() - 1), r.pop().popMc()) << "topmost child of Main";
    EXPECT_EQ(r.visible(), (Panels{"top_in"}));
    const auto top = r.panel("top_in");
    EXPECT_EQ(top->x(), std::trunc(320 - top->width() / 2));
    EXPECT_EQ(top->y(), std::trunc(560 - top->height() / 2));

    r.tap("top_in", "okuruBtn");
    EXPECT_EQ(r.visible(), (Panels{"sousin_in"}));
    EXPECT_FALSE(r.shown("sousin_in", "ng_mc"));
    r.tap("sousin_in", "sendBtn");
    EXPECT_EQ(r.visible(), (Panels{"sousin_in", "tushinchu"}));
    ASSERT_TRUE(r.until([&] { return r.panel("sousin2_in")->visible(); }));
    EXPECT_EQ(r.visible(), (Panels{"sousin2_in"}));
    const std::string key = r.stored("savekey"), id = r.stored("rand_id");
    EXPECT_EQ(key.size(), 8u);
    EXPECT_EQ(id.size(), 4u);
    EXPECT_EQ(r.text("sousin2_in", "send_ok_mc/savekey_txt")->text(), key);
    EXPECT_EQ(r.text("sousin2_in", "send_ok_mc/rand_id_txt")->text(), id);
    EXPECT_EQ(r.main->so->data.get("dataikou").asInt(), 1);

    // The copy buttons copy what is stored, whatever the panel shows, and run their notice.
    r.text("sousin2_in", "send_ok_mc/savekey_txt")->setText("edited");
    EXPECT_FALSE(r.shown("sousin2_in", "send_ok_mc/copyMC"));
    r.tap("sousin2_in", "send_ok_mc/copyBtn");
    EXPECT_EQ(r.rt.host().clipboard(), key);
    EXPECT_TRUE(r.shown("sousin2_in", "send_ok_mc/copyMC"));
    for (int i = 0; i < 30; ++i) r.rt.frame();
    EXPECT_FALSE(r.shown("sousin2_in", "send_ok_mc/copyMC")) << "hides itself when it comes back to frame 1";
    r.tap("sousin2_in", "send_ok_mc/copyBtn2");
    EXPECT_EQ(r.rt.host().clipboard(), id);

    // Every scene change shows the key panel again, as does a fresh instance after a launch.
    r.sceneChange();
    EXPECT_EQ(r.visible(), (Panels{"sousin2_in"}));
    EXPECT_EQ(r.text("sousin2_in", "send_ok_mc/savekey_txt")->text(), key);
    r.pop().dispose();
    DataIkouPop::show();
    EXPECT_EQ(r.visible(), (Panels{"sousin2_in"}));
    EXPECT_EQ(r.text("sousin2_in", "send_ok_mc/rand_id_txt")->text(), id);
    EXPECT_TRUE(r.shown("sousin2_in", "canBtn"));

    r.tap("sousin2_in", "canBtn");
    EXPECT_EQ(r.visible(), (Panels{"sousin2_in", "tushinchu"}));
    // While the cancel runs, a scene change shows the key panel afresh; a second tap there
    // is ignored, and a second cancel asked of the store is refused on its own callback.
    r.sceneChange();
    r.tap("sousin2_in", "canBtn");
    EXPECT_TRUE(r.pop().busy());
    int second = -1;
    r.main->so->sendSaveCan(key, id, [&](int ok) { second = ok; });
    ASSERT_TRUE(r.until([&] { return r.panel("sousin_in")->visible(); }));
    EXPECT_EQ(second, 0);
    EXPECT_FALSE(r.shown("sousin2_in", "ng_mc")) << "the first cancel's answer reached the popup";
    EXPECT_EQ(r.visible(), (Panels{"sousin_in"}));
    EXPECT_EQ(r.main->so->data.get("dataikou").asInt(), 0);
    EXPECT_EQ(r.stored("savekey"), "");
    r.tap("sousin_in", "closeBtn");
    EXPECT_FALSE(r.pop().showFlg());
    EXPECT_EQ(r.pop().popMc()->parent(), nullptr);
    EXPECT_EQ(r.main->myClickManager->records().size(), 0u) << "closing drops the popup's taps";
    net::setCaFile("");
}

TEST(DataIkouPop, ImportChecksTheEntriesPastesAndEndsOnTheRestartPanel) {
    testsupport::StandInServer server;
    ASSERT_TRUE(server.running());
    net::installTransport(nullptr);
    net::setCaFile(server.settings.caFile);
    StoreDir senderDir{testsupport::TempDir{"-sender"}};
    PopRig r(server.settings.domain);
    auto sender = senderDir.open();
    sender->data.set("progress", "from the other device");
    ASSERT_TRUE(sender->flush());
    std::string key, id;
    sender->sendSaveData([&](int ok, const std::string& k, const std::string& i) {
        EXPECT_EQ(ok, 1);
        key = k;
        id = i;
    });
    ASSERT_TRUE(r.until([&] { return !key.empty(); }));

    DataIkouPop::show();
    r.tap("top_in", "torikomuBtn");
    EXPECT_EQ(r.visible(), (Panels{"jusin_in"}));
    const auto keyEntry = r.text("jusin_in", "input_mc/savekey_txt");
    const auto idEntry = r.text("jusin_in", "input_mc/rand_id_txt");
    EXPECT_TRUE(keyEntry->editable());
    EXPECT_TRUE(idEntry->editable());

    // Entries that never reach the server: which marks show.
    struct Entry {
        const char* key;
        const char* id;
        bool keyMark, idMark;
    };
    const Entry entries[] = {
        {"", "abc", true, false},  // emptiness is tested before length
        {"abcdefgh", "", false, true},  {"abcdefghi", "abcd", true, false},
        {"abcdefg", "abc", true, true}, {" abcdefgh ", " ab ", false, true},
    };
    for (const Entry& e : entries) {
        keyEntry->setText(e.key);
        idEntry->setText(e.id);
        r.tap("jusin_in", "jusinBtn");
        EXPECT_EQ(r.shown("jusin_in", "ng_mc2"), e.keyMark) << "\"" << e.key << "\" / \"" << e.id << "\"";
        EXPECT_EQ(r.shown("jusin_in", "ng_mc3"), e.idMark) << "\"" << e.key << "\" / \"" << e.id << "\"";
        EXPECT_FALSE(r.panel("tushinchu")->visible());
    }

    // Paste takes the clipboard's text; an empty clipboard empties the entry.
    r.rt.host().setClipboard(" " + key + " ");
    r.tap("jusin_in", "input_mc/haritukeBtn");
    EXPECT_EQ(keyEntry->text(), " " + key + " ");
    r.rt.host().setClipboard("");
    r.tap("jusin_in", "input_mc/haritukeBtn2");
    EXPECT_EQ(idEntry->text(), "");

    // A key the server does not know: the import mark, the entries stay for another try.
    idEntry->setText(id);
    const std::string unknown = key == "ZZZZZZZZ" ? "YYYYYYYY" : "ZZZZZZZZ";
    keyEntry->setText(unknown);
    r.tap("jusin_in", "jusinBtn");
    EXPECT_TRUE(r.panel("tushinchu")->visible());
    ASSERT_TRUE(r.until([&] { return !r.panel("tushinchu")->visible(); }));
    EXPECT_EQ(r.visible(), (Panels{"jusin_in"}));
    EXPECT_TRUE(r.shown("jusin_in", "ng_mc"));
    EXPECT_EQ(keyEntry->text(), unknown);

    keyEntry->setText(" " + key + " ");
    r.tap("jusin_in", "jusinBtn");
    EXPECT_FALSE(r.shown("jusin_in", "ng_mc"));
    ASSERT_TRUE(r.until([&] { return r.panel("jusin2_in")->visible(); }));
    EXPECT_EQ(r.visible(), (Panels{"jusin2_in"}));
    EXPECT_TRUE(r.main->so->torikomiSaikidou);
    r.sceneChange();
    EXPECT_EQ(r.visible(), (Panels{"jusin2_in"})) << "the restart panel stays through scene changes";
    int ticks = 0;  // the completion goes out unawaited; give it a moment before the store goes
    r.until([&] { return ++ticks > 300; });
    net::setCaFile("");
}

TEST(DataIkouPop, FailedSendAndCancelShowTheirMarksAndAResultOutlivesASceneChange) {
    net::installTransport(nullptr);
    PopRig r("127.0.0.1:1");  // refuses every connection
    DataIkouPop::show();
    r.tap("top_in", "okuruBtn");
    r.tap("sousin_in", "sendBtn");
    ASSERT_TRUE(r.until([&] { return r.shown("sousin_in", "ng_mc"); }));
    EXPECT_EQ(r.visible(), (Panels{"sousin_in"}));
    EXPECT_EQ(r.main->so->data.get("dataikou").asInt(), 0);

    // An outstanding send from an earlier run; its cancel fails.
    r.main->so->data.set("dataikou", 1);
    r.main->so->data.set("savekey", "abcdefgh");
    r.main->so->data.set("rand_id", "wxyz");
    r.sceneChange();
    EXPECT_EQ(r.visible(), (Panels{"sousin2_in"}));
    r.tap("sousin2_in", "canBtn");
    EXPECT_EQ(r.visible(), (Panels{"sousin2_in", "tushinchu"}));
    r.sceneChange();
    EXPECT_EQ(r.visible(), (Panels{"sousin2_in"})) << "afresh, without the busy indicator";
    ASSERT_TRUE(r.until([&] { return r.shown("sousin2_in", "ng_mc"); }));
    EXPECT_EQ(r.visible(), (Panels{"sousin2_in"}));
    EXPECT_EQ(r.stored("savekey"), "abcdefgh");
}

TEST(DataIkouPop, NoTransferWithoutAServerHost) {
    PopRig r("");
    EXPECT_FALSE(DataIkouPop::transferAvailable());
}
