/*
 * Runs the opt-in as a chain: tracking permission where needed, then the identifier, then the push
 * step. The steps report back through callbacks that may come at once or later, and the flags
 * waitingForTracking_ and listeningForIdfa_ admit only the first answer. completionTest is called
 * after the identifier and after the push answer, and calls the completion callback once both
 * parts are done. The object must outlive its pending requests, as their callbacks hold a plain
 * this.
 */
#include "system/MyOptIn.h"

#include "Main.h"
#include "corvex/utility/Device.h"
#include "runtime/Runtime.h"
#include "system/BxPushIOS.h"
#include "system/MainShori.h"
#include "system/MyPushNotifications.h"
#include "system/PlatformServices.h"

namespace {

const char* statusName(TrackingService::Status s) {
    switch (s) {
        case TrackingService::Status::NotDetermined:
            return "notDetermined";
        case TrackingService::Status::Authorized:
            return "authorized";
        case TrackingService::Status::Denied:
            return "denied";
        case TrackingService::Status::Restricted:
            return "restricted";
    }
    // Reached only by a value outside the enumerators above.
    return "unknown";
}

// The desktop build has no identifier service and simulates its answer.
bool desktopBuild() { return Device::isWindows() && !Device::isIos() && !Device::isAndroid(); }

}  // namespace

MyOptIn::MyOptIn(IdfaCallback idfaCompletionCallback, bool enableDebugLog, std::shared_ptr<IFLogger> logger)
    : SystemBaseClass("MyOptIn", enableDebugLog, std::move(logger)),
      _idfaCompletionCallback(std::move(idfaCompletionCallback)) {
    const auto& tracking = platformServices().tracking;
    logInfo("IDFA Service VERSION: " + (tracking ? tracking->version() : std::string("none")));
    isSupportedPlatform = tracking != nullptr || desktopBuild();
    if (!isSupportedPlatform) logInfo("この端末はサポートされていません。");
    if (tracking) logDebug(std::string("TrackingAuthorizationStatus: ") + statusName(tracking->status()));
}

// Once everything is completed the call returns without running the new callback. While a step is
// pending, the new callback replaces the earlier one, even when it is empty.
void MyOptIn::call(std::function<void()> completionCallback) {
    if (optInCompleted()) return;
    logInfo("call() @ オプトイン実行");
    optInCompletionCallback = std::move(completionCallback);
    if (waitingForTracking_) return;  // the dialog is already up; its answer goes on

    const auto tracking = platformServices().tracking;
    if (Device::isIos() && tracking && tracking->status() == TrackingService::Status::NotDetermined) {
        waitingForTracking_ = true;
        tracking->requestAuthorization([this](TrackingService::Status s) {
            if (!waitingForTracking_) return;
            waitingForTracking_ = false;
            logDebug(std::string("trackingAuthorizationChanged() @ ") + statusName(s));
            // Goes on whatever the player chose; a refusal does not end the chain.
            requestIdfa();
        });
        return;
    }
    requestIdfa();
}

void MyOptIn::requestIdfa() {
    // Set before asking, so that an answer given during the call itself is accepted.
    listeningForIdfa_ = true;
    if (desktopBuild()) {
        // Asked again while the simulated answer is on its way, the first answer still comes first.
        if (!desktopTimer_)
            desktopTimer_ =
                rt::runtime().setTimeout(DESKTOP_IDFA_DELAY_MS, [this] { idfaCompleteHandler(DESKTOP_IDFA); });
        return;
    }
    // Where the platform has no identifier service, nothing answers (the platform's affair).
    if (const auto tracking = platformServices().tracking)
        tracking->requestIdfa([this](const std::string& idfa, bool /*limitAdTracking*/) { idfaCompleteHandler(idfa); },
                              [this](const std::string& /*error*/) { idfaErrorHandler(); });
}

void MyOptIn::idfaCompleteHandler(const std::string& idfa) {
    if (!listeningForIdfa_) return;
    _idfa = idfa;
    logInfo("IDFACompleteHandler() @ IDFA: " + idfa);
    idfaFinished();
}

void MyOptIn::idfaErrorHandler() {
    if (!listeningForIdfa_) return;
    logError("IDFAErrorHandler() @ IDFA 取得エラー");
    // Empty text rather than no value: hasIDFA then says true and hasValidIDFA false, and
    // idfaFinished can dereference _idfa.
    _idfa = "";
    idfaFinished();
}

// Both handlers set _idfa before coming here. In the usual order the push part is still open, so
// completionTest does nothing yet; the identifier callback runs next, and the push step then
// brings the completion.
void MyOptIn::idfaFinished() {
    logInfo("IDFA_COMPLETE @ IDFA 処理完了");
    idfaCompletion = true;
    listeningForIdfa_ = false;
    desktopTimer_.reset();
    completionTest();
    if (_idfaCompletionCallback) _idfaCompletionCallback(*_idfa);
    optInPushNotification();
}

// The push answer can arrive inside register_, so completion may be announced before the iOS part
// below starts.
void MyOptIn::optInPushNotification() {
    logInfo("optInPushNotification()");
    MainShori* shori = MainShori::instance();
    if (shori != nullptr && shori->pushNotification)
        shori->pushNotification->register_([this](bool success) { pushCompleteHandler(success); });
    else
        pushCompleteHandler(false);  // no wrapper answers as the sealed one does

    if (!Device::isIos()) {
        pushCompletion = true;
        return;
    }
    // The stored flag keeps the registration from starting again in later runs. It is written
    // right after _regist returns, without looking at a result.
    if (main == nullptr || getFromDB("pushFlg", 0).asInt() == 1) return;
    auto push = BxPushIOS::create(main->push_app_id, Main::push_client_id, main->push_domain);
    push->_regist();
    setForDB("pushFlg", 1, true);
}

void MyOptIn::pushCompleteHandler(bool success) {
    logInfo(std::string("PUSH_COMPLETE @ プッシュ通知処理完了 => success: ") + (success ? "true" : "false"));
    pushCompletion = true;
    completionTest();
}

// Calls the completion callback only when both flags are set, so whichever part ends last triggers
// it.
void MyOptIn::completionTest() {
    if (!optInCompleted()) return;
    logInfo("ALL_COMPLETE @ オプトイン処理完了");
    if (optInCompletionCallback) optInCompletionCallback();
}
