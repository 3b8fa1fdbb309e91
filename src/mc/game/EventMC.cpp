/*
 * Puts a picture balloon over a field cell and moves it between labelled frames to open, hold,
 * close and hide it. The constructor builds an empty container; setFukidashi then fills in the
 * picture and shifts the clip by an amount picked from the kind and number. The open, close and
 * stop calls just move the playhead, so they show something useful once the picture is in place.
 */
#include "mc/game/EventMC.h"

#include "Tables.h"
#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Tutility.h"
#include "mc/game/PieceClips.h"

namespace {

struct Shift {
    double x, y;
};

Shift alertShift(int n) {
    switch (n) {
        case 501:
            return {26, -50};
        case 502:
            return {56, -60};
        case 514:
            return {16, -52};
        case 529:
        case 523:
        case 524:
        case 525:
            return {46, -32};
        case 8:
        case 505:
        case 506:
            return {64, -32};
        case 24:
            return {60, -120};
        case 137:
            return {52, -112};
        case 254:
            return {60, -140};
        case 509:
            return {-32, -170};
        case 510:
            return {64, -34};
        case 530:
            return {50, -32};
        case 535:
            return {70, -28};
        case 537:
            return {30, -40};
        default:
            return {56, -8};
    }
}

Shift talkShift(int spot) {
    switch (spot) {
        case 883:
            return {112, -60};
        case 887:
            return {90, -100};
        case 901:
            return {48, -110};
        case 903:
        case 905:
            return {80, -196};
        case 948:
            return {128, -90};
        default:
            return {64, -90};
    }
}

}  // namespace

EventMC::EventMC(BitmapDataMaster* bitmaps, int x, int y)
    : rt::MovieClip(piececlips::balloon(), nullptr), cellX(x), cellY(y), bitmaps_(bitmaps) {
    fukidashiMC_ = std::make_shared<rt::Container>();
    fukidashiMC_->setName("_fukidashiMC");
    addChild(fukidashiMC_);
    Tutility::toEnabled(*this, false);
}

void EventMC::setFukidashi(const std::string& objectNoText, const std::string& kind) {
    objectNo = Tables::toInt(objectNoText);
    kind_ = kind;
    // The bitmap is made on the first call and kept by later ones, which still update the number,
    // the kind and the position.
    if (!picture_) {
        fukidashiMC_->removeAllChildren();
        picture_ = std::make_shared<rt::Bitmap>(bitmaps_ ? bitmaps_->getFukidashiBmp(kind) : nullptr);
        picture_->setSmoothing(true);
        fukidashiMC_->addChild(picture_);
    }
    // Kinds other than ALERT and TALK keep this shift.
    Shift s{46, -32};
    if (kind == "ALERT")
        s = alertShift(objectNo);
    else if (kind == "TALK")
        s = talkShift(objectNo);
    // The shift is added to where the clip stands, so it must be placed at its cell first. ALERT
    // 501 at (480, 288) moves to (506, 238), and if checkHeight96 holds for the cell, y becomes
    // 142.
    setPosition(x() + s.x, y() + s.y);
    if (kind == "TALK") stopFukidashi();
    if (Tables::checkHeight96(cellX, cellY)) setY(y() - 96);
}

void EventMC::iniFukidashi() {
    gotoAndStop("FUKIDASHI_INI");
    setVisible(false);  // also when it already stood there
}
void EventMC::openFukidashi() { gotoAndPlay("FUKIDASHI_OPEN"); }
void EventMC::closeFukidashi() { gotoAndPlay("FUKIDASHI_CLOSE"); }
void EventMC::stopFukidashi() { gotoAndStop("FUKIDASHI_STOP"); }

void EventMC::removeFukidashi() {
    stop();
    setVisible(false);
    if (picture_) {
        // Someone may still hold the Bitmap through a copy of picture(), so its data is cleared
        // before the pointer is let go.
        picture_->setData(nullptr);
        picture_.reset();
    }
    if (fukidashiMC_) fukidashiMC_->removeAllChildren();
    removed_ = true;
}

void EventMC::_remove(McInBmpDisposer* disposer) {
    removeFukidashi();
    // shared_from_this needs the balloon to be held by a shared_ptr already.
    if (disposer)
        disposer->deleteDisplayObject(shared_from_this());
    else
        removeFromParent();
}
