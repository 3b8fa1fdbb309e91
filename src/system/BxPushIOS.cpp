/*
 * Takes the push environment from the descriptor text at construction; on _regist it subscribes to
 * the notifier and passes each token it delivers to the server as a GET request. Without an
 * environment _regist stops at its first check, so onToken, reached only through the subscription,
 * can dereference apn_div_ without a test of its own. The request handles collect in sends_ and
 * live as long as the object.
 */
#include "system/BxPushIOS.h"

#include "runtime/Files.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "system/PlatformServices.h"
#include "system/net/FormCodec.h"
#include "system/net/Http.h"

namespace {

constexpr const char* kDescriptor = "mirel-app.xml";

void eraseFirst(std::string& text, const std::string& what) {
    const auto at = text.find(what);
    if (at != std::string::npos) text.erase(at, what.size());
}

}  // namespace

std::shared_ptr<BxPushIOS> BxPushIOS::create(std::string app_id, std::string client_id, std::string domain) {
    std::shared_ptr<BxPushIOS> p(new BxPushIOS(std::move(app_id), std::move(client_id), std::move(domain)));
    return p;
}

BxPushIOS::BxPushIOS(std::string appId, std::string clientId, std::string host)
    : app_id(std::move(appId)), client_id(std::move(clientId)), domain(std::move(host)) {
    std::optional<std::string> descriptor;
    if (rt::hasRuntime()) descriptor = rt::files::readText(rt::runtime().library().appDir() / kDescriptor);
    apn_div_ = apnDivFromDescriptor(descriptor.value_or(""));
    if (!apn_div_) {
        trace("ERROR:app.xml");
        return;
    }
    notifier_ = platformServices().remoteNotifier;
}

std::optional<std::string> BxPushIOS::apnDivFromDescriptor(const std::string& descriptor) {
    // Blanks and line breaks are dropped so that the plain searches below match however the
    // descriptor is laid out: "<string> production </string>" becomes
    // "<string>production</string>".
    std::string text;
    text.reserve(descriptor.size());
    const std::string ideographicSpace = "\xE3\x80\x80";
    for (std::size_t i = 0; i < descriptor.size(); ++i) {
        if (descriptor.compare(i, ideographicSpace.size(), ideographicSpace) == 0) {
            // The wide space takes three bytes: this skips two and the loop's own step the third.
            i += ideographicSpace.size() - 1;
            continue;
        }
        const char c = descriptor[i];
        if (c != '\n' && c != '\r' && c != '\t' && c != ' ') text += c;
    }
    // A value commented out is a switch the developer left off.
    eraseFirst(text, "<!--<string>development</string>-->");
    // Both erasures must come before the searches, because the commented-out text contains the
    // very string they look for.
    eraseFirst(text, "<!--<string>production</string>-->");
    if (text.find("<string>production</string>") != std::string::npos) return "production";
    if (text.find("<string>development</string>") != std::string::npos) return "development";
    return std::nullopt;
}

void BxPushIOS::_regist() {
    if (!apn_div_) return;
    const std::int64_t now = rt::runtime().wallClockMs() / 1000;
    // A second call 59 seconds after the last is refused, one after 60 goes through.
    if (now - regDate_ < 60) {
        trace("_regist() @ 前回の登録から " + std::to_string(now - regDate_) + " 秒");
        return;
    }
    // Set before the notifier is checked, so an attempt that finds no usable notifier also starts
    // the 60-second wait.
    regDate_ = now;
    const auto notifier = notifier_.lock();
    if (!notifier || !notifier->supportsAnyStyle()) {
        trace("_regist() @ リモート通知はサポートされていません。");
        return;
    }
    auto self = shared_from_this();
    notifier->subscribe([self](const std::string& token) { self->onToken(token); });
}

void BxPushIOS::onToken(const std::string& token) {
    trace("onToken() @ " + token);
    if (domain.empty()) return;  // no push server set: nothing leaves the device
    const std::string url =
        "https://" + domain + "/APN/regist.php?" +
        net::formEncode(
            {{"registration_id", token}, {"app_id", app_id}, {"client_id", client_id}, {"apn_div", *apn_div_}});
    sends_.push_back(net::transport().send({net::HttpRequest::Method::Get, url, ""}, [](const net::HttpResponse& r) {
        trace("onRegist() @ status: " + std::to_string(r.status) + " " + (r.completed() ? r.body : r.error));
    }));
}

// The registration's lines go to a trace target that the game never sets.
void BxPushIOS::trace(const std::string& /*text*/) {}
