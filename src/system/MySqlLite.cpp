/*
 * Fills the key-value map from the table on construction and hands flushes and raw SQL to OneSQL.
 * Reads and writes use separate connections, and the first store alive is kept for getInstance().
 */
#include "system/MySqlLite.h"

#include "system/MyHTTP.h"

namespace {
MySqlLite* gFirst = nullptr;
}

MySqlLite* MySqlLite::getInstance() { return gFirst; }

MySqlLite::MySqlLite(const std::string& prefix, OneSQL::Config config)
    : appPrefix(prefix), oneSQL(std::make_unique<OneSQL>(prefix, std::move(config))) {
    if (gFirst == nullptr) gFirst = this;
    load();
}

MySqlLite::~MySqlLite() {
    if (gFirst == this) gFirst = nullptr;
}

void MySqlLite::load() {
    oneSQL->createTable();
    for (const auto& row : oneSQL->selectAll()) {
        const StoreValue key = row.count("key") ? row.at("key") : StoreValue{};
        // A row without a key cannot be addressed in the map, so it is skipped.
        if (key.isNullish()) continue;
        const StoreValue value = row.count("value") ? row.at("value") : StoreValue(Null{});
        const std::string type = row.count("type") ? row.at("type").asText() : "P";
        StoreValue v = OneSQL::decodeRow(value, type);
        rowKeys_.insert(key.asText());
        // Map and snapshot start equal, so a flush finds no difference until a caller changes
        // something.
        dataLast_.set(key.asText(), v);
        data.set(key.asText(), std::move(v));
    }
}

bool MySqlLite::flush() {
    // False tells the caller that nothing was stored.
    if (torikomiSaikidou || !oneSQL->writeOpen()) return false;
    return oneSQL->flush(data, dataLast_, rowKeys_);
}

void MySqlLite::selectAction(const std::string& sql, const std::vector<StoreValue>& param) {
    oneSQL->execute_in(OneSQL::Conn::Read, sql, param);
}

void MySqlLite::execute(const std::string& sql, const std::vector<StoreValue>& param) {
    oneSQL->execute_in(OneSQL::Conn::Write, sql, param);
}
