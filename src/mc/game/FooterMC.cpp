/*
 * Finds the footer's buttons inside a given clip and turns taps on them into public flags for the
 * owner to read. A button handler stores a code, and play_loop moves that code into its flag; the
 * flags are never lowered here, so the reader resets them. The dash setting itself is left to Pro,
 * which is handed the dash button's clip.
 */
#include "mc/game/FooterMC.h"

#include "ButtonManager.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "lib/Tutility.h"

FooterMC::FooterMC(rt::ClipPtr clip, FieldEnv env) : clip_(std::move(clip)), env_(std::move(env)) {
    if (!clip_) return;
    _albumBtn = clip_->child<rt::MovieClip>("_albumBtn");
    _logBtn = clip_->child<rt::MovieClip>("_logBtn");
    _hintBtn = clip_->child<rt::MovieClip>("_hintBtn");
    _dashBtn = clip_->child<rt::MovieClip>("_dashBtn");
    _dateMC = clip_->child<rt::MovieClip>("_dateMC");
    if (_dateMC) Tutility::toEnabled(*_dateMC, false);
    if (env_.buttons) {
        // Each handler keeps a bare pointer to this footer, so the object must stay at the same
        // address for as long as the handlers can fire.
        auto code = [this](int c) { return [this, c](rt::PointerEvent&) { btnCode_ = c; }; };
        if (_albumBtn) env_.buttons->addEventListenerDownUp(_albumBtn, code(BTN_ALBUM), 0.9);
        if (_logBtn) env_.buttons->addEventListenerDownUp(_logBtn, code(BTN_LOG), 0.9);
        if (_hintBtn) env_.buttons->addEventListenerDownStandard(_hintBtn, code(BTN_HINT), 0.9);
        if (_dashBtn) env_.buttons->addEventListenerDownUp(_dashBtn, code(BTN_DASH), 0.9);
    }
    setTab(false);
}

const rt::ClipPtr& FooterMC::button(int code) const {
    switch (code) {
        case BTN_ALBUM:
            return _albumBtn;
        case BTN_LOG:
            return _logBtn;
        case BTN_HINT:
            return _hintBtn;
        default:
            return _dashBtn;
    }
}

void FooterMC::setTab(bool game) {
    for (const auto& c : {_hintBtn, _albumBtn, _dashBtn})
        if (c) c->setVisible(game);
}

namespace {

// A button can have a separate hit area in the ButtonManager, so its mouse flag is switched
// together with the clip's.
void takeTaps(ButtonManager* buttons, const rt::ClipPtr& b, bool on) {
    if (!b) return;
    Tutility::toEnabled(*b, on);
    if (buttons)
        if (auto hit = buttons->hitAreaOf(b)) hit->setMouseEnabled(on);
}

}  // namespace

void FooterMC::setActiveButton(bool active) {
    // The log button is left out and keeps its state; setTutorial is what switches it.
    for (const auto& c : {_albumBtn, _hintBtn, _dashBtn}) takeTaps(env_.buttons, c, active);
}

void FooterMC::setTutorial(bool on) {
    if (on && _dateMC) _dateMC->setVisible(false);
    for (const auto& c : {_albumBtn, _logBtn, _hintBtn, _dashBtn}) takeTaps(env_.buttons, c, !on);
}

// Reads the first eight characters, one for each digit clip; a shorter string changes nothing, and
// a character that is not a digit leaves its clip on the present frame.
void FooterMC::setDateTag(const std::string& date) {
    if (date.size() < 8 || !_dateMC) return;
    for (int i = 1; i <= 8; ++i) {
        const char d = date[static_cast<std::size_t>(i - 1)];
        if (d < '0' || d > '9') continue;
        // Frames count from 1, so '0' stands on frame 1 and '7' on frame 8.
        if (auto digit = _dateMC->child<rt::MovieClip>("_date" + std::to_string(i))) digit->gotoAndStop(d - '0' + 1);
    }
}

void FooterMC::iniDashBtn() {
    if (env_.pro) env_.pro->changeDashBtn(_dashBtn.get());
}

void FooterMC::changeDashMode() {
    if (env_.pro) env_.pro->changeDashFlg(_dashBtn.get());
}

void FooterMC::play_loop() {
    // Taking the code out and leaving 0 makes one tap raise its flag once; a frame with no tap
    // falls through to the default.
    switch (std::exchange(btnCode_, 0)) {
        case BTN_ALBUM:
            albumDispFlg = 1;
            break;
        case BTN_LOG:
            logDispFlg = 1;
            break;
        case BTN_HINT:
            hintDispFlg = 1;
            break;
        case BTN_DASH:
            dashDispFlg = 1;
            break;
        default:
            break;
    }
}

void FooterMC::_remove() {
    if (env_.buttons) env_.buttons->removeEventListenerAll();
    if (env_.disposer)
        for (const auto& c : {_albumBtn, _logBtn, _hintBtn, _dashBtn, _dateMC})
            if (c) env_.disposer->deleteDisplayObject(c);
    if (clip_) clip_->removeAllChildren();
    // With the pointers empty, later calls to setTab, setActiveButton and setDateTag find no clip
    // and do nothing.
    _albumBtn = _logBtn = _hintBtn = _dashBtn = _dateMC = nullptr;
}
