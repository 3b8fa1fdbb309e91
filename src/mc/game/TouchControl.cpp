/*
 * Turns stored pointer codes and points into walking steps, and runs the event button from the
 * kind the script reports. The pointer handlers leave codes in two pairs of slots; takeCodes
 * empties each pair one code at a time, and swipeStep, given such a code, decides whether a swipe
 * is under way and has step send one move to the script. The event button runs apart from this:
 * eventButtonStep keeps the script's ready kind in eventFlg, and onEventTap acts on that kept
 * kind. Until setScript has been called, swipeStep, eventButtonStep and onEventTap return at once.
 */
#include "mc/game/TouchControl.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "game/FieldScript.h"
#include "lib/Tutility.h"

// The sector edges lie 5 degrees off the multiples of 45, so straight up (0) gives UpSideRight and
// straight right (-90) gives RightSideDown. The tests climb from -140 and each relies on those
// before it: -90 fails a <= -95 and stops at a <= -50. The first test joins both ends of the
// range, 175 to 180 and -180 to -140, because atan2 wraps there.
TouchControl::Step TouchControl::stepFor(int a) {
    if (a <= -140 || a >= 175) return Step::DownSideLeft;
    if (a <= -95) return Step::DownSideRight;
    if (a <= -50) return Step::RightSideDown;
    if (a <= -5) return Step::RightSideUp;
    if (a <= 40) return Step::UpSideRight;
    if (a <= 85) return Step::UpSideLeft;
    if (a <= 130) return Step::LeftSideUp;
    return Step::LeftSideDown;
}

const char* TouchControl::padLabel(Step s) {
    switch (s) {
        case Step::DownSideLeft:
        case Step::DownSideRight:
            return "DOWN";
        case Step::RightSideDown:
        case Step::RightSideUp:
            return "RIGHT";
        case Step::UpSideRight:
        case Step::UpSideLeft:
            return "UP";
        default:
            return "LEFT";
    }
}

void TouchControl::bind(rt::ClipPtr miniPad, rt::ClipPtr eventBtn, rt::ClipPtr swipeTutorial) {
    _miniPadMC = std::move(miniPad);
    _eventBtn = std::move(eventBtn);
    _swipeTutorialMC = std::move(swipeTutorial);
    if (_miniPadMC) {
        _ballMC = _miniPadMC->child<rt::MovieClip>("_ballMC");
        Tutility::toEnabled(*_miniPadMC, false);
        _miniPadMC->setVisible(false);
    }
    if (_swipeTutorialMC) {
        _swipeTutorialMC->setVisible(false);
        Tutility::toEnabled(*_swipeTutorialMC, false);
        Tutility::_stopAllClips(*_swipeTutorialMC);
    }
    if (_eventBtn) {
        _btn = _eventBtn->child<rt::MovieClip>("_btn");
        _eventBtn->setVisible(false);
    }
}

// The codes are 1 press, 2 move, 3 release. A press, two moves and a release within one frame
// leave code 1 and after 3, the moves being overwritten in after; a move then a release leave just
// 3, since a 2 in code may be replaced.
void TouchControl::store(int& code, int& after, int value) {
    if (code == 1 || code == 3)
        after = value;
    else
        code = value;
}

void TouchControl::onMousDown(rt::Point p) {
    store(touchFlg, touchFlgAfter_, 1);
    touchDownPoint = touchStdMovePoint = touchPos = p;
    store(touchSelectFlg, touchSelectFlgAfter_, 1);
}

void TouchControl::onMousMove(rt::Point p) {
    touchPos = p;
    store(touchSelectFlg, touchSelectFlgAfter_, 2);
    // Moves of a touch that began elsewhere still reach touchSelectFlg, but not the swipe.
    // touchMovePoint is written together with a code 2, the one code on which swipeStep reads it.
    if (!isTouchGameArea) return;
    store(touchFlg, touchFlgAfter_, 2);
    touchMovePoint = p;
}

void TouchControl::onMousUp(rt::Point p) {
    store(touchFlg, touchFlgAfter_, 3);
    isTouchGameArea = false;
    isMove = false;
    hidePad();
    touchPos = p;
    store(touchSelectFlg, touchSelectFlgAfter_, 3);
}

// Only the distance is measured anew: the finger must go another START_DISTANCE from here before
// steps resume, while step still takes its angle from touchDownPoint.
void TouchControl::callBackOperate() {
    isMove = false;
    touchStdMovePoint = touchMovePoint;
}

// The inner exchange moves the waiting code forward and empties its slot; the outer one hands back
// the current code. With touchFlg 1 and touchFlgAfter_ 3, this call returns 1, the next returns 3,
// and then 0 if nothing new was stored.
TouchControl::Codes TouchControl::takeCodes() {
    return {std::exchange(touchFlg, std::exchange(touchFlgAfter_, 0)),
            std::exchange(touchSelectFlg, std::exchange(touchSelectFlgAfter_, 0))};
}

void TouchControl::swipeStep(int code) {
    if (!script_) return;
    // Stands before the tests of the code, so it also works on calls with code 0. A release only
    // sets the flag; the animation is stopped on a later call, once the script reports the player
    // as stopped.
    if (playerMoveStopFlg && script_->getIsPlayerStop()) {
        playerMoveStopFlg = 0;
        script_->playerAnimStop();
    }
    if (code == 3) {
        playerMoveStopFlg = 1;
        return;
    }
    if (code != 2) return;
    dis = std::hypot(touchMovePoint.x - touchStdMovePoint.x, touchMovePoint.y - touchStdMovePoint.y);
    // The distance matters only for starting: 9 px from touchStdMovePoint is ignored, 10 starts
    // the swipe. After that the finger may come closer again, because isMove stays set until a
    // release or callBackOperate.
    if (!isMove) {
        if (dis < START_DISTANCE) return;
        isMove = true;
        if (_miniPadMC) {
            _miniPadMC->setPosition(touchDownPoint.x, touchDownPoint.y);
            _miniPadMC->setVisible(true);
        }
        if (_swipeTutorialMC && _swipeTutorialMC->visible()) {
            _swipeTutorialMC->setVisible(false);
            Tutility::_stopAllClips(*_swipeTutorialMC);
            script_->setIsReadyTutorialYajirushi(true);
        }
        script_->changeTutorialYajirushiVisible(false);
    }
    step();
}

void TouchControl::step() {
    // Down minus finger, with x as the first argument, puts 0 straight up and positive angles to
    // the left. A finger 20 px to the right gives atan2(-20, 0), about -90 degrees, and so
    // moveRight(false).
    const double r = std::atan2(touchDownPoint.x - touchMovePoint.x, touchDownPoint.y - touchMovePoint.y);
    const int a = static_cast<int>(r * 180 / std::numbers::pi);  // cut toward zero
    const Step s = stepFor(a);
    switch (s) {
        case Step::DownSideLeft:
            script_->moveDown(false);
            break;
        case Step::DownSideRight:
            script_->moveDown(true);
            break;
        case Step::RightSideDown:
            script_->moveRight(false);
            break;
        case Step::RightSideUp:
            script_->moveRight(true);
            break;
        case Step::UpSideRight:
            script_->moveUp(true);
            break;
        case Step::UpSideLeft:
            script_->moveUp(false);
            break;
        case Step::LeftSideUp:
            script_->moveLeft(true);
            break;
        case Step::LeftSideDown:
            script_->moveLeft(false);
            break;
    }
    if (_miniPadMC && _miniPadMC->currentFrameLabel() != padLabel(s)) _miniPadMC->gotoAndStop(padLabel(s));
    // Uses the uncut angle, and the minus signs turn it back toward the finger: at -90 degrees the
    // knob sits at (50, 0), on the same circle however far the finger has gone.
    if (_ballMC) _ballMC->setPosition(-KNOB_RADIUS * std::sin(r), -KNOB_RADIUS * std::cos(r));
}

void TouchControl::eventButtonStep() {
    if (!script_) return;
    const int kind = script_->getEventReadyFlg();
    if (kind == EVENT_TALK || kind == EVENT_CHECK || kind == EVENT_PHOTO) {
        // An eventFlg of 0 means no button is shown, so the appearing animation starts once and
        // not on each frame the kind lasts. The kind doubles as the frame number in _btn, 1 to 3.
        if (eventFlg == 0) {
            if (_eventBtn) {
                _eventBtn->setVisible(true);
                _eventBtn->gotoAndPlay("BUTTON_ANIM");
            }
            if (_btn) _btn->gotoAndStop(kind);
        } else if (kind != eventFlg && _btn) {
            // The faced thing changed under a shown button: show what a tap now does.
            _btn->gotoAndStop(kind);
        }
        script_->changeTutorialYajirushiVisible(false);
        eventFlg = kind;
    } else if (eventFlg > 0) {
        hideEventButton();
    }
}

TouchControl::EventChoice TouchControl::onEventTap() {
    EventChoice choice;
    if (!script_ || eventFlg == 0) return choice;
    if (_eventBtn && _eventBtn->isPlaying()) return choice;  // still appearing
    // Copied now because hideEventButton sets eventFlg back to 0 before the return.
    choice.kind = eventFlg;
    switch (eventFlg) {
        case EVENT_TALK:
            script_->changeCharTalkEvent();
            // Read after the script has changed to the event and before the tag is cleared;
            // clearing first would hand the scene an empty tag.
            choice.talkTag = script_->getTalkTag();
            script_->setTalkTag("");
            script_->changeAllTalkFukidashi(false);
            break;
        case EVENT_CHECK:
            script_->changeCheckEvent();
            choice.talkTag = script_->getTalkTag();
            script_->setTalkTag("");
            script_->setEventReadyFlg(0);
            break;
        case EVENT_PHOTO:
            script_->changePhotoEvent();
            hidePad();
            script_->setEventReadyFlg(0);
            break;
        default:
            break;
    }
    hideEventButton();
    return choice;
}

// With eventFlg at 0, eventButtonStep treats the next offer as a new one and plays the animation
// again.
void TouchControl::hideEventButton() {
    eventFlg = 0;
    if (_eventBtn) _eventBtn->setVisible(false);
}

void TouchControl::hidePad() {
    if (_miniPadMC) _miniPadMC->setVisible(false);
}

void TouchControl::showSwipeTutorial() {
    if (!_swipeTutorialMC) return;
    _swipeTutorialMC->setVisible(true);
    Tutility::_playAllClips(*_swipeTutorialMC);
}

// With script_ null the frame methods and onEventTap do nothing, and the other uses of the clips
// test for null first.
void TouchControl::_remove() {
    script_ = nullptr;
    _miniPadMC.reset();
    _ballMC.reset();
    _eventBtn.reset();
    _btn.reset();
    _swipeTutorialMC.reset();
}
