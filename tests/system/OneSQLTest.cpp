/*
 * Checks how the database layer guards the save at start-up and when scenes change, using real
 * files for the database, its backup and the master. Opening a store inspects these files and then
 * starts normally, restores the backup silently, or shows a panel and leaves the layer refusing to
 * flush. Panels are collected in StoreDir's shown list, so an empty list means a quiet start. The
 * conditions, such as free space, desktop or phone, file contents and file ages, must be set
 * before open, because that is where they are judged.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "runtime/Files.h"
#include "system/StoreSupport.h"

namespace fs = std::filesystem;
using testsupport::rawRows;
using testsupport::StoreDir;

namespace {

// Moves a file's modification time into the past, so a test can decide which of two files is newer
// without waiting.
void age(const fs::path& p, int hours) {
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(hours));
}

// A save with progress, backed up, then the database replaced by `damage`.
void savedThenDamaged(StoreDir& d, const std::string& damage) {
    {
        auto so = d.open();
        so->data["stageStatArr"] = StoreArray{"", 4};
        ASSERT_TRUE(so->flush());
        so->backupEXE();
    }
    // Written only after the block above has released the store, so no open connection touches the
    // replaced file. It also makes the database the later written of the two files unless a test
    // ages it.
    ASSERT_TRUE(rt::files::writeText(d.db(), damage));
}

}  // namespace

TEST(OneSQL, FirstLaunchBacksUpAtOnceAndAfterEachWrittenSceneChange) {
    StoreDir d;
    auto so = d.open();
    EXPECT_TRUE(rt::files::exists(d.backup()));
    EXPECT_TRUE(rt::files::exists(d.master()));  // the desktop build makes an empty one
    EXPECT_TRUE(rawRows(d.backup()).empty());
    so->data["ini"] = 1;
    ASSERT_TRUE(so->flush());
    so->backupEXE();
    EXPECT_EQ(rawRows(d.backup()), std::vector<std::string>{"ini|1|P"});
    // Nothing written since: no copy.
    rt::files::writeText(d.backup(), "marker");
    // The marker survives only if the copy is skipped; a real copy would have replaced it with a
    // database.
    so->backupEXE();
    EXPECT_EQ(rt::files::readText(d.backup()), "marker");
    // With the connections closed, the copy opens the write connection and closes it again.
    so->data["ini"] = 2;
    ASSERT_TRUE(so->flush());
    so->_close();
    so->backupEXE();
    EXPECT_FALSE(so->oneSQL->writeOpen());
    EXPECT_EQ(rawRows(d.backup()), std::vector<std::string>{"ini|2|P"});
    EXPECT_TRUE(d.shown->empty());
}

TEST(OneSQL, AnEmptyOrTablelessDatabaseBesideAGoodBackupIsRestored) {
    for (const char* damage : {"", "schema only"}) {
        SCOPED_TRACE(damage);
        StoreDir d;
        savedThenDamaged(d, "");
        // The second case adds a table that is not the store's, so the file is a valid database
        // that still lacks the save table.
        if (std::string(damage) == "schema only") testsupport::rawSql(d.db(), "CREATE TABLE other (x)");
        auto so = d.open();
        EXPECT_EQ(so->data.get("stageStatArr"), StoreValue(StoreArray{"", "4"}));
        EXPECT_TRUE(d.shown->empty());
        // The next scene change must not overwrite the good backup with an empty game.
        so->backupEXE();
        // The one row is the restored stageStatArr.
        EXPECT_EQ(rawRows(d.backup()).size(), 1u);
    }
}

TEST(OneSQL, ADamagedDatabaseRecoversSilentlyOnlyWhenNotNewerThanItsBackup) {
    StoreDir d;
    savedThenDamaged(d, "this is no database at all, just some bytes to read");
    age(d.db(), 2);
    {
        auto so = d.open();
        EXPECT_TRUE(d.shown->empty());
        EXPECT_EQ(so->data.get("stageStatArr"), StoreValue(StoreArray{"", "4"}));
    }

    StoreDir n;
    savedThenDamaged(n, "this is no database at all, just some bytes to read");
    // Now the backup is the older file, so restoring it could lose later progress. The player is
    // asked instead of being switched over silently.
    age(n.backup(), 2);
    auto so = n.open();
    ASSERT_EQ(n.shown->size(), 1u);
    EXPECT_NE(n.shown->back().html.find("エラーコード：1"), std::string::npos);  // both failed: the read code
    EXPECT_EQ(n.shown->back().button, "バックアップデータを使う");
    EXPECT_TRUE(so->data.all().empty());
    so->data["x"] = 1;
    EXPECT_FALSE(so->flush());
    // The button restores once, and says so.
    auto tap = n.shown->back().action;
    // The action was copied out first because pressing it adds a second panel, after which back()
    // no longer gives the first one. The copy also allows the second press below.
    tap();
    ASSERT_EQ(n.shown->size(), 2u);
    EXPECT_EQ(n.shown->back().html, "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。");
    EXPECT_TRUE(n.shown->back().button.empty());
    tap();
    EXPECT_EQ(n.shown->size(), 2u);
    // The restored file is loaded by a new store, as the success panel asks, so the old one has to
    // be released first.
    so.reset();
    n.shown->clear();
    EXPECT_EQ(n.open()->data.get("stageStatArr"), StoreValue(StoreArray{"", "4"}));
}

TEST(OneSQL, StartUpRefusalsShowTheirPanels) {
    {
        StoreDir d;
        // One byte below the limit of 50,000,000. The next block uses exactly that number and
        // passes, so the limit itself is enough.
        d.space = 49'999'999;
        auto so = d.open();
        ASSERT_EQ(d.shown->size(), 1u);
        EXPECT_EQ(d.shown->back().html,
                  "空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：49,999,999 byte");
        EXPECT_FALSE(rt::files::exists(d.db()));
        EXPECT_FALSE(so->flush());
    }
    {
        StoreDir d;
        d.space = 50'000'000;
        EXPECT_TRUE(d.open()->flush());
        EXPECT_TRUE(d.shown->empty());
    }
    {
        StoreDir d;
        d.desktop = false;
        auto so = d.open();
        ASSERT_EQ(d.shown->size(), 1u);
        EXPECT_EQ(d.shown->back().html, "マスターデータが存在しません");
        // The refusal comes before the save database is created, so a failed start leaves no empty
        // file behind.
        EXPECT_FALSE(rt::files::exists(d.db()));
    }
}

TEST(OneSQL, TextsOfThePanel) {
    EXPECT_EQ(OneSQL::storageText(1234567),
              "データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。<br>残容量：1,"
              "234,567 byte");
    const std::string s = OneSQL::saveDataText(1, "2024年3月5日 9時7分3秒");
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(s.rfind("<br> エラーコード：1\u3000\tセーブデータの読み込みに失敗しました。", 0), 0u);
    EXPECT_NE(s.find("バックアップは  【2024年3月5日 9時7分3秒】 までのデータになります。"), std::string::npos);
    EXPECT_EQ(OneSQL::masterText().rfind("<br> エラーコード：3\u3000マスターデータの読み込みに失敗しました。", 0), 0u);
}

TEST(OneSQL, TheShippedMasterOpensReadOnlyOnAPhone) {
    StoreDir d;
    d.desktop = false;
    fs::create_directories(d.dir.path / "app");
    fs::copy_file(fs::path(MIREL_TEST_APP_DIR) / "mirelDB_Master.db", d.dir.path / "app" / "mirelDB_Master.db");
    // Only the read permission is left, so the master has to be usable without being written to,
    // while the save database beside it still takes the flush.
    fs::permissions(d.dir.path / "app" / "mirelDB_Master.db", fs::perms::owner_read);
    auto so = d.open();
    EXPECT_TRUE(d.shown->empty());
    so->data["ini"] = 1;
    EXPECT_TRUE(so->flush());
}
