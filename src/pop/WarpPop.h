#pragma once
// The warp confirmation. For a map point it shows the area and what is there; for the
// header's button it offers to go to the client. Yes only tells the field, which may bar
// warping while a talk holds the player. A second popOpen while it is up is ignored
// whole, so the warp it offers stays the one first asked for.
#include <functional>

#include "pop/BasePop.h"
#include "runtime/Text.h"

class WarpPop : public BasePop {
public:
    static constexpr int BUTTON_YES = 2;
    inline static const std::string EMPHASIS = "#c82c20";

    WarpPop();
    void popOpen(int warpNo, const std::string& caller);
    void setCallBackYes(std::function<void()> fn) { callBackYes = std::move(fn); }
    void initNpcBmp(int charBmpNo);
    void changeActiveTransportBtn(bool on);
    void play_loop() override;
    void _remove() override;

    [[nodiscard]] int getWarpNo() const { return warpNo; }
    [[nodiscard]] const std::string& getCaller() const { return caller; }

private:
    void openEnd();
    void showLandmark(int row);

    int warpNo = 0;
    std::string caller;
    std::function<void()> callBackYes;
    rt::ContainerPtr _dialogMC, _setumeiMC, _plateMC, _landMarkMC, _npcIconMC, _yesBtn;
    rt::TextFieldPtr _commentTxt, _detailTxt;
    std::shared_ptr<rt::Bitmap> landmark, npcBmp;
};
