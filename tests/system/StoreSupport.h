/*
 * Lets a test open real stores on disk and look at their files from outside. StoreDir fixes the
 * paths and builds the configuration that open uses, while rawSql and rawRows reach a file through
 * SQLite directly, past the store's own code. Set space and desktop before calling config or open,
 * because each call takes their present values.
 */
#pragma once
// Stores on a temporary directory, with their error messages recorded instead of shown.
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "support/TempDir.h"
#include "system/MySqlLite.h"

namespace testsupport {

struct Shown {
    std::string html, button;
    // Kept without being run, so a test can call it as a press of the button would.
    std::function<void()> action;
};

class RecordingScreen : public DBErrorScreen {
public:
    // The log is shared because config gives the screen away: the messages stay readable after the
    // screen is gone.
    explicit RecordingScreen(std::shared_ptr<std::vector<Shown>> log) : log_(std::move(log)) {}
    void show(const std::string& html, const std::string& button, std::function<void()> action) override {
        log_->push_back({html, button, std::move(action)});
    }

private:
    std::shared_ptr<std::vector<Shown>> log_;
};

struct StoreDir {
    TempDir dir;
    std::shared_ptr<std::vector<Shown>> shown = std::make_shared<std::vector<Shown>>();
    std::int64_t space = 1'000'000'000;
    bool desktop = true;

    std::filesystem::path db() const { return dir.path / "store" / "mirelDB.db"; }
    std::filesystem::path backup() const { return dir.path / "store" / "mirelDB_BACKUP.db"; }
    std::filesystem::path master() const { return dir.path / "app" / "mirelDB_Master.db"; }

    OneSQL::Config config() {
        OneSQL::Config c;
        c.storageDir = dir.path / "store";
        c.appDir = dir.path / "app";
        c.desktop = desktop;
        // Copied, so a later change of space does not reach a store that is already open.
        const std::int64_t s = space;
        c.freeSpace = [s](const std::filesystem::path&) { return s; };
        c.screen = std::make_unique<RecordingScreen>(shown);
        std::filesystem::create_directories(c.appDir);
        return c;
    }
    std::unique_ptr<MySqlLite> open() { return std::make_unique<MySqlLite>("mirel", config()); }
};

// Runs SQL on a database file directly, as another program would.
inline void rawSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // ASSERT_EQ returns from this function only, which is why it must be void; the calling test
    // runs on after a failure.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err);
    // The message is copied and the database closed before rc is asserted, since a failed
    // assertion leaves at once.
    const std::string msg = err ? err : "";
    sqlite3_free(err);
    sqlite3_close(db);
    ASSERT_EQ(rc, SQLITE_OK) << msg;
}

// Every row of the store's table as "key|value|type", NULL shown as <null>.
inline std::vector<std::string> rawRows(const std::filesystem::path& file) {
    std::vector<std::string> out;
    sqlite3* db = nullptr;
    // Read-only, so a missing file is not created. A file that cannot be opened and a missing
    // table both give an empty list.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value, type FROM etc_data_mirel ORDER BY key", -1, &st, nullptr) ==
        SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int i = 0; i < 3; ++i) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
                // SQLite's pointer lasts only until the next step, so the text is copied. A NULL
                // value under key a with type P reads "a|<null>|P".
                row += (i ? "|" : "") + std::string(t ? t : "<null>");
            }
            out.push_back(row);
        }
    }
    // Must come before the close, which SQLite refuses while a statement is open. After a failed
    // prepare st is null, and finalizing null does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

}  // namespace testsupport
