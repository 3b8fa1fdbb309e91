// The field scene's warps and popups: the warp confirmation and its cut-in, the warp
// interstitial rule, the footer popups over their backdrop, the rewarded hints, the
// photo-taken sequence and the tutorials.

#include "OperateScene.h"

#include "PopupLayers.h"

#include "Tables.h"
#include "lib/Pro.h"
#include "mc/game/DialoguePlayer.h"
#include "mc/game/FieldPopups.h"
#include "mc/game/FooterMC.h"
#include "mc/game/HeaderMC.h"
#include "mc/game/TouchControl.h"

// --- warps

void OperateScene::warpPopOpen(int row, const std::string& caller) {
    // The row is stored even when the warp is not offered; callBackWarpPopYes later reads its
    // target from here.
    warpNo = row;
    // Only a walking player can warp: a warp in a talk would drop the talk's state.
    const bool offered = dialogue_->warpNgFlg == 0 && stageStat == STEP_OPERATION;
    if (deps_.popups) deps_.popups->openWarp(warpNo, caller, offered);
}

void OperateScene::callBackWarpPopYes() {
    // Checked again, because the state may have changed between the popup's opening and the
    // answer.
    if (stageStat != STEP_OPERATION) return;
    if (checkWarpInterAdDisp() && deps_.services) deps_.services->showInterNow("Warp");
    // Only the target is noted here. The player is moved by cutInStep once the cut-in has closed,
    // so the jump is not seen.
    if (env_.tables) {
        iniPlayerX = env_.tables->getWarpX(warpNo);
        iniPlayerY = env_.tables->getWarpY(warpNo);
        // The scene's own copy, localActiveAreaNo, is not touched here; cutInStep brings it and
        // the header in line when the cut-in opens again.
        if (env_.pro) env_.pro->activeAreaNo = env_.tables->getWarpActiveAreaNo(warpNo);
    }
    if (deps_.popups) deps_.popups->closeWarpAndMap();
    popFooterStat = FieldPopups::POP_FOTTER_NONE;
    showBackdrop(false);
    if (_cutInMC) _cutInMC->gotoAndPlay("BLACK_CLOSE");
    delayCnt = 0;
    changeStageStat(STEP_CUT_IN_START);
    touch_->hideEventButton();
    if (gameMC) gameMC->setEventReadyFlg(0);
}

// Tells whether an interstitial is due for this warp. It is not a pure query: when every condition
// holds it also sets isWarpInterDisped, so call it only when the ad will really be shown.
bool OperateScene::checkWarpInterAdDisp() {
    if (!deps_.services || !env_.pro) return false;
    const int s1 = deps_.services->getLastInterVideoSec();
    const std::int64_t s2 = (env_.nowSeconds ? env_.nowSeconds() : 0) - nazotokiStartTime;
    if (deps_.services->isVideoAdSkipMode()) return false;
    // Both limits are minimums, and a time equal to the limit passes. With a limit of 60, 59
    // seconds is refused and 60 is accepted.
    if (s2 < Pro::maxNazotokiIniInterAdSec) return false;
    if (s1 < Pro::maxInterAdSec) return false;
    if (!env_.pro->checkInterConditions(Pro::INTER_AD_START_STANDARD)) return false;
    env_.pro->isWarpInterDisped = true;
    return true;
}

// Takes the warp through close, hold and open, one frame per call. A missing cut-in clip counts as
// finished in each phase, so the warp still completes without it.
bool OperateScene::cutInStep() {
    switch (stageStat) {
        case STEP_CUT_IN_START:
            if (!_cutInMC || _cutInMC->currentFrame() == _cutInMC->totalFrames()) {
                delayCnt = 0;
                stageStat = STEP_CUT_IN_DELAY;
                // The screen is covered at this point, and this is where the player is really
                // placed at the target stored by callBackWarpPopYes.
                gameMC->setIni(iniPlayerX, iniPlayerY, warpNo);
            }
            break;
        case STEP_CUT_IN_DELAY:
            // The hold lasts one and a half seconds: at 30 fps the 46th frame starts the opening.
            if (++delayCnt > env_.fps * 3 / 2) {
                if (_cutInMC) _cutInMC->gotoAndPlay("BLACK_OPEN");
                stageStat = STEP_CUT_IN_CLOSE;
                if (env_.pro) localActiveAreaNo = env_.pro->activeAreaNo;
                header_->setActiveArea(localActiveAreaNo);
            }
            break;
        default:
            // Walking resumes only when the clip reaches OPEN_END, so the player cannot move while
            // the cut-in still covers the field.
            if (!_cutInMC || _cutInMC->currentLabel() == "OPEN_END") changeStageStat(STEP_OPERATION);
            break;
    }
    return true;
}

// --- footer popups

void OperateScene::showBackdrop(bool shown) {
    if (_popHaikeiMC) _popHaikeiMC->setVisible(shown);
    if (!_closeBtn) return;
    // The close button sits on the open popup's corner, so it goes over the popups (which
    // stand over the backdrop) and keeps its place on screen.
    _closeBtn->setVisible(shown);
    if (shown && _closeBtn->parent() != nullptr) {
        // Moving the button to another parent changes what its x and y mean, so the place is kept
        // through stage coordinates. With unscaled parents, a button at x 20 in a parent at 100
        // stands at 120; under a parent at 30 it must become 90.
        const rt::Point at = _closeBtn->parent()->localToGlobal({_closeBtn->x(), _closeBtn->y()});
        popup_layers::placeUnderBands(*this, _closeBtn);
        const rt::Point local = _closeBtn->parent()->globalToLocal(at);
        _closeBtn->setPosition(local.x, local.y);
    }
}

void OperateScene::openFooterPop(int kind) {
    FieldPopups* p = deps_.popups.get();
    if (!p) return;
    popFooterStat = kind;
    if (kind == FieldPopups::POP_FOTTER_MAP) {
        p->setNpcMapPos(gameMC->getCharCellX(), gameMC->getCharCellY());
        p->openMap(gameMC->getPlayerMapX(), gameMC->getPlayerMapY());
    } else {
        p->openFooter(kind);
    }
    // Comes after the popup is opened, because the close button is put directly under the bands as
    // the layers stand at this moment.
    showBackdrop(true);
    // Opening the map is what completes the sub tutorial. The footer's tutorial mode, left on by
    // callBackTutorialEnd, is switched off here.
    if (kind == FieldPopups::POP_FOTTER_MAP && p->hasSubTutorial()) {
        footer_->setTutorial(false);
        p->closeSubTutorial();
    }
}

void OperateScene::callBackFooterPopClosed() {
    popFooterStat = FieldPopups::POP_FOTTER_NONE;
    showBackdrop(false);
}

// The popups don't call the scene for these requests; they leave them to be polled here on each
// pass. Without popups nothing is polled, the area check included.
void OperateScene::popupLoops() {
    FieldPopups* p = deps_.popups.get();
    if (!p) return;
    p->mapLoop();
    // The area in Pro is the shared value and localActiveAreaNo is this scene's copy, so the
    // header is updated only when the two differ.
    if (env_.pro && env_.pro->activeAreaNo != localActiveAreaNo) {
        localActiveAreaNo = env_.pro->activeAreaNo;
        header_->setActiveArea(localActiveAreaNo);
    }
    if (const int row = p->getWarpNo(); row > 0) {
        warpPopOpen(row, "MAP");
        // Reset once handled, or the same row would open the confirmation again on the next pass.
        // Rows count from 1, and 0 means no request.
        p->setWarpNo(0);
    }
    p->hintLoop();
    p->albumLoop();
    for (const int kind : {FieldPopups::POP_FOTTER_HINT, FieldPopups::POP_FOTTER_ALBUM}) {
        if (!p->takeSeeTips(kind)) continue;
        if (!deps_.services || !deps_.services->isReadyRewardedAd()) {
            p->openNoAd();
            continue;
        }
        // Input is locked before the ad is requested, since the answer may come inside the call
        // itself. Locking afterwards would undo the unlock in adCallBack.
        p->setInput(kind, false);
        deps_.services->playRewardedAd(kind == FieldPopups::POP_FOTTER_HINT ? "Hint" : "PhotoHint",
                                       [this, kind](const std::string& result) { adCallBack(kind, result); });
    }
}

void OperateScene::adCallBack(int kind, const std::string& result) {
    FieldPopups* p = deps_.popups.get();
    if (!p) return;
    // Input returns whatever the result. A result other than "finished" or "failed" unlocks
    // nothing and shows no message.
    p->setInput(kind, true);
    if (result == "finished") {
        if (env_.pro) {
            if (kind == FieldPopups::POP_FOTTER_HINT)
                env_.pro->setHintStat(selectNo);
            else
                env_.pro->setPhotoHintStat(selectNo);
        }
        p->showUnlocked(kind);
    } else if (result == "failed") {
        p->openNoAd();
    }
}

// --- photo and tutorials

void OperateScene::photoGetPopOpen() {
    if (deps_.popups) deps_.popups->startPhotoGet(selectNo);
}

// Closing the photo popup leads either back to walking or, while the photo tutorial flag is unset,
// into that tutorial. The footer is shown only once the main tutorial flag is set.
void OperateScene::callBackPhotoGetPopClosed() {
    if (!env_.pro) return;
    if (env_.pro->getTutorialFlg() && deps_.services) deps_.services->showFooter();
    if (env_.pro->getPhotoTutorialFlg())
        changeStageStat(STEP_OPERATION);
    else
        tutorialPopOpen(FieldPopups::PHOTO_TUTORIAL);
    env_.pro->setPhotoStat(selectNo);
}

void OperateScene::tutorialPopOpen(int which) {
    changeStageStat(STEP_TUTORIAL);
    if (which == FieldPopups::SUB_TUTORIAL) header_->setActiveButton(false);
    footer_->setTutorial(true);
    if (deps_.popups) deps_.popups->openTutorial(which);
}

// Not every step ends a tutorial's hold on the scene. TUTORIAL returns to walking at steps 1 and
// 3, PHOTO_TUTORIAL at step 2 and SUB_TUTORIAL at any step; other values change nothing here.
void OperateScene::callBackTutorialEnd(int which, int step) {
    switch (which) {
        case FieldPopups::TUTORIAL:
            if (step == 1) {
                touch_->showSwipeTutorial();
                footer_->setTutorial(false);
                changeStageStat(STEP_OPERATION);
            } else if (step == 3) {
                header_->setActiveButton(true);
                footer_->setTutorial(false);
                changeStageStat(STEP_OPERATION);
            }
            break;
        case FieldPopups::SUB_TUTORIAL:
            // The footer stays in tutorial mode at this point; openFooterPop takes it off when the
            // map is opened.
            header_->setActiveButton(true);
            changeStageStat(STEP_OPERATION);
            break;
        case FieldPopups::PHOTO_TUTORIAL:
            if (step == 2) {
                header_->setActiveButton(true);
                footer_->setTutorial(false);
                changeStageStat(STEP_OPERATION);
            }
            break;
        default:
            break;
    }
}
