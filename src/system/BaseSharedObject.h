#pragma once
// The save store as every caller sees it (`so` of Main): the key-value `data`, flush,
// and the flag that an imported save awaits a restart. The SQLite implementation is
// MySqlLite; every operation here answers its default.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "system/StoreValue.h"

class BaseSharedObject {
public:
    virtual ~BaseSharedObject() = default;

    StoreData data;
    bool torikomiSaikidou = false;

    virtual bool flush() { return false; }
    virtual void backupEXE() {}
    virtual void _close() {}
    virtual void _open() {}
    using Row = std::map<std::string, StoreValue>;
    virtual void selectAction(const std::string& /*sql*/, const std::vector<StoreValue>& /*param*/ = {}) {}
    virtual void execute(const std::string& /*sql*/, const std::vector<StoreValue>& /*param*/ = {}) {}
    virtual std::optional<Row> fetchRow() { return std::nullopt; }

    // --- moving the store to another device through the API server
    using SendResult = std::function<void(int ok_flg, const std::string& savekey, const std::string& rand_id)>;
    using OkResult = std::function<void(int ok_flg)>;
    // The callbacks are taken by value: a store that sends keeps them until the answer.
    // NOLINTBEGIN(performance-unnecessary-value-param)
    virtual void sendSaveData(SendResult /*res_func*/) {}
    virtual void sendSaveCan(const std::string& /*savekey*/, const std::string& /*rand_id*/, OkResult /*res_func*/) {}
    virtual void getSaveData(const std::string& /*savekey*/, const std::string& /*rand_id*/, OkResult /*res_func*/) {}
    // NOLINTEND(performance-unnecessary-value-param)
};
