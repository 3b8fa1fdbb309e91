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
    fs::create_directories(config_.storageDir, ec);
    dbFile = config_.storageDir / (appPrefix + "DB.db");
    dbFileTmp = config_.storageDir / (appPrefix + "DB.db" + "tmp");
    dbFileBackup = config_.storageDir / (appPrefix + "DB_BACKUP.db");
    // 4.
    if (!rt::files::exists(dbFileBackup)) firstFLg_ = 1;
    // 5. too little room to write a save safely
    const std::int64_t space = getSpaceSIze();
    if (space >= 0 && space < SPACE_MIN) {
        disp_err_pop(spaceText(space));
        return;
    }
    // 6.
    dbMster = config_.appDir / (appPrefix + "DB_Master.db");
    if (!rt::files::exists(dbMster) && !config_.desktop) disp_err_pop("マスターデータが存在しません");
    // 8.
    _open();
}

OneSQL::~OneSQL() {
    finalizeWriteStatements();
    closeConn(&conn_);
    closeConn(&connIns_);
    closeConn(&connMaster_);
}

std::int64_t OneSQL::getSpaceSIze() const { return config_.freeSpace(config_.storageDir); }

bool OneSQL::openConn(sqlite3** conn, const fs::path& file, bool create) {
    const int flags = create ? (SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) : SQLITE_OPEN_READONLY;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    // Reading the schema is what finds a file that is no database.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK && create) {
        // A rollback journal with full syncs: a save is whole or absent after any crash.
        rc = sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    }
    if (rc != SQLITE_OK) {
        sqlite3_close_v2(db);
        return false;
    }
    *conn = db;
    return true;
}

void OneSQL::closeConn(sqlite3** conn) {
    if (*conn == nullptr) return;
    if (*conn == connIns_) finalizeWriteStatements();
    sqlite3_close_v2(*conn);
    *conn = nullptr;
}

void OneSQL::finalizeWriteStatements() {
    for (auto& [sql, stmt] : writeStmts_) sqlite3_finalize(stmt);
    writeStmts_.clear();
}

// True when the file opens as a database whose table holds at least one row.
bool OneSQL::tableHoldsRows(const fs::path& file) const {
    if (!rt::files::exists(file)) return false;
    sqlite3* db = nullptr;
    bool rows = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        const std::string sql = "SELECT 1 FROM " + tableName() + " LIMIT 1";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) rows = sqlite3_step(st) == SQLITE_ROW;
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    return rows;
}

// A database that is missing, empty or without its table has nothing to lose; when
// the backup holds progress, the backup is the save.
bool OneSQL::needsRestoreFromBackup() {
    if (connIns_ == nullptr) return false;
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT 1 FROM sqlite_master WHERE type='table' AND name=?";
    bool hasTable = false;
    if (sqlite3_prepare_v2(connIns_, sql.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        const std::string name = tableName();
        sqlite3_bind_text(st, 1, name.c_str(), -1, SQLITE_TRANSIENT);
        hasTable = sqlite3_step(st) == SQLITE_ROW;
    }
    sqlite3_finalize(st);
    return !hasTable && tableHoldsRows(dbFileBackup);
}

void OneSQL::_open() {
    if (openErrFlg_ != ERR_OK) return;
    if (connIns_ == nullptr && !openConn(&connIns_, dbFile, true)) openErrFlg_ = ERR_WRITE;
    if (connIns_ != nullptr && needsRestoreFromBackup() && autoRekabari_ == 0) {
        autoRekabari_ = 1;
        closeConn(&connIns_);
        if (rt::files::copyOver(dbFileBackup, dbFile)) {
            std::fprintf(stderr, "[OneSQL] _open() @ セーブデータが空のため、バックアップから復旧しました。\n");
            _open();
            return;
        }
        openErrFlg_ = ERR_WRITE;
    }
    if (connIns_ != nullptr && !firstOpenDone_) {
        firstOpenDone_ = true;
        firstRunBackup();
    }
    if (conn_ == nullptr && !openConn(&conn_, dbFile, false)) openErrFlg_ = ERR_READ;
    if (connMaster_ == nullptr) {
        const bool create = config_.desktop && !rt::files::exists(dbMster);
        if (!openConn(&connMaster_, dbMster, create)) openErrFlg_ = ERR_MASTER;
    }

    const int code = openErrFlg_;
    if ((code == ERR_READ || code == ERR_WRITE) && autoRekabari_ == 0) {
        autoRekabari_ = 1;
        if (rt::files::exists(dbFile) && rt::files::exists(dbFileBackup) &&
            rt::files::modifiedMs(dbFile) <= rt::files::modifiedMs(dbFileBackup)) {
            closeConn(&conn_);
            closeConn(&connIns_);
            if (rt::files::copyOver(dbFileBackup, dbFile)) {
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
    bool ok = openConn(&connIns_, dbFile, true);
    if (ok) ok = rt::files::copyOver(dbFile, dbFileBackup);
    if (!wasOpen) closeConn(&connIns_);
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
    if (ok) ok = rt::files::copyOver(dbFile, dbFileBackup);
    if (ok) backUpupdFlg_ = 0;
    return ok;
}

void OneSQL::_backup() {
    if (backFlg_ == 1) return;
    backFlg_ = 1;
    const std::string failed = "バックアップデータから復旧できませんでした。";
    sqlite3* probe = nullptr;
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
    disp_err_pop("バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。");
}

void OneSQL::disp_err_pop(const std::string& errMSG, const std::string& btnMsg, std::function<void()> func) {
    openErrFlg_ = ERR_PANEL;
    config_.screen->show(errMSG, btnMsg, btnMsg.empty() ? std::function<void()>{} : std::move(func));
}

std::string OneSQL::fileDateToString(const fs::path& file) {
    const std::int64_t ms = rt::files::modifiedMs(file);
    const std::time_t t = static_cast<std::time_t>(ms < 0 ? 0 : ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return std::to_string(tm.tm_year + 1900) + "年" + std::to_string(tm.tm_mon + 1) + "月" +
           std::to_string(tm.tm_mday) + "日 " + std::to_string(tm.tm_hour) + "時" + std::to_string(tm.tm_min) + "分" +
           std::to_string(tm.tm_sec) + "秒";
}

std::string OneSQL::spaceText(std::int64_t freeBytes) {
    return "空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：" +
           Str::numberFormat(static_cast<double>(freeBytes)) + " byte";
}

std::string OneSQL::storageText(std::int64_t freeBytes) {
    return "データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。<br>残容量：" +
           Str::numberFormat(static_cast<double>(freeBytes)) + " byte";
}

std::string OneSQL::masterText() {
    return std::string("<br> エラーコード：") + "3" + "\u3000" +
           "マスターデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + kSteps12;
}

std::string OneSQL::saveDataText(int code, const std::string& backupDate) {
    return "<br> エラーコード：" + std::to_string(code) + "\u3000\t" +
           "セーブデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + kSteps12 +
           "<br> "
           "【手順その3】<br>端末を再起動してもこのエラーが発生する場合は、<br>バックアップデータを使用します。<br>" +
           "バックアップデータを使用するボタンを押してください。<br>バックアップは  【" + backupDate +
           "】 までのデータになります。以降のデータは消失します。<br>" +
           "<br>※ボタンを押した後は、<br>画面が切り替わるまでしばらくお待ちください。";
}
