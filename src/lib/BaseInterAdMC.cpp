/*
 * Shows and closes the rectangle interstitial and decides when an idle player gets one. setup()
 * must run first, as it supplies the ad's placeholder, the close button and the idle limit. show()
 * and close() are a pair guarded by _isShown: sound, the other ads and the manager's callbacks are
 * switched by one and switched back by the other. While idle checking is on, pointer events reset
 * a frame count that houchiCheck() raises until it calls show().
 */
#include "lib/BaseInterAdMC.h"

#include "Main.h"
#include "corvex/core/Log.h"
#include "runtime/Runtime.h"
#include "system/AdManager.h"
#include "system/ManagerCalls.h"

BaseInterAdMC::BaseInterAdMC(Main& m, AdManager& ad) : main(m), adManager(ad) {
    setName("interAdMC");
    setVisible(false);
    gotoAndStop(1);
}

BaseInterAdMC::~BaseInterAdMC() = default;

void BaseInterAdMC::setup(std::shared_ptr<rt::DisplayObject> dummy, std::shared_ptr<rt::DisplayObject> button,
                          int defaultHouchiSec) {
    // Seconds become frames here: 30 seconds at 60 fps gives 1800.
    houchiFrameLimit = defaultHouchiSec * main.fps;
    adDummy = std::move(dummy);
    closeButton = std::move(button);
    closeTap_ = closeButton->on(rt::PointerEventType::Up, [this](rt::PointerEvent&) { close(); });
}

// shared_from_this() needs an existing shared_ptr owner, so this cannot be called from a
// constructor.
void BaseInterAdMC::install() { main.addChildAt(shared_from_this(), 0); }

void BaseInterAdMC::show(const std::string& kind) {
    if (_isShown) {
        managers::muteSound(main, true);
        return;
    }
    Log::logInfo("BaseInterAdMC", "show() @ 区分: " + kind);
    // Set before the start callback, so a show() made from inside that callback takes the short
    // path above.
    _isShown = true;
    adManager.callInterAdStartCallback(false, kind);
    changeDispType(kind);
    adManager._stop_jishaWall();
    adManager._stop_jishaZengamen();
    managers::muteSound(main, true);
    adManager.hideAllAds();
    adManager.showInterAdRectan(adDummy.get());
    setVisible(true);
    keepTop();
}

void BaseInterAdMC::close() {
    if (!_isShown) return;
    _isShown = false;
    setVisible(false);
    if (parent() != nullptr) main.setChildIndex(this, 0);
    managers::unMuteSound(main, true);
    adManager.closeInterAdRectan();
    adManager.unHideAllAds();
    adManager.callInterAdEndCallback();
    adManager.interAdClosedCallback();
    adManager.resetInterAdCondition();
}

void BaseInterAdMC::keepTop() {
    // The last child is drawn on top; the parent test skips a clip not placed directly in main.
    if (parent() == &main) main.setChildIndex(this, main.numChildren() - 1);
}

bool BaseInterAdMC::isReadyAd() const { return adManager.isReadyInterAdRectan(); }

void BaseInterAdMC::setHouchi(bool on, int sec) {
    _isEnabledHouchi = on;
    houchiFrameCount = 0;
    // -1 keeps the current limit.
    if (sec != -1) {
        Log::logInfo("BaseInterAdMC", "放置判定時間を変更します。新しい秒数は " + std::to_string(sec) + " 秒です。");
        houchiFrameLimit = sec * main.fps;
    }
    if (on && !adManager.isSinsaMode() && !adManager.isNoAdMode()) {
        Log::logInfo("BaseInterAdMC", "放置時チェックを ON にしました。");
        if (!clickListen_)
            clickListen_ = main.on(rt::PointerEventType::Up, [this](rt::PointerEvent&) { resetHouchiTime(); });
        if (!moveListen_)
            moveListen_ = main.on(rt::PointerEventType::Move, [this](rt::PointerEvent&) { resetHouchiTime(); });
        if (!frameCheck_ && rt::hasRuntime()) frameCheck_ = rt::runtime().onFrame([this] { houchiCheck(); });
    } else {
        Log::logInfo("BaseInterAdMC", "放置時チェックを OFF にしました。");
        clickListen_.reset();
        moveListen_.reset();
        frameCheck_.reset();
    }
}

void BaseInterAdMC::houchiCheck() {
    // A blocked frame pauses the count without clearing it.
    if (_isShown || main.chudanFlg == 1 || !adManager.isReadyInterAdRectan() || adManager._is_disp_jishaZengamen())
        return;
    if (++houchiFrameCount >= houchiFrameLimit) {
        houchiFrameCount = 0;
        show("Houchi");
    }
}
