/*
 * Draws the fountain as two pictures, a still basin and a spray that frame scripts move up and
 * down.
 */
#include "mc/game/AnimFunsuiMC.h"

#include "Tables.h"
#include "lib/BitmapDataMaster.h"
#include "mc/game/PieceClips.h"

AnimFunsuiMC::AnimFunsuiMC(PieceContext c, int x, int y) : MapBase(std::move(c), x, y, piececlips::funsui()) { stop(); }

void AnimFunsuiMC::changeObj(const std::string& _objTag, bool /*_isPlacement*/) {
    objectNo_ = Tables::toInt(_objTag);
    // The pictures and scripts are made once; a later call changes only the stored number.
    if (picture_) return;
    // The basin and, above it, the water, which rises and falls with the loop.
    picture_ = makeBitmap(bitmaps() ? bitmaps()->getObjectBmp(objectNo_) : nullptr);
    // The spray's picture number is the object's with a 1 appended: 491 gives 4911.
    spray_ = makeBitmap(bitmaps() ? bitmaps()->getObjectBmp(objectNo_ * 10 + 1) : nullptr);
    for (auto* b : {&picture_, &spray_}) {
        const auto& d = (*b)->data();
        (*b)->setPosition(d ? -d->width() / 2.0 : 0, d ? -d->height() : 0);
        addChild(*b);
    }
    const double base = spray_->y();
    for (int f = 1; f <= piececlips::FUNSUI_FRAMES; ++f) {
        // The phase climbs for half the loop and falls back: with 8 frames it would run 1, 2, 3,
        // 4, 4, 3, 2, 1, lifting the spray by that many units above its base.
        const int phase = f <= piececlips::FUNSUI_FRAMES / 2 ? f : piececlips::FUNSUI_FRAMES + 1 - f;
        addFrameScript(f, [this, base, phase] {
            if (spray_) spray_->setY(base - phase);
        });
    }
}

void AnimFunsuiMC::_remove(McInBmpDisposer* disposer) {
    detach(picture_);
    detach(spray_);
    MapBase::_remove(disposer);
}
