#pragma once
// The side menu of the story and field scenes. Its button stays at the top of the screen;
// a tap slides the dialog in from the right edge over a backdrop that keeps taps from the
// scene behind, and a second tap slides it out. The dialog leads back to the episode
// select, to the official-account invitation, the recommended apps and the share dialog,
// and holds the music and sound-effect switches. With a server to send a save to, it also
// leads to the save transfer; without one that entry is hidden and the switches move up.
//
// Unlike other popups the menu stays on the stage: only its dialog opens and closes.
// While its timeline plays (opening or closing) taps on the menu button are dropped.

#include <memory>

#include "lib/MyMove.h"
#include "pop/BasePop.h"
#include "runtime/Geometry.h"

class LineAtPop;
class SharePop;

class MenuPop : public BasePop {
public:
    static constexpr int BUTTON_STAGE_SELECT = 1, BUTTON_LINE = 2, BUTTON_OSUSUME = 3, BUTTON_SHARE = 4, BUTTON_BGM = 5,
                         BUTTON_SE = 6, BUTTON_IKOU = 7, BUTTON_MENU = 10, BUTTON_MENU_CLOSE = 11;
    static constexpr double dialogMoveSpeed = 0.65;

    MenuPop();
    ~MenuPop() override;

    void play_loop() override;
    void popOpen();
    void popClose();
    void openEnd();
    void closeEnd();
    void _remove() override;

    [[nodiscard]] rt::ClipPtr menuButton() const { return _menuBtn; }
    [[nodiscard]] rt::ContainerPtr dialog() const { return _dialogMC; }
    [[nodiscard]] rt::DisplayPtr backdrop() const { return _haikeiMC; }
    [[nodiscard]] rt::ClipPtr entry(int code) const;
    [[nodiscard]] const std::shared_ptr<SharePop>& share() const { return sharePop; }
    [[nodiscard]] const std::shared_ptr<LineAtPop>& lineAt() const { return lineAtPop; }
    [[nodiscard]] rt::Point endPos() const { return dialogEndPos; }

private:
    void act(int code);
    void setMenuButtonEnabled(bool enabled);

    rt::ClipPtr _menuBtn, _stageSelectBtn, _lineBtn, _osusumeBtn, _shareBtn, _ikouBtn, _bgmBtn, _seBtn, _plateMC;
    rt::ContainerPtr _dialogMC;
    rt::DisplayPtr _haikeiMC;
    rt::Point dialogStartPos, dialogEndPos;
    MyMove dialogMove;
    std::shared_ptr<LineAtPop> lineAtPop;
    std::shared_ptr<SharePop> sharePop;
    int stageNo = 0;  // the episode the share dialog names; the menu names none
};
