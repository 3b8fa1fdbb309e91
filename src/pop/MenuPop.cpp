/*
 * Runs a menu that lives on the stage permanently while its dialog slides in and out. Button
 * handlers only store a code in buttonFlg; play_loop first serves the menu button, which must work
 * while the dialog is closed, and then, with the dialog open, steps the slide and the child
 * dialogs and passes the entry's code to act. Opening and closing each run a timeline and a slide
 * together, and openEnd and closeEnd put buttons, backdrop and stat into their resting state.
 */
#include "pop/MenuPop.h"

#include "ButtonManager.h"
#include "Main.h"
#include "Tables.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "lib/Tutility.h"
#include "pop/SharePop.h"
#include "system/AdManager.h"
#include "system/DataIkouPop.h"
#include "system/MyClickManager.h"
#include "system/SceneController.h"

MenuPop::MenuPop() : BasePop("MenuPop") {
    setName("menuPop");
    _menuBtn = find<rt::MovieClip>("_menuBtn");
    _dialogMC = find("_dialogMC");
    _haikeiMC = mc::findDeep(*this, "_haikeiMC");
    if (_dialogMC) {
        _stageSelectBtn = mc::find<rt::MovieClip>(*_dialogMC, "_stageSelectBtn");
        _lineBtn = mc::find<rt::MovieClip>(*_dialogMC, "_lineBtn");
        _osusumeBtn = mc::find<rt::MovieClip>(*_dialogMC, "_osusumeBtn");
        _shareBtn = mc::find<rt::MovieClip>(*_dialogMC, "_shareBtn");
        _ikouBtn = mc::find<rt::MovieClip>(*_dialogMC, "_ikouBtn");
        _plateMC = mc::find<rt::MovieClip>(*_dialogMC, "_plateMC");
        _bgmBtn = mc::find<rt::MovieClip>(*_dialogMC, "_bgmBtn");
        _seBtn = mc::find<rt::MovieClip>(*_dialogMC, "_seBtn");
    }
    // Without a server the transfer entry goes, and the switches take its place on a
    // shorter plate.
    if (!DataIkouPop::transferAvailable() && _ikouBtn) {
        // Up by one entry's step, so that the gap above the switches stays as it was.
        const double gap = _shareBtn ? _ikouBtn->y() - _shareBtn->y() : 0;
        for (const auto& sw : {_bgmBtn, _seBtn})
            if (sw) sw->setY(sw->y() - gap);
        _ikouBtn->setVisible(false);
        // With the pointer dropped, the later passes over the buttons and entry(BUTTON_IKOU) see
        // no transfer entry at all.
        _ikouBtn.reset();
        mc::gotoFrame(_plateMC, 2);
    }
    // Both stay at the top of the visible screen on tall displays.
    const int stdY = main != nullptr && main->_tables ? main->_tables->getStdY() : 0;
    // This shift has to come before the slide positions are recorded below, because they take the
    // dialog's y as it is then.
    if (_menuBtn) _menuBtn->setY(_menuBtn->y() + stdY);
    if (_dialogMC) {
        _dialogMC->setY(_dialogMC->y() + stdY);
        _dialogMC->setVisible(false);
        Tutility::toEnabled(*_dialogMC, false);
        dialogStartPos = {_dialogMC->x(), _dialogMC->y()};
        // The dialog rests one full width to the left of its start: with x 640 and a width of 400
        // it slides to 240.
        dialogEndPos = {_dialogMC->x() - _dialogMC->width(), _dialogMC->y()};
    }
    mc::show(_haikeiMC, false);

    // The menu button and the backdrop are registered with the click manager directly, and _remove
    // has to take both off there again.
    if (main != nullptr && main->myClickManager) {
        if (_menuBtn)
            main->myClickManager->addEventListener(_menuBtn, [this](rt::PointerEvent&) { buttonFlg = BUTTON_MENU; });
        // The backdrop takes the taps meant for the scene behind and does nothing with them.
        if (_haikeiMC) main->myClickManager->addEventListener(_haikeiMC, [](rt::PointerEvent&) {});
    }
    addCodeButton(_stageSelectBtn, BUTTON_STAGE_SELECT);
    addCodeButton(_lineBtn, BUTTON_LINE);
    addCodeButton(_osusumeBtn, BUTTON_OSUSUME);
    addCodeButton(_shareBtn, BUTTON_SHARE);
    addCodeButton(_ikouBtn, BUTTON_IKOU);
    addCodeButton(_bgmBtn, BUTTON_BGM);
    addCodeButton(_seBtn, BUTTON_SE);
    if (_stageSelectBtn && main != nullptr && main->buttonManager)
        main->buttonManager->changeSoundEfect(_stageSelectBtn, std::string());

    onFrame(1, [this] { mc::show(_haikeiMC, false); });
    onLabel(pop::OPEN_END, [this] { openEnd(); });
    onLabel(pop::CLOSE_END, [this] { closeEnd(); });
    setPosition(0, 0);
    setVisible(true);
}

MenuPop::~MenuPop() = default;

// Gives the button for an entry code. The result can be null for a known code too, when the dialog
// lacks that button or the transfer entry was removed.
rt::ClipPtr MenuPop::entry(int code) const {
    switch (code) {
        case BUTTON_STAGE_SELECT:
            return _stageSelectBtn;
        case BUTTON_LINE:
            return _lineBtn;
        case BUTTON_OSUSUME:
            return _osusumeBtn;
        case BUTTON_SHARE:
            return _shareBtn;
        case BUTTON_IKOU:
            return _ikouBtn;
        case BUTTON_BGM:
            return _bgmBtn;
        case BUTTON_SE:
            return _seBtn;
        default:
            return nullptr;
    }
}

void MenuPop::setMenuButtonEnabled(bool enabled) {
    if (_menuBtn) Tutility::toEnabled(*_menuBtn, enabled);
}

void MenuPop::play_loop() {
    if (buttonFlg == BUTTON_MENU || buttonFlg == BUTTON_MENU_CLOSE) {
        // The code is cleared before the isPlaying test, so a tap during the animation is
        // forgotten rather than carried out when the animation ends.
        buttonFlg = 0;
        if (isPlaying()) return;
        if (stat == 0) {
            mc::gotoFrame(_menuBtn, 2);
            // The menu button stays disabled until openEnd enables it again.
            setMenuButtonEnabled(false);
            popOpen();
        } else {
            popClose();
        }
    }
    if (stat == 0) return;
    const int code = takeButton();
    if (stat == 1) dialogMove.play_loop();
    if (lineAtPop) lineAtPop->play_loop();
    if (sharePop) sharePop->play_loop();
    // Acting comes last, so a child dialog opened by this code gets its first step in the next
    // loop.
    act(code);
}

void MenuPop::act(int code) {
    Main* m = main;
    if (m == nullptr) return;
    switch (code) {
        case BUTTON_STAGE_SELECT:
            if (m->soundMaster) {
                m->soundMaster->stopBGM();
                m->soundMaster->stopSEAll();
            }
            if (m->sceneController) m->sceneController->toScene(SceneClass::SelectScene);
            mc::playSE("SE_TAP");  // names no registered effect: the way out is silent
            break;
        case BUTTON_LINE:
            // The child dialogs are built at the first tap and kept for later ones; _remove lets
            // them go.
            if (!lineAtPop) {
                lineAtPop = std::make_shared<LineAtPop>();
                addChild(lineAtPop);
            }
            lineAtPop->popOpen();
            break;
        case BUTTON_OSUSUME:
            if (m->adManager) m->adManager->_start_jishaWall();
            break;
        case BUTTON_SHARE:
            if (!sharePop) {
                sharePop = std::make_shared<SharePop>();
                addChild(sharePop);
                // The contents are set once, when the dialog is built, because stageNo does not
                // change in this class.
                sharePop->changeMainContents(stageNo);
            }
            sharePop->popOpen();
            break;
        case BUTTON_IKOU:
            // The transfer popup lies over everything, the menu included; the menu stays
            // open beneath it, as it does under its other dialogs.
            DataIkouPop::show();
            break;
        case BUTTON_BGM:
            if (m->pro) m->pro->changeSoundBgmFlg(_bgmBtn.get());
            break;
        case BUTTON_SE:
            if (m->pro) m->pro->changeSoundSeFlg(_seBtn.get());
            break;
        default:
            break;
    }
}

void MenuPop::popOpen() {
    mc::show(_haikeiMC, true);
    mc::show(_dialogMC, true);
    openCommon();
    if (_dialogMC) {
        // The dialog is put back to its start each time, since closeEnd leaves its x at 0 and the
        // slide begins from wherever the dialog stands.
        _dialogMC->setPosition(dialogStartPos.x, dialogStartPos.y);
        dialogMove.moveSet(_dialogMC, dialogEndPos.x, dialogEndPos.y, dialogMoveSpeed, [this] { openEnd(); });
    }
    // The switches are brought in line with the stored settings at each opening, as those may have
    // changed since the last one.
    if (main != nullptr && main->pro) {
        main->pro->changeSoundBgmMC(_bgmBtn.get());
        main->pro->changeSoundSeMC(_seBtn.get());
    }
    mc::playSE("SE_LOG_OPEN");
}

// Reached both from the timeline's label and from the end of the slide. It sets states and toggles
// nothing, so the second arrival changes nothing more.
void MenuPop::openEnd() {
    stop();
    setMenuButtonEnabled(true);
    if (_dialogMC) Tutility::toEnabled(*_dialogMC, true);
}

void MenuPop::popClose() {
    // This slide has no end callback: closeEnd comes from the timeline's closing label alone.
    if (_dialogMC) dialogMove.moveSet(_dialogMC, dialogStartPos.x, dialogStartPos.y, dialogMoveSpeed);
    closeCommon();
    // The entries stop taking taps as soon as the dialog starts to leave.
    if (_dialogMC) Tutility::toEnabled(*_dialogMC, false);
    mc::playSE("SE_LOG_CLOSE");
}

void MenuPop::closeEnd() {
    stop();
    // From here play_loop ignores everything but the menu button, and the next tap on that button
    // opens the dialog.
    stat = 0;
    mc::gotoFrame(_menuBtn, 1);
    setMenuButtonEnabled(true);
    if (_dialogMC) {
        _dialogMC->setVisible(false);
        _dialogMC->setX(0);
    }
    mc::show(_haikeiMC, false);
}

void MenuPop::_remove() {
    // The singleton stands in when the member is null, so that the listeners, whose handlers
    // capture this object, can still be taken off.
    Main* m = main != nullptr ? main : Main::getInstance();
    if (m != nullptr && m->myClickManager) {
        if (_menuBtn) m->myClickManager->removeEventListener(_menuBtn.get());
        if (_haikeiMC) m->myClickManager->removeEventListener(_haikeiMC.get());
    }
    for (const auto& b : {_stageSelectBtn, _lineBtn, _osusumeBtn, _shareBtn, _ikouBtn, _bgmBtn, _seBtn, _menuBtn}) {
        if (!b || m == nullptr) continue;
        // Each button loses its listener before it goes to the disposer.
        if (m->buttonManager) m->buttonManager->removeEventListenerSingle(b);
        if (m->mcInBmpDisposer) m->mcInBmpDisposer->deleteDisplayObject(b);
    }
    if (m != nullptr && m->mcInBmpDisposer) {
        if (_dialogMC) m->mcInBmpDisposer->deleteDisplayObject(_dialogMC);
        if (_haikeiMC) m->mcInBmpDisposer->deleteDisplayObject(_haikeiMC);
    }
    // The slide holds the dialog and a callback into this object, so it is ended before the dialog
    // is released.
    dialogMove._remove();
    if (lineAtPop) lineAtPop->_remove();
    if (sharePop) sharePop->_remove();
    lineAtPop.reset();
    sharePop.reset();
    _menuBtn = _stageSelectBtn = _lineBtn = _osusumeBtn = _shareBtn = _ikouBtn = _bgmBtn = _seBtn = _plateMC = nullptr;
    _dialogMC.reset();
    _haikeiMC.reset();
    BasePop::_remove();
}
