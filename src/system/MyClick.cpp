/*
 * Turns pointer events on one display object into up to five handler slots, with a brightness and
 * page change while it is pressed. attach() subscribes a reaction; a press sets down_flg, and a
 * release, a roll-out or downCancel() clears it and restores the look. Most handlers are passed to
 * the manager to run later, while the move handler runs straight from a frame loop that lives only
 * during a press. detach() ends all of it.
 */
#include "system/MyClick.h"

#include "common/MyUtil.h"
#include "runtime/MovieClip.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "system/MyClickManager.h"

namespace {

// Both release reactions listen to the same Up event; they differ in whether an earlier press on
// the object is required.
rt::PointerEventType eventOf(MyClick::Reaction r) {
    switch (r) {
        case MyClick::Reaction::Press:
            return rt::PointerEventType::Down;
        case MyClick::Reaction::ReleaseAfterPress:
        case MyClick::Reaction::AnyRelease:
            return rt::PointerEventType::Up;
        case MyClick::Reaction::RollOut:
            return rt::PointerEventType::RollOut;
        case MyClick::Reaction::RollOver:
            return rt::PointerEventType::RollOver;
    }
    return rt::PointerEventType::Down;
}

}  // namespace

MyClick::MyClick(MyClickManager& manager, rt::DisplayPtr obj, bool meidoLock)
    : meido_change_ng(meidoLock), manager_(manager), obj_(std::move(obj)) {}

MyClick::~MyClick() = default;

// Slots are numbered from 1, so slot 1 is index 0. A number outside the array, 0 included, throws
// from at().
void MyClick::setSlot(int n, Handler fn) { slots_.at(static_cast<std::size_t>(n - 1)) = std::move(fn); }

bool MyClick::attached(Reaction r) const { return static_cast<bool>(reactions_[static_cast<std::size_t>(r)]); }

void MyClick::attach(Reaction r) {
    auto& slot = reactions_[static_cast<std::size_t>(r)];
    if (slot || !obj_) return;
    // The subscription holds only a weak reference, so it does not keep this object alive. The
    // object must already be owned by a shared_ptr, or the reference is empty and events do
    // nothing.
    std::weak_ptr<MyClick> weak = weak_from_this();
    void (MyClick::*react)(rt::PointerEvent&) = nullptr;
    switch (r) {
        case Reaction::Press:
            react = &MyClick::onPress;
            break;
        case Reaction::ReleaseAfterPress:
            react = &MyClick::onReleaseAfterPress;
            break;
        case Reaction::AnyRelease:
            react = &MyClick::onAnyRelease;
            break;
        case Reaction::RollOut:
            react = &MyClick::onRollOut;
            break;
        case Reaction::RollOver:
            react = &MyClick::onRollOver;
            break;
    }
    slot = obj_->on(eventOf(r), [weak, react](rt::PointerEvent& e) {
        if (auto self = weak.lock()) ((*self).*react)(e);
    });
}

void MyClick::callLater(int n, const rt::PointerEvent& e) {
    Handler fn = slot(n);  // the handler in the slot when the event came
    if (!fn) return;
    rt::PointerEvent copy = e;
    copy.currentTarget = nullptr;  // valid only during dispatch
    copy.propagationStopped = false;
    // The handler and event are stored by value, so changing or emptying the slot afterwards does
    // not alter this call.
    manager_.callLater([fn = std::move(fn), copy]() mutable { fn(copy); });
}

void MyClick::showPage(int frame) {
    if (downPageNextFlg != 1) return;
    if (auto clip = std::dynamic_pointer_cast<rt::MovieClip>(obj_)) clip->gotoAndStop(frame);
}

void MyClick::applyMeido(double lightness) {
    if (meido_change_ng || !obj_ || obj_->alpha() == 0) return;
    const double opacity = obj_->alpha();
    rt::ColorTransform ct = MyUtil::meidoTransform(lightness);
    // The new transform replaces the old one entirely, so the current opacity is carried over;
    // otherwise a half-transparent object could change opacity when pressed.
    ct.alphaMultiplier = opacity;
    ct.alphaOffset = 0;
    obj_->setColorTransform(ct);
}

void MyClick::onPress(rt::PointerEvent& e) {
    if (!clickFlg) return;
    if (armed(SLOT_MOVE)) {
        // One loop at a time; detach() clears hasFrameSource_, so no new loop starts after it.
        if (!moveLoop_ && hasFrameSource_) {
            std::weak_ptr<MyClick> weak = weak_from_this();
            moveLoop_ = rt::runtime().onFrame([weak] {
                if (auto self = weak.lock()) self->moveStep();
            });
        }
        back_e = e;
        back_e->currentTarget = nullptr;
        back_eX = static_cast<int>(e.stage.x);
        back_eY = static_cast<int>(e.stage.y);
    }
    down_flg = 1;
    applyMeido(meido);
    showPage(2);
    if (downEventFlg == 1) callLater(SLOT_DOWN, e);
}

// A release whose press began elsewhere is ignored. If clickFlg was turned off during the press,
// the look is still restored but the handler is not called.
void MyClick::onReleaseAfterPress(rt::PointerEvent& e) {
    stopMoveLoop();
    if (down_flg == 0) return;
    down_flg = 0;
    applyMeido(defMeido);
    showPage(1);
    if (armed(SLOT_UP) && clickFlg) callLater(SLOT_UP, e);
}

void MyClick::onAnyRelease(rt::PointerEvent& e) {
    stopMoveLoop();
    if (clickFlg) callLater(SLOT_UP, e);
}

// Leaving the object cancels the press, so a later release there no longer counts as a click.
void MyClick::onRollOut(rt::PointerEvent& e) {
    stopMoveLoop();
    if (down_flg == 0) return;
    down_flg = 0;
    if (!armed(SLOT_DOWN) && !armed(SLOT_UP)) return;
    applyMeido(defMeido);
    showPage(1);
    if (armed(SLOT_OUT)) callLater(SLOT_OUT, e);
}

void MyClick::onRollOver(rt::PointerEvent& e) {
    if (armed(SLOT_OVER)) callLater(SLOT_OVER, e);
}

void MyClick::moveStep() {
    if (down_flg == 0 || !armed(SLOT_MOVE) || !back_e) return;
    const rt::Point p = rt::runtime().stage().pointer();
    if (p.x == back_eX && p.y == back_eY) return;
    back_e->stage = p;  // the target's own coordinates follow from it (PointerEvent::local)
    Handler fn = slot(SLOT_MOVE);
    if (!fn) return;
    // The move handler runs at once, within the frame, and gets a copy so that its changes do not
    // reach the kept event.
    rt::PointerEvent copy = *back_e;
    fn(copy);
}

// Cancels a press without calling any handler; true means there was one to cancel.
bool MyClick::downCancel() {
    if (down_flg == 0) return false;
    down_flg = 0;
    stopMoveLoop();
    applyMeido(defMeido);
    showPage(1);
    return true;
}

// Slots are emptied and disarmed before the loop and subscriptions go. Calls already handed to the
// manager hold their own handler and are not withdrawn here.
void MyClick::detach() {
    downPageNextFlg = 0;
    downEventFlg = 0;
    for (int n = 1; n <= 5; ++n) {
        setSlot(n, nullptr);
        setArmed(n, false);
    }
    stopMoveLoop();
    hasFrameSource_ = false;
    for (auto& r : reactions_) r.reset();
}
