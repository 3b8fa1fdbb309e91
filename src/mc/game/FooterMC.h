#pragma once
// The field's footer: album, log, hint and dash buttons and the past day's date in
// eight digit clips. Taps store a code; play_loop raises the matching public flag (only
// the last tap between two frames counts). The story scene shows only the log button
// and the date.

#include "mc/game/FieldEnv.h"
#include "runtime/MovieClip.h"

class FooterMC {
public:
    static constexpr int BTN_ALBUM = 1, BTN_LOG = 2, BTN_HINT = 3, BTN_DASH = 4;

    FooterMC(rt::ClipPtr clip, FieldEnv env);

    void setTab(bool game);
    void setActiveButton(bool active);
    void setTutorial(bool on);
    void setDateTag(const std::string& date);
    void iniDashBtn();
    void changeDashMode();
    void play_loop();
    void _remove();

    int albumDispFlg = 0, logDispFlg = 0, hintDispFlg = 0, dashDispFlg = 0;

    [[nodiscard]] const rt::ClipPtr& clip() const { return clip_; }
    [[nodiscard]] const rt::ClipPtr& button(int code) const;
    [[nodiscard]] const rt::ClipPtr& dateClip() const { return _dateMC; }

private:
    rt::ClipPtr clip_;
    FieldEnv env_;
    rt::ClipPtr _albumBtn, _logBtn, _hintBtn, _dashBtn, _dateMC;
    int btnCode_ = 0;
};
