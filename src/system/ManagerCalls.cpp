/*
 * Forwards the framework's requests to the sound, tap, progress and table managers that Main owns,
 * and to the save-transfer popup and the device test. No state is kept here: each function looks
 * its manager up in Main at the moment of the call. When that manager is absent, an action does
 * nothing and a question answers false.
 */
#include "system/ManagerCalls.h"

#include "Main.h"
#include "Tables.h"
#include "corvex/core/Log.h"
#include "corvex/utility/Device.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "system/DataIkouPop.h"
#include "system/MyClickManager.h"
#include "system/MySoundManager.h"

namespace managers {

void noPlayDelAll(Main& main) {
    // The inner sm is tested as well as its owner; muteSound and unMuteSound do the same.
    if (main.soundMaster && main.soundMaster->sm) main.soundMaster->sm->no_play_del_all();
}

// Pauses music and effects in a way resumeSound can undo, unlike stopAllSound, which reboot uses.
void suspendSound(Main& main) {
    if (!main.soundMaster) return;
    main.soundMaster->chudanBGM();
    main.soundMaster->chudanSEAll();
}

void resumeSound(Main& main) {
    if (!main.soundMaster) return;
    main.soundMaster->rePlayBGM();
    main.soundMaster->rePlaySEAll();
}

void stopAllSound(Main& main) {
    if (!main.soundMaster) return;
    main.soundMaster->stopBGM();
    main.soundMaster->stopSEAll();
}

void stopAllSE(Main& main) {
    if (main.soundMaster) main.soundMaster->stopSEAll();
}

void muteSound(Main& main, bool fromInterAd) {
    if (main.soundMaster && main.soundMaster->sm) main.soundMaster->sm->mute(fromInterAd);
}

void unMuteSound(Main& main, bool fromInterAd) {
    if (main.soundMaster && main.soundMaster->sm) main.soundMaster->sm->unMute(fromInterAd);
}

// Looks at soundMaster alone, so true does not promise that sm exists.
bool hasSound(Main& main) { return main.soundMaster != nullptr; }

void removeTapRecords(Main& main, rt::DisplayObject& root) {
    if (main.myClickManager) main.myClickManager->removeEventListenerAll(&root);
}

void stopTapMoveTimers(Main& main) {
    if (main.myClickManager) main.myClickManager->moveTimerStopAll();
}

// The deferred save: the progress changed since the last frame is written now.
void runPendingSave(Main& main) {
    if (main.pro) main.pro->_loop();
}

bool enoughClearsForInterstitial(Main& main) {
    return main.pro && main.pro->checkInterConditions(Pro::INTER_AD_START_STANDARD + 1);
}

// Blocks only while the flag is set and the time is strictly below the limit: with maxInterAdSec
// at 180, 179 blocks and 180 does not. clearWarpInterDisped lifts the block at once.
bool warpInterBlocks(Main& main, int lastInterVideoSec) {
    return main.pro && main.pro->isWarpInterDisped && lastInterVideoSec < main.pro->maxInterAdSec;
}

void showDataIkouPop(Main& /*main*/) { DataIkouPop::show(); }

void closeDataIkouPop(Main& /*main*/) { DataIkouPop::close(); }

bool isIos() { return Device::isIos(); }

}  // namespace managers

namespace managers {

void loadStageData(Main& main) {
    if (main._tables) main._tables->loadStageData();
}

void playFadeBGM(Main& main, const std::string& name) {
    if (main.soundMaster) main.soundMaster->playFadeBGM(name);
}

void playBGM(Main& main, const std::string& name) {
    if (main.soundMaster) main.soundMaster->playBGM(name);
}

bool tutorialFinished(Main& main) { return main.pro && main.pro->getTutorialFlg(); }

void clearWarpInterDisped(Main& main) {
    if (main.pro) main.pro->isWarpInterDisped = false;
}

}  // namespace managers
