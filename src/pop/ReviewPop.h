#pragma once
// The review request: two questions, then the thanks. Only the second yes opens the
// store's review page.
#include "pop/BasePop.h"

class ReviewPop : public BasePop {
public:
    static constexpr int BUTTON_YES = 10;
    static constexpr int BUTTON_NO = 11;

    ReviewPop();
    void popOpen();
    void play_loop() override;
    void _remove() override;
    [[nodiscard]] int getReviewStat() const { return reviewStat; }

private:
    void showStep();
    int reviewStat = 1;
    rt::ContainerPtr _questionMC, _yesBtn, _noBtn;
};
