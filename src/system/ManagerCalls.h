#pragma once
// The framework's calls into the managers of the other subsystems (sound, taps, play
// progress, the save-transfer popup), gathered in one file. Each call tests for its
// manager first: the lifecycle's events can arrive before the managers exist (they are
// subscribed early in start-up), and a switcher under test runs with none of them.

#include <string>

#include "runtime/Display.h"

class Main;

namespace managers {

// Sound (the registry's manager).
void noPlayDelAll(Main& main);
void suspendSound(Main& main);
void resumeSound(Main& main);
void stopAllSound(Main& main);
void stopAllSE(Main& main);
void muteSound(Main& main, bool fromInterAd);
void unMuteSound(Main& main, bool fromInterAd);
[[nodiscard]] bool hasSound(Main& main);

// Taps.
void removeTapRecords(Main& main, rt::DisplayObject& root);
void stopTapMoveTimers(Main& main);

// Play progress.
void runPendingSave(Main& main);
[[nodiscard]] bool enoughClearsForInterstitial(Main& main);
[[nodiscard]] bool warpInterBlocks(Main& main, int lastInterVideoSec);

// The save-transfer popup, shown at the end of a change when a transfer is pending.
void showDataIkouPop(Main& main);
void closeDataIkouPop(Main& main);

// Platform.
[[nodiscard]] bool isIos();

}  // namespace managers

namespace managers {
// Tables: the episode file, parsed once by the title scene's start.
void loadStageData(Main& main);
// Music by name, faded in or started at once.
void playFadeBGM(Main& main, const std::string& name);
void playBGM(Main& main, const std::string& name);
// Play progress flags the scenes read at start.
[[nodiscard]] bool tutorialFinished(Main& main);
void clearWarpInterDisped(Main& main);
}  // namespace managers
