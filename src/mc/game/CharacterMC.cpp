/*
 * Keeps four holders, one per facing, and lets the timeline frame pick the visible one.
 * changeChar() fills each holder with its picture, bottom centre on the holder's point, and shifts
 * the holders for certain numbers and for raised ground. _remove() detaches the pictures before
 * MapBase finishes.
 */
#include "mc/game/CharacterMC.h"

#include "Tables.h"
#include "lib/BitmapDataMaster.h"
#include "mc/game/MapGeometry.h"
#include "mc/game/PieceClips.h"

CharacterMC::CharacterMC(PieceContext c, int x, int y) : MapBase(std::move(c), x, y, piececlips::character()) {
    for (int w = 1; w <= 4; ++w) {
        holders_[w] = std::make_shared<rt::Container>();
        holders_[w]->setName("_char" + std::to_string(w) + "MC");
        holders_[w]->setX(mapgeo::FIGURE_X);
        addChild(holders_[w]);
        addFrameScript(w, [this, w] { showFacing(w); });
    }
    showFacing(1);  // frame 1 was entered before its script existed
}

void CharacterMC::showFacing(int w) {
    for (int i = 1; i <= 4; ++i) holders_[i]->setVisible(i == w);
}

void CharacterMC::changeChar(const std::string& _objTag, int bmpNo) {
    charBmpNo = bmpNo;
    charNo = Tables::toInt(_objTag);
    // With picture number 0 only the two numbers are kept: no bitmap is made and isLayerCheck
    // stays as it was.
    if (bmpNo == 0) return;
    for (int w = 1; w <= 4; ++w) {
        if (!pictures_[w]) {
            holders_[w]->removeAllChildren();
            pictures_[w] = makeBitmap(nullptr);
            holders_[w]->addChild(pictures_[w]);
        }
        pictures_[w]->setData(bitmaps() ? bitmaps()->getCharBmp(bmpNo, w) : nullptr);
        const auto& d = pictures_[w]->data();
        pictures_[w]->setPosition(d ? -d->width() / 2.0 : 0, d ? -d->height() : 0);
    }
    isLayerCheck = true;
    // The shifts add up, and negative is up: number 903 on raised ground gives -96 - 96 = -192,
    // number 808 there 8 - 96 = -88.
    double lift = 0;
    if (charNo == 808) lift += 8;
    if (charNo == 903 || charNo == 905) lift -= 96;
    if (onRaisedGround()) lift -= 96;
    for (int w = 1; w <= 4; ++w) holders_[w]->setY(holders_[w]->y() + lift);
}

void CharacterMC::_remove(McInBmpDisposer* disposer) {
    for (auto& p : pictures_) detach(p);
    MapBase::_remove(disposer);
}
