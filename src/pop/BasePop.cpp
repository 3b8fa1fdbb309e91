/*
 * Moves a popup between parked (stat 0) and open (stat 1) and gives derived popups shared wiring
 * for buttons and timeline labels. openCommon and openStill lead out of the parked state,
 * closeCommon and popFooterClose lead back through frameEnd. A derived popup whose clip has a
 * POP_CLOSE run must hook frameEnd to the end of that run itself; otherwise stat stays 1 and later
 * openings are ignored.
 */
#include "pop/BasePop.h"

#include "ButtonManager.h"
#include "Main.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Tutility.h"
#include "system/MyClickManager.h"

BasePop::BasePop(const std::string& symbolName)
    : rt::MovieClip(mc::symbol(symbolName), mc::library()), main(Main::getInstance()) {
    park();
}

BasePop::~BasePop() = default;

void BasePop::park() {
    stop();
    setVisible(false);
    setX(PARK_X);
}

void BasePop::openCommon() {
    if (stat > 0) return;
    if (frameOfLabel("POP_OPEN")) gotoAndPlay("POP_OPEN");
    stat = 1;
    setVisible(true);
    setPosition(0, 0);
    if (closeBtn) Tutility::toEnabled(*closeBtn, true);
}

void BasePop::openStill() {
    if (stat > 0) return;
    stat = 1;
    setVisible(true);
    setPosition(0, 0);
    if (closeBtn) Tutility::toEnabled(*closeBtn, true);
}

void BasePop::closeCommon() {
    if (isPlaying()) return;
    if (closeBtn) Tutility::toEnabled(*closeBtn, false);
    if (frameOfLabel("POP_CLOSE")) {
        gotoAndPlay("POP_CLOSE");
    } else {
        frameEnd();  // a clip without a close run parks at once
    }
}

// Skips any POP_CLOSE run and parks at once, but is still refused while the timeline plays.
void BasePop::popFooterClose() {
    if (isPlaying()) return;
    if (closeBtn) Tutility::toEnabled(*closeBtn, false);
    frameEnd();
}

void BasePop::frameEnd() {
    park();
    // Reset before the callback, since an opening made from there would otherwise stop at the stat
    // guard.
    stat = 0;
    if (callBackFunction) {
        auto callback = callBackFunction;  // the callback may replace itself
        callback();
    }
}

void BasePop::addCloseButton(const rt::ContainerPtr& button, std::function<void()> handler, double scale) {
    // Stored ahead of the checks, so opening, closing and _remove can handle the button even if no
    // listener was added.
    closeBtn = button;
    if (!button || main == nullptr || !main->buttonManager) return;
    main->buttonManager->addEventListenerDownUp(
        button, [fn = std::move(handler)](rt::PointerEvent&) { fn(); }, scale);
}

void BasePop::addCodeButton(const rt::ContainerPtr& button, int code, double scale) {
    if (!button || main == nullptr || !main->buttonManager) return;
    main->buttonManager->addEventListenerDownUp(
        button, [this, code](rt::PointerEvent&) { buttonFlg = code; }, scale);
}

void BasePop::onFrame(int frame, std::function<void()> fn) { addFrameScript(frame, std::move(fn)); }

void BasePop::onLabel(std::string_view label, std::function<void()> fn) {
    if (const auto frame = frameOfLabel(label)) addFrameScript(*frame, std::move(fn));
}

// Each code is handed out once. Of two taps between calls only the later one counts.
int BasePop::takeButton() { return std::exchange(buttonFlg, 0); }

void BasePop::_remove() {
    Main* m = main != nullptr ? main : Main::getInstance();
    if (m != nullptr && m->mcInBmpDisposer) {
        if (closeBtn) m->mcInBmpDisposer->deleteDisplayObject(closeBtn);
    }
    if (m != nullptr && m->buttonManager && closeBtn) m->buttonManager->removeEventListenerSingle(closeBtn);
    closeBtn.reset();
    if (m != nullptr && m->myClickManager) m->myClickManager->removeEventListenerAll(this);
    if (m != nullptr && m->mcInBmpDisposer) {
        // Walks a copy, so the loop stays valid even if disposing detaches a child.
        for (const auto& c : std::vector<rt::DisplayPtr>(children())) m->mcInBmpDisposer->deleteDisplayObject(c);
    }
    callBackFunction = nullptr;
    // From here on derived code can't reach the managers through main, so a derived _remove does
    // its own clean-up before calling this one.
    main = nullptr;
    removeAllChildren();
}
