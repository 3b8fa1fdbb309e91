#pragma once
// The after-story offer after an episode's ending. It only reports the choice through
// kininaruFlg and kininaranaiFlg; the story scene plays the video or shows the result.
// On the tutorial's first playthrough the offer is free and shows only want-to-know.
#include "pop/BasePop.h"

class AfterPop : public BasePop {
public:
    static constexpr int BUTTON_KININARU = 1;
    static constexpr int BUTTON_KYOMINAI = 2;

    AfterPop();
    void popOpen();
    void play_loop() override;
    void changeAdBtnEnabled(bool on);
    void _remove() override;

    int kininaruFlg = 0;
    int kininaranaiFlg = 0;

private:
    void dialogOpen();
    bool free_ = false;
    rt::ContainerPtr _kininaruBtn, _kyominaiBtn, _setsumeiMC;
};
