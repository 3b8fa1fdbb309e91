/*
 * Holds back the attribution connection until two independent events have come in: the server's
 * reply, handled by apiSuccessHandler, and the setIDFA call. Each sets its own flag and then calls
 * connect, which goes through only when both flags are up and no connection was made before. The
 * constructor starts the request but can stop early, leaving the extension or the request null.
 * The iOS registration runs apart from these flags and keeps its state in the database.
 */
#include "system/MyTenjin.h"

#include <fmt/core.h>

#include <stdexcept>

#include "Main.h"
#include "corvex/utility/Device.h"
#include "extensions/TenjinExtension.h"
#include "runtime/Runtime.h"
#include "system/ApiHelper.h"

MyTenjin::MyTenjin(bool enableDebugLog) : SystemBaseClass("MyTenjin", enableDebugLog) {
    logInfo("VERSION: " + VERSION + " / Extension: " + TenjinExtension::extensionVersion());
    if (!TenjinExtension::isSupported()) {
        isSupportedPlatform = false;
        logInfo("この端末はサポートされていません。");
        return;
    }
    if (main != nullptr) API_KEY = main->settings.tenjinApiKey;
    extension = std::make_unique<TenjinExtension>();
    extension->initialize(API_KEY);
    extension->setAppStoreType(TenjinAppStoreType::GOOGLEPLAY);

    // Only apiSuccessHandler sets isEnabled, so without a request connect stays blocked for the
    // life of the object.
    if (main == nullptr || main->domain.empty()) {
        logInfo("MyTenjin() @ API サーバーが設定されていないため機能の有効状態を取得しません。");
        return;
    }
    const std::string os = Device::isIos() ? "ios" : Device::isAndroid() ? "android" : "other";
    api_ = std::make_unique<ApiHelper>("Tenjin_API", isEnabledDebugLog);
    api_->successHandler = [this](const std::string& body) { apiSuccessHandler(body); };
    api_->setUrl(
        "https://" + main->domain + "/tenjin/get_tenjin_stat.php?app_id=" + std::to_string(Main::appID) + "&os=" + os,
        true, 10, 10);
    api_->sendRequest();
}

// Defined here because the unique_ptr members need the complete ApiHelper and TenjinExtension
// types to delete them.
MyTenjin::~MyTenjin() = default;

void MyTenjin::apiSuccessHandler(const std::string& body) {
    try {
        if (body.empty()) {
            logWarning("apiSuccessHandler() @ 取得データが空のため終了。");
            api_.reset();
            return;
        }
        if (body == "0") {
            logInfo("apiSuccessHandler() @ サーバー側で機能が無効化されています。");
            api_.reset();
            return;
        }
        // Any body other than empty or exactly "0" counts as a yes.
        isEnabled = true;
        connect();
        // The client runs a copy of this handler, so it may go while the handler runs.
        api_.reset();
    } catch (const std::exception& e) {
        logError(std::string("apiSuccessHandler() @ 受信データが不正。リトライします。\n") + e.what());
        if (api_) api_->retryRequest();
    }
}

void MyTenjin::registerAppForAdNetworkAttribution() {
    if (!Device::isIos() || main == nullptr) return;
    try {
        const std::int64_t now = rt::runtime().wallClockMs();
        const StoreValue stored = getFromDB("tenjinFirstTime", StoreValue());
        std::int64_t first = stored.isNullish() ? -1 : stored.asInt();
        if (first == -1) {
            logInfo("RegisterAppForAdNetworkAttribution.");
            first = now;
            if (extension) extension->registerAppForAdNetworkAttribution();
            setForDB("tenjinFirstTime", first);
        }
        // With nothing stored before, the first launch gives diff 0 and stores conversion value 1.
        // A launch two hours later gives 7,200,000, inside the window of 86,400,000, and stores 2;
        // one after 25 hours gives 90,000,000 and changes nothing.
        const std::int64_t diff = now - first;
        if (diff <= CONVERSION_WINDOW_MS) {
            logInfo(fmt::format("UpdateConversionValue. tenjinFirstTime:{}, now:{}, diff:{}", first, now, diff));
            const int value = static_cast<int>(getFromDB("conversionValue", 0).asInt()) + 1;
            if (extension) extension->updateConversionValue(value);
            setForDB("conversionValue", value);
        }
    } catch (const std::exception& e) {
        logError(std::string("setUp() @ セットアップ処理でエラーが発生しました。") + e.what());
    }
}

void MyTenjin::setIDFA(const std::string& /*idfa*/) {
    isFinishedIDFA = true;
    connect();
}

void MyTenjin::connect() {
    if (isConnected) return;
    if (!isEnabled) {
        logInfo("connect() @ セットアップが完了していないのでスキップ。");
        return;
    }
    if (!isFinishedIDFA) {
        logInfo("connect() @ IDFA を取得できていないのでスキップ。");
        return;
    }
    logInfo("connect() @ Tenjin 接続。");
    if (extension) extension->connect();
    // Set after the extension's call, so an exception there leaves the flag down and the retry in
    // apiSuccessHandler can connect again.
    isConnected = true;
}

void MyTenjin::dispose() {
    api_.reset();
    if (extension) extension->dispose();
    extension.reset();
    exit();
}
