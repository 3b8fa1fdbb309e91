// Moving the save store to another device through the API server. The sender uploads
// a fresh backup of its database and gets a key of 8 characters and an id of 4; the
// receiver downloads the file under them, has the server confirm it, swaps it in for
// its own database and checks it, then writes nothing until the app restarts.
//
// A downloaded file is outside input: its size is bounded, it must pass the database
// check, and it is only swapped in after a fresh backup of the device's own save has
// been made. Until that swap a failure only deletes the temporary file, so the
// player's own save is never replaced by an older copy.
#include <fstream>
#include <iterator>

#include "Main.h"
#include "runtime/Files.h"
#include "runtime/Runtime.h"
#include "system/MyHTTP.h"
#include "system/MySqlLite.h"
#include "system/Utils/SysUtil.h"
#include "system/net/FormCodec.h"

namespace {

const std::string kAppId = std::to_string(Main::appID);

// The download's reply carries the largest save an import accepts, base64 and all.
static_assert(MyHTTP::MAX_REPLY_BYTES > MySqlLite::MAX_IMPORT_BYTES / 3 * 4 + 4096);

std::optional<std::string> readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return static_cast<bool>(out);
}

bool keyAndIdShaped(const std::string& key, const std::string& id) { return key.size() == 8 && id.size() == 4; }

}  // namespace

bool MySqlLite::transferClient() {
    if (http_) return true;
    Main* main = Main::getInstance();
    if (main == nullptr || main->domain.empty()) return false;
    http_ = std::make_unique<MyHTTP>(main->domain);
    return true;
}

// ---------------------------------------------------------------- sending

// One operation at a time: a call while another runs is answered 0 on its own callback
// and leaves the running one, its callback and its requests alone.
bool MySqlLite::transferRunning() const { return sendCallback_ || cancelCallback_ || receiveCallback_; }

void MySqlLite::sendSaveData(SendResult res_func) {
    if (transferRunning()) {
        rt::runtime().post([cb = std::move(res_func)] {
            if (cb) cb(0, "", "");
        });
        return;
    }
    sendCallback_ = std::move(res_func);
    savekey_.clear();
    rand_id_.clear();
    data.set("savekey", "");
    data.set("rand_id", "");
    bool stored = flush();
    std::string userId = data.get("bv_user_id").asText();
    if (userId.empty()) {
        userId = SysUtil::makeUserId();
        data.set("bv_user_id", userId);
        stored = stored && flush();
    }
    if (!stored || !transferClient()) {
        rt::runtime().post([this] { sendFailed(); });
        return;
    }
    const bool sent = http_->_request("ikou_ver2/get_savekey.php", {{"app_id", kAppId}, {"bv_user_id", userId}},
                                      [this](const MyHTTP::Result& r) {
                                          const std::string key = MyHTTP::value(r, "savekey");
                                          const std::string id = MyHTTP::value(r, "rand_id");
                                          if (!MyHTTP::accepted(r) || !keyAndIdShaped(key, id)) return sendFailed();
                                          savekey_ = key;
                                          rand_id_ = id;
                                          data.set("savekey", key);
                                          data.set("rand_id", id);
                                          // The upload must carry this key and id, or the receiver's check fails.
                                          if (!flush() || !oneSQL->backupNow()) return sendFailed();
                                          uploadBackup();
                                      });
    if (!sent) rt::runtime().post([this] { sendFailed(); });
}

void MySqlLite::uploadBackup() {
    const auto bytes = readBytes(oneSQL->dbFileBackup);
    // No device would take a larger one in.
    if (!bytes || bytes->empty() || bytes->size() > MAX_IMPORT_BYTES) return sendFailed();
    http_->_request(
        "ikou_ver2/save_json.php",
        {{"jsonStr", net::base64Encode(*bytes)}, {"savekey", savekey_}, {"rand_id", rand_id_}, {"app_id", kAppId}},
        [this](const MyHTTP::Result& r) {
            const std::string key = MyHTTP::value(r, "savekey");
            const std::string id = MyHTTP::value(r, "rand_id");
            if (!MyHTTP::accepted(r) || !keyAndIdShaped(key, id)) return sendFailed();
            if (auto cb = std::exchange(sendCallback_, nullptr)) cb(1, key, id);
        });
}

void MySqlLite::sendFailed() {
    if (auto cb = std::exchange(sendCallback_, nullptr)) cb(0, "", "");
}

void MySqlLite::sendSaveCan(const std::string& savekey, const std::string& rand_id, OkResult res_func) {
    if (transferRunning()) return refuseWhileRunning(std::move(res_func));
    cancelCallback_ = std::move(res_func);
    const auto finish = [this](int ok) {
        if (auto cb = std::exchange(cancelCallback_, nullptr)) cb(ok);
    };
    const bool sent =
        transferClient() &&
        http_->_request("ikou_ver2/save_can.php", {{"savekey", savekey}, {"rand_id", rand_id}, {"app_id", kAppId}},
                        [finish](const MyHTTP::Result& r) { finish(MyHTTP::accepted(r) ? 1 : 0); });
    if (!sent) rt::runtime().post([finish] { finish(0); });
}

void MySqlLite::refuseWhileRunning(OkResult res_func) {
    rt::runtime().post([cb = std::move(res_func)] {
        if (cb) cb(0);
    });
}

// ---------------------------------------------------------------- receiving

void MySqlLite::getSaveData(const std::string& savekey, const std::string& rand_id, OkResult res_func) {
    if (transferRunning()) return refuseWhileRunning(std::move(res_func));
    receiveCallback_ = std::move(res_func);
    const bool sent =
        keyAndIdShaped(savekey, rand_id) && !torikomiSaikidou && transferClient() &&
        http_->_request("ikou_ver2/save_get.php", {{"savekey", savekey}, {"rand_id", rand_id}, {"app_id", kAppId}},
                        [this](const MyHTTP::Result& r) {
                            const std::string key = MyHTTP::value(r, "savekey");
                            const std::string id = MyHTTP::value(r, "rand_id");
                            if (!MyHTTP::accepted(r) || !keyAndIdShaped(key, id)) return receiveFailed(false, false);
                            savekey_ = key;
                            rand_id_ = id;
                            importDownloaded(MyHTTP::value(r, "jsonStr"));
                        });
    if (!sent) rt::runtime().post([this] { receiveFailed(false, false); });
}

void MySqlLite::importDownloaded(const std::string& jsonStr) {
    oneSQL->backupEXE();
    const auto bytes = net::base64Decode(jsonStr);
    if (!bytes || bytes->empty() || bytes->size() > MAX_IMPORT_BYTES) return receiveFailed(false, false);
    if (!writeBytes(oneSQL->dbFileTmp, *bytes)) return receiveFailed(false, false);
    if (!OneSQL::isDatabaseFile(oneSQL->dbFileTmp)) return receiveFailed(false, false);
    const auto written = readBytes(oneSQL->dbFileTmp);
    if (!written || *written != *bytes) return receiveFailed(false, false);

    oneSQL->_close();
    http_->_request(
        "ikou_ver2/save_check.php",
        {{"jsonStr", net::base64Encode(*written)}, {"savekey", savekey_}, {"rand_id", rand_id_}, {"app_id", kAppId}},
        [this](const MyHTTP::Result& r) {
            if (!MyHTTP::accepted(r)) return receiveFailed(false, true);
            swapIn();
        });
}

// Runs in the check reply's handler in one go: no frame comes between its steps.
void MySqlLite::swapIn() {
    // The backup is what a failed swap falls back to, so it must hold the save of now.
    if (!oneSQL->backupNow()) return receiveFailed(false, true);
    const std::int64_t tmpSize = rt::files::size(oneSQL->dbFileTmp);
    if (!rt::files::copyOver(oneSQL->dbFileTmp, oneSQL->dbFile)) return receiveFailed(true, true);
    if (!rt::files::exists(oneSQL->dbFile) || rt::files::size(oneSQL->dbFile) != tmpSize)
        return receiveFailed(true, true);
    const auto key = oneSQL->readKeyIn(oneSQL->dbFile, "savekey");
    if (!key || *key != savekey_) return receiveFailed(true, true);

    torikomiSaikidou = true;
    // The player chose this save over their own: it becomes the backup as well, or the
    // next start would take the backup back if the imported save holds less play.
    rt::files::copyOver(oneSQL->dbFile, oneSQL->dbFileBackup);
    rt::files::remove(oneSQL->dbFileTmp);
    http_->_request("ikou_ver2/save_comp.php", {{"savekey", savekey_}, {"rand_id", rand_id_}, {"app_id", kAppId}},
                    [](const MyHTTP::Result&) {});
    if (auto cb = std::exchange(receiveCallback_, nullptr)) cb(1);
}

void MySqlLite::receiveFailed(bool restoreBackup, bool reopen) {
    if (rt::files::exists(oneSQL->dbFileTmp)) rt::files::remove(oneSQL->dbFileTmp);
    if (restoreBackup) rt::files::copyOver(oneSQL->dbFileBackup, oneSQL->dbFile);
    if (reopen) oneSQL->_open();
    if (auto cb = std::exchange(receiveCallback_, nullptr)) cb(0);
}
