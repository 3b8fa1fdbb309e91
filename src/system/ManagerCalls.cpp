#include "system/ManagerCalls.h"

#include "Main.h"
#include "runtime/Runtime.h"

#if __has_include("lib/SoundMaster.h")
#include "lib/SoundMaster.h"
#include "system/MySoundManager.h"
#define MIREL_HAS_SOUND 1
#endif
#if __has_include("system/MyClickManager.h")
#include "system/MyClickManager.h"
#define MIREL_HAS_TAPS 1
#endif
#if __has_include("lib/Pro.h")
#include "lib/Pro.h"
#define MIREL_HAS_PRO 1
#endif
#if __has_include("pop/DataIkouPop.h")
#include "pop/DataIkouPop.h"
#define MIREL_HAS_DATAIKOU 1
#endif
#if __has_include("corvex/utility/Device.h")
#include "corvex/utility/Device.h"
#define MIREL_HAS_DEVICE 1
#endif

namespace managers {

void noPlayDelAll([[maybe_unused]] Main& main) {
#ifdef MIREL_HAS_SOUND
    if (main.soundMaster && main.soundMaster->sm) main.soundMaster->sm->no_play_del_all();
#endif
}

void suspendSound([[maybe_unused]] Main& main) {
#ifdef MIREL_HAS_SOUND
    if (!main.soundMaster) return;
    main.soundMaster->chudanBGM();
    main.soundMaster->chudanSEAll();
#endif
}

void resumeSound([[maybe_unused]] Main& main) {
#ifdef MIREL_HAS_SOUND
    if (!main.soundMaster) return;
    main.soundMaster->rePlayBGM();
    main.soundMaster->rePlaySEAll();
#endif
}

void stopAllSound([[maybe_unused]] Main& main) {
#ifdef MIREL_HAS_SOUND
    if (!main.soundMaster) return;
    main.soundMaster->stopBGM();
    main.soundMaster->stopSEAll();
#endif
}

void stopAllSE([[maybe_unused]] Main& main) {
#ifdef MIREL_HAS_SOUND
    if (main.soundMaster) main.soundMaster->stopSEAll();
#endif
}

void muteSound([[maybe_unused]] Main& main, [[maybe_unused]] bool fromInterAd) {
#ifdef MIREL_HAS_SOUND
    if (main.soundMaster && main.soundMaster->sm) main.soundMaster->sm->mute(fromInterAd);
#endif
}

void unMuteSound([[maybe_unused]] Main& main, [[maybe_unused]] bool fromInterAd) {
#ifdef MIREL_HAS_SOUND
    if (main.soundMaster && main.soundMaster->sm) main.soundMaster->sm->unMute(fromInterAd);
#endif
}

bool hasSound([[maybe_unused]] Main& main) {
#ifdef MIREL_HAS_SOUND
    return main.soundMaster != nullptr;
#else
    return false;
#endif
}

void removeTapRecords([[maybe_unused]] Main& main, [[maybe_unused]] rt::DisplayObject& root) {
#ifdef MIREL_HAS_TAPS
    if (main.myClickManager) main.myClickManager->removeEventListenerAll(root.shared_from_this());
#endif
}

void stopTapMoveTimers([[maybe_unused]] Main& main) {
#ifdef MIREL_HAS_TAPS
    if (main.myClickManager) main.myClickManager->moveTimerStopAll();
#endif
}

// The deferred save: the progress changed since the last frame is written now.
void runPendingSave([[maybe_unused]] Main& main) {
#ifdef MIREL_HAS_PRO
    if (main.pro) main.pro->_loop();
#endif
}

bool enoughClearsForInterstitial([[maybe_unused]] Main& main) {
#ifdef MIREL_HAS_PRO
    return main.pro && main.pro->checkInterConditions(Pro::INTER_AD_START_STANDARD + 1);
#else
    return false;
#endif
}

bool warpInterBlocks([[maybe_unused]] Main& main, [[maybe_unused]] int lastInterVideoSec) {
#ifdef MIREL_HAS_PRO
    return main.pro && main.pro->isWarpInterDisped && lastInterVideoSec < main.pro->maxInterAdSec;
#else
    return false;
#endif
}

void showDataIkouPop([[maybe_unused]] Main& main) {
#ifdef MIREL_HAS_DATAIKOU
    DataIkouPop::show();
#endif
}

void closeDataIkouPop([[maybe_unused]] Main& main) {
#ifdef MIREL_HAS_DATAIKOU
    DataIkouPop::close();
#endif
}

bool isIos() {
#ifdef MIREL_HAS_DEVICE
    return Device::isIos();
#else
    return false;
#endif
}

}  // namespace managers

#if __has_include("Tables.h")
#include "Tables.h"
#define MIREL_HAS_TABLES 1
#endif

namespace managers {

void loadStageData([[maybe_unused]] Main& main) {
#ifdef MIREL_HAS_TABLES
    if (main._tables) main._tables->loadStageData();
#endif
}

void playFadeBGM([[maybe_unused]] Main& main, [[maybe_unused]] const std::string& name) {
#ifdef MIREL_HAS_SOUND
    if (main.soundMaster) main.soundMaster->playFadeBGM(name);
#endif
}

void playBGM([[maybe_unused]] Main& main, [[maybe_unused]] const std::string& name) {
#ifdef MIREL_HAS_SOUND
    if (main.soundMaster) main.soundMaster->playBGM(name);
#endif
}

bool tutorialFinished([[maybe_unused]] Main& main) {
#ifdef MIREL_HAS_PRO
    return main.pro && main.pro->isTutorialFinished();
#else
    return false;
#endif
}

void clearWarpInterDisped([[maybe_unused]] Main& main) {
#ifdef MIREL_HAS_PRO
    if (main.pro) main.pro->isWarpInterDisped = false;
#endif
}

}  // namespace managers
