#include "system/Utils/SysUtil.h"

#include <fmt/core.h>

#include "Main.h"
#include "corvex/core/Log.h"
#include "runtime/Runtime.h"
#include "system/BaseSharedObject.h"
#include "system/MainShori.h"
#include "system/MyAnalytics.h"

namespace {

std::string percentEncode(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~')
            out += static_cast<char>(c);
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

}  // namespace

std::string SysUtil::eventNameForSending(const std::string& eventName) {
    std::string name = eventName;
    for (char& c : name)
        if (c == '_') c = '-';
    if (name.empty()) return "";
    for (char c : name) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-';
        if (!ok) return "";
    }
    return name;
}

void SysUtil::queue(const std::string& eventName, bool unique) {
    const std::string name = eventNameForSending(eventName);
    if (name.empty()) {
        Log::logWarning("SysUtil", "sendEvent() @ 送信できないイベント名です: " + eventName);
        return;
    }
    MainShori* shori = MainShori::instance();
    if (shori != nullptr && shori->analytics) shori->analytics->addEvent(name, unique);
}

void SysUtil::sendEvent(const std::string& eventName) { queue(eventName, false); }

void SysUtil::sendEventUnique(const std::string& eventName) { queue(eventName, true); }

std::string SysUtil::userId() {
    Main* main = Main::getInstance();
    if (main == nullptr || !main->so) return "";
    const std::string stored = main->so->data.get("bv_user_id").asText();
    if (stored.size() == 16) return stored;
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string id;
    for (int i = 0; i < 16; ++i) id += kLetters[rt::runtime().randomInt(0, 51)];
    main->so->data.set("bv_user_id", id);
    main->so->flush();
    return id;
}

std::string SysUtil::contactUrl() {
    Main* main = Main::getInstance();
    const std::string host = main != nullptr ? main->domain : std::string();
    return fmt::format("https://{}/api_v1/toiawase.php?app_name={}&app_ver={}&bv_user_id={}", host,
                       percentEncode(Main::appName), percentEncode(MainShori::vNo), percentEncode(userId()));
}

void SysUtil::openContact() {
    if (!rt::hasRuntime()) return;
    if (!rt::runtime().host().openUrl(contactUrl())) Log::logWarning("SysUtil", "openContact() @ ブラウザを開けません。");
}
