/*
 * Plays the photo award as a chain of phases held in popPartFlg: the shutter closes and opens, the
 * backdrop darkens, logo and photo slide in, the comment is typed out, and then the buttons
 * appear. setStartAnim loads the episode's data and starts the chain, and play_loop does the work
 * of one phase per call and moves on when that phase is finished. ShutterMC signals its closed
 * moment through a callback, at which the photo is made visible behind it. After closing, iniPop
 * rewinds the moved parts so that the popup can be played again.
 */
#include "pop/PhotoGetPop.h"

#include <cmath>

#include "ButtonManager.h"
#include "Main.h"
#include "Tables.h"
#include "common/MyUtil.h"
#include "common/TextWrite.h"
#include "lib/McInBmpDisposer.h"
#include "lib/SoundMaster.h"
#include "lib/Tutility.h"
#include "mc/McParts.h"
#include "mc/PhotoMC.h"
#include "pop/PopUtil.h"
#include "system/AdManager.h"
#include "system/Utils/SysUtil.h"

// --- the shutter

ShutterMC::ShutterMC() : rt::MovieClip(mc::symbol("ShutterMC"), mc::library()) {
    setName("_shutterMC");
    stop();
    _shutter1MC = mc::find(*this, "_shutter1MC");
    _shutter2MC = mc::find(*this, "_shutter2MC");
    Tutility::toEnabled(*this, false);
    if (_shutter1MC) {
        height1 = _shutter1MC->height();
        // The open position: the first blade stands its own height above its closed place, and the
        // second, below, its own height under it.
        _shutter1MC->setY(CLOSED_1 - height1);
    }
    if (_shutter2MC) {
        height2 = _shutter2MC->height();
        _shutter2MC->setY(CLOSED_2 + height2);
    }
    tagetValue1 = CLOSED_1;
    tagetValue2 = CLOSED_2;
}

void ShutterMC::startShutter() {
    mc::show(_shutter1MC, true);
    mc::show(_shutter2MC, true);
    // moveFlg is 0 at rest, 1 while the blades close and 2 while they open.
    moveFlg = 1;
}

// Brings the blades back to the open position and aims them at the closed one, as the constructor
// does, because a finished run leaves the targets on open and the shutter hidden.
void ShutterMC::iniShutter() {
    moveFlg = 0;
    setVisible(true);
    if (_shutter1MC) _shutter1MC->setY(CLOSED_1 - height1);
    if (_shutter2MC) _shutter2MC->setY(CLOSED_2 + height2);
    tagetValue1 = CLOSED_1;
    tagetValue2 = CLOSED_2;
}

void ShutterMC::play_loop() {
    if (moveFlg == 0 || !_shutter1MC || !_shutter2MC) return;
    // Each step covers the fraction speed of the distance left. Were it 0.5, a gap of 10 would
    // shrink to 5, then 2.5, without quite reaching zero, which is why the end test below allows
    // 0.05 and then sets the exact position.
    _shutter1MC->setY(_shutter1MC->y() + (tagetValue1 - _shutter1MC->y()) * speed);
    _shutter2MC->setY(_shutter2MC->y() + (tagetValue2 - _shutter2MC->y()) * speed);
    if (moveFlg == 1) {
        if (_shutter1MC->y() >= CLOSED_1 - 0.05) {
            mc::playSE("SE_CAMERA");
            _shutter1MC->setY(CLOSED_1);
            _shutter2MC->setY(CLOSED_2);
            tagetValue1 = CLOSED_1 - height1;
            tagetValue2 = CLOSED_2 + height2;
            // The callback runs with the blades exactly closed, so what it changes behind them is
            // not seen to jump.
            if (callBackFunc) callBackFunc();
            moveFlg = 2;
        }
    } else if (_shutter1MC->y() <= HIDE_Y) {
        // The first blade only approaches CLOSED_1 - height1, so HIDE_Y has to lie above that
        // value in number for the opening to end.
        setVisible(false);
        moveFlg = 0;
    }
}

void ShutterMC::_remove() {
    if (Main* m = Main::getInstance(); m != nullptr && m->mcInBmpDisposer) {
        if (_shutter1MC) m->mcInBmpDisposer->deleteDisplayObject(_shutter1MC);
        if (_shutter2MC) m->mcInBmpDisposer->deleteDisplayObject(_shutter2MC);
    }
    // The callback captures the popup, so it is dropped together with the blades.
    callBackFunc = nullptr;
    removeAllChildren();
    _shutter1MC.reset();
    _shutter2MC.reset();
}

// --- the popup

PhotoGetPop::PhotoGetPop() : BasePop("PhotoGetPop") {
    setName("_photoGetPop");
    if (main != nullptr && main->fps > 0) fps = main->fps;
    _haikeiMC = find<rt::DisplayObject>("_haikeiMC");
    _logoMC = find<rt::DisplayObject>("_logoMC");
    _adMC = find<rt::DisplayObject>("_adMC");
    _adWakuMC = find<rt::DisplayObject>("_adWakuMC");
    _shareBtn = find("_shareBtn");
    _getCommentTxt = find<rt::TextField>("_getCommentTxt");
    _photoMC = std::make_shared<PhotoMC>();
    mc::adopt(*this, "_photoMC", _photoMC);
    _shutterMC = std::make_shared<ShutterMC>();
    mc::adopt(*this, "_shutterMC", _shutterMC);

    if (_logoMC) {
        // The layout's own position is the goal of the slide and has to be read before the logo is
        // moved to its start; the photo below is treated the same way.
        logoEndPosX = _logoMC->x();
        logoEndPosY = _logoMC->y();
        _logoMC->setY(LOGO_START_Y);
        if (auto c = std::dynamic_pointer_cast<rt::Container>(_logoMC)) Tutility::toEnabled(*c, false);
    }
    photoEndPosX = _photoMC->x();
    photoEndPosY = _photoMC->y();
    _photoMC->setVisible(false);
    _photoMC->gotoAndStop(2);
    _photoMC->setY(PHOTO_START_Y);
    if (auto c = std::dynamic_pointer_cast<rt::Container>(_adWakuMC)) Tutility::toEnabled(*c, false);
    if (auto c = std::dynamic_pointer_cast<rt::Container>(_adMC)) Tutility::toEnabled(*c, false);

    if (auto btn = find("_closeBtn"))
        addCloseButton(
            btn, [this] { buttonFlg = BUTTON_CLOSE; }, 0.9);
    if (_shareBtn && main != nullptr && main->buttonManager)
        main->buttonManager->addEventListenerDownUp(
            _shareBtn, [this](rt::PointerEvent&) { buttonFlg = BUTTON_SHARE; }, 0.95);
    // Links the two classes: the shutter calls back in the middle of its run, between closing and
    // opening.
    _shutterMC->setCallBackFunction([this] { callBackShutterClosed(); });

    if (_getCommentTxt) {
        _getCommentTxt->setMouseEnabled(false);
        _getCommentTxt->setVisible(false);
        _getCommentTxt->setText("");
        textWrite = std::make_unique<TextWrite>(_getCommentTxt, static_cast<int>(fps));
        textWrite->setWriteSpeed(2);
        textWrite->clearText();
    }
}

PhotoGetPop::~PhotoGetPop() = default;

// The photo and the shutter are answered from the members; other names are searched for in the
// popup's tree.
rt::DisplayPtr PhotoGetPop::part(std::string_view name) const {
    if (name == "_photoMC") return _photoMC;
    if (name == "_shutterMC") return _shutterMC;
    return mc::findDeep(*this, name);
}

std::string PhotoGetPop::shareText(int no, const std::string& photoName) {
    return "Episode #" + MyUtil::formatZero(no, 2) + "「" + photoName + "」" + "\n-----" + Main::appSubName + "-----" +
           "\n【" + Main::appName + "】" + pop::storeLinkLine();
}

void PhotoGetPop::setStartAnim(int no) {
    setX(0);
    setVisible(true);
    stageNo = no;
    // The tag, name and date have to be in place before makeContents, which builds the comment,
    // the photo and the share text from them.
    if (main != nullptr && main->_tables) {
        stageTag = main->_tables->getStageTag(no);
        photoName = main->_tables->getStagePhotoName(no);
        photoDate = main->_tables->getStageGoalDate(no);
    }
    mc::show(_logoMC, false);
    if (_haikeiMC) {
        _haikeiMC->setVisible(true);
        // The backdrop starts fully transparent and stays so until the shutter is closed.
        _haikeiMC->setAlpha(0);
    }
    mc::show(_adWakuMC, false);
    mc::show(closeBtn, false);
    mc::show(_shareBtn, false);
    makeContents();
    _shutterMC->startShutter();
    popPartFlg = PART_SHUTTER_ANIM;
    if (main != nullptr && main->adManager) main->adManager->closeFooter();
}

void PhotoGetPop::makeContents() {
    // Only prepared here; the text is handed to the writer after the logo and photo have arrived.
    writeStr = "【" + photoName + "】の風景を\n心に焼き付けました！";
    _photoMC->changePhoto(stageTag);
    _photoMC->setDate(photoDate);
    _photoMC->setRotation(3);
    shareStr = shareText(stageNo, photoName);
}

void PhotoGetPop::callBackShutterClosed() {
    _photoMC->setVisible(true);
    // The fade that follows starts from this value, not from 0.
    if (_haikeiMC) _haikeiMC->setAlpha(0.4);
}

void PhotoGetPop::play_loop() {
    // The code is fetched in each phase but used only in the last one, so a tap during the
    // animation has no effect.
    const int code = takeButton();
    switch (popPartFlg) {
        case PART_END:
            break;
        case PART_SHUTTER_ANIM:
            _shutterMC->play_loop();
            // The shutter is back at 0 only after it has both closed and opened.
            if (_shutterMC->getMoveFlg() == 0) popPartFlg = PART_FADE_IN;
            break;
        case PART_FADE_IN: {
            // The alpha grows by 0.5 per second. At 30 fps a step is 1/60, so the way from 0.4 to
            // 1 takes about 36 loops, or 1.2 seconds. Without a backdrop the sum starts at 1 and
            // the phase ends at once.
            const double a = (_haikeiMC ? _haikeiMC->alpha() : 1) + 1.0 / fps * 0.5;
            if (_haikeiMC) _haikeiMC->setAlpha(std::min(a, 1.0));
            if (a >= 1) {
                delayCnt = 0;
                mc::show(_logoMC, true);
                logoMove.moveSet(_logoMC, logoEndPosX, logoEndPosY);
                photoMove.moveSet(_photoMC, photoEndPosX, photoEndPosY);
                popPartFlg = PART_DECISION_MOVE;
            }
            break;
        }
        case PART_DECISION_MOVE:
            logoMove.play_loop();
            photoMove.play_loop();
            // Both slides have to be finished; the one that arrives first waits for the other.
            if (logoMove.getMoveFlg() == 0 && photoMove.getMoveFlg() == 0) {
                delayCnt = 0;
                popPartFlg = PART_OTHER_DISP_DELAY;
            }
            break;
        case PART_OTHER_DISP_DELAY:
            // Half a second, rounded down to whole loops: 15 at 30 fps, 12 at 25 fps.
            if (++delayCnt >= std::floor(fps * 0.5)) {
                mc::show(_adWakuMC, true);
                if (main != nullptr && main->adManager) main->adManager->showRectan(_adMC.get());
                mc::show(_getCommentTxt, true);
                mc::playSE("SE_TEXT");
                if (textWrite) {
                    textWrite->addText(writeStr);
                    textWrite->writeStart();
                }
                // The counter is cleared here for the button delay two phases on, which starts
                // counting without a reset of its own.
                delayCnt = 0;
                popPartFlg = PART_TEXT_LOOP;
            }
            break;
        case PART_TEXT_LOOP:
            if (textWrite) textWrite->writeLoop();
            // Without a text field there is no writer, and the phase passes straight through.
            if (!textWrite || !textWrite->isStart()) {
                if (main != nullptr && main->soundMaster) main->soundMaster->stopSE("SE_TEXT");
                mc::show(_shareBtn, true);
                popPartFlg = PART_BUTTON_DISP_DELAY;
            }
            break;
        case PART_BUTTON_DISP_DELAY:
            if (++delayCnt >= std::floor(fps * 0.5)) {
                mc::show(closeBtn, true);
                popPartFlg = PART_TAIKI;
            }
            break;
        default:
            // The waiting phase: from here on taps on close and share are carried out.
            act(code);
            break;
    }
}

void PhotoGetPop::act(int code) {
    if (code == BUTTON_CLOSE) {
        if (isPlaying()) return;
        // Keeps a second tap from closing twice; iniPop enables the button again for the next
        // showing.
        if (closeBtn) Tutility::toEnabled(*closeBtn, false);
        frameEnd();  // the field's end callback runs here, before the ad goes
        if (main != nullptr && main->adManager) main->adManager->closeRectan();
        // Rewinding comes after frameEnd, so the parts do not jump back while the popup is still
        // on show.
        iniPop();
    } else if (code == BUTTON_SHARE) {
        SysUtil::openShare(shareStr, _photoMC->photoBmp ? _photoMC->photoBmp->data() : nullptr);
    }
}

// Resets what the animation moved or filled. The backdrop's alpha and the hidden buttons are left
// to setStartAnim, which sets them at each start.
void PhotoGetPop::iniPop() {
    if (_logoMC) _logoMC->setY(LOGO_START_Y);
    _photoMC->setVisible(false);
    _photoMC->setY(PHOTO_START_Y);
    if (closeBtn) Tutility::toEnabled(*closeBtn, true);
    if (textWrite) {
        textWrite->clearText();
        textWrite->setWriteSpeed(2);
    }
    if (_getCommentTxt) {
        _getCommentTxt->setText("");
        _getCommentTxt->setVisible(false);
    }
    _shutterMC->iniShutter();
}

void PhotoGetPop::_remove() {
    if (main != nullptr && main->mcInBmpDisposer)
        for (const auto& d : {_haikeiMC, _adWakuMC, rt::DisplayPtr(_shareBtn), _logoMC})
            if (d) main->mcInBmpDisposer->deleteDisplayObject(d);
    if (_shareBtn && main != nullptr && main->buttonManager) main->buttonManager->removeEventListenerSingle(_shareBtn);
    _photoMC->_remove();
    // The slides are ended before the base class takes the popup apart, as they still refer to the
    // logo and the photo.
    logoMove._remove();
    photoMove._remove();
    _shutterMC->_remove();
    if (textWrite) textWrite->_remove();
    if (_getCommentTxt) _getCommentTxt->setText("");
    BasePop::_remove();
}
