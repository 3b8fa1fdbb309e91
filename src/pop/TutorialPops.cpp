/*
 * Steps popups through numbered pages. popOpen, nextDialog and popClose each start an animation
 * and set tutorialStat; play_loop then waits for the matching frame label, calls the popup's hook
 * and goes on to the next state. tutorialStep is both the page number and the frame of _dialogMC,
 * and the hooks read it to choose a finger and to decide between another page and the end. OK is
 * answered only in TUTORIAL_TAIKI.
 */
#include "pop/TutorialPops.h"

#include "Main.h"
#include "Tables.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "lib/Tutility.h"
#include "pop/PopUtil.h"

namespace {
int stdY() {
    Main* m = Main::getInstance();
    return m != nullptr && m->_tables ? m->_tables->getStdY() : 0;
}
}  // namespace

TutorialBasePop::TutorialBasePop(const std::string& symbol) : BasePop(symbol) {
    _dialogMC = find<rt::MovieClip>("_dialogMC");
    _okBtn = find("_okBtn");
    pop::enable(_dialogMC, false);
    addCloseButton(
        _okBtn, [this] { onClose(); }, 0.9);
    // Hidden until play_loop sees the end of an opening or a page turn, so a page cannot be
    // confirmed while it is still moving.
    mc::show(_okBtn, false);
    onLabel(pop::CLOSE_END, [this] { frameEnd(); });
}

// Answers null when the symbol has no such clip, which showFinger accepts. The move is relative,
// so binding the same clip twice would shift it twice.
rt::ClipPtr TutorialBasePop::bindFinger(const std::string& name, double dy) {
    auto f = find<rt::MovieClip>(name);
    if (!f) return f;
    f->setVisible(false);
    f->setMouseEnabled(false);
    Tutility::_stopAllClips(*f);
    f->setY(f->y() + dy);
    return f;
}

void TutorialBasePop::showFinger(const rt::ClipPtr& f, bool on) {
    if (!f) return;
    f->setVisible(on);
    if (on)
        Tutility::_playAllClips(*f);
    else
        Tutility::_stopAllClips(*f);
}

void TutorialBasePop::popOpen() {
    openCommon();
    // The step is advanced, not reset: from 0 this opens page 1, from 1 it opens page 2, and a
    // second opening of the same object shows the page after the last one.
    ++tutorialStep;
    mc::gotoFrame(_dialogMC, tutorialStep);
    mc::show(_dialogMC, true);
    tutorialStat = TUTORIAL_OPEN;
}

void TutorialBasePop::popClose() {
    closeCommon();
    tutorialStat = TUTORIAL_CLOSE;
}

void TutorialBasePop::nextDialog() {
    ++tutorialStep;
    mc::gotoFrame(_dialogMC, tutorialStep);
    gotoAndPlay("POP_CHANGE");
    tutorialStat = TUTORIAL_CHANGE;
}

void TutorialBasePop::play_loop() {
    // Taken on every pass, whatever the state, though only TUTORIAL_TAIKI looks at it.
    const int code = takeButton();
    const std::string label = currentFrameLabel();
    switch (tutorialStat) {
        case TUTORIAL_OPEN:
            if (label == "OPEN_END") {
                onOpenEnd();
                mc::show(_okBtn, true);
                tutorialStat = TUTORIAL_TAIKI;
            }
            break;
        case TUTORIAL_CHANGE:
            if (label == "CHANGE_END") {
                onChangeEnd();
                mc::show(_okBtn, true);
                tutorialStat = TUTORIAL_TAIKI;
            }
            break;
        case TUTORIAL_CLOSE:
            // Frame 41's own script may have parked the popup already; the end runs once.
            if (label == "CLOSE_END" || stat == 0) {
                // Set before the hook, so a callback that asks for getTutorialStat already sees
                // the end.
                tutorialStat = TUTORIAL_END;
                onCloseEnd();
                // With stat at 0 the popup is parked already and must not be ended again.
                if (stat > 0) frameEnd();
            }
            break;
        case TUTORIAL_TAIKI:
            if (code == BUTTON_CLOSE) {
                // Hidden before onOk, since that may start a page turn; play_loop shows it again
                // at CHANGE_END.
                mc::show(_okBtn, false);
                onOk();
            }
            break;
        default:
            break;
    }
}

void TutorialBasePop::_remove() {
    if (main != nullptr && main->mcInBmpDisposer) main->mcInBmpDisposer->deleteDisplayObject(_dialogMC);
    _dialogMC.reset();
    _okBtn.reset();
    BasePop::_remove();
}

// --- the field tutorial: page 1 in episode 1, pages 2 and 3 in episode 2

TutorialPop::TutorialPop() : TutorialBasePop("TutorialPop") {
    // The sign differs between popups: with a stdY of 40 these fingers' y falls by 40, while those
    // of SubTutorialPop gain 40.
    _fingerSpeedMC = bindFinger("_fingerSpeedMC", -stdY());
    _fingerHintMC = bindFinger("_fingerHintMC", -stdY());
    // popOpen adds one, so a start of 1 opens on page 2.
    if (main != nullptr && main->pro && main->pro->getStageSelectNo() == 2) tutorialStep = 1;
}

void TutorialPop::onOpenEnd() {
    if (tutorialStep == 2) showFinger(_fingerSpeedMC, true);
}

void TutorialPop::onChangeEnd() {
    // Page 3 names the hint, beside the walk switch: the finger moves over to it.
    if (tutorialStep != 3) return;
    showFinger(_fingerSpeedMC, false);
    showFinger(_fingerHintMC, true);
}

void TutorialPop::onOk() {
    // Page 2 turns to page 3; pages 1 and 3 close. A run therefore shows either page 1 alone or
    // pages 2 and 3.
    if (tutorialStep == 2) {
        nextDialog();
        return;
    }
    if (tutorialStep == 3) showFinger(_fingerHintMC, false);
    popClose();
}

void TutorialPop::onCloseEnd() {
    // By way of OK the owner receives 1 or 3, the last page shown, once the closing animation is
    // over.
    if (callBackTutorialEnd) callBackTutorialEnd(tutorialStep);
}

// --- the town tutorial of episode 2: it reports at OK and stays until its owner closes it

SubTutorialPop::SubTutorialPop() : TutorialBasePop("SubTutorialPop") {
    _fingerSlideMC = bindFinger("_fingerSlideMC", stdY());
    _fingerTapMC = bindFinger("_fingerTapMC", stdY());
}

// The page names the map button at the top: the finger is there from the start.
void SubTutorialPop::onOpenEnd() { showFinger(_fingerTapMC, true); }

void SubTutorialPop::onOk() {
    // The callback comes first, so a tutorialStat it sets is replaced by TUTORIAL_END below. In
    // that state play_loop does nothing until popClose is called, and as onCloseEnd is not
    // overridden here, closing does not report a second time.
    if (callBackTutorialEnd) callBackTutorialEnd();
    showFinger(_fingerSlideMC, false);
    showFinger(_fingerTapMC, true);
    mc::show(_dialogMC, false);
    mc::show(find<rt::DisplayObject>("_haikeiMC"), false);  // the player walks while the finger points
    tutorialStat = TUTORIAL_END;
}

// --- after the first photo

PhotoTutorialPop::PhotoTutorialPop() : TutorialBasePop("PhotoTutorialPop") {
    _fingerPhotoMC = bindFinger("_fingerPhotoMC", -stdY());
}

void PhotoTutorialPop::onChangeEnd() {
    if (tutorialStep == 2) showFinger(_fingerPhotoMC, true);
}

void PhotoTutorialPop::onOk() {
    if (tutorialStep == 1) {
        nextDialog();
        return;
    }
    showFinger(_fingerPhotoMC, false);
    popClose();
}

void PhotoTutorialPop::onCloseEnd() {
    if (callBackTutorialEnd) callBackTutorialEnd(tutorialStep);
}
