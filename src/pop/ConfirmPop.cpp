/*
 * Offers four ways back into an episode and hands the chosen one to the scene controller, with
 * stage and section stored in Pro beforehand. popOpen sets the buttons by the progress step, and
 * openEnd enables the dialog once the opening run is over. Three buttons go from the tap straight
 * to startFrom; the after story goes through play_loop and runAfterOffer and ends in
 * onVideoResult. _noAdPop is opened when no video is ready or one has failed.
 */
#include "pop/ConfirmPop.h"

#include "ButtonManager.h"
#include "Main.h"
#include "Tables.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "pop/NoAdPop.h"
#include "pop/PopUtil.h"
#include "system/AdManager.h"
#include "system/SceneController.h"
#include "system/VideoAdResult.h"

ConfirmPop::ConfirmPop() : BasePop("ConfirmPop") {
    _dialogMC = find("_dialogMC");
    _startSection1Btn = find("_startSection1Btn");
    _startNazotokiBtn = find("_startNazotokiBtn");
    _startSection3Btn = find("_startSection3Btn");
    _startAfterBtn = find("_startAfterBtn");
    pop::enable(find("_setumeiMC"), false);
    pop::enable(find("_commentMC"), false);
    addCloseButton(
        find("_closeBtn"), [this] { buttonFlg = BUTTON_CLOSE; }, 0.9);
    if (main != nullptr && main->buttonManager) {
        auto& bm = *main->buttonManager;
        bm.addEventListenerDownUp(
            _startSection1Btn, [this](rt::PointerEvent&) { startFrom(Tables::SECTION_1, false); }, 0.9);
        bm.addEventListenerDownUp(
            _startNazotokiBtn, [this](rt::PointerEvent&) { startFrom(Tables::SECTION_1, true); }, 0.9);
        bm.addEventListenerDownUp(
            _startSection3Btn, [this](rt::PointerEvent&) { startFrom(Tables::SECTION_3, false); }, 0.9);
        bm.addEventListenerDownUp(
            _startAfterBtn,
            [this](rt::PointerEvent&) {
                if (!isPlaying()) buttonFlg = BUTTON_TO_AD;
            },
            0.9);
    }
    // Added after the clip's own parts, so the notice lies above them.
    _noAdPop = std::make_shared<NoAdPop>();
    addChild(_noAdPop);
    onLabel(pop::OPEN_END, [this] { openEnd(); });
    onLabel(pop::CLOSE_END, [this] { frameEnd(); });
}

void ConfirmPop::popOpen(int no, int openStep) {
    if (stat > 0) return;
    // Stays off until openEnd. It must come after the stat guard: with the chooser already up, no
    // opening run would follow to switch it on again.
    pop::enable(_dialogMC, false);
    openCommon();
    stageNo = no;
    stageTag = main != nullptr && main->_tables ? main->_tables->getStageTag(no) : "";
    step = openStep;
    // Every opening starts from frame 1 and disabled, so nothing carries over from the last
    // episode. STEP_NAZOTOKI then enables the first two buttons, STEP_CLEAR all four, and any
    // other step none.
    for (const auto& b : {_startSection1Btn, _startNazotokiBtn, _startSection3Btn, _startAfterBtn}) {
        mc::gotoFrame(b, 1);
        pop::enable(b, false);
    }
    mc::show(_startAfterBtn, true);
    mc::show(find("_commentMC"), true);
    const bool cleared = step == Tables::STEP_CLEAR;
    if (step == Tables::STEP_NAZOTOKI || cleared) {
        for (const auto& b : {_startSection1Btn, _startNazotokiBtn}) {
            mc::gotoFrame(b, 2);
            pop::enable(b, true);
        }
    }
    if (cleared) {
        for (const auto& b : {_startSection3Btn, _startAfterBtn}) {
            mc::gotoFrame(b, 2);
            pop::enable(b, true);
        }
    }
    // Parked, not merely hidden: a notice left open would ignore its next opening.
    _noAdPop->hide();
}

void ConfirmPop::openEnd() {
    stop();
    pop::enable(_dialogMC, true);
}

// Sets all four without looking at step. That suits the call after a video, because popOpen
// enables the after-story button only for STEP_CLEAR, where all four are on.
void ConfirmPop::changeAdBtnEnabled(bool on) {
    for (const auto& b : {_startSection1Btn, _startNazotokiBtn, _startSection3Btn, _startAfterBtn}) pop::enable(b, on);
}

// Disables the buttons first so that a second tap can't ask for another scene, and stores stage
// and section before toScene. Example: the puzzle button passes SECTION_1 with toField true and
// gets OperateScene; the ending passes SECTION_3 with false and gets GameScene.
void ConfirmPop::startFrom(int section, bool toField) {
    if (main == nullptr || !main->pro) return;
    changeAdBtnEnabled(false);
    main->pro->setStageSelectNo(stageNo);
    main->pro->setStatSelectNo(section);
    if (!toField && stageTag == "FINAL" && main->soundMaster) main->soundMaster->stopFadeBGM();
    if (main->sceneController)
        main->sceneController->toScene(toField ? SceneClass::OperateScene : SceneClass::GameScene);
}

void ConfirmPop::play_loop() {
    if (stat == 0) return;
    const int code = takeButton();
    // Runs on every call while the chooser is open, with or without a code, so the notice can
    // handle its own buttons.
    _noAdPop->play_loop();
    if (code == BUTTON_CLOSE) closeCommon();
    if (code == BUTTON_TO_AD) runAfterOffer();
}

void ConfirmPop::runAfterOffer() {
    // The buttons stay enabled on this path, so the player can try again after the notice.
    if (!pop::rewardedReady()) {
        _noAdPop->_open();
        return;
    }
    changeAdBtnEnabled(false);
    // The result may arrive after the popup is gone; the weak pointer then turns the callback into
    // nothing. shared_from_this needs the popup to be owned by a shared_ptr.
    std::weak_ptr<ConfirmPop> self = std::static_pointer_cast<ConfirmPop>(shared_from_this());
    main->adManager->playRewardedAd("AfterStory", [self](const std::string& result) {
        if (auto p = self.lock()) p->onVideoResult(result);
    });
}

void ConfirmPop::onVideoResult(const std::string& result) {
    // Comes first for every result, so one that is neither FINISHED nor FAILED simply leaves the
    // chooser usable.
    changeAdBtnEnabled(true);
    if (result == VideoAdResult::FINISHED) {
        if (main == nullptr || !main->pro) return;
        main->pro->setAfterStat(stageNo);
        main->pro->setStageSelectNo(stageNo);
        main->pro->setStatSelectNo(Tables::SECTION_4);
        if (main->sceneController) main->sceneController->toScene(SceneClass::GameScene);
    } else if (result == VideoAdResult::FAILED) {
        _noAdPop->_open();
    }
}

void ConfirmPop::_remove() {
    _startSection1Btn.reset();
    _startNazotokiBtn.reset();
    _startSection3Btn.reset();
    _startAfterBtn.reset();
    // The notice gets its own _remove here, since BasePop::_remove only passes children to the
    // disposer.
    if (_noAdPop) _noAdPop->_remove();
    _noAdPop.reset();
    BasePop::_remove();
}
