// Suspend, resume, reboot and exit of MainShori. The runtime's events call these with
// false; video ads and the share sheet suspend the app themselves with true, and while
// such a suspension lasts the runtime's own events change nothing.
#include "Main.h"
#include "lib/Loading.h"
#include "runtime/Audio.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "system/AdManager.h"
#include "system/BaseSharedObject.h"
#include "system/InterAdType.h"
#include "system/MainShori.h"
#include "system/ManagerCalls.h"
#include "system/MyAnalytics.h"
#include "system/MyNotifications.h"
#include "system/MyOptIn.h"
#include "system/MyPushNotifications.h"
#include "system/MyTenjin.h"
#include "system/SceneController.h"

namespace {
// Whole seconds, rounded down: 1999 ms gives 1. deactivate stores this value and rebootCheck
// subtracts it from a later one, so both must use the same unit.
std::int64_t nowSeconds() { return rt::runtime().wallClockMs() / 1000; }
}  // namespace

void MainShori::deactivate(bool fromSystem) {
    if (main != nullptr && main->chudanFlg == 0) {
        // Progress changed this frame would otherwise wait for a frame that may never come.
        managers::runPendingSave(*main);
    }
    SystemBaseClass::onDeactivate();
    // Set before the early return below, so an ad that opens while the app is already suspended
    // still takes over the suspension, and the runtime's own activate is then ignored.
    if (fromSystem) chudanSystemFlg = true;
    // A repeated call must stop here: going on would move lastAppData forward and overwrite the
    // saved fps with the 0 set at the end.
    if (main == nullptr || main->chudanFlg == 1) return;
    main->chudanFlg = 1;

    if (main->so) {
        main->so->data.set("lastAppData", nowSeconds());
        main->so->flush();
    }
    managers::stopTapMoveTimers(*main);
    if (main->sceneController) main->sceneController->_chudan();
    managers::suspendSound(*main);
    if (main->adManager) main->adManager->hideAllAds();
    if (analytics) analytics->onDeactivate();
    if (tenjin) tenjin->onDeactivate();
    main->deactivateCallback();

    rt::Runtime& r = rt::runtime();
    r.audio().stopAll();
    // Sounds that start during the suspension are stopped at the next frame event. The test keeps
    // a single subscription, which lasts until activate resets the handle.
    if (!soundStopper_) soundStopper_ = r.onFrame([] { rt::runtime().audio().stopAll(); });
    main->fps = static_cast<int>(r.stage().frameRate());
    r.stage().setFrameRate(0);
}

void MainShori::activate(bool fromSystem) {
    SystemBaseClass::onActivate();
    if (chudanSystemFlg && !fromSystem) return;
    if (main == nullptr || main->chudanFlg == 0) return;
    main->chudanFlg = 0;

    // The stopper goes first, since it would silence the sounds that resumeSound restarts below.
    soundStopper_.reset();
    rt::runtime().stage().setFrameRate(main->fps);
    main->activateCallback();
    if (pushNotification) pushNotification->checkAuthStatusUpdate();
    if (notification) notification->cancelReservedNotifications();
    if (analytics) analytics->onActivate();
    if (tenjin) tenjin->onActivate();
    managers::resumeSound(*main);
    if (main->adManager) {
        main->adManager->onActivate();
        main->adManager->unHideAllAds();
    }
    if (main->sceneController) main->sceneController->_active();

    // chudanSystemFlg still tells who began the suspension, and both rebootCheck and
    // showChudanInter read it, so it is cleared only after them. A reboot skips the interstitial.
    if (rebootCheck()) {
        reboot(*main);
        return;
    }
    showChudanInter();
    if (fromSystem) chudanSystemFlg = false;
}

// A suspension the app started never reboots; a clock set back gives no reboot either.
bool MainShori::rebootCheck() const {
    if (chudanSystemFlg || main == nullptr || !main->so) return false;
    const std::int64_t last = main->so->data.get("lastAppData").asInt();
    // 0 counts as no stored time; without this test the difference would be the whole clock value
    // and force a reboot.
    if (last == 0) return false;
    // With rebootMinutes at 30, for example, 1799 seconds away resumes the scene and 1800 reboots.
    return nowSeconds() - last >= static_cast<std::int64_t>(Main::rebootMinutes) * 60;
}

// Restarts within the running process: ads and sound end first, then the scene controller goes to
// the title scene.
void MainShori::reboot(Main& m) {
    m.rebootCallback();
    chudanSystemFlg = false;
    if (m.adManager) {
        m.adManager->closeAllAdsAndJisha();
        m.adManager->reset();
    }
    managers::stopAllSound(m);
    if (m.sceneController) m.sceneController->toScene(m.titleSceneClass);
}

// Uses main without a test, so it may run only after activate has checked it.
void MainShori::showChudanInter() {
    if (chudanSystemFlg) return;
    if (!optIn || !optIn->optInCompleted()) return;
    AdManager* ad = main->adManager.get();
    if (ad == nullptr || !ad->getChudanFukkiOn() || !ad->isReadyInterAdRectan() || ad->_is_disp_jishaZengamen()) return;
    SceneController* sc = main->sceneController.get();
    if (sc != nullptr && sc->loading->isShown()) return;
    ad->_start_interAdMC(InterAdType::CHUDAN);
    if (sc != nullptr) sc->blackObiDisplay();
}

// The pending save is written first, because the runtime's exit at the end leaves no later frame
// to do it.
void MainShori::exit() {
    Main* m = main;
    if (m != nullptr) managers::runPendingSave(*m);
    if (notification) notification->dispose();
    if (m != nullptr) m->exitCallback();
    SystemBaseClass::exit();
    rt::runtime().exit(0);
}
