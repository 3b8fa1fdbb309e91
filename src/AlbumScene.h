#pragma once
// The photo album: every episode's photo, four to a page, always opening on page 1. The
// player turns pages by a quick horizontal swipe or the footer's arrows; a turn refills
// the one page at once. A tap on a taken photo opens the album photo popup over a
// dimming layer; while it is open pages do not turn. The close button leads back to the
// episode select, also while the popup is open.
//
// Inputs are one-shot codes that the handlers store and the next frame takes.

#include <memory>
#include <vector>

#include "mc/album/AlbumPageMC.h"
#include "runtime/Geometry.h"
#include "system/BaseScene.h"

class AlbumPop;
class SelectPageDotMC;

class AlbumScene : public BaseScene {
public:
    static constexpr int STEP_END = 0, STEP_TAIKI = 2;
    static constexpr int BUTTON_CLOSE = 1, BUTTON_POP_CLOSE = 2;
    static constexpr int PAGE_PREV = 1, PAGE_NEXT = 2;
    static constexpr int TOUCH_DOWN = 1, TOUCH_UP = 2;

    void play_loop() override;

    [[nodiscard]] int getPageNo() const { return pageNo; }
    [[nodiscard]] int getPageMax() const { return PAGE_MAX; }
    [[nodiscard]] int getSceneStat() const { return sceneStat; }
    [[nodiscard]] const std::shared_ptr<mcalbum::PageMC>& page() const { return _pageMC; }
    [[nodiscard]] const std::shared_ptr<AlbumPop>& albumPop() const { return _albumPop; }
    [[nodiscard]] rt::DisplayPtr arrow(bool right) const { return right ? _rightBtn : _leftBtn; }
    [[nodiscard]] rt::DisplayPtr closeButton() const { return _closeBtn; }
    [[nodiscard]] rt::DisplayPtr backdrop() const { return _popHaikeiMC; }
    [[nodiscard]] rt::DisplayPtr backdropCloseButton() const { return _popCloseBtn; }

protected:
    void build() override;
    void frame(int /*buttonCode*/) override {}
    void release() override;

private:
    void bindScreen();
    void buildDots();
    void listen();
    void buttonVisibleCheck();
    void swipeRule(int& moveRequest, int& touchedStage) const;
    void turnPage(int direction);
    void openPhoto(int stageNo);
    void bandsToTop();

    int PAGE_MAX = 0;
    std::vector<std::shared_ptr<SelectPageDotMC>> DOT_ARR;
    int pageNo = 1;
    int sceneStat = STEP_TAIKI;

    int pageMoveFlg = 0, touchStageNo = 0, gamenTouchEventFlg = 0;
    rt::Point touchDownPoint, touchUpPoint;
    std::int64_t touchDownTime = 0;

    rt::ClipPtr screen_;
    std::shared_ptr<mcalbum::PageMC> _pageMC;
    std::shared_ptr<AlbumPop> _albumPop;
    rt::ContainerPtr _footerMC, _leftBtn, _rightBtn, _closeBtn, _popHaikeiMC, _popCloseBtn;
    rt::DisplayPtr _bandLeftMC, _bandRightMC;
};
