/*
 * Runs the cover's fade from frame numbers: startFadeOut() installs a per-frame check and plays
 * the closing half, and startFadeIn() stores a callback and plays the opening half. The check from
 * startFadeOut() is also what runs that callback, so a fade in without a fade out before it would
 * leave the callback waiting.
 */
#include "lib/BaseLoading.h"

#include "runtime/Runtime.h"

BaseLoading::BaseLoading(std::shared_ptr<const rt::ClipSymbol> symbol, rt::Library* library)
    : rt::MovieClip(std::move(symbol), library) {}

void BaseLoading::setup(const std::shared_ptr<rt::MovieClip>& innerMc) { inner_ = innerMc; }

void BaseLoading::startFadeOut() {
    _startFadeOut();
    gotoAndPlay(FRAME_CLOSING);
}

void BaseLoading::startFadeIn(std::function<void()> callback) {
    _startFadeIn(std::move(callback));
    gotoAndPlay(FRAME_HELD);
}

void BaseLoading::_startFadeOut() {
    // Held weakly: the check must not keep a dropped cover alive.
    std::weak_ptr<BaseLoading> self = std::static_pointer_cast<BaseLoading>(shared_from_this());
    frameCheck_ = rt::runtime().onFrame([self] {
        if (auto s = self.lock()) s->frameCheck();
    });
}

void BaseLoading::_startFadeIn(std::function<void()> callback) { fadeInCallback_ = std::move(callback); }

void BaseLoading::frameCheck() {
    if (currentFrame() != FRAME_GONE) return;
    // Check and callback are both cleared before the call, so the callback can start another fade
    // without its new state being wiped.
    frameCheck_.reset();
    if (auto cb = std::exchange(fadeInCallback_, nullptr)) cb();
}

void BaseLoading::changeToLoading() {
    if (auto in = inner_.lock()) in->gotoAndStop(1);
}

void BaseLoading::changeToPreInter() {
    if (auto in = inner_.lock()) in->gotoAndStop(2);
}

void BaseLoading::changeToShowInterNow() {
    if (auto in = inner_.lock()) in->gotoAndStop(2);
}

int BaseLoading::page() const {
    auto in = inner_.lock();
    return in ? in->currentFrame() : 0;
}
