/*
 * Holds the behaviour shared by dialogs that take the rectangle ad down while open, and the two
 * dialogs built on it. AdPausingPop handles opening and closing and passes other button codes to
 * onButton. It never shows the ad again itself: it raises closeAdFlg, which the owner reads and
 * clears.
 */
#include "pop/SharePop.h"

#include "Main.h"
#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"
#include "pop/PopUtil.h"
#include "system/AdManager.h"
#include "system/Utils/SysUtil.h"

AdPausingPop::AdPausingPop(const std::string& symbolName) : BasePop(symbolName) {
    addCloseButton(
        find("_closeBtn"), [this] { buttonFlg = BUTTON_CLOSE; }, 0.9);
    onLabel(pop::CLOSE_END, [this] { frameEnd(); });
}

void AdPausingPop::popOpen() {
    if (stat > 0) return;
    openCommon();
    // A flag left at 1 from the last close would let the owner bring the ad back over the open
    // dialog.
    closeAdFlg = 0;
    if (main != nullptr && main->adManager) main->adManager->closeRectan();
}

void AdPausingPop::play_loop() {
    const int code = takeButton();
    if (code == BUTTON_CLOSE) {
        // A close tap during a running animation is dropped, and closeAdFlg stays as it was; other
        // buttons are passed on even then.
        if (!isPlaying()) {
            closeCommon();
            closeAdFlg = 1;
        }
    } else if (code != 0) {
        onButton(code);
    }
}

SharePop::SharePop() : AdPausingPop("SharePop") {
    _shareBtn = find("_shareBtn");
    _episodeTagMC = find("_episodeTagMC");
    _episodeTxt = find<rt::TextField>("_episodeTxt");
    _shareHaikeiMC = find("_shareHaikeiMC");
    _shareMC = find("_shareMC");
    _shareTxt = find<rt::TextField>("_shareTxt");
    _photoMC = find("_photoMC");
    for (const auto& c : {_episodeTagMC, _shareHaikeiMC, _photoMC}) pop::enable(c, false);
    mc::show(_shareHaikeiMC, false);
    mc::show(_photoMC, false);
    addCodeButton(_shareBtn, BUTTON_SHARE);
}

// Builds the text anew on each call but the picture only once. Stage 0 means no episode: the tag
// is hidden and the label is left alone.
void SharePop::changeMainContents(int stageNo) {
    shareType = TYPE_MAIN;
    mc::show(_shareHaikeiMC, true);
    shareStr = Main::appSubName + "\n【" + Main::appName + "】" + pop::storeLinkLine();
    if (_shareTxt) _shareTxt->setText(shareStr);
    mc::show(_episodeTagMC, stageNo != 0);
    if (stageNo != 0 && _episodeTxt) _episodeTxt->setText(mc::episodeLabel(stageNo));
    // The loop below walks a copy of the child list, because deleting a child can change the list
    // itself.
    if (!shareBmp && _shareMC) {
        // The first filling replaces whatever the editor put in the place.
        if (main != nullptr && main->mcInBmpDisposer)
            for (const auto& c : std::vector<rt::DisplayPtr>(_shareMC->children()))
                main->mcInBmpDisposer->deleteDisplayObject(c);
        rt::BitmapDataPtr data;
        if (main != nullptr && main->bitmapDataMaster) data = main->bitmapDataMaster->getShareBmp("SHARE_HAIKEI_BMP");
        shareBmp = mc::addBitmap(*_shareMC, data, true);
    }
}

void SharePop::onButton(int code) {
    // Without a bitmap view the text is handed over with a null picture.
    if (code == BUTTON_SHARE) SysUtil::openShare(shareStr, shareBmp ? shareBmp->data() : nullptr);
}

void SharePop::_remove() {
    if (shareBmp) {
        shareBmp->setData(nullptr);  // the picture is the cache's; only the view goes
        shareBmp->removeFromParent();
        shareBmp.reset();
    }
    if (main != nullptr && main->mcInBmpDisposer)
        for (const auto& c : {_shareBtn, _shareHaikeiMC, _photoMC, _episodeTagMC})
            main->mcInBmpDisposer->deleteDisplayObject(c);
    if (_shareTxt) _shareTxt->setText("");
    BasePop::_remove();
}

// The add button needs no member, as it is only registered here and answered by code in onButton.
LineAtPop::LineAtPop() : AdPausingPop("LineAtPop") { addCodeButton(find("_addBtn"), BUTTON_ADD); }

void LineAtPop::onButton(int code) {
    if (code == BUTTON_ADD) SysUtil::openLineFriend();
}
