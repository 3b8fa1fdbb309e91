/*
 * Fills the album's frames from the stage tables and the saved photo state, and turns a tap on the
 * page into a stage number. A page hands each frame its stage, and the frame decides whether it is
 * hidden, blank or showing a photo. Taps arrive at the page alone, which compares the point with
 * the frames' bounds and calls back for a frame that has a photo. Pages meant to take taps must
 * come from create, and _remove ends their use.
 */
#include "mc/album/AlbumPageMC.h"

#include "Main.h"
#include "Tables.h"
#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "lib/Tutility.h"
#include "mc/McParts.h"
#include "system/MyClickManager.h"

namespace mcalbum {

namespace {

// Takes an object off the display through the disposer when there is one, else directly; null is
// ignored.
void dispose(const rt::DisplayPtr& d) {
    Main* m = Main::getInstance();
    if (!d) return;
    if (m != nullptr && m->mcInBmpDisposer)
        m->mcInBmpDisposer->deleteDisplayObject(d);
    else
        d->removeFromParent();
}

}  // namespace

// --- photo holder

void PhotoBmpMC::changePhotoBmp(const std::string& tag) {
    stageTag = tag;
    // The old view is cut from the cached pixels before its bitmap is dropped, so the photo itself
    // is not touched.
    if (bmp) bmp->setData(nullptr);
    removeAllChildren();
    Main* m = Main::getInstance();
    auto data = m != nullptr && m->bitmapDataMaster ? m->bitmapDataMaster->getPhotoBmp(tag) : nullptr;
    bmp = mc::addBitmap(*this, data, true);
}

void PhotoBmpMC::_remove() {
    if (bmp) {
        bmp->removeFromParent();
        bmp->setData(nullptr);  // the photo belongs to the cache
        bmp.reset();
    }
    dispose(shared_from_this());
}

// --- frame

WakuMC::WakuMC() : rt::MovieClip(mc::symbol("AlbumWaku"), mc::library()) {
    _photoMC = std::make_shared<PhotoBmpMC>();
    // The holder takes over the place, scale and name of the part drawn in the clip, so later
    // searches for that name find the holder.
    mc::adopt(*this, "_photoMC", _photoMC);
    _photoHaikeiMC = mc::findDeep(*this, "_photoHaikeiMC");
    _dateMC = mc::find(*this, "_dateMC");
    _episodTagMC = mc::find(*this, "_episodTagMC");
    _blankMC = mc::find(*this, "_blankMC");
    _stageNoTxt = mc::find<rt::TextField>(*this, "_stageNoTxt");
    _blankTxt = mc::find<rt::TextField>(*this, "_blankTxt");
    _photoTitleTxt = mc::find<rt::TextField>(*this, "_photoTitleTxt");
    if (_blankMC) _blankMC->setAlpha(0.6);
    // The page hit-tests its frames itself.
    Tutility::toEnabled(*this, false);
}

rt::DisplayPtr WakuMC::part(std::string_view name) const {
    if (name == "_photoMC") return _photoMC;
    return mc::findDeep(*this, name);
}

// The blank is not switched here and stays as it is in both states.
void WakuMC::showPhotoPieces(bool shown) {
    mc::show(_photoMC, shown);
    mc::show(_photoHaikeiMC, shown);
    mc::show(_dateMC, shown);
    mc::show(_episodTagMC, shown);
    mc::show(_photoTitleTxt, shown);
}

// Everything is reset and hidden first, so an early return leaves an unused frame that shows
// nothing and takes no taps. The number is kept even when it is out of range: if STAGE_MAX were
// 10, page 3 would ask for 9 to 12, and the frames for 11 and 12 would stay hidden.
void WakuMC::changeWaku(int no) {
    stageNo = 0;
    stageTag.clear();
    stageDate.clear();
    photoStat = 0;
    setVisible(false);
    useFlg = 0;
    showPhotoPieces(false);

    stageNo = no;
    Main* m = Main::getInstance();
    if (m == nullptr || !m->pro || !m->_tables || no < 1 || no > m->pro->STAGE_MAX) return;
    Tables& tables = *m->_tables;
    stageTag = tables.getStageTag(no);
    stageDate = tables.getStageGoalDate(no);
    photoStat = m->pro->getPhotoStat(no);
    setVisible(true);
    useFlg = 1;
    const std::string label = mc::episodeLabel(no);
    if (photoStat > 0) {
        showPhotoPieces(true);
        _photoMC->changePhotoBmp(stageTag);
        if (stageDate.size() >= 8 && _dateMC) {
            for (int i = 1; i <= 8; ++i) {
                // Digit clips count frames from 1, so '3' goes to frame 4, and anything but a
                // digit to frame 1, the same as '0'.
                const char c = stageDate[static_cast<std::size_t>(i - 1)];
                mc::gotoFrame(mc::findDeep(*_dateMC, "_date" + std::to_string(i)),
                              (c >= '0' && c <= '9' ? c - '0' : 0) + 1);
            }
        }
        if (_stageNoTxt) _stageNoTxt->setText(label);
        if (_photoTitleTxt) _photoTitleTxt->setText(tables.getStagePhotoName(no));
    } else if (_blankTxt) {
        _blankTxt->setText(label);
    }
}

void WakuMC::_remove() {
    if (_photoMC) _photoMC->_remove();
    _photoMC.reset();
    dispose(_photoHaikeiMC);
    _photoHaikeiMC.reset();
    for (auto* p : {&_dateMC, &_episodTagMC, &_blankMC}) {
        dispose(*p);
        p->reset();
    }
    _stageNoTxt.reset();
    _blankTxt.reset();
    _photoTitleTxt.reset();
}

// --- page

PageMC::PageMC() : rt::MovieClip(mc::symbol("AlbumPage"), mc::library()) {
    setName("_pageMC");
    for (int k = 1; k <= SLOTS; ++k) {
        // Slots run from 1 to SLOTS to match the part names; element 0 of the array stays null.
        auto w = std::make_shared<WakuMC>();
        mc::adopt(*this, "_waku" + std::to_string(k) + "MC", w);
        WAKU_ARR[static_cast<std::size_t>(k)] = w;
    }
    // The page answers taps anywhere on it, its empty parts included.
    auto hit = std::make_shared<rt::Shape>();
    hit->fillRect({0, 0, 640, 800}, rt::Color::rgb(0, 0));
    hit->setName("hitArea");
    // At index 0 the area lies beneath the frames. With the children's mouse input off, the page
    // itself is the target.
    addChildAt(hit, 0);
    setMouseChildren(false);
}

std::shared_ptr<PageMC> PageMC::create() {
    auto page = std::make_shared<PageMC>();
    Main* m = Main::getInstance();
    // Registration needs a shared_ptr to the page, which does not exist yet inside the
    // constructor. The listener captures a raw pointer, so it must be removed before the page
    // goes; _remove does that.
    if (m != nullptr && m->myClickManager)
        m->myClickManager->addEventListener(page, [raw = page.get()](rt::PointerEvent& e) { raw->onTouch(e); });
    return page;
}

void PageMC::changePage(int no) {
    pageNo = no;
    // Pages count from 1: page 3 gives its slots stages 9 to 12. The slots are used without a null
    // check, so this must not be called after _remove.
    for (int k = 1; k <= SLOTS; ++k) WAKU_ARR[static_cast<std::size_t>(k)]->changeWaku((no - 1) * SLOTS + k);
}

void PageMC::onTouch(rt::PointerEvent& e) {
    for (int k = 1; k <= SLOTS; ++k) {
        const auto& w = WAKU_ARR[static_cast<std::size_t>(k)];
        if (!w || w->getUseFlg() == 0 || !w->getIsTouch()) continue;
        // Both sides are in stage coordinates. The first matching frame ends the search, so one
        // tap reports at most one stage.
        if (w->getBounds(nullptr).contains(e.stage)) {
            if (touchCallBack) touchCallBack(w->getStageNo());
            return;
        }
    }
}

void PageMC::_remove() {
    Main* m = Main::getInstance();
    if (m != nullptr && m->myClickManager) m->myClickManager->removeEventListener(this);
    // Covers element 0 too, hence the null check.
    for (auto& w : WAKU_ARR) {
        if (w) w->_remove();
        w.reset();
    }
    touchCallBack = nullptr;
    removeAllChildren();
}

}  // namespace mcalbum
