/*
 * Turns the scene's requests for a warp, a photo or a tutorial into pending flags and answers them
 * through callbacks on a later loop call, while closing the footer reports at once.
 */
#include "mc/game/FieldPopups.h"

void FieldPopupsLite::attach(rt::Container&, int stageNo, int, Callbacks callbacks) {
    stageNo_ = stageNo;
    cb_ = std::move(callbacks);
}

void FieldPopupsLite::play_loop() {
    if (warpPending_) {
        warpPending_ = false;
        if (warpYesOffered_ && cb_.warpYes) cb_.warpYes();
    }
    // The request is cleared before its callback runs, so a tutorial opened inside the callback is
    // kept for the next frame. TUTORIAL reports step 3 on stage 2 and step 1 elsewhere;
    // SUB_TUTORIAL reports 0.
    if (const int which = std::exchange(tutorialPending_, 0); which > 0 && cb_.tutorialEnd) {
        // The steps the tutorial popups report at their ends.
        const int step = which == TUTORIAL ? (stageNo_ == 2 ? 3 : 1) : which == PHOTO_TUTORIAL ? 2 : 0;
        cb_.tutorialEnd(which, step);
    }
}

void FieldPopupsLite::pushLog(const std::string& name, const std::string& text, bool plain) {
    log_.push_back({name, text, plain});
}

bool FieldPopupsLite::closeFooter(int kind) {
    // A kind that is not the open one changes nothing and sends no report.
    if (kind != openKind_) return false;
    openKind_ = POP_FOTTER_NONE;
    if (cb_.footerClosed) cb_.footerClosed();
    return true;
}

void FieldPopupsLite::openWarp(int warpNo, const std::string& caller, bool yesOffered) {
    warpNo_ = warpNo;
    warpCaller_ = caller;
    warpYesOffered_ = yesOffered;
    warpPending_ = true;
}

void FieldPopupsLite::photoLoop() {
    if (std::exchange(photoPending_, false) && cb_.photoClosed) cb_.photoClosed();
}

void FieldPopupsLite::openTutorial(int which) {
    if (which == SUB_TUTORIAL) subTutorialMade_ = true;
    tutorialPending_ = which;
}

void FieldPopupsLite::_remove() {
    cb_ = {};
    log_.clear();
}
