#pragma once
// The episode select: every episode as a card, four to a page, one page at a time.
// The player turns pages by a quick horizontal swipe or by the footer's arrows and taps
// a card to play its episode. Episodes unlocked since they were last shown play their
// unlock performance when their page comes up. The screen opens on the page of the
// last selected episode, leads to the album, plays the main theme and switches the
// idle and resume interstitials on. An episode already entered opens the replay
// chooser instead, and twice in the life of an install the screen asks for a review.
//
// Every input is a one-shot code that the handlers store and the next frame takes;
// inputs that arrive while a page opens, turns or performs an unlock are dropped.

#include <memory>
#include <vector>

#include "mc/select/SelectPageMC.h"
#include "runtime/Geometry.h"
#include "system/BaseScene.h"

class ConfirmPop;
class ReviewPop;

class SelectScene : public BaseScene {
public:
    static constexpr int STEP_END = 0, STEP_START = 1, STEP_TAIKI = 2, STEP_KAIHO = 3;
    static constexpr int BUTTON_ALBUM = 1;
    static constexpr int PAGE_PREV = 1, PAGE_NEXT = 2;
    static constexpr int TOUCH_DOWN = 1, TOUCH_UP = 2;

    void play_loop() override;

    // The page that holds the episode, for `stageCount` episodes: a stored number beyond
    // the last episode opens the last page.
    [[nodiscard]] static int startPageFor(int lastStageNo, int stageCount);

    [[nodiscard]] int getPageNo() const { return pageNo; }
    [[nodiscard]] int getPageMax() const { return PAGE_MAX; }
    [[nodiscard]] int getSceneStat() const { return sceneStat; }
    [[nodiscard]] bool isTurning() const { return moveFlg > 0; }
    [[nodiscard]] std::shared_ptr<mcselect::PageMC> page(int no) const;
    [[nodiscard]] rt::DisplayPtr arrow(bool right) const { return right ? _rightBtn : _leftBtn; }
    [[nodiscard]] const std::shared_ptr<ConfirmPop>& confirm() const { return confirmPop; }
    [[nodiscard]] const std::shared_ptr<ReviewPop>& review() const { return reviewPop; }

protected:
    void build() override;
    void frame(int /*buttonCode*/) override {}
    void release() override;

private:
    void bindScreen();
    void buildPages();
    void showStartPage();
    void listen();
    void buttonVisibleCheck();
    void swipeRule(int& moveRequest, int& touchedStage);
    void startPageTurn(int direction);
    void runPageTurn();
    void chooseEpisode(int stageNo);
    void bandsToTop();
    void openReviewPop();

    int STAGE_MAX = 0;
    int PAGE_MAX = 0;
    std::vector<std::shared_ptr<mcselect::PageMC>> PAGE_ARR;
    std::vector<std::shared_ptr<SelectPageDotMC>> DOT_ARR;
    int pageNo = 1;
    int moveFlg = 0, moveFlgOld = 0;
    double defaultPageX = 0, defaultPageY = 0;
    int sceneStat = STEP_START;

    int pageMoveFlg = 0, touchStageNo = 0, gamenTouchEventFlg = 0;
    rt::Point touchDownPoint, touchUpPoint;
    std::int64_t touchDownTime = 0;

    std::shared_ptr<ConfirmPop> confirmPop;
    std::shared_ptr<ReviewPop> reviewPop;  // built on first need
    rt::ClipPtr screen_;
    rt::ContainerPtr _footerMC, _leftBtn, _rightBtn, _albumBtn;
    rt::DisplayPtr _bandLeftMC, _bandRightMC, _pageNoTxt;
};
