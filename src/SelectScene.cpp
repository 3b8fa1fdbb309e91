/*
 * Runs the episode selection screen, where pages are turned by arrows or swipes and a chosen
 * episode leads to the game scene or to a confirmation first. Listeners and page callbacks only
 * write request flags; play_loop takes these on each pass and does the actual work, so scene
 * changes and page turns start from one place. sceneStat holds requests back while a page opens or
 * a STEP_KAIHO animation plays, and a non-zero moveFlg does the same during a page turn. build
 * must have created the pages before the loop runs, and release takes down what build set up.
 */
#include "SelectScene.h"

#include <algorithm>

#include "ButtonManager.h"
#include "Main.h"
#include "Tables.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "lib/Tutility.h"
#include "mc/McParts.h"
#include "mc/select/PageDots.h"
#include "pop/ConfirmPop.h"
#include "pop/ReviewPop.h"
#include "runtime/Runtime.h"
#include "system/AdManager.h"
#include "system/ManagerCalls.h"
#include "system/MyClickManager.h"
#include "system/SceneController.h"

// Rounds up to the page that holds the episode, after forcing the number into 1..stageCount. If a
// page held 6, episode 6 would give (6 + 5) / 6 = 1 and episode 7 would give 12 / 6 = 2. A count
// of 0 still yields page 1.
int SelectScene::startPageFor(int lastStageNo, int stageCount) {
    const int n = std::clamp(lastStageNo, 1, std::max(1, stageCount));
    return (n + Pro::ONE_PAGE_MAX - 1) / Pro::ONE_PAGE_MAX;
}

std::shared_ptr<mcselect::PageMC> SelectScene::page(int no) const {
    // Pages count from 1 and slot 0 stays empty, so both 0 and numbers past the end give null.
    if (no < 1 || no >= static_cast<int>(PAGE_ARR.size())) return nullptr;
    return PAGE_ARR[static_cast<std::size_t>(no)];
}

void SelectScene::build() {
    // A switcher under test runs without managers: the screen is then only its backdrop.
    if (main == nullptr || !main->pro || !main->_tables || !main->myClickManager || !main->buttonManager) {
        addBackdrop(0x262040);
        return;
    }
    STAGE_MAX = main->pro->STAGE_MAX;
    bindScreen();
    // Rounded up so that a partly filled last page counts: 13 episodes at 6 to a page give 3
    // pages. buildPages and the arrow rules depend on this value.
    PAGE_MAX = (STAGE_MAX + Pro::ONE_PAGE_MAX - 1) / Pro::ONE_PAGE_MAX;
    buildPages();
    showStartPage();
    if (_pageNoTxt) {
        _pageNoTxt->setVisible(false);
        _pageNoTxt->setMouseEnabled(false);
    }
    buttonVisibleCheck();
    mcselect::layoutPageDots(DOT_ARR, _leftBtn, _rightBtn);
    confirmPop = std::make_shared<ConfirmPop>();
    screen_->addChild(confirmPop);
    // The popup has just been added on top of everything, so the bands are raised again to keep
    // covering the sides.
    bandsToTop();

    main->pro->isFirstAfter = false;
    managers::playBGM(*main, "BGM_MAIN");
    listen();
    if (main->adManager) {
        main->adManager->setHouchiOn(true);
        main->adManager->setChudanFukkiOn(true);
        main->adManager->showFooter();
    }
    bandsToTop();
}

void SelectScene::bindScreen() {
    screen_ = mc::createClip("SelectScreen");
    addChild(screen_);
    _footerMC = mc::find(*screen_, "_footerMC");
    _leftBtn = _footerMC ? mc::find(*_footerMC, "_leftBtn") : nullptr;
    _rightBtn = _footerMC ? mc::find(*_footerMC, "_rightBtn") : nullptr;
    _albumBtn = mc::find(*screen_, "_albumBtn");
    _bandLeftMC = mc::findDeep(*screen_, "_bandLeftMC");
    _bandRightMC = mc::findDeep(*screen_, "_bandRightMC");
    _pageNoTxt = mc::findDeep(*screen_, "_pageNoTxt");
    // Pieces at the top and bottom edges follow the visible area on tall displays.
    const int stdY = main->_tables->getStdY();
    // The header and the album button move with stdY and the footer against it. With a stdY of -80
    // the first two go up by 80 and the footer goes down by 80.
    if (auto header = mc::findDeep(*screen_, "_headerMC")) header->setY(header->y() + stdY);
    if (_albumBtn) _albumBtn->setY(_albumBtn->y() + stdY);
    if (_footerMC) _footerMC->setY(_footerMC->y() - stdY);

    // The page placed in the layout serves only to give the position; it is taken out, and the
    // real pages are created in buildPages.
    if (auto tmpl = mc::findDeep(*screen_, "_pageMC1")) {
        defaultPageX = tmpl->x();
        defaultPageY = tmpl->y();
        tmpl->removeFromParent();
    }
}

void SelectScene::buildPages() {
    // One slot more than there are pages, so that the index is the page number itself.
    PAGE_ARR.assign(static_cast<std::size_t>(PAGE_MAX) + 1, nullptr);
    DOT_ARR.assign(static_cast<std::size_t>(PAGE_MAX) + 1, nullptr);
    for (int i = 1; i <= PAGE_MAX; ++i) {
        auto p = mcselect::PageMC::create([this](int stageNo) { touchStageNo = stageNo; });
        // Index 1 puts the page just above the screen's lowest child and under the rest, earlier
        // pages included. The std::min covers a screen with no children, where 1 would be out of
        // range.
        screen_->addChildAt(p, std::min(1, screen_->numChildren()));
        p->setPosition(defaultPageX, defaultPageY);
        p->setWaku(i);
        if (i > 1) p->setVisible(false);
        PAGE_ARR[static_cast<std::size_t>(i)] = p;
        auto dot = std::make_shared<SelectPageDotMC>();
        if (_footerMC) _footerMC->addChild(dot);
        dot->setY(_leftBtn ? _leftBtn->y() : 0);
        DOT_ARR[static_cast<std::size_t>(i)] = dot;
    }
}

void SelectScene::showStartPage() {
    pageNo = startPageFor(main->pro->getLastStageNo(), STAGE_MAX);
    // With no episodes there are no pages, yet pageNo is still 1; page(1) would be null and the
    // lines below would dereference it.
    if (PAGE_MAX < 1) return;
    // buildPages leaves page 1 visible, so it is put away first. If it is also the start page, the
    // next lines bring it back, which is why this order matters.
    auto first = page(1);
    first->setVisible(false);
    first->setX(2000);
    auto start = page(pageNo);
    start->setPosition(defaultPageX, defaultPageY);
    start->setVisible(true);
    start->animEnd();
    start->wakuAnimSet(mcselect::PageMC::ANIM_OPEN);
}

void SelectScene::listen() {
    auto& clicks = *main->myClickManager;
    if (_leftBtn) clicks.addEventListener(_leftBtn, [this](rt::PointerEvent&) { pageMoveFlg = PAGE_PREV; });
    if (_rightBtn) clicks.addEventListener(_rightBtn, [this](rt::PointerEvent&) { pageMoveFlg = PAGE_NEXT; });
    if (_albumBtn)
        main->buttonManager->addEventListenerDownUp(
            _albumBtn, [this](rt::PointerEvent&) { buttonFlg = BUTTON_ALBUM; }, 0.9);
    // The whole scene is the touch target. shared_from_this needs the scene to be owned by a
    // shared_ptr already, so this can't run from the constructor.
    auto self = shared_from_this();
    clicks.addEventListenerDownUp(
        self,
        [this](rt::PointerEvent& e) {
            gamenTouchEventFlg = TOUCH_DOWN;
            touchDownPoint = e.stage;
            touchDownTime = rt::runtime().getTimer();
        },
        [this](rt::PointerEvent& e) {
            gamenTouchEventFlg = TOUCH_UP;
            touchUpPoint = e.stage;
        });
}

void SelectScene::bandsToTop() {
    if (_bandLeftMC) _bandLeftMC->parent()->setChildIndex(_bandLeftMC.get(), _bandLeftMC->parent()->numChildren() - 1);
    if (_bandRightMC)
        _bandRightMC->parent()->setChildIndex(_bandRightMC.get(), _bandRightMC->parent()->numChildren() - 1);
}

void SelectScene::play_loop() {
    // Each request is read and cleared at once, before any early return. Taps made while a page
    // opens or turns are thus dropped and don't take effect later.
    const int button = std::exchange(buttonFlg, 0);
    int moveRequest = std::exchange(pageMoveFlg, 0);
    int touched = std::exchange(touchStageNo, 0);
    const int touchEvent = std::exchange(gamenTouchEventFlg, 0);

    switch (sceneStat) {
        case STEP_END:
            return;
        case STEP_START: {
            auto shown = page(pageNo);
            if (shown) shown->play_loop();
            // The screen waits here until the page has finished opening. A missing page counts as
            // finished, so an empty selection still reaches STEP_TAIKI.
            if (shown && shown->getAnimStat() != mcselect::PageMC::ANIM_FINISHED) return;
            if (shown) shown->animEnd();
            sceneStat = STEP_TAIKI;
            break;
        }
        case STEP_KAIHO: {
            auto shown = page(pageNo);
            shown->play_loop();
            // Once the page reports that it is done, the arrows hidden on entry to this state are
            // restored according to the page number.
            if (!shown->checkIsKaiho()) {
                sceneStat = STEP_TAIKI;
                buttonVisibleCheck();
            }
            return;
        }
        default:
            break;
    }
    if (moveFlg > 0) {
        runPageTurn();
        return;
    }
    if (auto shown = page(pageNo); shown && shown->checkKaihoHako()) {
        sceneStat = STEP_KAIHO;
        mc::show(_leftBtn, false);
        mc::show(_rightBtn, false);
        return;
    }
    if (reviewPop) reviewPop->play_loop();
    openReviewPop();
    if (confirmPop) confirmPop->play_loop();
    // Handled before the requests are acted on, because a swipe can replace the page request and
    // cancel the card under the finger.
    if (touchEvent == TOUCH_UP) swipeRule(moveRequest, touched);
    // While the popup's state is above 0 the page behind it must not turn, whether by arrow or by
    // swipe.
    if (confirmPop && confirmPop->getIsStat() > 0) moveRequest = 0;
    if (moveRequest == PAGE_PREV && pageNo > 1) startPageTurn(PAGE_PREV);
    if (moveRequest == PAGE_NEXT && pageNo < PAGE_MAX) startPageTurn(PAGE_NEXT);

    if (button == BUTTON_ALBUM) {
        main->sceneController->toScene(SceneClass::AlbumScene);
        sceneStat = STEP_END;
        return;
    }
    // moveFlg is tested again because a turn may have started a few lines above in this same pass;
    // a card of the outgoing page must not be chosen then.
    if (touched > 0 && moveFlg == 0) chooseEpisode(touched);
    if (main != nullptr) managers::runPendingSave(*main);
}

// Changes the caller's requests in place. A recognised swipe drops the card touch even when it
// turns no page, so a drag that ends on a card doesn't choose it. The time runs up to this call,
// not to the release itself.
void SelectScene::swipeRule(int& moveRequest, int& touched) {
    const auto swipe = mcselect::swipeTurn(touchUpPoint.x - touchDownPoint.x, rt::runtime().getTimer() - touchDownTime,
                                           pageNo, PAGE_MAX);
    if (!swipe.swiped) return;
    touched = 0;
    if (swipe.turn != 0) moveRequest = swipe.turn > 0 ? PAGE_NEXT : PAGE_PREV;
}

// The caller has checked that a page exists in this direction, so neither lookup is null. Going
// from page 2 to 3 sets moveFlg to 3 and moveFlgOld to 2, and runPageTurn takes over from the next
// pass.
void SelectScene::startPageTurn(int direction) {
    mc::show(_leftBtn, true);
    mc::show(_rightBtn, true);
    auto old = page(pageNo);
    // Both pages are disabled for the length of the turn. Only the incoming one is enabled again,
    // at the end of runPageTurn.
    Tutility::toEnabled(*old, false);
    pageNo += direction == PAGE_NEXT ? 1 : -1;
    auto next = page(pageNo);
    Tutility::toEnabled(*next, false);
    moveFlg = pageNo;
    moveFlgOld = old->getPageNo();
    next->setVisible(false);
    next->setPosition(defaultPageX, defaultPageY);
    next->animEnd();
    old->wakuAnimSet(mcselect::PageMC::ANIM_CLOSE);
    if (pageNo == 1) mc::show(_leftBtn, false);
    if (pageNo == PAGE_MAX) mc::show(_rightBtn, false);
    mc::playSE("SE_KAMI_MEKURU");
}

// Plays the turn in two parts: the old page closes first, and only when it has finished does the
// new one appear and open. Clearing moveFlg at the end is what lets play_loop accept requests
// again.
void SelectScene::runPageTurn() {
    auto old = page(moveFlgOld);
    auto next = page(moveFlg);
    old->play_loop();
    next->play_loop();
    if (old->getAnimStat() == mcselect::PageMC::ANIM_FINISHED) {
        old->setVisible(false);
        old->setX(2000);
        old->animEnd();
        next->setVisible(true);
        next->wakuAnimSet(mcselect::PageMC::ANIM_OPEN);
    }
    if (next->getAnimStat() == mcselect::PageMC::ANIM_FINISHED) {
        next->animEnd();
        moveFlg = 0;
        moveFlgOld = 0;
        sceneStat = STEP_TAIKI;
        buttonVisibleCheck();
        Tutility::toEnabled(*next, true);
        next->setMouseChildren(false);
    }
}

void SelectScene::chooseEpisode(int stageNo) {
    Pro& pro = *main->pro;
    // An episode already at STEP_NAZOTOKI or beyond asks through the popup first, and the scene
    // stays active. An earlier one starts at once from SECTION_1.
    if (const int step = pro.getStageStep(stageNo); step >= Tables::STEP_NAZOTOKI) {
        if (confirmPop) confirmPop->popOpen(stageNo, step);
        mc::playSE("SE_CARD_MEKURU");
        return;
    }
    pro.setStageSelectNo(stageNo);
    pro.setStatSelectNo(Tables::SECTION_1);
    // The music is faded out here only for the episode with the highest number.
    if (stageNo == pro.STAGE_MAX && main->soundMaster) main->soundMaster->stopFadeBGM(1000);
    main->sceneController->toScene(SceneClass::GameScene);
    sceneStat = STEP_END;
}

// Tried on each idle pass of play_loop. Once made, reviewPop is kept until release, so the popup
// is opened at most once per visit to the screen.
void SelectScene::openReviewPop() {
    if (reviewPop || !main->adManager || !main->adManager->sinsaCheck()) return;
    if (!main->pro->checkReviewTiming()) return;
    reviewPop = std::make_shared<ReviewPop>();
    reviewPop->setPosition(0, 0);
    screen_->addChild(reviewPop);
    reviewPop->popOpen();
    bandsToTop();
}

void SelectScene::buttonVisibleCheck() {
    mc::show(_leftBtn, false);
    mc::show(_rightBtn, false);
    if (pageNo == 1) {
        mc::show(_rightBtn, PAGE_MAX > 1);  // a lone page offers no arrow that leads nowhere
    } else if (pageNo == PAGE_MAX) {
        mc::show(_leftBtn, true);
    } else {
        mc::show(_leftBtn, true);
        mc::show(_rightBtn, true);
    }
    mcselect::markPageDot(DOT_ARR, pageNo);
}

// The loop is stopped and the listeners are removed before the pages and popups go, since their
// callbacks refer to this scene. The null checks matter because build may have stopped at the bare
// backdrop with nothing bound.
void SelectScene::release() {
    stopAll();
    if (main != nullptr) {
        if (main->myClickManager) {
            if (_leftBtn) main->myClickManager->removeEventListener(_leftBtn.get());
            if (_rightBtn) main->myClickManager->removeEventListener(_rightBtn.get());
            main->myClickManager->removeEventListenerAll(this);
        }
        if (main->buttonManager) main->buttonManager->removeEventListenerAll();
    }
    // The popups get _remove while still held; resetting first would leave nothing to call it on.
    if (confirmPop) confirmPop->_remove();
    if (reviewPop) reviewPop->_remove();
    confirmPop.reset();
    reviewPop.reset();
    for (auto& p : PAGE_ARR)
        if (p) p->_remove();
    PAGE_ARR.clear();
    DOT_ARR.clear();
    removeAllChildren();
}
