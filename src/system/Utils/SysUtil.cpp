/*
 * Builds the addresses of the server's pages, opens them in the browser, keeps the player's stored
 * id, and passes shares and analytics events on. Page addresses start in serverUrl(), where an
 * empty string means that no server is set; openServerPage() takes that as the sign to show a
 * packaged page. The state lives elsewhere, in the Main and MainShori singletons, whose absence is
 * checked before they are used.
 */
#include "system/Utils/SysUtil.h"

#include <fmt/core.h>

#include "Main.h"
#include "common/PackagedPage.h"
#include "corvex/core/Log.h"
#include "corvex/utility/Str.h"
#include "runtime/Runtime.h"
#include "system/BaseSharedObject.h"
#include "system/MainShori.h"
#include "system/MyAnalytics.h"
#include "system/MyShare.h"

namespace {

const char* const kLogName = "SysUtil";

std::string serverUrl(const std::string& pathAndQuery) {
    Main* main = Main::getInstance();
    if (main == nullptr || main->domain.empty()) return "";
    return "https://" + main->domain + pathAndQuery;
}

// The contact page reads its query as the maker's older pages wrote it: ASCII letters,
// digits and "@*_+-./" as they are, every other byte of the UTF-8 text as %XX.
std::string contactEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    static const std::string kKeep = "@*_+-./";
    std::string out;
    // The bytes are taken as unsigned, so c >> 4 stays within 0 to 15 for the non-ASCII ones. The
    // first byte of "あ", 0xE3, gives 14 and 3, hence "%E3", and the whole character "%E3%81%82".
    for (unsigned char c : text) {
        const bool keep = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          kKeep.find(static_cast<char>(c)) != std::string::npos;
        if (keep) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

// Without a server the link shows its short page from the package instead.
void openServerPage(const std::string& url, const char* what, const char* packaged) {
    if (url.empty()) {
        Log::logInfo(kLogName, std::string(what) + "() @ サーバーが設定されていないため、アプリ内のページを開きます。");
        PackagedPage::open(packaged);
        return;
    }
    SysUtil::openUrl(url);
}

}  // namespace

void SysUtil::openUrl(const std::string& url) {
    if (!rt::hasRuntime()) return;
    if (!rt::runtime().host().openUrl(url)) Log::logWarning(kLogName, "openUrl() @ ブラウザを開けません。");
}

// The policy has an address of its own in the settings, so it can open in the browser even when no
// domain is set.
void SysUtil::openPrivacyPolicy() {
    Main* main = Main::getInstance();
    if (main == nullptr || main->settings.privacyUrl.empty()) {
        Log::logInfo(kLogName, "openPrivacyPolicy() @ アドレスが設定されていないため、アプリ内のページを開きます。");
        PackagedPage::open("privacy.html");
        return;
    }
    openUrl(main->settings.privacyUrl);
}

std::string SysUtil::reviewUrl() { return serverUrl(fmt::format("/api_v1/review.php?app_id={}", Main::appID)); }

std::string SysUtil::lineFriendUrl() { return serverUrl(fmt::format("/bv-friend?{}-banner", Main::appID)); }

void SysUtil::openReview() { openServerPage(reviewUrl(), "openReview", "review.html"); }

void SysUtil::openLineFriend() { openServerPage(lineFriendUrl(), "openLineFriend", "official.html"); }

// A stored id is returned unchanged; an empty one counts as absent. A new id is flushed at once,
// so that a later start finds the same player. Without the shared object the result is "" and no
// id is made.
std::string SysUtil::userId() {
    Main* main = Main::getInstance();
    if (main == nullptr || !main->so) return "";
    std::string stored = main->so->data.get("bv_user_id").asText();
    if (!stored.empty()) return stored;
    std::string id = makeUserId();
    main->so->data.set("bv_user_id", id);
    main->so->flush();
    return id;
}

std::string SysUtil::makeUserId() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    std::string id;
    // 51 is the index of the last of the 52 letters; the string's terminating zero follows it.
    for (int i = 0; i < 16; ++i) id += kLetters[rt::runtime().randomInt(0, 51)];
    return id;
}

std::string SysUtil::contactUrl() {
    const auto enc = contactEncode;
    const std::string url = serverUrl("/api_v1/toiawase.php");
    // Returning here, before userId() runs, means that no id is made and stored when there is no
    // server to send it to.
    if (url.empty()) return "";
    // Each value is encoded by itself, so an "&" or "=" inside one becomes %26 or %3D and cannot
    // split the query.
    return fmt::format("{}?app_name={}&app_ver={}&bv_user_id={}", url, enc(Main::appName), enc(MainShori::vNo),
                       enc(userId()));
}

void SysUtil::openContact() { openServerPage(contactUrl(), "openContact", "contact.html"); }

void SysUtil::openShare(const std::string& message, std::shared_ptr<rt::BitmapData> image, const std::string& url) {
    MainShori* shori = MainShori::instance();
    if (shori != nullptr && shori->share) shori->share->shareStrImage(message, std::move(image), url);
}

std::string SysUtil::numberedName(const std::string& eventName, int eventNumber, unsigned eventNumberDigit) {
    // -1 stands for no number; 0 is a number like the others and is appended.
    if (eventNumber == -1) return eventName;
    return eventName + "-" + Str::zeroPadding(eventNumber, eventNumberDigit);
}

std::string SysUtil::eventNameForSending(const std::string& eventName) {
    return MyAnalytics::sendableName(eventName).value_or("");
}

void SysUtil::sendEvent(const std::string& eventName, int eventNumber, unsigned eventNumberDigit) {
    MainShori* shori = MainShori::instance();
    if (shori != nullptr && shori->analytics)
        shori->analytics->sendEvent(numberedName(eventName, eventNumber, eventNumberDigit));
}

void SysUtil::sendEventUnique(const std::string& eventName, int eventNumber, unsigned eventNumberDigit) {
    MainShori* shori = MainShori::instance();
    if (shori != nullptr && shori->analytics)
        shori->analytics->sendEventUnique(numberedName(eventName, eventNumber, eventNumberDigit));
}
