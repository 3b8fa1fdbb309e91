/*
 * Holds the parts of all three page variants at once and switches between them by visibility and
 * by the frame of _daishiMC. The owner calls ini before popOpen, because popOpen looks up the
 * progress of the stored stageNo. Taps come in as codes that play_loop takes: sharing runs right
 * there, while the hint offer only raises seeTipsFlg.
 */
#include "pop/AlbumPop.h"

#include "ButtonManager.h"
#include "Main.h"
#include "Tables.h"
#include "lib/McInBmpDisposer.h"
#include "lib/Pro.h"
#include "lib/Tutility.h"
#include "mc/McParts.h"
#include "mc/PhotoMC.h"
#include "pop/PopUtil.h"
#include "system/Utils/SysUtil.h"

AlbumPop::AlbumPop() : BasePop("AlbumPop") {
    setName("_albumPop");
    _daishiMC = find<rt::MovieClip>("_daishiMC");
    _photoMC = std::make_shared<PhotoMC>();
    mc::adopt(*this, "_photoMC", _photoMC);
    _episodeTagMC = find("_episodeTagMC");
    _episodeTxt = find<rt::TextField>("_episodeTxt");
    _shareTxt = find<rt::TextField>("_shareTxt");
    _shareBtn = find("_shareBtn");
    _adBtn = find("_adBtn");
    _dogaDialogMC = mc::findDeep(*this, "_dogaDialogMC");
    _mapPictureMC = mc::findDeep(*this, "_mapPictureMC");
    _photoIconMC = find<rt::MovieClip>("_photoIconMC");

    for (const rt::ContainerPtr& d : {rt::ContainerPtr(_daishiMC), rt::ContainerPtr(_photoMC), _episodeTagMC})
        if (d) Tutility::toEnabled(*d, false);
    if (_shareTxt) _shareTxt->setMouseEnabled(false);
    if (_mapPictureMC) _mapPictureMC->setMouseEnabled(false);
    if (_dogaDialogMC) _dogaDialogMC->setMouseEnabled(false);
    if (_photoIconMC) {
        Tutility::toEnabled(*_photoIconMC, false);
        Tutility::_stopAllClips(*_photoIconMC);
    }
    addCodeButton(_shareBtn, BUTTON_SHARE);
    addCodeButton(_adBtn, BUTTON_TO_HINT);

    Main* m = main;
    const int cx = m != nullptr && m->_tables ? m->_tables->getMapLength_X() : 0;
    const int cy = m != nullptr && m->_tables ? m->_tables->getMapLength_Y() : 0;
    // The size test avoids dividing by zero or getting a negative scale; when it fails, scale and
    // offset stay 0 and setIconPos puts the marker at the origin. Example: a map 124 cells wide on
    // a picture 300 wide at x 20 gives perPosX 300 / 100 = 3 and offSetX 20 - 36 = -16. Cell 12
    // then lands at 20, the left edge, and cell 112 at 320, the right edge.
    if (_mapPictureMC && cx > 2 * MAP_BORDER && cy > 2 * MAP_BORDER) {
        perPosX = _mapPictureMC->width() / (cx - 2 * MAP_BORDER);
        perPosY = _mapPictureMC->height() / (cy - 2 * MAP_BORDER);
        offSetX = _mapPictureMC->x() - perPosX * MAP_BORDER;
        offSetY = _mapPictureMC->y() - perPosY * MAP_BORDER;
    }
    hideAll();
}

rt::DisplayPtr AlbumPop::part(std::string_view name) const {
    if (name == "_photoMC") return _photoMC;
    return mc::findDeep(*this, name);
}

// Static, so it asks Main::getInstance instead of the member. Without tables the photo name is
// empty and the rest of the text is still built.
std::string AlbumPop::shareText(int no) {
    Main* m = Main::getInstance();
    const std::string photoName = m != nullptr && m->_tables ? m->_tables->getStagePhotoName(no) : "";
    return mc::episodeLabel(no) + "「" + photoName + "」" + "\n-----" + Main::appSubName + "-----" + "\n【" +
           Main::appName + "】" + pop::storeLinkLine();
}

// Fills in the photo, date and texts only; which of them can be seen is decided at popOpen or
// changePhotoHintVisible.
void AlbumPop::ini(int no) {
    stageNo = no;
    Main* m = main;
    if (m != nullptr && m->_tables) {
        _photoMC->changePhoto(m->_tables->getStageTag(no));
        _photoMC->setDate(m->_tables->getStageGoalDate(no));
    }
    shareStr = shareText(no);
    if (_shareTxt) _shareTxt->setText(shareStr);
    if (_episodeTxt) _episodeTxt->setText(mc::episodeLabel(no));
}

// Gives a position in the space of the picture's x and y. A cell inside the left-out border falls
// outside the picture: with the numbers in the constructor's example, cell 0 gives x -16.
void AlbumPop::setIconPos(int cellX, int cellY) {
    if (_photoIconMC) _photoIconMC->setPosition(perPosX * cellX + offSetX, perPosY * cellY + offSetY);
}

// The variant methods only switch parts on, so popOpen calls this first to clear what an earlier
// opening showed. _daishiMC is not in the list because the variants share it and change only its
// frame.
void AlbumPop::hideAll() {
    for (const rt::DisplayPtr& d :
         {_dogaDialogMC, rt::DisplayPtr(_adBtn), _mapPictureMC, rt::DisplayPtr(_photoIconMC), rt::DisplayPtr(_photoMC),
          rt::DisplayPtr(_episodeTagMC), rt::DisplayPtr(_shareBtn), rt::DisplayPtr(_shareTxt)})
        mc::show(d, false);
}

void AlbumPop::showMapVariant() {
    mc::gotoFrame(_daishiMC, 2);
    mc::show(_mapPictureMC, true);
    mc::show(_photoIconMC, true);
    // Restarts the marker's clips, which the constructor stopped.
    if (_photoIconMC) Tutility::_playAllClips(*_photoIconMC);
}

void AlbumPop::showOfferVariant() {
    mc::gotoFrame(_daishiMC, 1);
    mc::show(_dogaDialogMC, true);
    mc::show(_adBtn, true);
    mc::show(_episodeTagMC, true);
}

void AlbumPop::popOpen() {
    if (stat > 0) return;
    openStill();
    hideAll();
    Pro* pro = main != nullptr ? main->pro.get() : nullptr;
    // The photo is tested first, so it wins even when the hint is unlocked too. Without a Pro both
    // tests fail and the offer is shown.
    if (pro != nullptr && pro->getPhotoStat(stageNo) > 0) {
        mc::gotoFrame(_daishiMC, 1);
        for (const rt::DisplayPtr& d : {rt::DisplayPtr(_photoMC), rt::DisplayPtr(_episodeTagMC),
                                        rt::DisplayPtr(_shareBtn), rt::DisplayPtr(_shareTxt)})
            mc::show(d, true);
    } else if (pro != nullptr && pro->getPhotoHintStat(stageNo) > 0) {
        showMapVariant();
    } else {
        showOfferVariant();
    }
}

// Swaps offer and town on a page that is already open, where popOpen would return at its stat
// guard. It takes the answer from the caller and does not read the progress again.
void AlbumPop::changePhotoHintVisible(bool isHintAvailable) {
    for (const rt::DisplayPtr& d : {_dogaDialogMC, rt::DisplayPtr(_adBtn), rt::DisplayPtr(_episodeTagMC), _mapPictureMC,
                                    rt::DisplayPtr(_photoIconMC)})
        mc::show(d, false);
    if (isHintAvailable)
        showMapVariant();
    else
        showOfferVariant();
}

void AlbumPop::play_loop() {
    if (stat == 0) return;
    switch (takeButton()) {
        case BUTTON_SHARE:
            // Shares the text that ini stored. The picture argument is null while the photo has no
            // bitmap.
            SysUtil::openShare(shareStr, _photoMC->photoBmp ? _photoMC->photoBmp->data() : nullptr);
            break;
        case BUTTON_TO_HINT:
            seeTipsFlg = 1;
            break;
        default:
            break;
    }
}

// Managers are used first, then the references are dropped, and BasePop::_remove comes last
// because it clears main and empties the child list. The fallback to Main::getInstance covers a
// call made after main was cleared.
void AlbumPop::_remove() {
    Main* m = main != nullptr ? main : Main::getInstance();
    if (m != nullptr && m->mcInBmpDisposer) {
        for (const rt::DisplayPtr& d :
             {rt::DisplayPtr(_daishiMC), rt::DisplayPtr(_shareBtn), rt::DisplayPtr(_adBtn), _dogaDialogMC,
              _mapPictureMC, rt::DisplayPtr(_photoIconMC), rt::DisplayPtr(_episodeTagMC)})
            if (d) m->mcInBmpDisposer->deleteDisplayObject(d);
    }
    if (m != nullptr && m->buttonManager) {
        if (_shareBtn) m->buttonManager->removeEventListenerSingle(_shareBtn);
        if (_adBtn) m->buttonManager->removeEventListenerSingle(_adBtn);
    }
    if (_photoMC) _photoMC->_remove();
    if (_shareTxt) _shareTxt->setText("");
    _daishiMC.reset();
    _photoIconMC.reset();
    _episodeTagMC.reset();
    _shareBtn.reset();
    _adBtn.reset();
    _dogaDialogMC.reset();
    _mapPictureMC.reset();
    _photoMC.reset();
    _episodeTxt.reset();
    _shareTxt.reset();
    BasePop::_remove();
}
