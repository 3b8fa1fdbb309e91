#pragma once
// The replay chooser of the episode select for an episode already entered: from the
// start, from the puzzle part, from the ending, or the after story behind a video (a
// video each time, also once unlocked). The three scene choices act at the tap; the
// after story goes through play_loop, since it may wait for a video.
//
// A second popOpen while the chooser is up is ignored whole: it neither disables the
// dialog nor changes the episode it offers.
#include <memory>

#include "pop/BasePop.h"

class NoAdPop;

class ConfirmPop : public BasePop {
public:
    static constexpr int BUTTON_TO_AD = 100;

    ConfirmPop();
    void popOpen(int stageNo, int step);
    void play_loop() override;
    void changeAdBtnEnabled(bool on);
    void _remove() override;

    [[nodiscard]] int getStageNo() const { return stageNo; }
    [[nodiscard]] const std::shared_ptr<NoAdPop>& noAdPop() const { return _noAdPop; }

private:
    void openEnd();
    void startFrom(int section, bool toField);
    void runAfterOffer();
    void onVideoResult(const std::string& result);

    int stageNo = 0;
    int step = 0;
    std::string stageTag;
    rt::ContainerPtr _dialogMC, _startSection1Btn, _startNazotokiBtn, _startSection3Btn, _startAfterBtn;
    std::shared_ptr<NoAdPop> _noAdPop;
};
