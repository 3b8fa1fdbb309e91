/*
 * Opens the save database, its read connection and the master, and keeps the backup in step with
 * the save. The constructor works out the paths, checks the free space and the master, then hands
 * over to _open, which may restore the backup once and call itself again. Copies in both
 * directions are weighed by progressIn, so that a damaged or emptied file does not replace a
 * fuller one. openErrFlg_ gates the work: once disp_err_pop has set it, _open, _close and the
 * backup calls return at once.
 */
#include "system/OneSQL.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>

#include "corvex/utility/Str.h"
#include "runtime/Files.h"

namespace fs = std::filesystem;

namespace {

// Without a screen the messages still reach the log, one line each.
class LogScreen : public DBErrorScreen {
public:
    // The button text and its action are dropped, so with this screen the restore that _open
    // offers cannot be started.
    void show(const std::string& html, const std::string&, std::function<void()>) override {
        std::fprintf(stderr, "[OneSQL] <ERROR> %s\n", html.c_str());
    }
};

const char* const kSteps12 =
    "<br> 【手順その１】<br>アプリを再起動してください。<br>"
    "<br> "
    "【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>"
    "端末の電源を再起動し、アプリを起動してください。<br>";

}  // namespace

OneSQL::OneSQL(const std::string& appPrefix, Config config) : appPrefix_(appPrefix), config_(std::move(config)) {
    // 1. the screen, not yet shown
    if (!config_.screen) config_.screen = std::make_unique<LogScreen>();
    if (!config_.freeSpace) config_.freeSpace = [](const fs::path& p) { return rt::files::freeSpace(p); };
    // 3. the files
    std::error_code ec;
    // With ec a failure does not throw; a folder that could not be made shows up in the later
    // steps.
    fs::create_directories(config_.storageDir, ec);
    dbFile = config_.storageDir / (appPrefix + "DB.db");
    dbFileTmp = config_.storageDir / (appPrefix + "DB.db" + "tmp");
    dbFileBackup = config_.storageDir / (appPrefix + "DB_BACKUP.db");
    // 4.
    if (!rt::files::exists(dbFileBackup)) firstFLg_ = 1;
    // 5. too little room to write a save safely
    const std::int64_t space = getSpaceSIze();
    // A negative size does not stop the start. 49,999,999 bytes do, with no connection opened;
    // 50,000,000 pass.
    if (space >= 0 && space < SPACE_MIN) {
        disp_err_pop(spaceText(space));
        return;
    }
    // 6.
    dbMster = config_.appDir / (appPrefix + "DB_Master.db");
    // disp_err_pop raises the error flag, so the _open call below then returns without opening
    // anything.
    if (!rt::files::exists(dbMster) && !config_.desktop) disp_err_pop("マスターデータが存在しません");
    // 8.
    _open();
}

OneSQL::~OneSQL() {
    // Statements go before the connection they were prepared on. closeConn accepts null, so this
    // also works after the constructor stopped early.
    finalizeWriteStatements();
    closeConn(&conn_);
    closeConn(&connIns_);
    closeConn(&connMaster_);
}

std::int64_t OneSQL::getSpaceSIze() const { return config_.freeSpace(config_.storageDir); }

namespace {

// A quick check reads every page of the file once: cheap at the size of a save, and
// it finds what a schema read alone does not (a damaged table or index page).
bool passesQuickCheck(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    bool ok =
        sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW;
    // A sound file gives the single row "ok"; otherwise the rows describe the damage, so reading
    // the first one is enough.
    if (ok) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        ok = text != nullptr && std::string(text) == "ok";
    }
    sqlite3_finalize(st);
    return ok;
}

}  // namespace

// Writes to *conn only on success, so a failed open leaves the caller's pointer as it was. The
// full page check runs only for create; a read-only open proves no more than that the schema can
// be read.
bool OneSQL::openConn(sqlite3** conn, const fs::path& file, bool create) {
    const int flags = create ? (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) : SQLITE_OPEN_READONLY;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    // Reading the schema is what finds a file that is no database.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && create) {
        // A rollback journal with full syncs: a save is whole or absent after any crash.
        rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && !passesQuickCheck(db)) rc = SQLITE_CORRUPT;
    }
    if (rc != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it has to be closed as
        // well.
        sqlite3_close_v2(db);
        return false;
    }
    *conn = db;
    return true;
}

void OneSQL::closeConn(sqlite3** conn) {
    if (*conn == nullptr) return;
    // sqlite3_close_v2 keeps a connection alive while it still has statements. Finalizing the
    // cached ones first lets the file really close before a caller copies over it.
    if (*conn == connIns_) finalizeWriteStatements();
    sqlite3_close_v2(*conn);
    *conn = nullptr;
}

void OneSQL::finalizeWriteStatements() {
    for (auto& [sql, stmt] : writeStmts_) sqlite3_finalize(stmt);
    // The cached pointers are dead now; a reopened connection must prepare its own.
    writeStmts_.clear();
}

// Steps 3, 0 and 5 with a non-zero "ini" give 1 + 8 = 9. The same steps without "ini" give 0.
std::int64_t OneSQL::progressIn(sqlite3* db) const {
    if (db == nullptr || !tableUsable(db)) return -1;
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT key, value FROM " + tableName() + " WHERE key IN ('ini', 'stageStatArr')";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return -1;
    bool started = false;
    std::int64_t steps = 0;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const auto* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        const std::string key = k ? k : "", value = v ? v : "";
        if (key == "ini") {
            const double n = decodeNumberText(value);
            // n == n fails only for NaN, so a text that is no number does not count as started.
            started = n == n && n != 0;
        } else {
            for (const StoreValue& step : csvToArray(value, "A")) {
                const double n = decodeNumberText(step.asText());
                if (n == n && n > 0) steps += static_cast<std::int64_t>(n);
            }
        }
    }
    sqlite3_finalize(st);
    // A read that broke off has only part of the sum, which would pass for less progress; it
    // counts as unreadable instead.
    if (rc != SQLITE_DONE) return -1;
    return started ? 1 + steps : 0;
}

// A missing or damaged file gives -1, the lowest value, so a bad backup never ranks above the
// save.
std::int64_t OneSQL::progressIn(const fs::path& file) const {
    if (!rt::files::exists(file)) return -1;
    sqlite3* db = nullptr;
    std::int64_t progress = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK && passesQuickCheck(db))
        progress = progressIn(db);
    sqlite3_close_v2(db);
    return progress;
}

// The table exists with the three columns every statement of the store names.
bool OneSQL::tableUsable(sqlite3* db) const {
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT name FROM pragma_table_info(?)";
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
    const std::string name = tableName();
    sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
    std::set<std::string> columns;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const auto* c = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        if (c != nullptr) columns.insert(c);
    }
    sqlite3_finalize(st);
    return columns.count("key") && columns.count("value") && columns.count("type");
}

// Lets _open tell a new save, which has no table yet and is accepted, from a table with the wrong
// columns, which is damage.
bool OneSQL::tableExists(sqlite3* db) const {
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT 1 FROM sqlite_master WHERE name=?";
    bool found = false;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        const std::string name = tableName();
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        found = sqlite3_step(st) == SQLITE_ROW;
    }
    sqlite3_finalize(st);
    return found;
}

// A database that holds less play than its backup (missing, empty, without its table
// or its first-run values, all its values lost) has nothing to lose: the backup is the
// save. The backup is always an earlier copy of the database, so only damage makes it
// the one that holds more.
bool OneSQL::needsRestoreFromBackup() {
    if (connIns_ == nullptr) return false;
    // The comparison is strict. An empty new database against a backup at 9 is -1 < 9 and gets
    // restored; with no backup either, -1 < -1 is false and the new save stands.
    return progressIn(connIns_) < progressIn(dbFileBackup);
}

bool OneSQL::copyToBackup() {
    // Equal progress still copies, since values that progressIn does not measure may have changed.
    // A false result leaves the pending flag of the callers up.
    if (progressIn(dbFile) < progressIn(dbFileBackup)) {
        std::fprintf(stderr, "[OneSQL] バックアップの方が進んでいるため、バックアップを残しました。\n");
        return false;
    }
    return rt::files::copyOver(dbFile, dbFileBackup);
}

// Opens only the connections that are null, so it can follow _close. autoRekabari_ allows one
// automatic restore per object, which also ends the recursion.
void OneSQL::_open() {
    if (openErrFlg_ != ERR_OK) return;
    // A file that is no database, or one with a damaged page, fails here.
    if (connIns_ == nullptr && !openConn(&connIns_, dbFile, true)) openErrFlg_ = ERR_WRITE;
    if (connIns_ != nullptr && needsRestoreFromBackup() && autoRekabari_ == 0) {
        autoRekabari_ = 1;
        // The write connection must be closed before its file is replaced; the nested call then
        // opens the restored one.
        closeConn(&connIns_);
        if (rt::files::copyOver(dbFileBackup, dbFile)) {
            std::fprintf(stderr, "[OneSQL] _open() @ セーブデータが空のため、バックアップから復旧しました。\n");
            _open();
            return;
        }
        openErrFlg_ = ERR_WRITE;
    }
    // A table that every statement would fail on is a damaged save too.
    if (connIns_ != nullptr && tableExists(connIns_) && !tableUsable(connIns_)) {
        closeConn(&connIns_);
        openErrFlg_ = ERR_WRITE;
    }
    // Comes after the restore and table checks, so a save that failed them is not taken as the
    // first backup.
    if (connIns_ != nullptr && !firstOpenDone_) {
        firstOpenDone_ = true;
        firstRunBackup();
    }
    // The read-only open cannot create the file, so it follows the write open, which does.
    if (conn_ == nullptr && !openConn(&conn_, dbFile, false)) openErrFlg_ = ERR_READ;
    if (connMaster_ == nullptr) {
        const bool create = config_.desktop && !rt::files::exists(dbMster);
        if (!openConn(&connMaster_, dbMster, create)) openErrFlg_ = ERR_MASTER;
    }

    // The last failure wins. A file that is no database fails both opens and ends as 1; a damaged
    // page that only the quick check finds ends as 2; a master failure replaces either.
    const int code = openErrFlg_;
    if ((code == ERR_READ || code == ERR_WRITE) && autoRekabari_ == 0) {
        autoRekabari_ = 1;
        // Restores unasked only when the save is no newer than the backup. With the save at 3,000
        // ms and the backup at 2,000, later play would be lost, so the player decides by the
        // button.
        if (rt::files::exists(dbFile) && rt::files::exists(dbFileBackup) &&
            rt::files::modifiedMs(dbFile) <= rt::files::modifiedMs(dbFileBackup)) {
            closeConn(&conn_);
            closeConn(&connIns_);
            if (rt::files::copyOver(dbFileBackup, dbFile)) {
                // Must be reset first, or the nested _open would return on its first line.
                openErrFlg_ = ERR_OK;
                _open();
                return;
            }
        }
    }
    if (code == ERR_MASTER) {
        disp_err_pop(masterText());
    } else if (code == ERR_READ || code == ERR_WRITE) {
        const std::string date =
            rt::files::exists(dbFileBackup) ? fileDateToString(dbFileBackup) : std::string("バックアップなし");
        disp_err_pop(saveDataText(code, date), "バックアップデータを使う", [this] { _backup(); });
    }
}

// firstFLg_ was noted before the database was opened; it is 1 only if there was no backup then.
void OneSQL::firstRunBackup() {
    if (firstFLg_ != 1) return;
    rt::files::copyOver(dbFile, dbFileBackup);
}

void OneSQL::_close() {
    if (openErrFlg_ != ERR_OK) return;
    closeConn(&conn_);
    closeConn(&connIns_);
    closeConn(&connMaster_);
}

void OneSQL::backupEXE() {
    if (openErrFlg_ != ERR_OK || backUpupdFlg_ == 0) return;
    const bool wasOpen = connIns_ != nullptr;
    // Closing and reopening makes sure nothing of the write connection is held back.
    closeConn(&connIns_);
    // Opening for writing repeats the page check, so a damaged save stops here and is not copied.
    bool ok = openConn(&connIns_, dbFile, true);
    if (ok) ok = copyToBackup();
    if (!wasOpen) closeConn(&connIns_);
    // Cleared only after a successful copy, so a failed one is tried again at the next call.
    if (ok) backUpupdFlg_ = 0;
}

bool OneSQL::backupNow() {
    if (openErrFlg_ != ERR_OK) return false;
    const bool wasOpen = connIns_ != nullptr;
    bool ok = true;
    if (wasOpen) {
        closeConn(&connIns_);
        ok = openConn(&connIns_, dbFile, true);
    }
    if (ok) ok = copyToBackup();
    if (ok) backUpupdFlg_ = 0;
    return ok;
}

void OneSQL::_backup() {
    // One attempt per object; further taps on the button do nothing.
    if (backFlg_ == 1) return;
    backFlg_ = 1;
    const std::string failed = "バックアップデータから復旧できませんでした。";
    sqlite3* probe = nullptr;
    // Proves that the backup opens before the connections are closed and the save is overwritten.
    if (!openConn(&probe, dbFileBackup, false)) {
        disp_err_pop(failed);
        return;
    }
    sqlite3_close_v2(probe);
    closeConn(&conn_);
    closeConn(&connIns_);
    if (!rt::files::copyOver(dbFileBackup, dbFile)) {
        disp_err_pop(failed);
        return;
    }
    backUpupdFlg_ = 0;
    // Success also goes through disp_err_pop, which keeps the store disabled until the restart, so
    // values still in memory are not written over the restored save.
    disp_err_pop("バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。");
}

void OneSQL::disp_err_pop(const std::string& errMSG, const std::string& btnMsg, std::function<void()> func) {
    // Every message disables the store, and the flag is up before the button's action can run.
    openErrFlg_ = ERR_PANEL;
    config_.screen->show(errMSG, btnMsg, btnMsg.empty() ? std::function<void()>{} : std::move(func));
}

std::string OneSQL::fileDateToString(const fs::path& file) {
    const std::int64_t ms = rt::files::modifiedMs(file);
    // A negative time falls back to the epoch. Below, tm_mon 0 prints as 1月, and nothing is
    // zero-padded: 5 minutes and 3 seconds read 5分3秒.
    const std::time_t t = static_cast<std::time_t>(ms < 0 ? 0 : ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return std::to_string(tm.tm_year + 1900) + "年" + std::to_string(tm.tm_mon + 1) + "月" +
           std::to_string(tm.tm_mday) + "日 " + std::to_string(tm.tm_hour) + "時" + std::to_string(tm.tm_min) + "分" +
           std::to_string(tm.tm_sec) + "秒";
}

std::string OneSQL::spaceText(std::int64_t freeBytes) {
    // The 50MB is written out and has to follow SPACE_MIN.
    return "空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：" +
           Str::numberFormat(static_cast<double>(freeBytes)) + " byte";
}

std::string OneSQL::storageText(std::int64_t freeBytes) {
    return "データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。<br>残容量：" +
           Str::numberFormat(static_cast<double>(freeBytes)) + " byte";
}

std::string OneSQL::masterText() {
    // The std::string is needed because two literals cannot be joined with +. The "3" is
    // ERR_MASTER written out.
    return std::string("<br> エラーコード：") + "3" + "\u3000" +
           "マスターデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + kSteps12;
}

// Adds a third step to the shared two because _open shows this text with the button that runs
// _backup. backupDate may also be the words for no backup.
std::string OneSQL::saveDataText(int code, const std::string& backupDate) {
    return "<br> エラーコード：" + std::to_string(code) + "\u3000\t" +
           "セーブデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + kSteps12 +
           "<br> "
           "【手順その3】<br>端末を再起動してもこのエラーが発生する場合は、<br>バックアップデータを使用します。<br>" +
           "バックアップデータを使用するボタンを押してください。<br>バックアップは  【" + backupDate +
           "】 までのデータになります。以降のデータは消失します。<br>" +
           "<br>※ボタンを押した後は、<br>画面が切り替わるまでしばらくお待ちください。";
}
