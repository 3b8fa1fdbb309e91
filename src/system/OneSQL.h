#pragma once
// The one owner of the save database. It names the database, its backup, the
// temporary file of an import and the read-only master; holds the three connections
// (write, read, master); opens them at start with one automatic recovery from the
// backup; copies the database over the backup after a scene change when anything was
// written; and runs every statement of the store. Any failure puts up the error
// screen and disables all further database work for the run, so the game goes on in
// memory rather than writing over a save it cannot trust.
//
// Value encoding (type codes, list texts, copies) lives in OneSQLCodec.cpp; the
// statements and the write transaction in OneSQLStatements.cpp.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "system/StoreValue.h"

struct sqlite3;
struct sqlite3_stmt;

// Where the store's messages show. The game's is DBErrorPanel; tests record them.
class DBErrorScreen {
public:
    virtual ~DBErrorScreen() = default;
    // Shows `html` (with "<br>" breaks); with a button text, a button whose tap runs
    // `action`; without one, no button. A later message replaces the earlier one.
    virtual void show(const std::string& html, const std::string& button, std::function<void()> action) = 0;
};

class OneSQL {
public:
    // Open-error codes (`openErrFlg`): anything but OK disables every statement.
    static constexpr int ERR_OK = 0, ERR_READ = 1, ERR_WRITE = 2, ERR_MASTER = 3, ERR_PANEL = 4;
    static constexpr std::int64_t SPACE_MIN = 50'000'000;
    static constexpr int ERR_STORAGE_WRITE = 3128;  // the storage refused a write

    struct Config {
        std::filesystem::path storageDir;
        std::filesystem::path appDir;
        bool desktop = true;  // the master may be created when it is missing
        std::function<std::int64_t(const std::filesystem::path&)> freeSpace;  // default: rt::files
        std::unique_ptr<DBErrorScreen> screen;                                // default: logs only
    };

    OneSQL(const std::string& appPrefix, Config config);
    ~OneSQL();
    OneSQL(const OneSQL&) = delete;
    OneSQL& operator=(const OneSQL&) = delete;

    // --- files and connections
    std::filesystem::path dbFile, dbFileTmp, dbFileBackup, dbMster;
    [[nodiscard]] int openErrFlg() const { return openErrFlg_; }
    [[nodiscard]] bool disabled() const { return openErrFlg_ != ERR_OK; }
    [[nodiscard]] bool writeOpen() const { return connIns_ != nullptr; }
    [[nodiscard]] bool backupPending() const { return backUpupdFlg_ != 0; }
    void _open();
    void _close();
    void backupEXE();
    // Copies the database over its backup now, written to or not; false when the
    // store is disabled or the copy failed. The save transfer needs a backup it can trust.
    bool backupNow();
    [[nodiscard]] std::int64_t getSpaceSIze() const;
    static std::string fileDateToString(const std::filesystem::path& file);
    void disp_err_pop(const std::string& errMSG, const std::string& btnMsg = {}, std::function<void()> func = {});

    // --- statements (OneSQLStatements.cpp)
    using Row = std::map<std::string, StoreValue>;
    enum class Conn { Write, Read, Master };
    // Runs `sql` with positional parameters; its rows become the last result.
    bool execute_in(Conn conn, const std::string& sql, const std::vector<StoreValue>& param = {});
    std::optional<Row> fetchRow();
    void createTable();
    std::vector<Row> selectAll();
    // The store's write transaction: writes the keys of `data` that differ from
    // `dataLast`, all or nothing. `rowKeys` are the keys that have a row in the table.
    // False when disabled or when the transaction failed (then nothing is committed,
    // the snapshot is untouched and the error screen shows).
    bool flush(StoreData& data, StoreData& dataLast, std::set<std::string>& rowKeys);
    [[nodiscard]] std::string tableName() const { return "etc_data_" + appPrefix_; }
    // The value under `key` in the key-value table of another database file, through a
    // connection of its own that is closed again. None when the file does not open, has
    // no such table or no such row; nothing of this touches the store's own state.
    std::optional<std::string> readKeyIn(const std::filesystem::path& file, const std::string& key);
    // True when `file` opens as an SQLite database that passes a quick check.
    [[nodiscard]] static bool isDatabaseFile(const std::filesystem::path& file);

    // --- value encoding (OneSQLCodec.cpp)
    static bool isArray(const StoreValue& v);
    static std::string getVectorPrefix(const TypedVector& v);
    static std::optional<std::pair<TypedVector::Type, bool>> getVectorClass(const std::string& type);
    // Type code and text of a list; its undefined, NaN and "undefined" elements are
    // replaced in place (by "" in arrays, by the type's zero in vectors).
    static std::pair<std::string, std::string> arrayTOcsv(StoreValue& list);
    static std::string arrayTOcsv2(StoreArray& inner);
    static StoreArray csvToArray(const std::string& csv, const std::string& type);
    static TypedVector csvToVector(const std::string& csv, const std::string& type);
    static StoreValue clone(const StoreValue& v) { return v; }  // values are held by value
    static std::string elementText(const StoreValue& v);
    // A text as a number: blanks around ignored, "" is 0, a non-number NaN.
    static double decodeNumberText(const std::string& s);
    // The scalar comparison of a flush: numbers, texts and booleans compare by value.
    static bool looseEqual(const StoreValue& a, const StoreValue& b);
    // A row of the table as the store keeps it in `data`.
    static StoreValue decodeRow(const StoreValue& value, const std::string& type);

    // --- texts of the error screen
    static std::string spaceText(std::int64_t freeBytes);
    static std::string storageText(std::int64_t freeBytes);
    static std::string masterText();
    static std::string saveDataText(int code, const std::string& backupDate);

private:
    bool openConn(sqlite3** conn, const std::filesystem::path& file, bool create);
    void closeConn(sqlite3** conn);
    // How far the play in a database has come: -1 when its table cannot be read, 0
    // before the first-run values were written, else 1 plus every episode's step.
    // A copy never goes from a database to one that holds more.
    [[nodiscard]] std::int64_t progressIn(sqlite3* db) const;
    [[nodiscard]] std::int64_t progressIn(const std::filesystem::path& file) const;
    [[nodiscard]] bool tableUsable(sqlite3* db) const;
    [[nodiscard]] bool tableExists(sqlite3* db) const;
    bool needsRestoreFromBackup();
    // False, and nothing copied, when the backup holds more progress than the database.
    bool copyToBackup();
    void _backup();
    void firstRunBackup();
    void sqlError(sqlite3* conn, int rc);
    void sqlError(int rc, const std::string& message);
    sqlite3_stmt* prepared(const std::string& sql);
    void finalizeWriteStatements();
    sqlite3* connOf(Conn c) const;

    std::string appPrefix_;
    Config config_;
    sqlite3* connIns_ = nullptr;
    sqlite3* conn_ = nullptr;
    sqlite3* connMaster_ = nullptr;
    std::map<std::string, sqlite3_stmt*> writeStmts_;  // prepared once per opening
    std::vector<Row> lastResult_;
    std::size_t cursor_ = 0;

    int openErrFlg_ = ERR_OK;
    int backUpupdFlg_ = 0;
    int firstFLg_ = 0;
    int autoRekabari_ = 0;
    int backFlg_ = 0;
    bool firstOpenDone_ = false;
};
