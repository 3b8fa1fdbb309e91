/*
 * Acts as the game's single entry to ads: banner, rectangle, static interstitial, own-company
 * pages and videos. Show and close calls record what the game wants in flags, while hideAllAds()
 * and unHideAllAds() change just what is on screen, so a full-screen page can cover the ads and
 * restore them afterwards. A video request stores its callback and event name, the mediation
 * controller calls back before and after playing, and the finished callbacks pass the result on.
 * The order of steps matters because stopping a page can run unHideAllAds(), and a game callback
 * can start the next ad.
 */
#include "system/AdManager.h"

#include <algorithm>
#include <limits>

#include "Appjisha.h"
#include "Main.h"
#include "Zengamen.h"
#include "corvex/utility/Device.h"
#include "lib/BaseInterAdMC.h"
#include "lib/InterAdMC.h"
#include "runtime/Runtime.h"
#include "system/Ad/AdHttp.h"
#include "system/BaseSharedObject.h"
#include "system/MainShori.h"
#include "system/MyAnalytics.h"
#include "system/VideoAdResult.h"

AdManager::AdManager(bool enableDebugLog, std::shared_ptr<IFLogger> logger)
    : SystemBaseClass("AdManager", enableDebugLog, logger) {
    // The three clocks start at creation, so the elapsed-seconds getters count from here and not
    // from the epoch.
    lastInterVideoAdTime = lastRewardedVideoAdTime = lastInterTime = nowMs();
    maxAd = std::make_unique<AppLovinMax>(*this, enableDebugLog, std::move(logger));
    checkSinsaMode();
}

AdManager::~AdManager() {
    if (interAdMC_) interAdMC_->removeFromParent();
    if (jishaWall) jishaWall->removeFromParent();
    if (jishaZengamen) jishaZengamen->removeFromParent();
}

// Without a runtime the time is a constant 0, and the elapsed seconds come out as 0.
std::int64_t AdManager::nowMs() const { return rt::hasRuntime() ? rt::runtime().wallClockMs() : 0; }

// --- review mode

void AdManager::checkSinsaMode() {
    if (!Device::isIos()) {
        _isSinsaMode = false;
        logInfo("CheckSinsaMode() @ iOS ではないので審査モード OFF にします。");
        return;
    }
    AdHttp* http = AdHttp::client();
    if (http == nullptr || main == nullptr || main->domain.empty()) return;  // nothing leaves the machine
    AdHttp::Request req;
    req.name = "SinsaCheckApi";
    req.url = "https://" + main->domain + "/api_v1/get_shinsei.php?app_id=" + std::to_string(Main::appID);
    req.timeoutMs = 30000;
    req.retryDelayMs = 30000;
    req.debugLog = true;
    sinsaApi = http->get(req, [this](const std::string& body) {
        sinsaApiSuccessHandler(body);
        return true;
    });
}

// The mode is on when the body, with the key cut out, equals this build's number exactly. If vNo
// were "3.1", "sinsei_v_no=3.1" turns it on and "sinsei_v_no=3.0" turns it off. A body without the
// key counts as on, which keeps the static interstitial closed.
void AdManager::sinsaApiSuccessHandler(const std::string& body) {
    static const std::string key = "sinsei_v_no=";
    const auto at = body.find(key);
    if (at == std::string::npos) {
        _isSinsaMode = true;
        logWarning("sinsaApiSuccessHandler() @ 受信データが不正です。");
    } else {
        std::string rest = body;
        rest.erase(at, key.size());
        _isSinsaMode = rest == MainShori::vNo;
    }
    logInfo(std::string("sinsaApiSuccessHandler() @ 審査モード: ") + (_isSinsaMode ? "ON" : "OFF"));
    // The reply can arrive after useInterAdMC() and setHouchiOn(), so a setting already made has
    // to be withdrawn here.
    if ((_isSinsaMode || isNoAdMode()) && interAdMC_) interAdMC_->setHouchi(false);
    // Released last, because this code runs inside the callback of the request that the handle
    // stands for.
    sinsaApi.release();
}

bool AdManager::isNoAdMode() const { return main != nullptr && main->so && main->so->data.get("noad").asInt() == 1; }

void AdManager::enableNoAdsMode() {
    setForDB("noad", 1, true);
    // The closes clear the shown flags as well, so a later disableNoAdsMode() finds nothing to
    // restore and ads return with the next show call. Both rectangle closes are needed:
    // closeRectan() alone hands the rectangle to the static interstitial if that one still wants
    // it.
    closeFooter();
    closeRectan();
    closeInterAdRectan();
}

void AdManager::disableNoAdsMode() {
    setForDB("noad", 0, true);
    unHideAllAds();
}

void AdManager::enableDebugMode(bool enable) {
    if (enable)
        maxAd->enableCreativeDebugger();
    else
        maxAd->disableCreativeDebugger();
}

void AdManager::showVideoAdDebugger() { maxAd->showDebugger(); }

// --- banner and rectangle

void AdManager::placeFrom(const rt::DisplayObject* target, rt::Point& center, double& width) {
    if (target == nullptr) return;
    const rt::Rect b = target->getBounds(nullptr);
    center = {b.x + b.width / 2, b.y + b.height / 2};
    width = b.width;
}

void AdManager::showFooter() {
    if (gated()) return;
    // Set before the check below, so a banner asked for under the static interstitial is
    // remembered and unHideAllAds() can show it later. A gated call returns earlier and leaves no
    // such wish.
    _isShownFooter = true;
    if (_is_disp_interAdMC()) {
        logInfo("showFooter() @ 静止インステ表示中なので表示スキップ。");
        return;
    }
    maxAd->showBanner();
}

void AdManager::closeFooter() {
    _isShownFooter = false;
    maxAd->hideBanner();
}

bool AdManager::isReadyFooter() const { return !gated() && maxAd->isReadyBanner(); }

void AdManager::showRectan(const rt::DisplayObject* targetObj) {
    if (gated()) return;
    placeFrom(targetObj, mrecCenterPoint, mrecWidth);
    _isShownMRec = true;
    maxAd->showMRec(mrecWidth, static_cast<int>(mrecCenterPoint.x), static_cast<int>(mrecCenterPoint.y));
}

// Page and static interstitial share one native rectangle, each with its own flag, centre and
// width. Closing one side moves the rectangle to the other side's place if that side is still
// flagged, and hides it otherwise.
void AdManager::closeRectan() {
    _isShownMRec = false;
    if (isShownInterAdMRec)
        maxAd->showMRec(interAdMRecWidth, static_cast<int>(interAdMRecCenterPoint.x),
                        static_cast<int>(interAdMRecCenterPoint.y));
    else
        maxAd->hideMRec();
}

bool AdManager::isReadyRectan() const { return !gated() && maxAd->isReadyMRec(); }

void AdManager::showInterAdRectan(const rt::DisplayObject* targetObj) {
    if (gated()) return;
    placeFrom(targetObj, interAdMRecCenterPoint, interAdMRecWidth);
    isShownInterAdMRec = true;
    maxAd->showMRec(interAdMRecWidth, static_cast<int>(interAdMRecCenterPoint.x),
                    static_cast<int>(interAdMRecCenterPoint.y));
}

void AdManager::closeInterAdRectan() {
    isShownInterAdMRec = false;
    if (_isShownMRec)
        maxAd->showMRec(mrecWidth, static_cast<int>(mrecCenterPoint.x), static_cast<int>(mrecCenterPoint.y));
    else
        maxAd->hideMRec();
}

// The shown flags stay untouched, which is what lets unHideAllAds() bring back the same set. Use
// the close functions to drop an ad for good.
void AdManager::hideAllAds() {
    maxAd->hideBanner();
    maxAd->hideMRec();
}

void AdManager::unHideAllAds() {
    // The static interstitial's rectangle takes precedence: while it is flagged, the banner and
    // the page's own rectangle stay down.
    if (isShownInterAdMRec) {
        maxAd->showMRec(interAdMRecWidth, static_cast<int>(interAdMRecCenterPoint.x),
                        static_cast<int>(interAdMRecCenterPoint.y));
        return;
    }
    if (_isShownFooter) maxAd->showBanner();
    if (_isShownMRec)
        maxAd->showMRec(mrecWidth, static_cast<int>(mrecCenterPoint.x), static_cast<int>(mrecCenterPoint.y));
}

void AdManager::closeAllAdsAndJisha() {
    // The pages stop first because their stop callbacks can show the banner and the rectangle
    // again; the closes after them have the last word.
    _stop_jishaZengamen();
    _stop_jishaWall();
    _stop_interAdMC();
    closeFooter();
    closeRectan();
}

// --- own-company screens

void AdManager::createZengamen() {
    // May return without creating anything, so callers test jishaZengamen again afterwards.
    Main* m = main;
    if (m == nullptr || !rt::hasRuntime()) return;
    jishaZengamen = std::make_shared<Zengamen>(*m, rt::runtime().stage(), m->domain, Main::appID, MainShori::vNo);
    jishaZengamen->setStopCallback([this](int) { unHideAllAds(); });
    jishaZengamen->set_alpha(jishaZengamenHaikeiAlpha);
}

void AdManager::useJishaZengamen(double haikeiAlpha) {
    isUseJishaZengamen = true;
    // Kept in a member because _stop_jishaZengamen() discards the page, and the next one built
    // must get the same alpha.
    jishaZengamenHaikeiAlpha = haikeiAlpha;
    if (jishaZengamen)
        jishaZengamen->set_alpha(haikeiAlpha);
    else
        createZengamen();
}

void AdManager::_start_jishaZengamen() {
    if (!isUseJishaZengamen) {
        logInfo("_start_jishaZengamen() @ 自社全画面は有効化されていません。");
        return;
    }
    if (!jishaZengamen) createZengamen();
    if (!jishaZengamen) return;
    _stop_interAdMC();
    _stop_jishaWall();
    // Must follow the two stops: stopping the wall can run unHideAllAds(), which would put the
    // banner over the page about to start.
    hideAllAds();
    ++zengamenCnt;
    jishaZengamen->_start();
}

void AdManager::_stop_jishaZengamen() {
    if (!jishaZengamen) {
        logInfo("_stop_jishaZengamen() @ 自社全画面は作成されていません。");
        return;
    }
    // The local copy keeps the page alive while its own stop call runs, even if a callback resets
    // the member.
    auto page = jishaZengamen;
    if (page->isStart()) page->call_zengamen_stop(0);
    page->removeFromParent();
    page->_deleteWebView();
    // A callback may already have put a new page in the member; the comparison keeps that one and
    // drops just the page stopped here.
    if (jishaZengamen == page) jishaZengamen.reset();
}

bool AdManager::_is_disp_jishaZengamen() const { return jishaZengamen && jishaZengamen->isStart(); }

void AdManager::useJishaWall(rt::BitmapDataPtr haikei, rt::BitmapDataPtr closeButton, rt::BitmapDataPtr title) {
    // Nothing is built yet. _start_jishaWall() creates the wall on demand and copies these bitmaps
    // instead of moving them, since the wall is rebuilt after each stop.
    isUseJishaWall = true;
    jishaWallHaikei = std::move(haikei);
    jishaWallCloseButton = std::move(closeButton);
    jishaWallTitle = std::move(title);
}

void AdManager::_start_jishaWall() {
    if (!isUseJishaWall) {
        logInfo("_start_jishaWall() @ 自社ウォールは作成されていません。");
        return;
    }
    if (!jishaWall) {
        if (main == nullptr || !rt::hasRuntime()) return;
        jishaWall = Appjisha::create(*main, rt::runtime().stage(), main->domain, Main::appID, MainShori::vNo, 1,
                                     jishaWallHaikei, jishaWallCloseButton, jishaWallTitle);
        jishaWall->setStopCallback([this](int) { unHideAllAds(); });
    }
    _stop_interAdMC();
    _stop_jishaZengamen();
    // Same order as for the full-screen page: the ads are hidden after the stops, whose callbacks
    // could show them.
    hideAllAds();
    jishaWall->_start();
}

void AdManager::_stop_jishaWall() {
    if (!jishaWall) {
        logInfo("_stop_jishaWall() @ 自社ウォールは作成されていません。");
        return;
    }
    // As in _stop_jishaZengamen(), the copy outlives the stop callback and the final comparison
    // spares a wall created meanwhile.
    auto wall = jishaWall;
    if (wall->isStart()) wall->call_stop(0);
    wall->removeFromParent();
    wall->_deleteWebView();
    if (jishaWall == wall) jishaWall.reset();
}

bool AdManager::_is_disp_jishaWall() const { return jishaWall && jishaWall->isStart(); }

// --- the static interstitial

void AdManager::useInterAdMC(InterAdCallback startCb, InterAdCallback endCb) {
    interAdStartCallback = std::move(startCb);
    interAdEndCallback = std::move(endCb);
    // The callbacks are stored even without a Main, since playInterstitial() reports video starts
    // through the same pair. The static interstitial itself then stays absent, and the functions
    // that use it do nothing or answer false.
    if (main == nullptr) return;
    interAdMC_ = std::make_shared<InterAdMC>(*main, *this);
    interAdMC_->install();
}

// Returns true once show() has been called, and false if the interstitial is switched off, absent
// or barred by _isSinsaMode or the no-ad flag.
bool AdManager::_start_interAdMC(const std::string& kind) {
    if (!isEnableInterAd || !interAdMC_ || _isSinsaMode || isNoAdMode()) return false;
    interAdMC_->show(kind);
    return true;
}

void AdManager::_stop_interAdMC() {
    if (interAdMC_ && interAdMC_->isShown()) interAdMC_->close();
}

bool AdManager::_is_disp_interAdMC() const { return interAdMC_ && interAdMC_->isShown(); }

void AdManager::interAdKeepTop() {
    if (interAdMC_) interAdMC_->keepTop();
}

void AdManager::callInterAdStartCallback(bool isVideoAd, const std::string& kind) {
    // Remembered so that callInterAdEndCallback() can report the same pair without its caller
    // knowing what was started.
    interAdIsVideo = isVideoAd;
    interAdType = kind;
    if (interAdStartCallback) interAdStartCallback(isVideoAd, kind);
}

void AdManager::callInterAdEndCallback() {
    if (interAdEndCallback) interAdEndCallback(interAdIsVideo, interAdType);
    // Cleared after the callback, which is still given the type.
    interAdType.clear();
}

void AdManager::setHouchiOn(bool on, int sec) {
    if (interAdMC_) interAdMC_->setHouchi(on, sec);
}

bool AdManager::getHouchiOn() const { return interAdMC_ && interAdMC_->isEnabledHouchi(); }

void AdManager::setChudanFukkiOn(bool on) {
    if (interAdMC_) interAdMC_->setChudanFukki(on);
}

bool AdManager::getChudanFukkiOn() const { return interAdMC_ && interAdMC_->isEnabledChudanFukki(); }

// --- videos

bool AdManager::isReadyInterstitial() const { return maxAd->isReadyInterstitial(); }
bool AdManager::isReadyRewardedAd() const { return maxAd->isReadyRewardedAd(); }
bool AdManager::isPlayingVideoAd() const { return maxAd->isPlayingVideoAd(); }
void AdManager::setInterstitialLoadCallback(std::function<void(bool)> cb) {
    maxAd->setInterstitialLoadedCallback(std::move(cb));
}
void AdManager::setRewardedAdLoadCallback(std::function<void(bool)> cb) {
    maxAd->setRewardedAdLoadedCallback(std::move(cb));
}

void AdManager::playInterstitial(const std::string& tag, VideoFinishedCallback cb, const std::string& kind) {
    logInfo("playInterstitial() @ インステ再生開始。Event:" + tag);
    // Comes before any member is written; otherwise a refused request would replace the callback
    // and event of the video now playing.
    if (refuseWhilePlaying(cb)) return;
    eventName = tag;
    hasEventName = true;
    videoFinishedCallback = std::move(cb);
    if (_isVideoAdSkipMode || !maxAd->isReadyInterstitial() || _isAdFailureMode) {
        // Skip mode outranks the rest: it answers FINISHED without an ad, even when failure mode
        // is on or nothing is loaded. The other two causes answer FAILED. In both cases the answer
        // arrives before this function returns.
        const std::string& result = _isVideoAdSkipMode ? VideoAdResult::FINISHED : VideoAdResult::FAILED;
        // The exchange empties the member before the call, so a callback that requests another
        // video can store a new one without it being wiped on return.
        if (auto done = std::exchange(videoFinishedCallback, nullptr)) done(result);
        return;
    }
    // Reached just when a video is really going to be requested, so skipped and failed requests
    // never announce a start. The result comes later through finishedInterstitialCallback().
    callInterAdStartCallback(true, kind);
    maxAd->playInterstitial();
}

// A video on screen keeps its callback, its event and its reward; a second request is
// answered "failed" on its own callback and changes nothing else.
bool AdManager::refuseWhilePlaying(VideoFinishedCallback& cb) {
    if (!maxAd->isPlayingVideoAd()) return false;
    logWarning("動画広告の再生中のため、新しい再生要求は失敗として返します。");
    if (auto done = std::exchange(cb, nullptr)) done(VideoAdResult::FAILED);
    return true;
}

void AdManager::playRewardedAd(const std::string& tag, VideoFinishedCallback cb) {
    logInfo("playRewardedAd() @ リワード再生開始。Event:" + tag);
    if (refuseWhilePlaying(cb)) return;
    eventName = tag;
    hasEventName = true;
    videoFinishedCallback = std::move(cb);
    // The same decision as for the interstitial, but with no start callback: rewarded videos are
    // not reported to the interstitial's listeners.
    if (_isVideoAdSkipMode || !maxAd->isReadyRewardedAd() || _isAdFailureMode) {
        const std::string& result = _isVideoAdSkipMode ? VideoAdResult::FINISHED : VideoAdResult::FAILED;
        if (auto done = std::exchange(videoFinishedCallback, nullptr)) done(result);
        return;
    }
    maxAd->playRewardedAd();
}

void AdManager::preVideo() {
    logInfo("-------------------- VIDEO AD START --------------------");
    // Own pages are closed for good before the game is deactivated; postVideo() reactivates the
    // game but does not reopen them.
    _stop_jishaZengamen();
    _stop_jishaWall();
    _stop_interAdMC();
    if (MainShori* ms = MainShori::instance()) ms->deactivate();
}

void AdManager::postVideo() {
    logInfo("-------------------- VIDEO AD END --------------------");
    if (MainShori* ms = MainShori::instance()) ms->activate();
}

void AdManager::willPlayInterstitialCallback() { preVideo(); }
void AdManager::willPlayRewardedAdCallback() { preVideo(); }

void AdManager::sendEvent(const std::string& name) {
    MainShori* ms = MainShori::instance();
    // The event is dropped silently while there is no analytics object.
    if (ms != nullptr && ms->analytics) ms->analytics->sendEvent(name);
}

void AdManager::finishedInterstitialCallback(const std::string& result) {
    logInfo("finishedInterstitialCallback() @ インステ終了。Result: " + result);
    // A cancelled interstitial was still seen, so it restarts the interval and sends its event; a
    // failed one does neither. With the tag "stage3" the event is "IS-stage3".
    const bool counted = result == VideoAdResult::FINISHED || result == VideoAdResult::CANCELED;
    if (counted) lastInterVideoAdTime = nowMs();
    postVideo();
    if (hasEventName && counted) sendEvent("IS-" + eventName);
    hasEventName = false;
    eventName.clear();
    // Runs last, with the game active again and the event fields cleared, because the callback may
    // start another video that fills them anew.
    if (auto done = std::exchange(videoFinishedCallback, nullptr)) done(result);
}

void AdManager::finishedRewardedAdCallback(const std::string& result) {
    logInfo("finishedRewardedAdCallback() @ リワード終了。Result: " + result);
    // Stricter than the interstitial: a cancelled rewarded video neither restarts the interval nor
    // sends an "RV-" event. The caller still receives the result.
    const bool earned = result == VideoAdResult::FINISHED;
    if (earned) lastRewardedVideoAdTime = nowMs();
    postVideo();
    if (hasEventName && earned) sendEvent("RV-" + eventName);
    hasEventName = false;
    eventName.clear();
    if (auto done = std::exchange(videoFinishedCallback, nullptr)) done(result);
}

void AdManager::tapVideoAdCallback() { logInfo("-------------------- VIDEO AD TAP --------------------"); }

// --- counters

namespace {
// Milliseconds cut to 32 bits wrap negative after about 24.8 days, and a negative answer
// would hold every gate shut for weeks; the seconds are divided out in 64 bits and kept in
// the int's range, and a clock turned back counts as no time at all.
int wholeSecondsSince(std::int64_t nowMs, std::int64_t thenMs) {
    // Whole seconds, cut toward zero: 90,500 ms gives 90. A clock set back by 5,000 ms gives -5,
    // which the clamp turns into 0.
    const std::int64_t seconds = (nowMs - thenMs) / 1000;
    return static_cast<int>(std::clamp<std::int64_t>(seconds, 0, std::numeric_limits<int>::max()));
}
}  // namespace

int AdManager::getLastInterVideoSec() const { return wholeSecondsSince(nowMs(), lastInterVideoAdTime); }
int AdManager::getLastRewardVideoSec() const { return wholeSecondsSince(nowMs(), lastRewardedVideoAdTime); }
int AdManager::getLastInterSec() const { return wholeSecondsSince(nowMs(), lastInterTime); }

void AdManager::resetInterAdCondition() {
    logInfo("resetInterAdCondition() @ インステ条件をリセットしました。");
    // Restarts the conditions of the static interstitial: scene count, time and idle time. The two
    // video clocks keep running.
    sceneChangeCount = 0;
    lastInterTime = nowMs();
    if (interAdMC_) interAdMC_->resetHouchiTime();
}

// --- lifecycle and identity

void AdManager::onActivate() {
    SystemBaseClass::onActivate();
    // Activation is passed on to the controller by hand; onDeactivate() informs just the base
    // class.
    maxAd->onActivate();
}

void AdManager::onDeactivate() { SystemBaseClass::onDeactivate(); }

void AdManager::reset() {
    zengamenCnt = 0;
    resetInterAdCondition();
}

void AdManager::setIDFA(const std::string& value) {
    // Repeats are dropped. The separate hasIdfa flag lets an empty first value through, so the
    // controller, which waits for an identifier before starting the SDK, still hears of it.
    if (hasIdfa && value == idfa) return;
    idfa = value;
    hasIdfa = true;
    maxAd->setIDFA(value);
}

void AdManager::_adStopAll() {
    // The old names log a warning and forward to their replacements, so a change to those also
    // reaches callers of the old ones; _adReloadAll() just logs.
    logWarning("_adStopAll() @ 非推奨です。closeAllAdsAndJisha() を使ってください。");
    closeAllAdsAndJisha();
}
void AdManager::_adActiveAll() {
    logWarning("_adActiveAll() @ 非推奨です。unHideAllAds() を使ってください。");
    unHideAllAds();
}
void AdManager::_adChudanAll() {
    logWarning("_adChudanAll() @ 非推奨です。hideAllAds() を使ってください。");
    hideAllAds();
}
void AdManager::_adReloadAll() { logWarning("_adReloadAll() @ 非推奨です。何もしません。"); }
// Accepted and ignored; the seconds are passed through setHouchiOn().
void AdManager::setHouchiDispSec(int) {}
