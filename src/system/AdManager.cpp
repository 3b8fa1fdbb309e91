#include "system/AdManager.h"

#include "Main.h"
#include "lib/BaseInterAdMC.h"
#include "runtime/Runtime.h"
#include "system/BaseSharedObject.h"
#include "system/MainShori.h"
#include "system/ManagerCalls.h"
#include "system/VideoAdResult.h"

AdManager::AdManager() : SystemBaseClass("AdManager") {
    const std::int64_t now = nowMs();
    lastInterMs_ = lastInterVideoMs_ = lastRewardMs_ = now;
    // Review mode is asked of the server on iOS only; elsewhere it stays off.
    sinsaMode_ = false;
}

AdManager::~AdManager() {
    if (interAdMC_) interAdMC_->removeFromParent();
}

std::int64_t AdManager::nowMs() const { return rt::hasRuntime() ? rt::runtime().getTimer() : 0; }

void AdManager::useJishaZengamen(double haikeiAlpha) {
    jishaZengamenOn_ = true;
    jishaZengamenAlpha_ = haikeiAlpha;
}

void AdManager::useJishaWall(rt::BitmapDataPtr haikei, rt::BitmapDataPtr closeButton, rt::BitmapDataPtr title) {
    jishaWallOn_ = true;
    wallHaikei_ = std::move(haikei);
    wallCloseButton_ = std::move(closeButton);
    wallTitle_ = std::move(title);
}

void AdManager::useInterAdMC(InterAdCallback interAdStartCallback, InterAdCallback interAdEndCallback) {
    interAdStartCallback_ = std::move(interAdStartCallback);
    interAdEndCallback_ = std::move(interAdEndCallback);
    interAdMC_ = std::make_shared<BaseInterAdMC>();
    interAdMC_->setOnClose([this] { onInterAdMCClosed(); });
    if (main != nullptr) interAdMC_->install(*main);
}

int AdManager::getLastInterVideoSec() const { return static_cast<int>((nowMs() - lastInterVideoMs_) / 1000); }

int AdManager::getLastRewardVideoSec() const { return static_cast<int>((nowMs() - lastRewardMs_) / 1000); }

void AdManager::closeAllAdsAndJisha() {
    if (interAdMC_ && interAdMC_->isShowing()) interAdMC_->hide();
}

void AdManager::hideAllAds() {}

void AdManager::unHideAllAds() {}

bool AdManager::isNoAdMode() const {
    return main != nullptr && main->so && main->so->data.get("noad").asInt() == 1;
}

bool AdManager::_is_disp_interAdMC() const { return interAdMC_ && interAdMC_->isShowing(); }

void AdManager::interAdKeepTop() {
    if (interAdMC_) interAdMC_->keepTop();
}

void AdManager::playInterstitial(const std::string& eventName, VideoFinishedCallback videoFinishedCallback,
                                 const std::string& interAdType) {
    if (videoAdSkipMode_) {
        if (videoFinishedCallback) videoFinishedCallback(VideoAdResult::FINISHED);
        return;
    }
    if (!isReadyInterstitial()) {
        if (videoFinishedCallback) videoFinishedCallback(VideoAdResult::FAILED);
        return;
    }
    // A ready video belongs to the mediation controller, which plays it between a
    // deactivate and an activate of the lifecycle.
    logInfo("playInterstitial() @ " + eventName + " " + interAdType);
}

bool AdManager::_start_interAdMC(const std::string& interAdType) {
    if (!interAdMC_ || isSinsaMode() || isNoAdMode()) return false;
    if (interAdMC_->isShowing()) {
        if (main != nullptr) managers::muteSound(*main, true);
        return true;
    }
    lastStartWasVideo_ = false;
    lastStartKind_ = interAdType;
    if (interAdStartCallback_) interAdStartCallback_(false, interAdType);
    if (main != nullptr) managers::muteSound(*main, true);
    hideAllAds();
    interAdMC_->show(interAdType);
    return true;
}

void AdManager::onInterAdMCClosed() {
    interAdMC_->hide();
    if (main != nullptr) managers::unMuteSound(*main, true);
    unHideAllAds();
    callInterAdEndCallback();
    resetInterAdCondition();
}

void AdManager::callInterAdEndCallback() {
    if (interAdEndCallback_) interAdEndCallback_(lastStartWasVideo_, lastStartKind_);
    lastStartKind_.clear();
}

void AdManager::resetInterAdCondition() {
    sceneChangeCnt_ = 0;
    lastInterMs_ = nowMs();
    houchiCnt_ = 0;
    logInfo("resetInterAdCondition() @ インステ条件をリセットしました。");
}

void AdManager::onActivate() { SystemBaseClass::onActivate(); }

void AdManager::reset() {
    jishaZengamenDispCnt_ = 0;
    resetInterAdCondition();
}

void AdManager::setIDFA(const std::string& idfa) {
    if (idfa == idfa_) return;
    idfa_ = idfa;
}
