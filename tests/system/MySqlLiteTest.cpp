/*
 * Runs the save store against real SQLite files in temporary folders and checks its text format in
 * both directions. The usual path opens a store, changes values in data, calls flush, and reads
 * the table back with rawRows, which goes around the store and yields key|value|type lines. One
 * test goes the other way: it writes rows by hand and lets open load them. Since flush compares
 * data with what was last stored, backupPending is used to tell a written change from a skipped
 * one. The remaining tests cover refused and failed flushes and the thin SQL wrappers.
 */
#include <gtest/gtest.h>

#include "system/StoreSupport.h"

using testsupport::rawRows;
using testsupport::rawSql;
using testsupport::StoreDir;

TEST(MySqlLite, FirstLaunchWritesTheSpecifiedTableKeysAndEncodings) {
    StoreDir d;
    {
        auto so = d.open();
        EXPECT_TRUE(so->data.all().empty());
        so->data["ini"] = 1;
        so->data["flag"] = true;
        so->data["bv_user_id"] = "0123";
        so->data["stageStatArr"] = StoreArray{StoreValue{}, 2, 0};
        so->data["nested"] = StoreArray{StoreArray{1, 2}};
        so->data["vec"] = TypedVector{TypedVector::Type::Int, false, {3, -1}};
        EXPECT_TRUE(so->flush());
        EXPECT_EQ(so->data.get("stageStatArr"), StoreValue(StoreArray{"", 2, 0}));  // the hole mended in place
    }
    // The inner block has already released the store, so this reads what really reached the file.
    // Every list item is followed by its separator, a newline, or a tab inside a nested row: {{1,
    // 2}} becomes 1, tab, 2, tab, newline. The type column is what lets a reader tell these lists
    // from plain values, which are all P.
    EXPECT_EQ(rawRows(d.db()), (std::vector<std::string>{
                                   "bv_user_id|0123|P",
                                   "flag|true|P",
                                   "ini|1|P",
                                   "nested|1\t2\t\n|AA",
                                   "stageStatArr|\n2\n0\n|A",
                                   "vec|3\n-1\n|VI",
                               }));
    // The declared schema, as another program reads it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(d.db().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT sql FROM sqlite_master WHERE name='etc_data_mirel'", -1, &st, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))),
              "CREATE TABLE etc_data_mirel (key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY (key ASC))");
    sqlite3_finalize(st);
    // Of SQLite's journal modes only WAL is recorded in the file, so "delete" on this fresh
    // connection shows that the store did not leave the file in WAL mode.
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))), "delete");
    sqlite3_finalize(st);
    sqlite3_close(db);
}

TEST(MySqlLite, AHandWrittenSaveLoadsAsTheGameReadsIt) {
    StoreDir d;
    // SQLite creates a missing file but not a missing folder.
    std::filesystem::create_directories(d.db().parent_path());
    // char(10) is the newline and char(9) the tab of the stored format. So stageStatArr splits
    // into an empty item, 4 and true, and grid into a row holding 1 followed by an empty row.
    rawSql(d.db(),
           "CREATE TABLE etc_data_mirel (key TEXT NOT NULL, value TEXT, type TEXT, PRIMARY KEY (key ASC));"
           "INSERT INTO etc_data_mirel VALUES ('ini','1','P'), ('soundBgmFlg','false','P'), ('rand_id','0042','P'),"
           "('stageStatArr', char(10)||'4'||char(10)||'true'||char(10), 'A'),"
           "('grid', '1'||char(9)||char(10)||char(10), 'AA'),"
           "('ids', '5'||char(10)||'x'||char(10), 'VI'),"
           "('gone', NULL, 'P'), ('odd', 'kept', 'ZZ');");
    auto so = d.open();
    // Type P does not record that a value was a number, so 1 comes back as text, and 0042 keeps
    // its zeros. Only the words true and false turn into booleans.
    EXPECT_EQ(so->data.get("ini"), StoreValue("1"));
    EXPECT_EQ(so->data.get("soundBgmFlg"), StoreValue(false));
    EXPECT_EQ(so->data.get("rand_id"), StoreValue("0042"));
    EXPECT_EQ(so->data.get("stageStatArr"), StoreValue(StoreArray{"", "4", true}));
    EXPECT_EQ(so->data.get("grid"), StoreValue(StoreArray{StoreArray{"1"}, StoreArray{}}));
    // An item that is no integer loads as 0 and keeps its place, so later items would not shift.
    EXPECT_EQ(so->data.get("ids"), StoreValue(TypedVector{TypedVector::Type::Int, false, {5, 0}}));
    EXPECT_TRUE(so->data.get("gone").isNull());
    EXPECT_EQ(so->data.get("odd"), StoreValue("kept"));
    EXPECT_TRUE(d.shown->empty());

    // A NULL-valued row exists: giving it a value updates it instead of colliding.
    so->data["gone"] = 7;
    EXPECT_TRUE(so->flush());
    EXPECT_TRUE(d.shown->empty());
    EXPECT_EQ(rawRows(d.db())[0], "gone|7|P");
}

TEST(MySqlLite, AfterARestartOnlyRealChangesAreWritten) {
    StoreDir d;
    {
        auto so = d.open();
        so->data["n"] = 5;
        so->data["arr"] = StoreArray{1, 2};
        so->data["doomed"] = "x";
        so->data["dropped"] = "y";
        ASSERT_TRUE(so->flush());
    }
    auto so = d.open();
    EXPECT_EQ(so->data.get("n"), StoreValue("5"));
    // Clears the pending mark left by opening and the first flush, so that from here on it reports
    // only what the following flushes write.
    so->oneSQL->backupEXE();
    ASSERT_FALSE(so->oneSQL->backupPending());

    so->data["n"] = 5;  // its own text: no change
    so->data["arr"] = StoreArray{"1", "2"};
    ASSERT_TRUE(so->flush());
    EXPECT_FALSE(so->oneSQL->backupPending());

    so->data["arr"] = StoreArray{1, 2};  // numbers over texts: rewritten, compared exactly
    ASSERT_TRUE(so->flush());
    EXPECT_TRUE(so->oneSQL->backupPending());

    so->data["n"] = "5.0";
    // Assigning null deletes the row at the next flush, unlike the erase below.
    so->data["doomed"] = Null{};
    so->data.erase("dropped");  // removed from data, not nulled: its row stays
    ASSERT_TRUE(so->flush());
    EXPECT_EQ(rawRows(d.db()), (std::vector<std::string>{"arr|1\n2\n|A", "dropped|y|P", "n|5.0|P"}));
    EXPECT_TRUE(so->data.get("doomed").isNull());
}

TEST(MySqlLite, RefusesWhileAnImportAwaitsOrTheConnectionsAreClosed) {
    StoreDir d;
    auto so = d.open();
    so->data["a"] = 1;
    so->torikomiSaikidou = true;
    EXPECT_FALSE(so->flush());
    so->torikomiSaikidou = false;
    so->_close();
    EXPECT_FALSE(so->flush());
    // Both refusals left the file untouched, yet the change to a is not lost: the flush after
    // _open writes it.
    EXPECT_TRUE(rawRows(d.db()).empty());
    so->_open();
    EXPECT_TRUE(so->flush());
    EXPECT_EQ(rawRows(d.db()), std::vector<std::string>{"a|1|P"});
}

TEST(MySqlLite, AFailedFlushRollsBackWholeKeepsItsChangesAndShowsThePanel) {
    StoreDir d;
    auto so = d.open();
    so->data["a"] = 1;
    ASSERT_TRUE(so->flush());

    // Another writer holds the file: this flush cannot take its write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(d.db().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    so->data["a"] = 2;
    so->data["b"] = 3;
    EXPECT_FALSE(so->flush());
    // The exclusive lock keeps readers out too, so it must go before rawRows can look at the file.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    ASSERT_EQ(d.shown->size(), 1u);
    EXPECT_NE(d.shown->back().html.find("SQLエラー"), std::string::npos);
    EXPECT_EQ(so->oneSQL->openErrFlg(), OneSQL::ERR_PANEL);
    EXPECT_EQ(rawRows(d.db()), std::vector<std::string>{"a|1|P"});
    // dataLast moves on only with a successful flush. It still says 1 while data holds 2, and that
    // difference is what marks the change as unsaved.
    EXPECT_EQ(so->dataLast().get("a"), StoreValue(1));  // still pending
    EXPECT_EQ(so->data.get("b"), StoreValue(3));
    // The layer is disabled now: a flush answers false and writes nothing.
    EXPECT_FALSE(so->flush());
    EXPECT_EQ(rawRows(d.db()), std::vector<std::string>{"a|1|P"});
}

TEST(MySqlLite, StatementWrappersRunOnTheirConnections) {
    StoreDir d;
    auto so = d.open();
    so->execute("INSERT INTO etc_data_mirel (key,value,type) VALUES (?,?,?)", {"savekey", "0123", "P"});
    so->selectAction("SELECT value FROM etc_data_mirel WHERE key = ?", {"savekey"});
    auto row = so->fetchRow();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->at("value"), StoreValue("0123"));
    // The query matched one row, so the second fetch comes back empty.
    EXPECT_FALSE(so->fetchRow());
    so->execute("this is not sql");
    EXPECT_EQ(d.shown->size(), 1u);
    EXPECT_FALSE(so->fetchRow());
}
