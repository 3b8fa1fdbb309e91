/*
 * Builds the album screen from a library clip and then runs it frame by frame. The input handlers
 * only record what happened; play_loop takes those records on the next frame and turns them into
 * page changes, popup openings or the return to the episode select. Page changes go through
 * turnPage, which keeps page, arrows and dots in step. Without the managers only a backdrop is
 * built, _pageMC stays null and play_loop does nothing but discard input. release unhooks the
 * listeners before it drops the objects they refer to.
 */
#include "AlbumScene.h"

#include <algorithm>
#include <cmath>

#include "ButtonManager.h"
#include "Main.h"
#include "Tables.h"
#include "lib/Pro.h"
#include "lib/Tutility.h"
#include "mc/McParts.h"
#include "mc/select/PageDots.h"
#include "mc/select/SelectWakuBaseMC.h"
#include "pop/AlbumPop.h"
#include "runtime/Runtime.h"
#include "system/AdManager.h"
#include "system/ManagerCalls.h"
#include "system/MyClickManager.h"
#include "system/SceneController.h"

void AlbumScene::build() {
    // A switcher under test runs without managers: the screen is then only its backdrop.
    if (main == nullptr || !main->pro || !main->_tables || !main->myClickManager || !main->buttonManager) {
        addBackdrop(0x262040);
        return;
    }
    bindScreen();
    _pageMC->setTouchCallBackFunc([this](int stageNo) { touchStageNo = stageNo; });
    _pageMC->changePage(1);
    // Rounds up so that a partly filled last page counts: with four photos to a page, 10 stages
    // give (10 + 3) / 4 = 3 pages and 8 stages give 11 / 4 = 2.
    PAGE_MAX = (main->pro->STAGE_MAX + Pro::ONE_PAGE_MAX - 1) / Pro::ONE_PAGE_MAX;
    buildDots();
    // Marks a dot in DOT_ARR, so it has to follow buildDots.
    buttonVisibleCheck();
    mcselect::layoutPageDots(DOT_ARR, _leftBtn, _rightBtn);
    managers::playBGM(*main, "BGM_MAIN");
    listen();
    if (main->adManager) main->adManager->showFooter();
    bandsToTop();
}

void AlbumScene::bindScreen() {
    screen_ = mc::createClip("AlbumScreen");
    addChild(screen_);
    _footerMC = mc::find(*screen_, "_footerMC");
    _leftBtn = _footerMC ? mc::find(*_footerMC, "_leftBtn") : nullptr;
    _rightBtn = _footerMC ? mc::find(*_footerMC, "_rightBtn") : nullptr;
    _popHaikeiMC = mc::find(*screen_, "_popHaikeiMC");
    _popCloseBtn = _popHaikeiMC ? mc::find(*_popHaikeiMC, "_closeBtn") : nullptr;
    _closeBtn = screen_->child<rt::Container>("_closeBtn");
    _bandLeftMC = mc::findDeep(*screen_, "_bandLeftMC");
    _bandRightMC = mc::findDeep(*screen_, "_bandRightMC");

    _pageMC = mcalbum::PageMC::create();
    mc::adopt(*screen_, "_pageMC", _pageMC);
    _albumPop = std::make_shared<AlbumPop>();
    mc::adopt(*screen_, "_albumPop", _albumPop);
    _albumPop->setPosition(BasePop::PARK_X, 0);
    _albumPop->setVisible(false);
    mc::show(_popHaikeiMC, false);

    // Pieces at the top and bottom edges follow the visible area on tall displays.
    const int stdY = main->_tables->getStdY();
    // The top pieces add stdY and the footer subtracts it, so they move apart or together. With
    // stdY = -80 the header rises by 80 and the footer sinks by 80, taking its arrows and dots
    // along.
    if (auto header = mc::findDeep(*screen_, "_headerMC")) header->setY(header->y() + stdY);
    if (_closeBtn) _closeBtn->setY(_closeBtn->y() + stdY);
    if (_footerMC) _footerMC->setY(_footerMC->y() - stdY);
}

void AlbumScene::buildDots() {
    // Slot 0 stays null so that a dot's index is its page number; loops over the array have to
    // skip it.
    DOT_ARR.assign(static_cast<std::size_t>(PAGE_MAX) + 1, nullptr);
    for (int i = 1; i <= PAGE_MAX; ++i) {
        auto dot = std::make_shared<SelectPageDotMC>();
        if (_footerMC) _footerMC->addChild(dot);
        // The dots share the footer with the arrows, so the arrow's own y puts them on the same
        // row.
        dot->setY(_leftBtn ? _leftBtn->y() : 0);
        dot->setMouseEnabled(false);
        DOT_ARR[static_cast<std::size_t>(i)] = dot;
    }
}

void AlbumScene::listen() {
    auto& clicks = *main->myClickManager;
    auto& buttons = *main->buttonManager;
    if (_leftBtn) clicks.addEventListener(_leftBtn, [this](rt::PointerEvent&) { pageMoveFlg = PAGE_PREV; });
    if (_rightBtn) clicks.addEventListener(_rightBtn, [this](rt::PointerEvent&) { pageMoveFlg = PAGE_NEXT; });
    if (_closeBtn)
        buttons.addEventListenerDownUp(
            _closeBtn, [this](rt::PointerEvent&) { buttonFlg = BUTTON_CLOSE; }, 0.9);
    if (_popCloseBtn)
        buttons.addEventListenerDownUp(
            _popCloseBtn, [this](rt::PointerEvent&) { buttonFlg = BUTTON_POP_CLOSE; }, 0.9);
    // shared_from_this requires that a shared_ptr already owns the scene when build runs.
    clicks.addEventListenerDownUp(
        shared_from_this(),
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

void AlbumScene::bandsToTop() {
    for (const auto& band : {_bandLeftMC, _bandRightMC})
        if (band && band->parent()) band->parent()->setChildIndex(band.get(), band->parent()->numChildren() - 1);
}

void AlbumScene::play_loop() {
    // The codes are taken before the early return, so input that arrives after the scene has ended
    // is dropped. The _pageMC test also covers the backdrop-only build, where main may be null;
    // the code below it relies on main.
    const int button = std::exchange(buttonFlg, 0);
    int moveRequest = std::exchange(pageMoveFlg, 0);
    int touched = std::exchange(touchStageNo, 0);
    const int touchEvent = std::exchange(gamenTouchEventFlg, 0);
    if (sceneStat == STEP_END || !_pageMC) return;

    // Read once, before the popup runs, so a popup that finishes in this frame still blocks page
    // turns until the next.
    const bool popOpen = _albumPop && _albumPop->getIsStat() > 0;
    if (popOpen) _albumPop->play_loop();
    // A swipe can write moveRequest itself, so this has to run before an open popup clears the
    // request. If press and release fall between two frames only TOUCH_UP is left, which is enough
    // because both points are stored.
    if (touchEvent == TOUCH_UP) swipeRule(moveRequest, touched);
    if (popOpen) moveRequest = 0;
    if (moveRequest == PAGE_PREV && pageNo > 1) turnPage(-1);
    if (moveRequest == PAGE_NEXT && pageNo < PAGE_MAX) turnPage(+1);

    if (button == BUTTON_CLOSE) {
        main->sceneController->toScene(SceneClass::SelectScene);
        sceneStat = STEP_END;
    } else if (button == BUTTON_POP_CLOSE) {
        mc::show(_popHaikeiMC, false);
        if (_albumPop) _albumPop->popFooterClose();
    }
    if (touched > 0) openPhoto(touched);
    managers::runPendingSave(*main);
}

void AlbumScene::swipeRule(int& moveRequest, int& touched) const {
    const auto swipe = mcselect::swipeTurn(touchUpPoint.x - touchDownPoint.x, rt::runtime().getTimer() - touchDownTime,
                                           pageNo, PAGE_MAX);
    if (!swipe.swiped) return;
    // The finger may have started on a photo, so a swipe cancels the tap even when it turns no
    // page. With turn 0 an arrow request stays as it was.
    touched = 0;
    if (swipe.turn != 0) moveRequest = swipe.turn > 0 ? PAGE_NEXT : PAGE_PREV;
}

// The caller makes sure that the new page lies within 1..PAGE_MAX; nothing is clamped here.
void AlbumScene::turnPage(int direction) {
    mc::show(_leftBtn, true);
    mc::show(_rightBtn, true);
    pageNo += direction;
    _pageMC->changePage(pageNo);
    buttonVisibleCheck();
    mc::playSE("SE_CARD_MEKURU");
}

void AlbumScene::openPhoto(int stageNo) {
    if (!_albumPop) return;
    _albumPop->ini(stageNo);
    _albumPop->popOpen();
    mc::show(_popHaikeiMC, true);
    mc::playSE("SE_BUTTON");
}

void AlbumScene::buttonVisibleCheck() {
    mc::show(_leftBtn, pageNo > 1);
    mc::show(_rightBtn, pageNo < PAGE_MAX);
    mcselect::markPageDot(DOT_ARR, pageNo);
}

void AlbumScene::release() {
    stopAll();
    if (main != nullptr) {
        if (main->myClickManager) {
            for (const auto& b : {_leftBtn, _rightBtn, _closeBtn, _popCloseBtn})
                if (b) main->myClickManager->removeEventListener(b.get());
            main->myClickManager->removeEventListenerAll(this);
        }
        // Drops every button held by the shared manager, not just the two registered by this
        // scene.
        if (main->buttonManager) main->buttonManager->removeEventListenerAll();
    }
    if (_albumPop) {
        _albumPop->removeFromParent();
        _albumPop->_remove();
        _albumPop.reset();
    }
    if (_pageMC) _pageMC->_remove();
    _pageMC.reset();
    for (auto& d : DOT_ARR)
        if (d) d->removeFromParent();
    DOT_ARR.clear();
    removeAllChildren();
}
