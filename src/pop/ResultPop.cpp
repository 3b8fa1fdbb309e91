/*
 * Runs the end of an episode as a chain of timed steps, one play_loop call per frame. The
 * constructor notes where logo and title belong and moves them to their start places; setStartAnim
 * fills in the episode and starts the chain. popStep says which step runs and delayCnt, shared by
 * the waits, is set back to 0 between them. Once the buttons show, act carries out the code a tap
 * left in buttonFlg. The share and account dialogs are stepped from the same loop, and _remove
 * must run before the popup is dropped.
 */
#include "pop/ResultPop.h"

#include <cmath>

#include "ButtonManager.h"
#include "Main.h"
#include "Tables.h"
#include "common/MyUtil.h"
#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "lib/Tutility.h"
#include "mc/McParts.h"
#include "pop/SharePop.h"
#include "system/AdManager.h"
#include "system/SceneController.h"

namespace {
constexpr std::array<const char*, 6> BUTTON_NAMES{"_nextBtn", "_selectBtn", "_logBtn",
                                                  "_lineBtn", "_shareBtn",  "_osusumeBtn"};
}

// Parts are looked up by name and may be missing, so later steps test them before use. The popup
// starts parked at PARK_X and hidden until setStartAnim.
ResultPop::ResultPop() : rt::MovieClip(mc::symbol("ResultPop"), mc::library()), main(Main::getInstance()) {
    setName("_resultPop");
    if (main != nullptr && main->fps > 0) fps = main->fps;
    _haikeiMC = mc::findDeep(*this, "_haikeiMC");
    _clearLogoMC = mc::findDeep(*this, "_clearLogoMC");
    _titleMC = mc::find(*this, "_titleMC");
    _adWakuMC = mc::findDeep(*this, "_adWakuMC");
    _adMC = mc::findDeep(*this, "_adMC");
    if (_titleMC) {
        _stageNoTxt = mc::find<rt::TextField>(*_titleMC, "_stageNoTxt");
        _stageNameMC = mc::find(*_titleMC, "_stageNameMC");
    }
    for (const auto& d : {_clearLogoMC, rt::DisplayPtr(_titleMC), _adWakuMC, _adMC})
        if (auto c = std::dynamic_pointer_cast<rt::Container>(d)) Tutility::toEnabled(*c, false);

    if (_clearLogoMC) {
        // The place given in the clip is the target of the later slide, so it has to be read
        // before the logo is moved away.
        clearLogoEndPos = {_clearLogoMC->x(), _clearLogoMC->y()};
        _clearLogoMC->setPosition(LOGO_START_X, LOGO_START_Y);
    }
    if (_titleMC) {
        titleEndPos = {_titleMC->x(), _titleMC->y()};
        _titleMC->setY(TITLE_START_Y);
        _titleMC->setVisible(false);
    }
    for (std::size_t k = 0; k < buttons.size(); ++k) {
        buttons[k] = mc::find(*this, BUTTON_NAMES[k]);
        if (!buttons[k] || main == nullptr || !main->buttonManager) continue;
        const int code = static_cast<int>(k) + 1;
        // Codes are the array index plus one, so codes 1 to 3 get 0.9 and codes 4 to 6 get 0.8.
        const double scale = code <= BUTTON_LOG_OPEN ? 0.9 : 0.8;
        // The handler captures a bare this, so the button has to be unregistered before the popup
        // is destroyed.
        main->buttonManager->addEventListenerDownUp(
            buttons[k], [this, code](rt::PointerEvent&) { buttonFlg = code; }, scale);
    }
    stop();
    setX(PARK_X);
    setVisible(false);
}

ResultPop::~ResultPop() = default;

// Code 1 maps to index 0 and code 6 to index 5; other codes give null instead of reading past the
// array.
rt::ContainerPtr ResultPop::button(int code) const {
    return code >= 1 && code <= 6 ? buttons[static_cast<std::size_t>(code - 1)] : nullptr;
}

rt::DisplayPtr ResultPop::part(std::string_view name) const { return mc::findDeep(*this, name); }

void ResultPop::setStartAnim(int no, int section) {
    setX(0);
    setVisible(true);
    stageNo = no;
    statNo = section;
    stageTag = main != nullptr && main->_tables ? main->_tables->getStageTag(no) : "";
    if (_stageNoTxt) _stageNoTxt->setText("Episode #" + MyUtil::formatZero(no, 2));
    if (_stageNameMC) {
        // The name picture of an earlier call goes first, or two would lie on top of each other.
        _stageNameMC->removeAllChildren();
        if (main != nullptr && main->bitmapDataMaster)
            mc::addBitmap(*_stageNameMC, main->bitmapDataMaster->getStageNameBmp(stageTag), true);
    }
    mc::show(_clearLogoMC, false);
    mc::show(_adWakuMC, false);
    for (const auto& b : buttons) mc::show(b, false);
    if (_haikeiMC) {
        _haikeiMC->setVisible(true);
        _haikeiMC->setAlpha(0);
    }
    popStep = STEP_FADE_DELAY;
    if (main != nullptr && main->adManager) main->adManager->closeFooter();
}

void ResultPop::startAdRectan() {
    if (main != nullptr && main->adManager) main->adManager->showRectan(_adMC.get());
}

// Steps a dialog and brings the ad back after it. The dialog raises closeAdFlg when its close is
// accepted, which may happen in the play_loop call just above the test, so isPlaying holds the ad
// back until the closing has run. Clearing the flag makes this happen once per close.
template <typename P>
void ResultPop::stepDialog(const std::shared_ptr<P>& popup) {
    if (!popup) return;
    popup->play_loop();
    // The ad comes back only once the dialog's closing has played out.
    if (popup->closeAdFlg == 1 && !popup->isPlaying()) {
        if (adDispFlg == 1) startAdRectan();
        popup->closeAdFlg = 0;
    }
}

void ResultPop::play_loop() {
    // The code is taken and cleared every frame, so a tap that arrives before STEP_TAIKI is
    // dropped instead of acting later.
    const int code = std::exchange(buttonFlg, 0);
    // The dialogs are stepped before the switch and whatever the step, so an open one keeps moving
    // after the chain has ended.
    stepDialog(lineAtPop);
    stepDialog(sharePop);

    switch (popStep) {
        case STEP_FADE_DELAY:
            // At 30 fps this passes on the 45th call. The count is not cleared here; the fade does
            // not use it and sets it to 0 when it ends.
            if (++delayCnt >= fps * 1.5) popStep = STEP_FADE_IN;
            break;
        case STEP_FADE_IN:
            if (!_haikeiMC) {
                popStep = STEP_TITLE_FADE_BEFORE_DELAY;
                delayCnt = 0;
                break;
            }
            // Adding 1/fps per frame makes the fade last about a second at any frame rate; the sum
            // is then set to exactly 1.
            _haikeiMC->setAlpha(_haikeiMC->alpha() + 1.0 / fps);
            if (_haikeiMC->alpha() >= 1) {
                _haikeiMC->setAlpha(1);
                delayCnt = 0;
                popStep = STEP_TITLE_FADE_BEFORE_DELAY;
            }
            break;
        case STEP_TITLE_FADE_BEFORE_DELAY:
            if (++delayCnt >= fps) {
                delayCnt = 0;
                mc::show(_clearLogoMC, true);
                if (_titleMC) {
                    _titleMC->setVisible(true);
                    _titleMC->setAlpha(0);
                }
                popStep = STEP_TITLE_FADE;
            }
            break;
        case STEP_TITLE_FADE: {
            // Without a title the value is 1 at once, so the chain moves on instead of waiting for
            // a fade that cannot happen.
            const double a = _titleMC ? _titleMC->alpha() + 1.0 / fps : 1;
            if (_titleMC) _titleMC->setAlpha(a);
            if (a >= 1) {
                delayCnt = 0;
                popStep = STEP_TITLE_FADE_AFTER_DELAY;
            }
            break;
        }
        case STEP_TITLE_FADE_AFTER_DELAY:
            // The floor matters for odd rates: at 25 fps 37.5 becomes 37 frames, while the
            // unrounded first wait takes 38.
            if (++delayCnt >= std::floor(fps * 1.5)) {
                delayCnt = 0;
                if (_clearLogoMC) _clearLogoMC->setAlpha(1);
                if (_titleMC) _titleMC->setAlpha(1);
                clearMove.moveSet(_clearLogoMC, clearLogoEndPos.x, clearLogoEndPos.y);
                titleMove.moveSet(_titleMC, titleEndPos.x, titleEndPos.y);
                popStep = STEP_CLEAR_MOVE;
            }
            break;
        case STEP_CLEAR_MOVE:
            clearMove.play_loop();
            titleMove.play_loop();
            // Both slides are stepped each frame and the chain goes on only when both have
            // stopped, so the slower one sets the length.
            if (clearMove.getMoveFlg() == 0 && titleMove.getMoveFlg() == 0) {
                delayCnt = 0;
                popStep = STEP_OTHER_DISP_DELAY;
            }
            break;
        case STEP_OTHER_DISP_DELAY:
            if (++delayCnt >= std::floor(fps * 0.5)) {
                mc::show(_adWakuMC, true);
                startAdRectan();
                // From here on stepDialog may show the ad again after a dialog closes.
                adDispFlg = 1;
                delayCnt = 0;
                popStep = STEP_BUTTON_DISP_DELAY;
            }
            break;
        case STEP_BUTTON_DISP_DELAY:
            // Two seconds, 60 frames at 30 fps, pass between the ad and the first possible tap on
            // a button.
            if (++delayCnt >= std::floor(fps * 2)) {
                showButtons();
                popStep = STEP_TAIKI;
            }
            break;
        case STEP_TAIKI:
            act(code);
            break;
        default:
            break;
    }
}

void ResultPop::showButtons() {
    for (int code : {BUTTON_SELECT, BUTTON_LOG_OPEN, BUTTON_LINE, BUTTON_SHARE, BUTTON_OSUSUME})
        mc::show(button(code), true);
    const int stageMax = main != nullptr && main->pro ? main->pro->STAGE_MAX : 0;
    // The next button shows only below the last episode: with STAGE_MAX 10, episode 9 has it and
    // 10 does not. Without main->pro the maximum is 0, so it stays hidden.
    mc::show(button(BUTTON_NEXT), stageNo < stageMax);
}

void ResultPop::act(int code) {
    if (main == nullptr) return;
    AdManager* ads = main->adManager.get();
    SoundMaster* sound = main->soundMaster.get();
    switch (code) {
        case BUTTON_NEXT: {
            if (ads) ads->closeRectan();
            const int stageMax = main->pro ? main->pro->STAGE_MAX : 0;
            // After the after story, and before the last episode, the music fades away.
            if (sound && (statNo == 4 || stageNo == stageMax - 1)) sound->stopFadeBGM();
            if (main->pro) main->pro->setNextStageSelectNo();
            if (main->sceneController) main->sceneController->toScene(SceneClass::GameScene);
            // STEP_END falls into the default branch of play_loop, so no further code is acted on.
            popStep = STEP_END;
            unregisterButtons();
            break;
        }
        case BUTTON_SELECT:
            if (ads) ads->closeRectan();
            if (sound && statNo == 4) sound->stopBGM();
            if (main->sceneController) main->sceneController->toScene(SceneClass::SelectScene);
            popStep = STEP_END;
            unregisterButtons();
            break;
        case BUTTON_LOG_OPEN:
            // The popup only raises this flag and never clears it; showing the log and resetting
            // the flag are up to the owner.
            logDispFlg = 1;
            break;
        case BUTTON_LINE:
            // The dialog is built on the first tap and kept for later ones. Its popOpen takes the
            // rectangle ad down, and stepDialog restores it.
            if (!lineAtPop) {
                lineAtPop = std::make_shared<LineAtPop>();
                addChild(lineAtPop);
            }
            lineAtPop->popOpen();
            break;
        case BUTTON_SHARE:
            if (!sharePop) {
                sharePop = std::make_shared<SharePop>();
                addChild(sharePop);
                // The content is filled once, at creation, so later taps reopen the dialog with
                // the same episode's text and picture.
                sharePop->changeMainContents(stageNo);
            }
            sharePop->popOpen();
            break;
        case BUTTON_OSUSUME:
            if (ads) ads->_start_jishaWall();
            break;
        default:
            break;
    }
}

// Also blocks the two dialogs, since one may still be open and would otherwise go on taking taps.
void ResultPop::unregisterButtons() {
    if (main == nullptr || !main->buttonManager) return;
    for (const auto& b : buttons)
        if (b) main->buttonManager->removeEventListenerSingle(b);
    if (sharePop) Tutility::toEnabled(*sharePop, false);
    if (lineAtPop) Tutility::toEnabled(*lineAtPop, false);
}

// Buttons are unregistered while main and the array still hold them; both are cleared last. With
// main null, the guarded calls to ads, sound and buttons do nothing.
void ResultPop::_remove() {
    clearMove._remove();
    titleMove._remove();
    if (lineAtPop) lineAtPop->_remove();
    if (sharePop) sharePop->_remove();
    lineAtPop.reset();
    sharePop.reset();
    if (main != nullptr && main->buttonManager)
        for (const auto& b : buttons)
            if (b) {
                b->setVisible(false);
                main->buttonManager->removeEventListenerSingle(b);
            }
    // The name picture comes from bitmapDataMaster, so it is taken out before the title clip
    // around it goes to the disposer.
    if (_stageNameMC) _stageNameMC->removeAllChildren();
    if (main != nullptr && main->mcInBmpDisposer) {
        for (const auto& d : {_clearLogoMC, rt::DisplayPtr(_titleMC), _haikeiMC, _adWakuMC})
            if (d) main->mcInBmpDisposer->deleteDisplayObject(d);
        for (const auto& b : buttons)
            if (b) main->mcInBmpDisposer->deleteDisplayObject(b);
    }
    stop();
    removeAllChildren();
    buttons = {};
    main = nullptr;
}
