/*
 * Asks whether to warp and passes a yes to a callback, without closing itself. popOpen keeps the
 * row and the caller and lays the dialog out for "MAP" or for any other caller; openEnd enables it
 * after the opening animation, and play_loop then acts on the buttons. The landmark bitmap is made
 * at the first map opening and kept until _remove.
 */
#include "pop/WarpPop.h"

#include "Main.h"
#include "Tables.h"
#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"
#include "pop/PopUtil.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"

namespace {
// The dialog is drawn around the stage's middle; the buttons' places are stage heights.
constexpr double kDialogY = 560;
// Size of the window in stage units. At this zoom it covers 287.5 by 143.75 pixels of the picture
// (460 / 1.6 and 230 / 1.6).
constexpr double kLandmarkW = 460, kLandmarkH = 230, kLandmarkZoom = 1.6;
}  // namespace

WarpPop::WarpPop() : BasePop("WarpPop") {
    _dialogMC = find("_dialogMC");
    _setumeiMC = find("_setumeiMC");
    _plateMC = find("_plateMC");
    _landMarkMC = find("_landMarkMC");
    _npcIconMC = find("_npcIconMC");
    _yesBtn = find("_yesBtn");
    _commentTxt = find<rt::TextField>("_commentTxt");
    _detailTxt = find<rt::TextField>("_detailTxt");
    for (const auto& c : {_setumeiMC, _plateMC, _landMarkMC, _npcIconMC}) pop::enable(c, false);
    for (const auto& t : {_commentTxt, _detailTxt})
        if (t) t->setMouseEnabled(false);
    addCodeButton(_yesBtn, BUTTON_YES);
    addCloseButton(
        find("_closeBtn"), [this] { buttonFlg = BUTTON_CLOSE; }, 0.9);
    onLabel(pop::OPEN_END, [this] { openEnd(); });
    onLabel(pop::CLOSE_END, [this] { frameEnd(); });
}

void WarpPop::popOpen(int row, const std::string& from) {
    if (stat > 0) return;  // the warp first asked for stays
    pop::enable(_dialogMC, false);
    openCommon();
    warpNo = row;
    caller = from;
    // Everything that only one layout uses is hidden first, so nothing stays from an earlier
    // opening. The landmark also stays hidden if showLandmark gives up early.
    for (const auto& d : std::initializer_list<rt::DisplayPtr>{_landMarkMC, _npcIconMC, _detailTxt, _commentTxt})
        mc::show(d, false);
    const bool map = caller == "MAP";
    mc::gotoFrame(_setumeiMC, map ? 1 : 2);
    mc::gotoFrame(_plateMC, map ? 1 : 2);
    if (map) {
        showLandmark(row);
        Tables* t = main != nullptr ? main->_tables.get() : nullptr;
        pop::setHtml(_commentTxt, "<font color='" + EMPHASIS + "'>" + (t ? t->getWarpName(row) : "") +
                                      "エリア</font>に\n移動しますか？");
        pop::setHtml(_detailTxt, pop::replaceFirst(t ? t->getWarpDetail(row) : "", "##", "\n"));
        mc::show(_commentTxt, true);
        mc::show(_detailTxt, true);
        // Stage heights less the dialog's own: yes lands at 150 and close at 364 here, against 4
        // and 170 in the other layout.
        if (_yesBtn) _yesBtn->setY(710 - kDialogY);
        if (closeBtn) closeBtn->setY(924 - kDialogY);
    } else {
        mc::show(_npcIconMC, true);
        if (_yesBtn) _yesBtn->setY(564 - kDialogY);
        if (closeBtn) closeBtn->setY(730 - kDialogY);
    }
    mc::playSE("SE_CARD_MEKURU");
}

// The landmark is the town picture itself, enlarged around the row's cell.
void WarpPop::showLandmark(int row) {
    if (!_landMarkMC || main == nullptr || !main->_tables) return;
    if (!landmark) {
        landmark = std::make_shared<rt::Bitmap>();
        if (rt::hasRuntime()) landmark->setData(rt::runtime().library().picture("TOWN_MAP_BMP"));
        _landMarkMC->addChild(landmark);
        // Centred on the container's origin, so whatever point of the picture lies at 0,0 is in
        // the middle of the window.
        _landMarkMC->setClipRect(rt::Rect{-kLandmarkW / 2, -kLandmarkH / 2, kLandmarkW, kLandmarkH});
    }
    Tables& t = *main->_tables;
    const auto& data = landmark->data();
    const double pw = data ? data->width() : 0, ph = data ? data->height() : 0;
    // The map's length counts a margin of 12 cells on each side that the picture does not have;
    // hence 24 off the length and 12 off the row's cell.
    const int cx = t.getMapLength_X() - 24, cy = t.getMapLength_Y() - 24;
    // Keeps the divisions below from a zero or negative length, and leaves the landmark hidden
    // when there is no picture.
    if (cx <= 0 || cy <= 0 || pw <= 0) return;
    // For a picture 1000 wide and a map length of 124, a cell is 10 pixels; a warp at x 62 gives
    // px 500, and the bitmap is then placed at -800 to bring that point to the origin.
    const double px = pw / cx * (t.getWarpX(row) - 12), py = ph / cy * (t.getWarpY(row) - 12);
    landmark->setScale(kLandmarkZoom);
    landmark->setPosition(-px * kLandmarkZoom, -py * kLandmarkZoom);
    _landMarkMC->setVisible(true);
}

void WarpPop::openEnd() {
    stop();
    pop::enable(_dialogMC, true);
}

void WarpPop::initNpcBmp(int charBmpNo) {
    if (!_npcIconMC || main == nullptr || !main->bitmapDataMaster) return;
    // A repeated call replaces the icon instead of stacking a second one on it.
    if (npcBmp) npcBmp->removeFromParent();
    npcBmp = mc::addBitmap(*_npcIconMC, main->bitmapDataMaster->getCharBmp(charBmpNo, 1), true);
}

void WarpPop::changeActiveTransportBtn(bool on) {
    mc::gotoFrame(_yesBtn, on ? 1 : 2);
    pop::enable(_yesBtn, on);
}

void WarpPop::play_loop() {
    if (stat == 0) return;
    switch (takeButton()) {
        case BUTTON_CLOSE:
            closeCommon();
            break;
        case BUTTON_YES:
            // A yes during the opening or closing animation is dropped. The popup stays up after
            // the callback, so closing it is left to the owner.
            if (!isPlaying() && callBackYes) callBackYes();
            break;
        default:
            break;
    }
}

void WarpPop::_remove() {
    // Pointers to the members, so that reset clears the members themselves and not copies.
    for (auto* b : {&landmark, &npcBmp})
        if (*b) {
            (*b)->setData(nullptr);
            (*b)->removeFromParent();
            b->reset();
        }
    if (main != nullptr && main->mcInBmpDisposer) main->mcInBmpDisposer->deleteDisplayObject(_yesBtn);
    _yesBtn.reset();
    BasePop::_remove();
}
