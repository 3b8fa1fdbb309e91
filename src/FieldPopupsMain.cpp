/*
 * Owns the field scene's popups and gives the scene one place to open, step and close them. attach
 * builds the menu, the footer popups and the no-ad popup; the warp, photo and tutorial popups are
 * built on first use and then reused. Reports from the popups pass through lambdas that read cb_
 * when they are called, so the scene's callbacks sit in one place. attach has to come first, and
 * _remove ends the use of the scene, which is held by plain pointer.
 */
#include "FieldPopupsMain.h"

#include "PopupLayers.h"
#include "lib/Tutility.h"
#include "mc/McParts.h"
#include "pop/AlbumPop.h"
#include "pop/HintPop.h"
#include "pop/LogPop.h"
#include "pop/MapPop.h"
#include "pop/MenuPop.h"
#include "pop/NoAdPop.h"
#include "pop/PhotoGetPop.h"
#include "pop/TutorialPops.h"
#include "pop/WarpPop.h"

FieldPopupsMain::FieldPopupsMain() = default;
FieldPopupsMain::~FieldPopupsMain() = default;

void FieldPopupsMain::attach(rt::Container& scene, int stageNo, int clientBmpNo, Callbacks callbacks) {
    // Not owned: the scene has to stay alive until _remove clears this pointer.
    scene_ = &scene;
    stageNo_ = stageNo;
    clientBmpNo_ = clientBmpNo;
    cb_ = std::move(callbacks);
    // Captures this rather than the callback itself, so once _remove has emptied cb_ a late report
    // does nothing.
    auto footerClosed = [this] {
        if (cb_.footerClosed) cb_.footerClosed();
    };

    menuPop = std::make_shared<MenuPop>();
    menuPop->setName("_menuPop");
    logPop = std::make_shared<LogPop>();
    logPop->setName("_logPop");
    logPop->setCallBackFunction(footerClosed);
    logPop->initLogTxt(stageNo, 2);  // the field's log starts empty
    hintPop = std::make_shared<HintPop>();
    hintPop->setName("_hintPop");
    hintPop->setCallBackFunction(footerClosed);
    hintPop->ini(stageNo);
    albumPop = std::make_shared<AlbumPop>();
    albumPop->setCallBackFunction(footerClosed);
    albumPop->ini(stageNo);
    mapPop = std::make_shared<MapPop>();
    mapPop->setName("_mapPop");
    mapPop->setCallBackFunction(footerClosed);
    mapPop->initNpcBmp(clientBmpNo);
    noAdPop = std::make_shared<NoAdPop>();
    noAdPop->setName("_noAdPop");
    for (const rt::DisplayPtr& p : {rt::DisplayPtr(logPop), rt::DisplayPtr(hintPop), rt::DisplayPtr(albumPop),
                                    rt::DisplayPtr(mapPop), rt::DisplayPtr(menuPop), rt::DisplayPtr(noAdPop)})
        popup_layers::placeUnderBands(scene, p);
}

// The hint, map, no-ad and photo popups are not stepped here; hintLoop, albumLoop, mapLoop and
// photoLoop do that.
void FieldPopupsMain::play_loop() {
    if (menuPop) menuPop->play_loop();
    if (logPop) logPop->play_loop();
    if (albumPop) albumPop->play_loop();
    if (warpPop) warpPop->play_loop();
    if (tutorialPop) tutorialPop->play_loop();
    if (subTutorialPop) subTutorialPop->play_loop();
    if (photoTutorialPop) photoTutorialPop->play_loop();
}

void FieldPopupsMain::hideMenu() {
    if (!menuPop) return;
    menuPop->setVisible(false);
    // Hiding and disabling go together, so that the menu takes no input while it is out of sight.
    Tutility::toEnabled(*menuPop, false);
}

void FieldPopupsMain::pushLog(const std::string& name, const std::string& text, bool plain) {
    if (logPop) logPop->pushLogTxt(name, text, plain);
}

// Null for an unknown kind as well as for a popup not built yet; callers have to test for it.
BasePop* FieldPopupsMain::footerPop(int kind) const {
    switch (kind) {
        case POP_FOTTER_LOG:
            return logPop.get();
        case POP_FOTTER_HINT:
            return hintPop.get();
        case POP_FOTTER_ALBUM:
            return albumPop.get();
        case POP_FOTTER_MAP:
            return mapPop.get();
        default:
            return nullptr;
    }
}

// The map kind does nothing here, because opening the map needs the player's cell; openMap takes
// it.
void FieldPopupsMain::openFooter(int kind) {
    switch (kind) {
        case POP_FOTTER_LOG:
            if (logPop) logPop->popOpen();
            break;
        case POP_FOTTER_HINT:
            if (hintPop) hintPop->popOpen();
            break;
        case POP_FOTTER_ALBUM:
            if (albumPop) albumPop->popOpen();
            break;
        default:
            break;
    }
}

// False means that nothing was closed: the kind is unknown, the popup is missing or it is still
// playing. In the last case the caller can ask again on a later frame. True means only that
// closing was requested; the popup has its own callback for reporting back.
bool FieldPopupsMain::closeFooter(int kind) {
    BasePop* p = footerPop(kind);
    if (p == nullptr || p->isPlaying()) return false;
    p->popFooterClose();
    return true;
}

void FieldPopupsMain::setNpcMapPos(int cellX, int cellY) {
    if (mapPop) mapPop->setNpcMapPos(cellX, cellY);
}

void FieldPopupsMain::openMap(int playerX, int playerY) {
    if (mapPop) mapPop->popOpen(playerX, playerY);
}

void FieldPopupsMain::mapLoop() {
    if (mapPop) mapPop->play_loop();
}

int FieldPopupsMain::getWarpNo() const { return mapPop ? mapPop->getWarpNo() : 0; }

void FieldPopupsMain::setWarpNo(int warpNo) {
    if (mapPop) mapPop->setWarpNo(warpNo);
}

// The icon number matters to the hint popup alone; the album popup takes just the cell.
void FieldPopupsMain::setIconPos(int kind, int icon, int cellX, int cellY) {
    if (kind == POP_FOTTER_HINT && hintPop) hintPop->setIconPos(icon, cellX, cellY);
    if (kind == POP_FOTTER_ALBUM && albumPop) albumPop->setIconPos(cellX, cellY);
}

void FieldPopupsMain::hintLoop() {
    if (hintPop) hintPop->play_loop();
    if (noAdPop) noAdPop->play_loop();
}

void FieldPopupsMain::albumLoop() {
    if (albumPop) albumPop->play_loop();
    if (noAdPop) noAdPop->play_loop();
}

// Reading clears the flag, so each request is delivered once: a second call straight after a true
// one returns false.
bool FieldPopupsMain::takeSeeTips(int kind) {
    if (kind == POP_FOTTER_HINT && hintPop) return std::exchange(hintPop->seeTipsFlg, 0) != 0;
    if (kind == POP_FOTTER_ALBUM && albumPop) return std::exchange(albumPop->seeTipsFlg, 0) != 0;
    return false;
}

void FieldPopupsMain::setInput(int kind, bool on) {
    if (BasePop* p = footerPop(kind)) Tutility::toEnabled(*p, on);
}

void FieldPopupsMain::showUnlocked(int kind) {
    if (kind == POP_FOTTER_HINT && hintPop) hintPop->changeHintVisible(true);
    if (kind == POP_FOTTER_ALBUM && albumPop) albumPop->changePhotoHintVisible(true);
}

void FieldPopupsMain::openNoAd() {
    if (!noAdPop || scene_ == nullptr) return;
    popup_layers::placeUnderBands(*scene_, noAdPop);  // over whichever popup asked
    noAdPop->_open();
}

void FieldPopupsMain::openWarp(int warpNo, const std::string& caller, bool yesOffered) {
    if (scene_ == nullptr) return;
    // Built once and kept, so placement, callback and picture are set only on the first opening.
    // The picture number was saved by attach for this moment.
    if (!warpPop) {
        warpPop = std::make_shared<WarpPop>();
        warpPop->setPosition(0, 0);
        popup_layers::placeUnderBands(*scene_, warpPop);
        warpPop->setCallBackYes([this] {
            if (cb_.warpYes) cb_.warpYes();
        });
        warpPop->initNpcBmp(clientBmpNo_);
    }
    warpPop->popOpen(warpNo, caller);
    // Set on every opening, because the popup is reused and would otherwise keep the offer of the
    // previous warp.
    warpPop->changeActiveTransportBtn(yesOffered);
}

// Calls frameEnd directly and, unlike closeFooter, does not wait for a running animation. Popups
// with a state of 0 are left alone.
void FieldPopupsMain::closeWarpAndMap() {
    if (mapPop && mapPop->getIsStat() > 0) mapPop->frameEnd();
    if (warpPop && warpPop->getIsStat() > 0) warpPop->frameEnd();
}

void FieldPopupsMain::startPhotoGet(int stageNo) {
    if (scene_ == nullptr) return;
    if (!photoGetPop) {
        photoGetPop = std::make_shared<PhotoGetPop>();
        popup_layers::placeUnderBands(*scene_, photoGetPop);
        photoGetPop->setCallBackFunction([this] {
            if (cb_.photoClosed) cb_.photoClosed();
        });
    }
    // Runs on each call, while the popup and its callback are set up only on the first.
    photoGetPop->setStartAnim(stageNo);
}

void FieldPopupsMain::photoLoop() {
    if (photoGetPop) photoGetPop->play_loop();
}

// Puts d directly beneath the named piece, so that the piece stays visible above it. If the piece
// is absent or has no parent, d goes under the bands instead; without a scene it is not placed at
// all.
void FieldPopupsMain::placeBelow(const char* pieceName, const rt::DisplayPtr& d) {
    auto piece = scene_ != nullptr ? mc::findDeep(*scene_, pieceName) : nullptr;
    if (!piece || piece->parent() == nullptr) {
        if (scene_ != nullptr) popup_layers::placeUnderBands(*scene_, d);
        return;
    }
    // The piece may be nested deep in the scene, and an index counts only within its own parent.
    // With the piece at index 5, d takes 5 and the piece moves up to 6.
    rt::Container* host = piece->parent();
    host->addChildAt(d, host->childIndex(piece.get()));
}

void FieldPopupsMain::openTutorial(int which) {
    // which is captured by value because the popup keeps this function long after openTutorial has
    // returned.
    auto report = [this, which](int step) {
        if (cb_.tutorialEnd) cb_.tutorialEnd(which, step);
    };
    switch (which) {
        case TUTORIAL:
            if (!tutorialPop) {
                tutorialPop = std::make_shared<TutorialPop>();
                tutorialPop->setTutorialEndCallBackFunction(report);
                placeBelow("_footerMC", tutorialPop);
            }
            tutorialPop->popOpen();
            break;
        case SUB_TUTORIAL:
            if (!subTutorialPop) {
                subTutorialPop = std::make_shared<SubTutorialPop>();
                // This popup's callback carries no step number, so its end is reported as step 0.
                subTutorialPop->setTutorialEndCallBackFunction([report] { report(0); });
                placeBelow("_headerMC", subTutorialPop);
            }
            subTutorialPop->popOpen();
            break;
        case PHOTO_TUTORIAL:
            if (!photoTutorialPop) {
                photoTutorialPop = std::make_shared<PhotoTutorialPop>();
                photoTutorialPop->setTutorialEndCallBackFunction(report);
                placeBelow("_footerMC", photoTutorialPop);
            }
            photoTutorialPop->popOpen();
            break;
        default:
            break;
    }
}

void FieldPopupsMain::closeSubTutorial() {
    if (subTutorialPop) subTutorialPop->popClose();
}

void FieldPopupsMain::_remove() {
    // The list includes popups that are built on demand and may never have been opened, hence the
    // null test.
    for (BasePop* p : {static_cast<BasePop*>(menuPop.get()), static_cast<BasePop*>(logPop.get()),
                       static_cast<BasePop*>(hintPop.get()), static_cast<BasePop*>(albumPop.get()),
                       static_cast<BasePop*>(mapPop.get()), static_cast<BasePop*>(noAdPop.get()),
                       static_cast<BasePop*>(warpPop.get()), static_cast<BasePop*>(photoGetPop.get()),
                       static_cast<BasePop*>(tutorialPop.get()), static_cast<BasePop*>(subTutorialPop.get()),
                       static_cast<BasePop*>(photoTutorialPop.get())})
        if (p != nullptr) p->_remove();
    // Emptied after the loop, so a report made while a popup is being removed still gets through.
    // With scene_ null, openNoAd, openWarp and startPhotoGet then return at once.
    cb_ = {};
    scene_ = nullptr;
}
