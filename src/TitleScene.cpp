/*
 * Runs the title screen from set-up to teardown. build binds the clips, adds the petals and then
 * fixes the stacking order. The button handlers do no work themselves: they leave a code in
 * buttonFlg, which play_loop takes on its next call and hands to act. partFlg decides whether that
 * happens: PART_TAIKI lets codes through, PART_JISHA_TAIKI waits for an ad to go, and PART_END
 * stops button handling until build runs again. The two pop-ups are made on first use and kept
 * until release.
 */
#include "TitleScene.h"

#include "ButtonManager.h"
#include "Main.h"
#include "Tables.h"
#include "common/MyUtil.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "mc/EffectSakuraMC.h"
#include "mc/McParts.h"
#include "pop/SharePop.h"
#include "runtime/Runtime.h"
#include "system/AdManager.h"
#include "system/ManagerCalls.h"
#include "system/MyClickManager.h"
#include "system/SceneController.h"
#include "system/Utils/SysUtil.h"

void TitleScene::build() {
    // The ad is requested only while zengamenCnt is 0, so a title built with a higher count does
    // not ask for it.
    if (main != nullptr && main->adManager && main->adManager->zengamenCnt == 0)
        main->adManager->_start_jishaZengamen();
    if (main != nullptr) managers::loadStageData(*main);
    bindScreen();
    addPetals();
    if (main != nullptr) managers::playFadeBGM(*main, "BGM_MAIN");
    // partFlg starts as PART_END, so a play_loop call before this line would drop its button code.
    partFlg = PART_TAIKI;
    // Has to follow addPetals, because the petals join screen_ after its own clips and would
    // otherwise be drawn over the buttons and the logo.
    raiseOverPetals();
    bandsToTop();
}

void TitleScene::bindScreen() {
    screen_ = mc::createClip(SCREEN_CLIP);
    screen_->setName("screen");
    addChild(screen_);
    _startBtn = mc::find(*screen_, "_startBtn");
    _privacyBtn = mc::find(*screen_, "_privacyBtn");
    _lineBtn = mc::find(*screen_, "_lineBtn");
    _osusumeBtn = mc::find(*screen_, "_osusumeBtn");
    _shareBtn = mc::find(*screen_, "_shareBtn");
    _haikeiAnimMC = mc::find(*screen_, "_haikeiAnimMC");
    _logoMC = mc::find(*screen_, "_logoMC");
    _bandLeftMC = mc::findDeep(*screen_, "_bandLeftMC");
    _bandRightMC = mc::findDeep(*screen_, "_bandRightMC");
    if (main == nullptr || !main->buttonManager) return;
    // The row of buttons keeps to the bottom of the visible area on tall displays.
    const int stdY = main->_tables ? main->_tables->getStdY() : 0;
    // With stdY at -80, for example, these four buttons move down 80 and the logo moves up 40; the
    // start button stays where the clip puts it.
    for (const auto& b : {_privacyBtn, _lineBtn, _osusumeBtn, _shareBtn})
        if (b) b->setY(b->y() - stdY);
    if (_logoMC) _logoMC->setY(_logoMC->y() + stdY / 2.0);
    // Relies on the button codes running from 1 to 5 without a gap. Each handler copies its own
    // code and only stores it, so a second press before the next play_loop replaces the first.
    for (int code = BUTTON_START; code <= BUTTON_SHARE; ++code)
        if (auto b = button(code))
            main->buttonManager->addEventListenerDownUp(
                b, [this, code](rt::PointerEvent&) { buttonFlg = code; }, 0.9);
}

// Gives null for an unknown code and for a clip that bindScreen did not get, so callers must test
// the result.
rt::ContainerPtr TitleScene::button(int code) const {
    switch (code) {
        case BUTTON_START:
            return _startBtn;
        case BUTTON_PRAIVACY:
            return _privacyBtn;
        case BUTTON_LINE:
            return _lineBtn;
        case BUTTON_OSUSUME:
            return _osusumeBtn;
        case BUTTON_SHARE:
            return _shareBtn;
        default:
            return nullptr;
    }
}

void TitleScene::setPos(EffectSakuraMC& petal) {
    petal.setX(MyUtil::xGetRandom(1, RAND_X_MAX) + 200);
    petal.setY(0);
    petal.gotoAndPlay(MyUtil::xGetRandom(1, RAND_FRAME_MAX));
    // The draw is a whole number, so the scale is one of 0.8, 0.9, 1.0, 1.1 and 1.2.
    const double scale = 0.1 * MyUtil::xGetRandom(8, RAND_SCALE_MAX);
    petal.setScaleX(scale);
    petal.setScaleY(scale);
}

void TitleScene::addPetals() {
    // Petals are counted from 1. Slot 0 stays null, which is why the array has SAKURA_MAX + 1
    // places and release skips empty slots.
    for (int i = 1; i <= SAKURA_MAX; ++i) {
        auto petal = std::make_shared<EffectSakuraMC>();
        screen_->addChild(petal);
        setPos(*petal);
        petal->setVisible(true);
        petal->play();
        SAKURA_ARR[static_cast<std::size_t>(i)] = petal;
    }
}

void TitleScene::raiseOverPetals() {
    // Each clip in turn goes to the last index, so the list order becomes the drawing order and
    // the logo ends above the buttons.
    for (const auto& d : {_startBtn, _privacyBtn, _lineBtn, _osusumeBtn, _shareBtn, _logoMC})
        if (d) screen_->setChildIndex(d.get(), screen_->numChildren() - 1);
}

void TitleScene::bandsToTop() {
    // The bands come from a deep search and may have different parents, so each is raised among
    // its own siblings.
    for (const auto& band : {_bandLeftMC, _bandRightMC})
        if (band && band->parent()) band->parent()->setChildIndex(band.get(), band->parent()->numChildren() - 1);
}

bool TitleScene::adOnScreen() const {
    if (main == nullptr || !main->adManager) return false;
    const AdManager& ads = *main->adManager;
    return ads._is_disp_interAdMC() || ads._is_disp_jishaWall() || ads._is_disp_jishaZengamen();
}

void TitleScene::play_loop() {
    // Taken and cleared before any return, so a press made while the title waits for an ad is
    // dropped instead of firing once the ad has gone.
    const int code = std::exchange(buttonFlg, 0);
    // The pop-ups are stepped before partFlg is checked, so they keep running during an ad and
    // after start.
    if (lineAtPop) lineAtPop->play_loop();
    if (sharePop) sharePop->play_loop();
    switch (partFlg) {
        case PART_END:
            return;
        case PART_TAIKI:
            if (adOnScreen()) partFlg = PART_JISHA_TAIKI;
            break;
        case PART_JISHA_TAIKI:
            if (!adOnScreen()) partFlg = PART_TAIKI;
            return;
        default:
            break;
    }
    act(code);
    // Still reached in the call where act sets PART_END; later calls return before it.
    if (main != nullptr) managers::runPendingSave(*main);
}

void TitleScene::act(int code) {
    switch (code) {
        case BUTTON_START:
            startPlaying();
            break;
        case BUTTON_PRAIVACY:
            SysUtil::openPrivacyPolicy();
            break;
        case BUTTON_LINE:
            openLineAt();
            break;
        case BUTTON_OSUSUME:
            if (main != nullptr && main->adManager) main->adManager->_start_jishaWall();
            break;
        case BUTTON_SHARE:
            openShare();
            break;
        default:
            break;
    }
}

void TitleScene::startPlaying() {
    // Set before the manager check, so a start is counted and ends button handling even when no
    // scene change can be requested.
    partFlg = PART_END;
    ++startRequests_;
    if (main == nullptr || !main->sceneController || !main->pro) return;
    // Start leads to the episode select, or, while the tutorial is unfinished, straight into
    // section 1 of the first episode.
    if (main->pro->getTutorialFlg()) {
        main->sceneController->toScene(SceneClass::SelectScene);
    } else {
        main->pro->setStageSelectNo(1);
        main->pro->setStatSelectNo(1);
        main->sceneController->toScene(SceneClass::GameScene);
    }
}

void TitleScene::openLineAt() {
    if (!lineAtPop) {
        lineAtPop = std::make_shared<LineAtPop>();
        lineAtPop->setPosition(0, 0);
        addChild(lineAtPop);
        bandsToTop();
    }
    lineAtPop->popOpen();
}

void TitleScene::openShare() {
    if (!sharePop) {
        sharePop = std::make_shared<SharePop>();
        sharePop->setPosition(0, 0);
        addChild(sharePop);
        bandsToTop();
        // Called once, when the pop-up is made and before it first opens; reopening skips it.
        sharePop->changeMainContents();
    }
    sharePop->popOpen();
}

void TitleScene::_remove() {
    BaseScene::_remove();
    // The button handlers hold a raw pointer to this scene, so they must not outlive it.
    if (main != nullptr && main->buttonManager) main->buttonManager->removeEventListenerAll();
}

void TitleScene::release() {
    stopAll();
    if (main != nullptr && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    McInBmpDisposer* disposer = main != nullptr ? main->mcInBmpDisposer.get() : nullptr;
    for (const auto& d : {_startBtn, _privacyBtn, _lineBtn, _osusumeBtn, _shareBtn, _haikeiAnimMC, _logoMC})
        if (d && disposer != nullptr) disposer->deleteDisplayObject(d);
    // Each slot is cleared once its petal is taken down, so petal(i) then gives null and a second
    // release skips it.
    for (auto& petal : SAKURA_ARR) {
        if (!petal) continue;
        petal->_remove();
        petal->removeFromParent();
        petal.reset();
    }
    for (const auto& band : {_bandLeftMC, _bandRightMC})
        if (band && disposer != nullptr) disposer->deleteDisplayObject(band);
    if (lineAtPop) lineAtPop->_remove();
    if (sharePop) sharePop->_remove();
    lineAtPop.reset();
    sharePop.reset();
    removeAllChildren();
}
