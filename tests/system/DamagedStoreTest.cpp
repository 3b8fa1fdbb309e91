// A save that is damaged between two launches, beside a backup that holds the play:
// whatever the damage, the next launches end with the player's progress, and the good
// backup is never overwritten by a store that holds less.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "Tables.h"
#include "lib/Pro.h"
#include "runtime/Files.h"
#include "system/StoreSupport.h"
#include "system/TextManager.h"

namespace fs = std::filesystem;
using testsupport::rawRows;
using testsupport::rawSql;
using testsupport::StoreDir;

namespace {

// The game's progress over a real store: three episodes, stage i with save number i.
struct Game {
    StoreDir& dir;
    testsupport::TempDir texts_dir{"-texts"};
    TextManager texts{texts_dir.path};
    std::unique_ptr<MySqlLite> so;
    std::unique_ptr<Tables> tables;
    std::unique_ptr<Pro> pro;

    explicit Game(StoreDir& d) : dir(d) {
        EXPECT_TRUE(rt::files::writeText(texts_dir.path / "stageData.txt", "no\ttag\n1\tA\n2\tB\n3\tC\n"));
        texts.addFile("stageData.txt");
        launch();
    }
    // A launch as the game makes it: open the store, then read and set up the progress.
    void launch() {
        pro.reset();
        tables.reset();
        so.reset();
        so = dir.open();
        pro = std::make_unique<Pro>(
            Pro::Links{[this] { return so.get(); }, [this] { return tables.get(); }, {}, {}, {}, {}});
        tables = std::make_unique<Tables>(texts, pro.get());
        pro->createPlayData();
        tables->loadStageData();
        so->flush();
    }
};

void flipBytes(const fs::path& file, std::streamoff at, int count) {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    ASSERT_TRUE(f);
    f.seekg(0, std::ios::end);
    ASSERT_GE(static_cast<std::streamoff>(f.tellg()), at + count) << "the page to damage is in the file";
    std::string bytes(static_cast<std::size_t>(count), '\0');
    f.seekg(at);
    f.read(bytes.data(), count);
    for (char& c : bytes) c = static_cast<char>(~c);
    f.seekp(at);
    f.write(bytes.data(), count);
}

std::string stageStat(const fs::path& file) {
    for (const auto& row : rawRows(file))
        if (row.rfind("stageStatArr|", 0) == 0) return row;
    return "";
}

}  // namespace

TEST(DamagedStore, TheBackupsProgressSurvivesAndThePlayerReachesIt) {
    const std::string table = "etc_data_mirel";
    struct Case {
        std::string what;
        std::function<void(const fs::path&)> damage;
        bool panel;  // the recovery panel asks the player; else the backup is taken silently
    };
    const std::vector<Case> cases = {
        {"ini row missing", [&](const fs::path& db) { rawSql(db, "DELETE FROM " + table + " WHERE key='ini'"); },
         false},
        {"table empty", [&](const fs::path& db) { rawSql(db, "DELETE FROM " + table); }, false},
        {"every value NULL", [&](const fs::path& db) { rawSql(db, "UPDATE " + table + " SET value=NULL"); }, false},
        {"ini 0", [&](const fs::path& db) { rawSql(db, "UPDATE " + table + " SET value='0' WHERE key='ini'"); }, false},
        {"a column missing",
         [&](const fs::path& db) {
             rawSql(
                 db,
                 "CREATE TABLE t2 (key TEXT NOT NULL PRIMARY KEY, value TEXT); INSERT INTO t2 SELECT key, value FROM " +
                     table + "; DROP TABLE " + table + "; ALTER TABLE t2 RENAME TO " + table);
         },
         false},
        {"table page damaged", [](const fs::path& db) { flipBytes(db, 4096, 200); }, true},
        {"index page damaged", [](const fs::path& db) { flipBytes(db, 8192, 200); }, true},
    };
    // One case a call, so that a failed assertion ends only its own case.
    const auto play = [](const Case& c) {
        StoreDir d;
        {
            Game g(d);
            ASSERT_EQ(g.pro->getStageStep(1), Tables::STEP_TAIKI);
            g.pro->startClearProcess(1);
            g.pro->_loop();
            g.so->backupEXE();
        }
        const std::string saved = stageStat(d.backup());
        ASSERT_NE(saved, "");
        c.damage(d.db());
        // The damage is newer than the backup: nothing may take the backup without asking.
        fs::last_write_time(d.backup(), fs::file_time_type::clock::now() - std::chrono::hours(1));

        Game g(d);
        if (c.panel) {
            ASSERT_EQ(d.shown->size(), 1u) << "the recovery panel, not a statement error later";
            EXPECT_NE(d.shown->back().html.find("エラーコード：2"), std::string::npos) << d.shown->back().html;
            ASSERT_EQ(d.shown->back().button, "バックアップデータを使う");
            d.shown->back().action();
            EXPECT_EQ(stageStat(d.backup()), saved) << "the panel's time left the backup alone";
            d.shown->clear();
            g.launch();
        }
        for (const auto& s : *d.shown) ADD_FAILURE() << "panel: " << s.html;
        EXPECT_EQ(g.pro->getStageStep(1), Tables::STEP_CLEAR);
        EXPECT_EQ(g.pro->getStageStep(2), Tables::STEP_KAIHO_TAIKI) << "the next episode is unlocked";
        EXPECT_TRUE(g.pro->getTutorialFlg());
        // The next scene change backs up the store that holds the play.
        g.pro->setHintStat(2);
        g.pro->_loop();
        g.so->backupEXE();
        for (const auto& s : *d.shown) ADD_FAILURE() << "panel on writing on: " << s.html;
        EXPECT_EQ(stageStat(d.backup()), saved);
        EXPECT_EQ(rawRows(d.backup()), rawRows(d.db())) << "the play of this launch is backed up";
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(c);
    }
}

TEST(DamagedStore, ABackupIsNeverReplacedByAStoreWithLessPlay) {
    StoreDir d;
    Game g(d);
    g.pro->startClearProcess(1);
    g.pro->_loop();
    g.so->backupEXE();
    const auto backedUp = rawRows(d.backup());
    // The store loses its play while the game runs (as another program might do to it).
    rawSql(d.db(), "DELETE FROM etc_data_mirel");
    g.so->data.set("lastStageNo", 3);
    ASSERT_TRUE(g.so->flush());
    ASSERT_TRUE(g.so->oneSQL->backupPending());
    g.so->backupEXE();
    EXPECT_EQ(rawRows(d.backup()), backedUp);
    EXPECT_FALSE(g.so->oneSQL->backupNow());
    EXPECT_EQ(rawRows(d.backup()), backedUp);
    // At the next launch the backup is the save; more play than its own is copied as always.
    g.launch();
    EXPECT_EQ(g.pro->getStageStep(1), Tables::STEP_CLEAR);
    g.pro->changeStageStep(2, Tables::STEP_TAIKI);
    g.pro->startClearProcess(2);
    g.pro->_loop();
    g.so->backupEXE();
    EXPECT_NE(rawRows(d.backup()), backedUp);
    EXPECT_EQ(rawRows(d.backup()), rawRows(d.db()));
}

TEST(DamagedStore, AStatementThatFailsInAFlushShowsItsOwnMessage) {
    StoreDir d;
    auto so = d.open();
    so->data["a"] = 1;
    ASSERT_TRUE(so->flush());
    rawSql(d.db(),
           "CREATE TRIGGER refuse BEFORE UPDATE ON etc_data_mirel BEGIN SELECT RAISE(ABORT, 'this key is kept'); END");
    so->data["a"] = 2;
    EXPECT_FALSE(so->flush());
    ASSERT_EQ(d.shown->size(), 1u);
    EXPECT_NE(d.shown->back().html.find("<br>this key is kept<br>"), std::string::npos) << d.shown->back().html;
    EXPECT_EQ(rawRows(d.db()), std::vector<std::string>{"a|1|P"});
}
