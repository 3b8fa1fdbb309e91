// The statements of the store and the runner that every other statement goes through.
// Values always travel as bound parameters; only the table's name, made from the fixed
// prefix, is part of a statement's text.
#include <sqlite3.h>

#include "system/OneSQL.h"

namespace {

// Whole numbers are bound as integers because the value column has TEXT affinity, under which
// SQLite would turn a bound 5.0 into "5.0" instead of "5".
void bindValue(sqlite3_stmt* st, int index, const StoreValue& v) {
    if (v.isNullish()) {
        sqlite3_bind_null(st, index);
    } else if (v.isText()) {
        const std::string& s = std::get<std::string>(v.variant());
        sqlite3_bind_text(st, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    } else if (v.isNumber() && v.asNumber() == static_cast<double>(v.asInt())) {
        sqlite3_bind_int64(st, index, v.asInt());
    } else if (v.isNumber()) {
        sqlite3_bind_double(st, index, v.asNumber());
    } else {
        // arrayTOcsv scrubs the list it is given, so it works on a copy and the caller's parameter
        // stays as it was.
        StoreValue copy = v;
        const std::string s = OneSQL::isArray(copy) ? OneSQL::arrayTOcsv(copy).second : copy.asText();
        // The text is a local of this block, gone before the statement is stepped;
        // SQLITE_TRANSIENT makes SQLite take its own copy.
        sqlite3_bind_text(st, index, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
}

// Binding by name frees the caller from the order of the parameters, which differs between flush's
// INSERT and UPDATE.
void bindText(sqlite3_stmt* st, const char* name, const std::string& s) {
    sqlite3_bind_text(st, sqlite3_bind_parameter_index(st, name), s.data(), static_cast<int>(s.size()),
                      SQLITE_TRANSIENT);
}

StoreValue columnValue(sqlite3_stmt* st, int i) {
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_NULL:
            return Null{};
        case SQLITE_INTEGER:
            return static_cast<std::int64_t>(sqlite3_column_int64(st, i));
        case SQLITE_FLOAT:
            return sqlite3_column_double(st, i);
        default: {
            // The text is fetched before its byte count, since fetching may convert the value and
            // the count must be that of the converted text. Blobs come this way too.
            const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
            return std::string(p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(st, i)));
        }
    }
}

bool isStorageFailure(int rc) {
    // Extended result codes keep the primary code in the low byte: SQLITE_IOERR_WRITE is 778, and
    // 778 & 0xff is 10, SQLITE_IOERR.
    const int primary = rc & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_READONLY;
}

}  // namespace

sqlite3* OneSQL::connOf(Conn c) const {
    switch (c) {
        case Conn::Write:
            return connIns_;
        case Conn::Read:
            return conn_;
        case Conn::Master:
            return connMaster_;
    }
    return nullptr;
}

// Reads the connection's current message, so it has to run before another call on that connection
// replaces it. Where a later call is unavoidable, as in flush, the other overload takes a message
// saved earlier.
void OneSQL::sqlError(sqlite3* conn, int rc) { sqlError(rc, conn ? sqlite3_errmsg(conn) : ""); }

// Storage trouble is shown with the text about space instead of the SQL details.
void OneSQL::sqlError(int rc, const std::string& message) {
    if (isStorageFailure(rc)) {
        disp_err_pop(storageText(getSpaceSIze()));
        return;
    }
    disp_err_pop("SQLエラー<br>-------------------<br>" + std::string("<br>") + std::to_string(rc) + "<br>" + message +
                 "<br>" + sqlite3_errstr(rc));
}

// Runs one statement to its end and keeps all its rows for fetchRow. Rows gather in a local list
// and replace lastResult_ only on success, so a failed statement leaves the earlier result and
// cursor untouched. A successful statement without rows empties the result.
bool OneSQL::execute_in(Conn c, const std::string& sql, const std::vector<StoreValue>& param) {
    if (openErrFlg_ != ERR_OK) return false;
    sqlite3* db = connOf(c);
    if (db == nullptr) return false;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    std::vector<Row> rows;
    if (rc == SQLITE_OK) {
        // SQLite numbers its parameters from 1, the vector from 0.
        for (std::size_t i = 0; i < param.size(); ++i) bindValue(st, static_cast<int>(i) + 1, param[i]);
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            Row row;
            for (int i = 0; i < sqlite3_column_count(st); ++i) row[sqlite3_column_name(st, i)] = columnValue(st, i);
            rows.push_back(std::move(row));
        }
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    // After a failed prepare st is null, which sqlite3_finalize accepts, so both paths can share
    // this line.
    sqlite3_finalize(st);
    if (rc != SQLITE_OK) {
        sqlError(db, rc);
        return false;
    }
    lastResult_ = std::move(rows);
    cursor_ = 0;
    return true;
}

// Reads one value through a connection of its own, leaving the store's connections and lastResult_
// alone. An empty optional covers a file that will not open, a failing statement and a missing key
// alike, and no error is shown from here.
std::optional<std::string> OneSQL::readKeyIn(const std::filesystem::path& file, const std::string& key) {
    if (openErrFlg_ != ERR_OK) return std::nullopt;
    sqlite3* db = nullptr;
    if (!openConn(&db, file, false)) return std::nullopt;
    sqlite3_stmt* st = nullptr;
    const std::string sql = "SELECT value FROM " + tableName() + " WHERE key = ?";
    int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr);
    std::optional<std::string> value;
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
        if (rc == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(st, 0);
            // A row whose value is NULL gives an empty text, which keeps it apart from a key that
            // has no row.
            value = text != nullptr ? reinterpret_cast<const char*>(text) : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(st);
    // The other file is outside input: one without our table is simply no save, and no
    // fault of the player's own store, which must go on writing.
    sqlite3_close_v2(db);
    return rc == SQLITE_OK ? value : std::nullopt;
}

// Opening alone proves little, since SQLite reads the file's header only when it is first needed;
// the check statement forces that read. Read-only mode also keeps a missing file from being
// created.
bool OneSQL::isDatabaseFile(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_stmt* st = nullptr;
        // The order of the tests matters: the step needs a prepared statement, and the column may
        // be read only once a row has arrived.
        ok = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) == SQLITE_OK &&
             sqlite3_step(st) == SQLITE_ROW &&
             std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        sqlite3_finalize(st);
    }
    // SQLite usually hands out a connection even when the open fails, so it is closed on both
    // paths.
    sqlite3_close_v2(db);
    return ok;
}

// Each call hands out the next row of the last successful execute_in. Any further execute_in that
// succeeds replaces the rows and starts the cursor over, so a loop must not run other statements
// between fetches.
std::optional<OneSQL::Row> OneSQL::fetchRow() {
    if (openErrFlg_ != ERR_OK || cursor_ >= lastResult_.size()) return std::nullopt;
    return lastResult_[cursor_++];
}

// The primary key allows one row per key, which is why flush must know whether a row exists before
// choosing between INSERT and UPDATE.
void OneSQL::createTable() {
    execute_in(Conn::Write, "CREATE TABLE IF NOT EXISTS " + tableName() +
                                " (key  TEXT NOT NULL, value  TEXT, type  TEXT, PRIMARY KEY (key ASC))");
}

std::vector<OneSQL::Row> OneSQL::selectAll() {
    std::vector<Row> rows;
    if (!execute_in(Conn::Read, "select * from " + tableName())) return rows;
    while (auto r = fetchRow()) rows.push_back(std::move(*r));
    return rows;
}

// Statements are kept by their SQL text and belong to connIns_, so they have to be finalized and
// forgotten before that connection is closed for another. A failed prepare is not kept and is
// tried again at the next call.
sqlite3_stmt* OneSQL::prepared(const std::string& sql) {
    auto it = writeStmts_.find(sql);
    if (it != writeStmts_.end()) return it->second;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(connIns_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return nullptr;
    writeStmts_[sql] = st;
    return st;
}

// Writes the difference between `data` and `dataLast` in one transaction. `dataLast` mirrors the
// values last written and `rowKeys` the keys that have a row; both are touched only after the
// commit, so a failure leaves them matching the table and the next flush finds the same
// differences again.
bool OneSQL::flush(StoreData& data, StoreData& dataLast, std::set<std::string>& rowKeys) {
    if (openErrFlg_ != ERR_OK || connIns_ == nullptr) return false;
    const std::string t = tableName();
    const std::string insSql = "INSERT INTO " + t + " (key,value,type) VALUES (:key,:value,:type)";
    const std::string updSql = "UPDATE " + t + " SET value = :value, type = :type WHERE key = :key";
    const std::string delSql = "DELETE FROM " + t + " WHERE key = :key";

    // What the mirrors must learn about one key, held back until the commit has succeeded.
    struct Written {
        std::string key;
        StoreValue value;
        bool hasRow;
    };
    std::vector<Written> written;
    int failedRc = SQLITE_OK;
    std::string failedMessage;  // read at the failure: the rollback resets the connection's own
    const auto fail = [&](int rc) {
        failedRc = rc;
        failedMessage = sqlite3_errmsg(connIns_);
    };
    // Runs one cached statement for one key. A null value or type means the statement has no such
    // parameter, as with the DELETE. After a first failure it does nothing, so the first error is
    // the one reported.
    auto run = [&](const std::string& sql, const std::string& key, const std::string* value, const std::string* type) {
        if (failedRc != SQLITE_OK) return;
        sqlite3_stmt* st = prepared(sql);
        if (st == nullptr) {
            fail(sqlite3_errcode(connIns_));
            return;
        }
        // A statement that has been stepped must be reset before it takes new bindings, and
        // cleared so that nothing of the previous key remains.
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        bindText(st, ":key", key);
        if (value) bindText(st, ":value", *value);
        if (type) bindText(st, ":type", *type);
        const int rc = sqlite3_step(st);
        // Anything but SQLITE_DONE is a failure. An SQLITE_OK is replaced by SQLITE_ERROR because
        // failedRc == SQLITE_OK means that nothing went wrong.
        if (rc != SQLITE_DONE) fail(rc == SQLITE_OK ? SQLITE_ERROR : rc);
        sqlite3_reset(st);
    };

    int rc = sqlite3_exec(connIns_, "BEGIN", nullptr, nullptr, nullptr);
    // No transaction was opened, so there is nothing to roll back.
    if (rc != SQLITE_OK) {
        sqlError(connIns_, rc);
        return false;
    }
    // The reference is needed: arrayTOcsv scrubs the live list, so the value compared and
    // remembered below is the one its text was made from.
    for (auto& [key, value] : data.all()) {
        std::string type = "P", text;
        if (isArray(value)) {
            std::tie(type, text) = arrayTOcsv(value);
        } else if (!value.isNullish()) {
            text = value.asText();
        }
        StoreValue last = dataLast.get(key);
        // An undefined last value is treated as null, so the isNull test below catches both forms
        // of "nothing written yet".
        if (last.isNullish()) last = Null{};
        const bool hasRow = rowKeys.count(key) != 0;
        if (last.isNull() && !value.isNullish()) {
            // A row may exist with a NULL value (an outside save): update it rather than collide.
            run(hasRow ? updSql : insSql, key, &text, &type);
            written.push_back({key, value, true});
        } else if (value.isNullish()) {
            // Setting a key to null or undefined removes its row. This runs without asking what
            // was last written, so a row holding NULL goes as well.
            run(delSql, key, nullptr, nullptr);
            written.push_back({key, Null{}, false});
        } else {
            // A list against a scalar always counts as a change. Two scalars are compared loosely:
            // a value loaded as "5" and set again as 5 causes no write.
            bool changed;
            if (isArray(last) != isArray(value))
                changed = true;
            else if (isArray(value))
                changed = !(last == value);
            else
                changed = !looseEqual(last, value);
            if (changed) {
                run(hasRow ? updSql : insSql, key, &text, &type);
                written.push_back({key, value, true});
            }
        }
        if (failedRc != SQLITE_OK) break;
    }
    if (failedRc == SQLITE_OK) {
        // A commit can fail as well, for instance on a full disk, and then takes the same rollback
        // path as a failed statement.
        rc = sqlite3_exec(connIns_, "COMMIT", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) fail(rc);
    }
    if (failedRc != SQLITE_OK) {
        // Nothing of this flush is kept; its changes stay pending in `data`.
        sqlite3_exec(connIns_, "ROLLBACK", nullptr, nullptr, nullptr);
        // The saved code and message are used here, since the connection now reports on the
        // ROLLBACK.
        sqlError(failedRc, failedMessage);
        return false;
    }
    // The table has the changes now, so the mirrors may follow. A deleted key is remembered as
    // null, which makes a later value for it count as new.
    for (auto& w : written) {
        if (w.hasRow)
            rowKeys.insert(w.key);
        else
            rowKeys.erase(w.key);
        dataLast.set(w.key, std::move(w.value));
    }
    // Left alone when the flush found nothing to write or delete.
    if (!written.empty()) backUpupdFlg_ = 1;
    return true;
}
