/*
 * Places the player, the client and twelve warp points on a town picture by one linear mapping
 * from map cells to picture coordinates, and turns raw touches into a chosen warp number. The
 * touch handlers only note the latest event and its position; play_loop consumes the event once
 * per loop and runs the press, slide-off and release logic on it. The choice stays in selectWarpNo
 * for the owner to read and clear. A two-page tutorial can lie on top, and while it is up
 * play_loop steps the tutorial instead of the map.
 */
#include "pop/MapPop.h"

#include "Main.h"
#include "Tables.h"
#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "lib/Tutility.h"
#include "pop/PopUtil.h"
#include "runtime/Text.h"
#include "system/MyClickManager.h"

MapPop::MapPop() : BasePop("MapPop") {
    _mapPictureMC = mc::findDeep(*this, "_mapPictureMC");
    _playerIconMC = find("_playerIconMC");
    _npcIconMC = find<rt::MovieClip>("_npcIconMC");
    _personMC = find("_personMC");
    for (const auto& c : std::initializer_list<rt::DisplayPtr>{_mapPictureMC, _playerIconMC, _npcIconMC})
        pop::enable(c, false);
    if (_npcIconMC) _npcIconMC->stopAll();
    Tables* tables = main != nullptr ? main->_tables.get() : nullptr;
    if (tables != nullptr && main->pro) {
        stageNo = main->pro->getStageSelectNo();
        stageRestrectAreaNo = tables->getStageRestrictAreaNo(stageNo);
    }
    // The picture leaves out a margin of 12 cells on each side. With a map 124 cells wide and a
    // picture 500 wide at x 20, perPosX is 500 / 100 = 5 and offSetX is 20 - 60 = -40, so cell 12
    // falls on 20, the left edge, and cell 112 on 520, the right edge. A map of 24 cells or fewer
    // keeps the scale of 1, which avoids a division by zero.
    if (_mapPictureMC && tables != nullptr) {
        const rt::Rect b = _mapPictureMC->getBounds(this);
        const int cx = tables->getMapLength_X() - 24, cy = tables->getMapLength_Y() - 24;
        if (cx > 0 && cy > 0) {
            perPosX = b.width / cx;
            perPosY = b.height / cy;
        }
        offSetX = b.x - perPosX * 12;
        offSetY = b.y - perPosY * 12;
    }
    const int area = stageRestrectAreaNo;
    for (int k = 1; k <= BUTTON_MAX; ++k) {
        auto& b = buttons[static_cast<std::size_t>(k - 1)];
        auto& a = areas[static_cast<std::size_t>(k - 1)];
        b = find("_warp" + std::to_string(k) + "Btn");
        a = mc::findDeep(*this, "_warp" + std::to_string(k) + "HitAreaMC");
        // Each point stands on its warp row's cell, named after its area.
        if (tables != nullptr) {
            const rt::Point at = cellToPicture(tables->getWarpX(k), tables->getWarpY(k));
            for (const auto& c : std::initializer_list<rt::DisplayPtr>{b, a})
                if (c) c->setPosition(at.x, at.y);
            if (auto name = b ? mc::find<rt::TextField>(*b, "_nameTxt") : nullptr)
                name->setText(tables->getWarpName(k));
        }
        // Points 1-2 belong to part 1 of the town, 3-6 to part 2, 7-9 to part 3 and 10-12 to part
        // 4. A restriction of 2 therefore shows points 1 to 6, and 0 shows none.
        const int town = k <= 2 ? 1 : k <= 6 ? 2 : k <= 9 ? 3 : 4;
        const bool shown = area >= town;
        mc::show(b, shown);
        mc::show(a, shown);
        // The buttons are only pictures here: presses are matched against the touch areas in
        // play_loop.
        pop::enable(b, false);
    }
    _mapTutorialPop = std::make_shared<MapTutorialPop>();
    addChild(_mapTutorialPop);
}

void MapPop::_remove() {
    // The listeners go first, while this popup and its parts are still whole.
    if (main != nullptr && main->myClickManager) main->myClickManager->removeEventListenerAll(this);
    if (_npcIconMC) _npcIconMC->stopAll();
    if (npcBmp) {
        npcBmp->setData(nullptr);
        npcBmp->removeFromParent();
        npcBmp.reset();
    }
    if (main != nullptr && main->mcInBmpDisposer)
        for (const auto& c : std::initializer_list<rt::DisplayPtr>{_npcIconMC, _playerIconMC, _mapPictureMC})
            main->mcInBmpDisposer->deleteDisplayObject(c);
    areas = {};
    buttons = {};
    if (_mapTutorialPop) _mapTutorialPop->_remove();
    _mapTutorialPop.reset();
    BasePop::_remove();
}

rt::Point MapPop::cellToPicture(int cellX, int cellY) const {
    return {perPosX * cellX + offSetX, perPosY * cellY + offSetY};
}

void MapPop::initNpcBmp(int charBmpNo) {
    if (!_personMC || main == nullptr || !main->bitmapDataMaster) return;
    // A second call replaces the earlier picture instead of stacking a new one over it.
    if (npcBmp) npcBmp->removeFromParent();
    npcBmp = mc::addBitmap(*_personMC, main->bitmapDataMaster->getCharBmp(charBmpNo, 1), true);
}

void MapPop::setNpcMapPos(int cellX, int cellY) {
    if (!_npcIconMC) return;
    // The cell 0,0 stands for no position and hides the icon; a cell with just one zero coordinate
    // is placed as usual.
    if (cellX == 0 && cellY == 0) {
        _npcIconMC->setVisible(false);
        return;
    }
    const rt::Point at = cellToPicture(cellX, cellY);
    _npcIconMC->setPosition(at.x, at.y);
    _npcIconMC->setVisible(true);
}

void MapPop::popOpen(int cellX, int cellY) {
    if (stat > 0) return;
    openStill();
    if (main != nullptr && main->myClickManager && !touchRegistered) {
        // Raw touches on the whole map; registered at the first opening, when the popup is shared.
        auto me = shared_from_this();
        auto& clicks = *main->myClickManager;
        // The handlers hold the popup weakly, so that the registration does not keep it alive;
        // once it is gone a touch does nothing.
        std::weak_ptr<rt::DisplayObject> weak = me;
        auto handler = [weak](int kind) {
            return [weak, kind](rt::PointerEvent& e) {
                if (auto p = std::static_pointer_cast<MapPop>(weak.lock())) p->onTouch(kind, e.stage);
            };
        };
        // One registration for press and release (a separate release one would disarm the press).
        clicks.addEventListenerDownUp(me, handler(1), handler(3));
        clicks.addEventListenerMove(me, handler(2));
        // Later openings reuse the same handlers, since registering again would repeat them.
        touchRegistered = true;
    }
    if (_npcIconMC) _npcIconMC->playAll();
    if (_playerIconMC) {
        const rt::Point at = cellToPicture(cellX, cellY);
        _playerIconMC->setPosition(at.x, at.y);
    }
    if (stageNo == 2 && main != nullptr && main->pro && !main->pro->getSubTutorialFlg() && !tutorialShown) {
        // The tutorial is already a child since the constructor; adding it again is meant to put
        // it above the other children.
        addChild(_mapTutorialPop);
        // The finger taps the first lamp on the map.
        rt::Point lamp{320, 380};
        // The first visible button in number order wins, with the finger 24 below its origin. The
        // preset point serves when no button is visible.
        for (const auto& b : buttons)
            if (b && b->visible()) {
                lamp = {b->x(), b->y() + 24};
                break;
            }
        _mapTutorialPop->popOpen(lamp);
        tutorialShown = true;
    }
}

void MapPop::onTouch(int kind, rt::Point at) {
    // There is one slot for events, so a newer touch replaces one that play_loop has not taken
    // yet. The position is stored in the popup's own space, the space in which areaRect is
    // compared.
    eventFlg = kind;
    touchPos = globalToLocal(at);
}

// The number k counts from 1. A point at 200,300 gives the square from 154,254 to 246,346; a point
// without an area gives an empty rectangle.
rt::Rect MapPop::areaRect(int k) const {
    // A touch area is the square drawn for it around its point.
    constexpr double kHalf = 46;
    const auto& a = areas[static_cast<std::size_t>(k - 1)];
    return a ? rt::Rect{a->x() - kHalf, a->y() - kHalf, 2 * kHalf, 2 * kHalf} : rt::Rect{};
}

void MapPop::play_loop() {
    if (stat == 0) return;
    if (_mapTutorialPop && _mapTutorialPop->getIsStat() > 0) {
        _mapTutorialPop->play_loop();
        return;  // the map's own touches wait
    }
    takeButton();
    // Taking the event and clearing the slot in one step makes each touch count for one loop only.
    const int event = std::exchange(eventFlg, 0);
    if (event == 1) {
        for (int k = 1; k <= BUTTON_MAX; ++k) {
            const auto& a = areas[static_cast<std::size_t>(k - 1)];
            if (a && a->visible() && areaRect(k).contains(touchPos)) {
                // From here until release, touchWakuNo names the pressed point, and later events
                // are tested against that point alone.
                touchFlg = 1;
                touchWakuNo = k;
                mc::show(buttons[static_cast<std::size_t>(k - 1)], true);
                if (const auto& b = buttons[static_cast<std::size_t>(k - 1)]) b->setScale(0.9);
                break;
            }
        }
    } else if (event == 2 && touchFlg == 1) {
        if (!areaRect(touchWakuNo).contains(touchPos)) {
            if (const auto& b = buttons[static_cast<std::size_t>(touchWakuNo - 1)]) b->setScale(1);
            // Sliding off cancels the press for good: coming back onto the point does not arm it
            // again, a new press is needed.
            touchFlg = 0;
        }
    } else if (event == 3 && touchFlg == 1) {
        if (areaRect(touchWakuNo).contains(touchPos)) {
            if (const auto& b = buttons[static_cast<std::size_t>(touchWakuNo - 1)]) b->setScale(1);
            // Nothing in this class sets the choice back to 0; it stands until setWarpNo changes
            // it.
            selectWarpNo = touchWakuNo;
        }
        touchFlg = 0;
    }
}

// --- the map tutorial

MapTutorialPop::MapTutorialPop() : BasePop("MapTutorialPop") {
    _dialogMC = find<rt::MovieClip>("_dialogMC");
    _fingerMC = find<rt::MovieClip>("_fingerMC");
    _okBtn = find("_okBtn");
    pop::enable(_dialogMC, false);
    if (_fingerMC) {
        _fingerMC->setMouseEnabled(false);
        Tutility::_stopAllClips(*_fingerMC);
    }
    addCloseButton(
        _okBtn, [this] { buttonFlg = BUTTON_CLOSE; }, 0.9);
    // OK appears only when the opening or the page change has played to its end, so a page cannot
    // be skipped while it is still moving.
    mc::show(_okBtn, false);
    onLabel(pop::OPEN_END, [this] {
        stop();
        if (_fingerMC) Tutility::_playAllClips(*_fingerMC);
        mc::show(_okBtn, true);
    });
    onLabel(pop::CHANGE_END, [this] {
        stop();
        mc::show(_okBtn, true);
    });
    onLabel(pop::CLOSE_END, [this] { frameEnd(); });
}

void MapTutorialPop::popOpen(rt::Point fingerAt) {
    if (_fingerMC) _fingerMC->setPosition(fingerAt.x, fingerAt.y);
    openCommon();
}

void MapTutorialPop::play_loop() {
    if (takeButton() != BUTTON_CLOSE) return;
    // The first OK makes the step 1, which is below PAGE_MAX, so the dialog goes to frame 2 and
    // the change plays. The second makes it 2 and closes the tutorial.
    ++tutorialStep;
    mc::show(_okBtn, false);
    if (tutorialStep >= PAGE_MAX) {
        mc::show(_fingerMC, false);
        closeCommon();
    } else {
        mc::gotoFrame(_dialogMC, tutorialStep + 1);
        gotoAndPlay("POP_CHANGE");
    }
}

void MapTutorialPop::_remove() {
    if (main != nullptr && main->mcInBmpDisposer)
        for (const auto& c : {_fingerMC, _dialogMC}) main->mcInBmpDisposer->deleteDisplayObject(c);
    BasePop::_remove();
}
