/*
 * Drives mediated ads through one MaxExtension: interstitial and rewarded videos, a banner and a
 * rectangle. Startup needs both the ad-unit ids and the IDFA, in either order; whichever comes
 * second lets initSDK() create the extension. From then on events arrive in onEvent(), which
 * completes the initialization, tracks loads and closes videos. The two video kinds share one path
 * for loading, retrying and finishing, told apart by Kind and playingVideoAdType_, and results go
 * back to the owner through callbacks. An empty unit id turns its kind off.
 */
#include "system/Ad/AppLovinMax.h"

#include <algorithm>
#include <exception>
#include <map>
#include <stdexcept>

#include "Main.h"
#include "corvex/utility/Device.h"
#include "extensions/MaxAdViewPosition.h"
#include "extensions/MaxEvent.h"
#include "extensions/MaxExtension.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "system/Ad/AdHttp.h"
#include "system/Ad/AdType.h"
#include "system/MainShori.h"
#include "system/VideoAdResult.h"

namespace {

// Gives 0 to 15 for a hex digit of either case and -1 for anything else, which percentDecode()
// takes as a malformed escape.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percentDecode(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%') {
            // Both digits must lie inside the string: "%4" has i + 2 = 2 and size 2, so it throws
            // rather than reading past the end.
            if (i + 2 >= s.size()) throw std::invalid_argument("bad escape in " + s);
            const int hi = hexValue(s[i + 1]), lo = hexValue(s[i + 2]);
            if (hi < 0 || lo < 0) throw std::invalid_argument("bad escape in " + s);
            // "%41" gives 4 * 16 + 1 = 65, the letter A. The two digits are skipped here and the
            // "%" by the loop's own step.
            out += static_cast<char>(hi * 16 + lo);
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// name=value pairs joined by "&"; a malformed escape throws.
std::map<std::string, std::string> decodeForm(const std::string& body) {
    std::map<std::string, std::string> pairs;
    std::size_t start = 0;
    // After the last pair start becomes size + 1, which ends the loop; with <= an empty body or a
    // trailing "&" just yields one empty pair, which is skipped.
    while (start <= body.size()) {
        const auto end = std::min(body.find('&', start), body.size());
        const std::string pair = body.substr(start, end - start);
        if (!pair.empty()) {
            // Only the first "=" splits, so "a=b=c" maps a to "b=c". A name without "=" gets an
            // empty value, and a repeated name keeps its last value.
            const auto eq = pair.find('=');
            if (eq == std::string::npos)
                pairs[percentDecode(pair)] = "";
            else
                pairs[percentDecode(pair.substr(0, eq))] = percentDecode(pair.substr(eq + 1));
        }
        start = end + 1;
    }
    return pairs;
}

}  // namespace

AppLovinMax::AppLovinMax(AppLovinMaxOwner& adManager, bool enableDebug, std::shared_ptr<IFLogger> logger)
    : SystemBaseClass("AppLovinMax", enableDebug, std::move(logger)), adManager_(adManager) {
    logInfo("AppLovinMax() @ VERSION: " + VERSION + " / Extension: " + MaxExtension::extensionVersion());
    // On other platforms no request is sent, and initSDK() stops at the same flag, so checkReady()
    // stays false and the ad calls are refused.
    if (!Device::isIos() && !Device::isAndroid() && !Device::isWindows()) {
        isSupportedPlatform = false;
        logInfo("この端末はサポートされていません。");
        return;
    }
    AdHttp* http = AdHttp::client();
    if (main == nullptr || main->domain.empty() || http == nullptr) {
        // Nothing leaves the machine. On the desktop the simulation still gets a rewarded
        // unit, so that hints and after stories unlock through its video.
        logInfo("AppLovinMax() @ API サーバーが設定されていないため AdUnitId を取得しません。");
        // The made-up body takes the same way as a server's answer. Its key ends in "_and" because
        // apiSuccessHandler() reads that suffix wherever the device is not iOS. The SDK still
        // waits for setIDFA().
        if (Device::isWindows() && !Device::isIos() && !Device::isAndroid())
            apiSuccessHandler("max_re_and=" + DESKTOP_REWARDED_UNIT);
        return;
    }
    AdHttp::Request req;
    req.name = "AppLovinMax_API";
    req.url = "https://" + main->domain + "/api_v1/get_max.php?app_id=" + std::to_string(Main::appID);
    req.timeoutMs = 10000;
    req.retryDelayMs = 5000;
    req.debugLog = isEnabledDebugLog;
    // The callback uses this object, so the handle is kept as a member: dropping it stops the
    // request. The handler's result decides whether the client asks again.
    apiHelper_ = http->get(req, [this](const std::string& body) { return apiSuccessHandler(body); });
}

AppLovinMax::~AppLovinMax() {
    // The listener goes before the extension it is registered with, so no event reaches this
    // object while the extension is being torn down.
    extensionListen_.reset();
    extension_.reset();
}

std::int64_t AppLovinMax::appClock() const { return rt::hasRuntime() ? rt::runtime().getTimer() : 0; }

// Answers true when the request is done with and false to have it sent again. Only a body that
// cannot be decoded is retried; an empty one, or one without any unit id, is accepted and leaves
// ads off.
bool AppLovinMax::apiSuccessHandler(const std::string& body) {
    if (body.empty() || body == "&chd=0") {
        logWarning("apiSuccessHandler() @ 取得データが空のため終了。");
        apiHelper_.release();
        return true;
    }
    std::map<std::string, std::string> pairs;
    try {
        pairs = decodeForm(body);
    } catch (const std::exception& e) {
        logError(std::string("apiSuccessHandler() @ 受信データが不正。リトライします。") + "\n" + e.what());
        return false;
    }
    const bool ios = Device::isIos();
    // Looks a key up with the platform's suffix, so "max_re" reads "max_re_ios" on iOS and
    // "max_re_and" elsewhere. A missing key gives an empty id.
    auto value = [&](const char* key) {
        auto it = pairs.find(std::string(key) + (ios ? "_ios" : "_and"));
        return it == pairs.end() ? std::string() : it->second;
    };
    adUnitIdRV_ = value("max_re");
    adUnitIdIS_ = value("max_in");
    adUnitIdBN_ = value("max_ban");
    adUnitIdMR_ = value("max_rec");
    apiHelper_.release();
    if (adUnitIdRV_.empty() && adUnitIdIS_.empty() && adUnitIdBN_.empty() && adUnitIdMR_.empty()) {
        logWarning("apiSuccessHandler() @ AdUnitId が一つも含まれていないため終了。");
        return true;
    }
    // Must be set before initSDK(), which returns early without it.
    isCompletedApi_ = true;
    initSDK();
    return true;
}

// May come before or after the unit ids; initSDK() skips until both are there. An empty string
// still counts as an answer, since only an unset idfa_ holds the start back. A later call builds
// the extension anew.
void AppLovinMax::setIDFA(const std::string& idfa) {
    idfa_ = idfa;
    initSDK();
}

void AppLovinMax::initSDK() {
    logInfo("initSDK() @ IDFA: " + idfa_.value_or("null") + " IS: " + adUnitIdIS_ + " RV: " + adUnitIdRV_ +
            " BN: " + adUnitIdBN_ + " MR: " + adUnitIdMR_);
    if (!isSupportedPlatform) {
        logInfo("initSDK() @ この端末はサポートされていません。");
        return;
    }
    if (!idfa_) {
        logInfo("initSDK() @ スキップ: IDFA を取得できていない。");
        return;
    }
    if (!isCompletedApi_) {
        logInfo("initSDK() @ スキップ: サーバーから AdUnitId を取得できていない。");
        return;
    }
    try {
        // Back to false until the new extension reports DID_INITIALIZE_SDK, so checkReady()
        // refuses calls in between.
        isInitializedSDK_ = false;
        extensionListen_.reset();
        extension_.reset();
        extension_ = std::make_unique<MaxExtension>(rt::runtime().stage());
        // Listening starts before initialize(), or an event raised during that call would be
        // missed.
        extensionListen_ = extension_->addEventListener([this](const MaxEvent& e) { onEvent(e); });
        extension_->initialize(isEnabledDebugLog);
        logInfo("initSDK() @ SDK 初期化開始...");
    } catch (const std::exception& e) {
        // With the extension gone, checkReady() answers false and the ad calls become refusals
        // instead of reaching a half-started SDK.
        extensionListen_.reset();
        extension_.reset();
        logError(std::string("initSDK() @ SDK 初期化失敗:") + e.what());
    }
}

void AppLovinMax::didInitializeSdk() {
    // Set first, because the load() calls below go through checkReady(), which tests it.
    isInitializedSDK_ = true;
    if (isEnabledDebugLog) extension_->enableCreativeDebugger();
    if (!adUnitIdIS_.empty()) {
        extension_->initInterstitialAd(adUnitIdIS_);
        load(interstitial_);
    }
    if (!adUnitIdRV_.empty()) {
        extension_->initRewardedAd(adUnitIdRV_);
        load(rewarded_);
    }
    // The banner and the rectangle start hidden; they show when the facade asks.
    if (!adUnitIdBN_.empty() && extension_) {
        extension_->createBanner(adUnitIdBN_, MaxAdViewPosition::BOTTOM_CENTER);
        // extension_ is tested again after the call into the SDK, since dispose() and a failed
        // initSDK() both leave it null.
        if (extension_) extension_->hideBanner(adUnitIdBN_);
    }
    if (!adUnitIdMR_.empty() && extension_) {
        extension_->createMRec(adUnitIdMR_);
        if (extension_) extension_->hideMRec(adUnitIdMR_);
    }
}

// The gate for calls on a unit: it needs an extension, a finished initialization and a configured
// id. Callers rely on true here to use extension_ without another test.
bool AppLovinMax::checkReady(const std::string& adUnitId) const {
    return extension_ && isInitializedSDK_ && !adUnitId.empty();
}

bool AppLovinMax::extensionReady(const Kind& k) const {
    // Uses extension_ untested, so the caller must have made sure that it exists.
    return k.rewarded ? extension_->isReadyRewardedAd() : extension_->isReadyInterstitialAd();
}

// --- loads with back-off

void AppLovinMax::load(Kind& k) {
    if (!checkReady(unitOf(k))) {
        logWarning(k.rewarded ? "loadRewardedAd() @ 利用不可" : "loadInterstitial() @ 利用不可");
        return;
    }
    const std::string& kindType = k.rewarded ? AdType::REWORDED_VIDEO : AdType::INTERSTITIAL_VIDEO;
    // Nothing to do when an ad is in stock, a load is under way, a retry is waiting or this kind
    // is on screen. In the last case finishedVideoAd() loads the next one. These tests make
    // repeated calls harmless.
    if (extensionReady(k) || k.loading || k.retryTimer || (_isPlayingVideoAd && playingVideoAdType_ == kindType))
        return;
    // Set before the request: if the result came back within the call, setting it afterwards would
    // undo loaded() and block later loads.
    k.loading = true;
    if (k.rewarded)
        extension_->loadRewardedAd();
    else
        extension_->loadInterstitialAd();
}

void AppLovinMax::loaded(Kind& k, bool ok) {
    k.loading = false;
    if (ok) {
        // A success starts the back-off over and drops a waiting retry.
        k.attempt = 0;
        k.retryTimer.reset();
    } else if (main != nullptr && main->chudanFlg == 1) {
        // No timer is started while chudanFlg is 1; the kind is marked instead, and onActivate()
        // loads it.
        k.suspended = true;
    } else {
        ++k.attempt;
        k.retryTimer.reset();
        // Doubles with each failure in a row up to a cap: 2000, 4000 and 8000 ms, then 16000 ms
        // from the fourth on, as 1 << 4 = 16.
        const std::int64_t delay = (std::int64_t{1} << std::min(4, k.attempt)) * 1000;
        // The timer keeps a reference to k, so k has to be one of the two Kind members and not a
        // copy. Without a runtime no retry is scheduled.
        if (rt::hasRuntime()) k.retryTimer = rt::runtime().setTimeout(delay, [this, &k] { retryFired(k); });
        logInfo(std::string(k.rewarded ? "retryLoadRewardedAd() @ リワードの読み込み再試行. (試行回数:"
                                       : "retryLoadInterstitial() @ インタースティシャルの読み込み再試行. (試行回数:") +
                std::to_string(k.attempt) + ", 遅延:" + std::to_string(delay) + "ミリ秒)");
    }
    // Told of success and failure alike, after the retry state is settled. An exception from the
    // callback is logged here and does not break the event handling.
    auto& cb = k.rewarded ? _rewardLoadedCallback : _interstitialLoadedCallback;
    if (!cb) return;
    try {
        cb(ok);
    } catch (const std::exception& e) {
        logError(std::string("loadedCallback() @ ") + e.what());
    }
}

// load() turns away while retryTimer is set, so the handle is let go before anything else. An ad
// that has come in meanwhile makes the retry needless.
void AppLovinMax::retryFired(Kind& k) {
    k.retryTimer.release();  // it has fired
    if (extension_ && extensionReady(k)) return;
    if (main != nullptr && main->chudanFlg == 1) {
        k.suspended = true;
        return;
    }
    load(k);
}

// Resumes only the kinds whose retry was put off. The mark is cleared first, so a load that fails
// again can set it anew.
void AppLovinMax::onActivate() {
    SystemBaseClass::onActivate();
    for (Kind* k : {&interstitial_, &rewarded_}) {
        if (!k->suspended) continue;
        k->suspended = false;
        load(*k);
    }
}

// --- play

bool AppLovinMax::isReadyInterstitial() {
    if (!checkReady(adUnitIdIS_)) {
        logWarning("isReadyInterstitial() @ 利用不可");
        return false;
    }
    if (!extension_->isReadyInterstitialAd()) {
        logWarning("isReadyInterstitial() @ インステ在庫なし");
        // Asking with no stock also starts a load, so a later call may succeed; load() ignores it
        // when one is already running or due.
        load(interstitial_);
        return false;
    }
    return true;
}

// The rewarded twin of isReadyInterstitial(): false may mean that a load has just been started.
bool AppLovinMax::isReadyRewardedAd() {
    if (!checkReady(adUnitIdRV_)) {
        logWarning("isReadyRewardedAd() @ 利用不可");
        return false;
    }
    if (!extension_->isReadyRewardedAd()) {
        logDebug("isReadyRewardedAd() @ リワード在庫なし");
        load(rewarded_);
        return false;
    }
    return true;
}

void AppLovinMax::playInterstitial() {
    // The video on screen goes on: a second request is the facade's to refuse.
    if (_isPlayingVideoAd) {
        logWarning("playInterstitial() @ 既に再生中のため再生不可");
        return;
    }
    if (!checkReady(adUnitIdIS_)) {
        logWarning("playInterstitial() @ 利用不可");
        finishedVideoAd(VideoAdResult::FAILED);
        return;
    }
    if (!extension_->isReadyInterstitialAd()) {
        logWarning("playInterstitial() @ インステ在庫なし");
        finishedVideoAd(VideoAdResult::FAILED);
        return;
    }
    // Recorded before the show, because finishedVideoAd() picks the owner's callback by it.
    playingVideoAdType_ = AdType::INTERSTITIAL_VIDEO;
    adManager_.willPlayInterstitialCallback();
    isGiveReward_ = false;
    // Both flags are set before the show: a close or failure reported during that call must find
    // them ready, and setting them afterwards would wipe out its result.
    _isPlayingVideoAd = true;
    // A show the extension could not start ends the request, so the app resumes.
    if (extension_ && !extension_->showInterstitialAd()) {
        logError("playInterstitial() @ インステ動画を表示できませんでした。");
        finishedVideoAd(VideoAdResult::FAILED);
    }
}

void AppLovinMax::playRewardedAd() {
    if (_isPlayingVideoAd) {
        logWarning("playRewardedAd() @ 既に再生中のため再生不可");
        return;
    }
    if (!checkReady(adUnitIdRV_)) {
        logWarning("playRewardedAd() @ 利用不可");
        finishedVideoAd(VideoAdResult::FAILED);
        return;
    }
    if (!extension_->isReadyRewardedAd()) {
        logWarning("playRewardedAd() @ リワード在庫なし");
        finishedVideoAd(VideoAdResult::FAILED);
        return;
    }
    playingVideoAdType_ = AdType::REWORDED_VIDEO;
    adManager_.willPlayRewardedAdCallback();
    isGiveReward_ = false;
    _isPlayingVideoAd = true;
    // Start of the clock for checkForceGiveReward(), taken before the show so that a close
    // reported during the call can be measured.
    rewardStartTime_ = appClock();
    if (extension_ && !extension_->showRewardedAd()) {
        logError("playRewardedAd() @ リワード動画を表示できませんでした。");
        // -1 means that no rewarded video is being timed, so a later close is not measured against
        // this attempt.
        rewardStartTime_ = -1;
        finishedVideoAd(VideoAdResult::FAILED);
    }
}

// Grants the reward when the video has been open for at least FORCE_REWARDED_SEC, even if the SDK
// reported none. Only playRewardedAd() starts the clock, and it is cleared here either way, so one
// start counts once.
void AppLovinMax::checkForceGiveReward() {
    if (rewardStartTime_ != -1 && appClock() - rewardStartTime_ >= FORCE_REWARDED_SEC * 1000LL) {
        logInfo("checkForceGiveReward() @ 再生開始から" + std::to_string(FORCE_REWARDED_SEC) +
                "秒経過していたのでリワード報酬を付与した。");
        isGiveReward_ = true;
    }
    rewardStartTime_ = -1;
}

// Turns a close or a failed display into the request's result. The forced reward is settled first,
// because the results below read isGiveReward_.
void AppLovinMax::onVideoClosed(const MaxEvent& e, bool failedToDisplay) {
    checkForceGiveReward();
    const bool isIS = !adUnitIdIS_.empty() && e.adUnitID() == adUnitIdIS_;
    const bool isRV = !isIS && !adUnitIdRV_.empty() && e.adUnitID() == adUnitIdRV_;
    // Closes of other units end no video.
    if (!isIS && !isRV) return;
    if (failedToDisplay) {
        // A reward already granted outweighs the display error, so the player keeps it.
        finishedVideoAd(isGiveReward_ ? VideoAdResult::FINISHED : VideoAdResult::FAILED);
        return;
    }
    if (isIS) {
        // An interstitial carries no reward, so closing it is enough to count as finished.
        finishedVideoAd(VideoAdResult::FINISHED);
        return;
    }
    // The reward may be reported just after the close; wait a second for it.
    rewardCallbackDelayTimer_ = rt::runtime().setTimeout(1000, [this] {
        // _isPlayingVideoAd stays true during the wait, so no other video can start. A
        // DID_REWARD_USER within that second turns CANCELED into FINISHED.
        rewardCallbackDelayTimer_.release();
        finishedVideoAd(isGiveReward_ ? VideoAdResult::FINISHED : VideoAdResult::CANCELED);
    });
}

// Ends the request and loads the next ad of the same kind. The flag and the kind are cleared
// before the callback, so the owner may start another video from it, and a second call for the
// same video reports nothing.
void AppLovinMax::finishedVideoAd(const std::string& result) {
    _isPlayingVideoAd = false;
    if (playingVideoAdType_ == AdType::INTERSTITIAL_VIDEO) {
        playingVideoAdType_.clear();
        adManager_.finishedInterstitialCallback(result);
        load(interstitial_);
    } else if (playingVideoAdType_ == AdType::REWORDED_VIDEO) {
        playingVideoAdType_.clear();
        adManager_.finishedRewardedAdCallback(result);
        load(rewarded_);
    }
}

// --- events

void AppLovinMax::onEvent(const MaxEvent& e) {
    const std::string network = "(AdNetwork: " + e.adNetworkName() + ")";
    const std::string& unit = e.adUnitID();
    // An empty id matches nothing; otherwise an event without a unit would be taken for a kind
    // that is not configured.
    auto is = [&](const std::string& id) { return !id.empty() && unit == id; };
    logDebug("onEvent() @ " + e.type() + " unit:" + unit + " network:" + e.adNetworkName() + " dsp:" + e.dspName() +
             " creative:" + e.creativeId() + " placement:" + e.placement() + " code:" + e.errorCode() +
             " message:" + e.errorMessage());
    const std::string& t = e.type();
    if (t == MaxEvent::DID_INITIALIZE_SDK) {
        logInfo("didInitializeSdk() @ SDK 初期化完了");
        didInitializeSdk();
    } else if (t == MaxEvent::DID_LOAD || t == MaxEvent::DID_FAIL_TO_LOAD) {
        const bool ok = t == MaxEvent::DID_LOAD;
        if (is(adUnitIdIS_)) {
            if (ok)
                logInfo("didLoad() @ インステ動画のロードが完了した。" + network);
            else
                logError("didFailToLoad() @ インステ動画のロードに失敗した。" + network);
            // Both results go to loaded(), which clears the loading mark and plans the retry after
            // a failure.
            loaded(interstitial_, ok);
        } else if (is(adUnitIdRV_)) {
            if (ok)
                logInfo("didLoad() @ リワード動画のロードが完了した。" + network);
            else
                logError("didFailToLoad() @ リワード動画のロードに失敗した。" + network);
            loaded(rewarded_, ok);
        } else if (is(adUnitIdBN_)) {
            if (ok)
                logDebug("didLoad() @ バナーのロードが完了した。");
            else
                logError("didFailToLoad() @ バナーの読み込みに失敗した。" + network);
            isLoadedBanner_ = ok;
            // The footer may have been asked for before its ad was there, so it is shown as soon
            // as the load completes.
            if (ok && adManager_.isShownFooter()) showBanner();
        } else if (is(adUnitIdMR_)) {
            if (ok)
                logDebug("didLoad() @ MRec のロードが完了した。");
            else
                logError("didFailToLoad() @ MRec の読み込みに失敗した。" + network);
            isLoadedMRec_ = ok;
            if (ok && adManager_.isShownRectan() && extension_) {
                // Uses the size and centre kept by the last showMRec(), so a rectangle that loads
                // late still lands where it was asked for.
                extension_->updateMRecPosition(adUnitIdMR_, pctMrecWidth_, mrecCenterX_, mrecCenterY_);
                extension_->showMRec(adUnitIdMR_);
            }
        }
    } else if (t == MaxEvent::DID_DISPLAY) {
        if (is(adUnitIdIS_))
            logInfo("didDisplay() @ インステ動画が表示された。" + network);
        else if (is(adUnitIdRV_))
            logInfo("didDisplay() @ リワード動画が表示された。" + network);
    } else if (t == MaxEvent::DID_CLICK) {
        if (is(adUnitIdIS_) || is(adUnitIdRV_)) {
            logInfo("didClick() @ 広告がクリックされた。" + network);
            // A click on the rewarded video counts as earning the reward, so closing it then
            // reports FINISHED; a click on an interstitial clears the flag.
            isGiveReward_ = is(adUnitIdRV_);
            adManager_.tapVideoAdCallback();
        }
    } else if (t == MaxEvent::DID_HIDE) {
        if (is(adUnitIdIS_))
            logInfo("didHide() @ インステ動画が閉じられた。" + network);
        else if (is(adUnitIdRV_))
            logInfo("didHide() @ リワード動画が閉じられた。" + network);
        onVideoClosed(e, false);
    } else if (t == MaxEvent::DID_FAIL_TO_DISPLAY) {
        logError("didFailToDisplay() @ 動画の表示に失敗した。" + network);
        onVideoClosed(e, true);
    } else if (t == MaxEvent::DID_REWARD_USER) {
        logInfo("didRewardUser() @ リワード報酬が付与された。");
        // Only noted here; onVideoClosed() or its one-second timer turns it into the result.
        isGiveReward_ = true;
    } else if (t == MaxEvent::DID_AD_EXPANDED) {
        logDebug("didAdExpanded() @ 広告が表示された。");
    } else if (t == MaxEvent::DID_AD_COLLAPSED) {
        logDebug("didAdCollapsed() @ 広告が非表示になった。");
    }
}

// --- banner and rectangle

bool AppLovinMax::isReadyBanner() const { return checkReady(adUnitIdBN_) && isLoadedBanner_; }

// Does not wait for isLoadedBanner_: the request goes to the extension even before an ad is in.
void AppLovinMax::showBanner() {
    if (!checkReady(adUnitIdBN_)) {
        logWarning("showBanner() @ 利用不可");
        return;
    }
    extension_->showBanner(adUnitIdBN_);
}

void AppLovinMax::hideBanner() {
    if (!checkReady(adUnitIdBN_)) {
        logWarning("hideBanner() @ 利用不可");
        return;
    }
    extension_->hideBanner(adUnitIdBN_);
}

bool AppLovinMax::isReadyMRec() const { return checkReady(adUnitIdMR_) && isLoadedMRec_; }

// Takes a centre in stage coordinates and converts it to what the extension expects on each
// platform. The result is stored as well, for a load that completes later.
void AppLovinMax::showMRec(double width, int centerX, int centerY) {
    if (!checkReady(adUnitIdMR_)) {
        logWarning("showMRec() @ 利用不可");
        return;
    }
    const double displayWidth = main != nullptr ? main->displayWidth : Main::stageWidth;
    // The width is passed on as a share of the display: 300 on a display 640 wide gives 0.46875.
    pctMrecWidth_ = width / displayWidth;
    int x = centerX, y = centerY;
    const double s = MainShori::screenScale;
    if (extension_->stub() != nullptr) {
        // The desktop simulation draws on the stage itself: its centre is in stage
        // coordinates already, whatever the window's size and shape.
    } else if (Device::isIos()) {
        // iOS adds half the margin around the stage first and scales afterwards. With a display
        // 100 wider than the stage and a scale of 2, x = 320 becomes 370 and then 740. Each cast
        // drops the fraction, so swapping the steps changes the result.
        x = static_cast<int>(x + (MainShori::originalDisplayWidth - rt::Stage::kWidth) / 2);
        y = static_cast<int>(y + (MainShori::originalDisplayHeight - rt::Stage::kHeight) / 2);
        x = static_cast<int>(x * s);
        y = static_cast<int>(y * s);
    } else {
        // Here the scale comes first, then the margin beside the scaled stage, then the shift to a
        // STAGE_WIDTH by STAGE_HEIGHT area centred on the screen. With a screen 1080 wide, both
        // stage widths 640 and a scale of 1.5, x = 320 goes to 480, then 540, then 320.
        x = static_cast<int>(x * s);
        y = static_cast<int>(y * s);
        x = static_cast<int>(x + (MainShori::screenResolutionX - Main::stageWidth * s) / 2);
        y = static_cast<int>(y + (MainShori::screenResolutionY - Main::stageHeight * s) / 2);
        x = static_cast<int>(x - (MainShori::screenResolutionX - MainShori::STAGE_WIDTH) / 2);
        y = static_cast<int>(y - (MainShori::screenResolutionY - MainShori::STAGE_HEIGHT) / 2);
    }
    // Kept for the DID_LOAD branch of onEvent(), which places the rectangle again.
    mrecCenterX_ = x;
    mrecCenterY_ = y;
    extension_->updateMRecPosition(adUnitIdMR_, pctMrecWidth_, x, y);
    extension_->showMRec(adUnitIdMR_);
}

void AppLovinMax::hideMRec() {
    if (!checkReady(adUnitIdMR_)) {
        logWarning("hideMRec() @ 利用不可");
        return;
    }
    extension_->hideMRec(adUnitIdMR_);
}

// --- debugging and the rest

void AppLovinMax::showDebugger() {
    // Like the calls below, this does nothing until an extension exists, and isMuted() then
    // answers false.
    if (extension_) extension_->showMediationDebugger();
}
void AppLovinMax::enableCreativeDebugger() {
    if (extension_) extension_->enableCreativeDebugger();
}
void AppLovinMax::disableCreativeDebugger() {
    if (extension_) extension_->disableCreativeDebugger();
}
bool AppLovinMax::isMuted() const { return extension_ && extension_->isMuted(); }
void AppLovinMax::mute() {
    if (extension_) extension_->mute();
}
void AppLovinMax::unmute() {
    if (extension_) extension_->unmute();
}

void AppLovinMax::dispose() {
    // The retries and the API request stop first, so none of them can start a load or an SDK
    // during the teardown.
    interstitial_.retryTimer.reset();
    rewarded_.retryTimer.reset();
    apiHelper_.reset();
    if (extension_) {
        // The views are destroyed while the extension still exists, as the calls go through it;
        // kinds without an id are passed over.
        if (!adUnitIdBN_.empty()) extension_->destroyBanner(adUnitIdBN_);
        if (!adUnitIdMR_.empty()) extension_->destroyMRec(adUnitIdMR_);
    }
    extensionListen_.reset();
    extension_.reset();
    exit();
}
