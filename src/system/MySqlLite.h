#pragma once
// The save store on SQLite. `data` is a plain key-value map that callers change
// freely; a flush writes only what differs from a snapshot of the table, in one
// transaction. Numbers come back as text after a restart, so every reader converts.
// Once an imported save has replaced the database (`torikomiSaikidou`), the store
// writes nothing until the app restarts.

#include <memory>
#include <set>
#include <string>

#include "system/BaseSharedObject.h"
#include "system/OneSQL.h"

class MyHTTP;

class MySqlLite : public BaseSharedObject {
public:
    // The game's store for the prefix: files in the runtime's storage directory, the
    // master in its app directory, messages on the error panel over the display.
    static std::unique_ptr<MySqlLite> getLocal(const std::string& appPrefix);
    // The first store alive, or null (the scene switcher backs up through it).
    static MySqlLite* getInstance();

    MySqlLite(const std::string& appPrefix, OneSQL::Config config);
    ~MySqlLite() override;

    bool flush() override;
    void backupEXE() override { oneSQL->backupEXE(); }
    void _close() override { oneSQL->_close(); }
    void _open() override { oneSQL->_open(); }
    void selectAction(const std::string& sql, const std::vector<StoreValue>& param = {}) override;
    void execute(const std::string& sql, const std::vector<StoreValue>& param = {}) override;
    std::optional<Row> fetchRow() override { return oneSQL->fetchRow(); }

    // The save transfer (MySqlLiteTransfer.cpp). Each calls back exactly once, later.
    void sendSaveData(SendResult res_func) override;
    void sendSaveCan(const std::string& savekey, const std::string& rand_id, OkResult res_func) override;
    void getSaveData(const std::string& savekey, const std::string& rand_id, OkResult res_func) override;
    // The largest save an import accepts, and so the largest one sent: a save is a few
    // pages of the database, this is many times that.
    static constexpr std::size_t MAX_IMPORT_BYTES = 64u << 10;

    const std::string appPrefix;
    std::unique_ptr<OneSQL> oneSQL;
    [[nodiscard]] const StoreData& dataLast() const { return dataLast_; }

private:
    void load();
    // --- transfer steps
    [[nodiscard]] bool transferClient();
    void sendFailed();
    [[nodiscard]] bool transferRunning() const;
    static void refuseWhileRunning(OkResult res_func);
    void uploadBackup();
    void receiveFailed(bool restoreBackup, bool reopen);
    void importDownloaded(const std::string& jsonStr);
    void swapIn();

    std::unique_ptr<MyHTTP> http_;
    std::string savekey_, rand_id_;
    SendResult sendCallback_;
    OkResult cancelCallback_, receiveCallback_;

    StoreData dataLast_;
    std::set<std::string> rowKeys_;  // keys that have a row in the table
};
