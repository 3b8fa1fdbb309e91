/*
 * Opens with both buttons hidden, reveals them when the timeline reaches pop::BUTTONS_IN, and
 * turns a tap into a flag for the owner. The code travels from the tap handler through buttonFlg
 * to play_loop, so a choice registers only while the owner keeps calling that once a frame.
 */
#include "pop/AfterPop.h"

#include "ButtonManager.h"
#include "Main.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "pop/PopUtil.h"

AfterPop::AfterPop() : BasePop("AfterPop") {
    _kininaruBtn = find("_kininaruBtn");
    _kyominaiBtn = find("_kyominaiBtn");
    _setsumeiMC = find("_setsumeiMC");
    pop::enable(_setsumeiMC, false);
    addCodeButton(_kininaruBtn, BUTTON_KININARU);
    addCodeButton(_kyominaiBtn, BUTTON_KYOMINAI);
    if (main != nullptr && main->buttonManager && _kininaruBtn) main->buttonManager->changeSoundEfect(_kininaruBtn, "");
    mc::show(_kininaruBtn, false);
    mc::show(_kyominaiBtn, false);
    // Read once at construction: a popup that already exists keeps its variant when isFirstAfter
    // changes later.
    free_ = main != nullptr && main->pro && main->pro->isFirstAfter;
    if (free_) {
        mc::gotoFrame(_setsumeiMC, 2);
        mc::gotoFrame(_kininaruBtn, 2);
    }
    onLabel(pop::BUTTONS_IN, [this] { dialogOpen(); });
    onLabel(pop::CLOSE_END, [this] { frameEnd(); });
}

void AfterPop::popOpen() { openCommon(); }

void AfterPop::dialogOpen() {
    mc::show(_kininaruBtn, true);
    if (!free_) mc::show(_kyominaiBtn, true);
}

void AfterPop::play_loop() {
    // Taken before the playing check, so an early tap is used up instead of acting when the
    // timeline stops.
    const int code = takeButton();
    if (isPlaying()) return;  // a tap during the opening is lost
    if (code == BUTTON_KININARU) kininaruFlg = 1;
    if (code == BUTTON_KYOMINAI) kininaranaiFlg = 1;
}

void AfterPop::changeAdBtnEnabled(bool on) {
    pop::enable(_kininaruBtn, on);
    pop::enable(_kyominaiBtn, on);
}

void AfterPop::_remove() {
    // Must precede BasePop::_remove, which clears main.
    if (main != nullptr && main->mcInBmpDisposer)
        for (const auto& c : {_kininaruBtn, _kyominaiBtn, _setsumeiMC}) main->mcInBmpDisposer->deleteDisplayObject(c);
    BasePop::_remove();
}
