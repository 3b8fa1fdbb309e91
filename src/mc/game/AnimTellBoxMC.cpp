/*
 * Draws a box picture with a person clip in front of it. The outer timeline decides by frame
 * whether the person shows, and the person clip's own frame, set through changeTarget(), decides
 * which of three pictures it is. changeObj() builds the pictures once and _remove() detaches them.
 */
#include "mc/game/AnimTellBoxMC.h"

#include "Tables.h"
#include "lib/BitmapDataMaster.h"
#include "mc/game/PieceClips.h"

AnimTellBoxMC::AnimTellBoxMC(PieceContext c, int x, int y) : MapBase(std::move(c), x, y, piececlips::tellBox()) {
    charMC_ = std::make_shared<rt::MovieClip>(piececlips::tellBoxPerson(), nullptr);
    charMC_->setName("_charMC");
    addChild(charMC_);
    for (int f : {1, 41}) addFrameScript(f, [this] { showOccupant(false); });
    for (int f : {2, 20, 21, 42, 47}) addFrameScript(f, [this] { showOccupant(true); });
    showOccupant(false);  // frame 1 was entered before its script existed
}

void AnimTellBoxMC::showOccupant(bool shown) { charMC_->setVisible(shown); }

void AnimTellBoxMC::changeObj(const std::string& _objTag, bool /*_isPlacement*/) {
    objectNo_ = Tables::toInt(_objTag);
    isLayerCheck = true;
    // A second call only takes over the number; pictures and frame scripts are built once.
    if (box_) return;
    box_ = makeBitmap(bitmaps() ? bitmaps()->getObjectBmp(objectNo_) : nullptr);
    // A 60 by 100 picture goes to (-30, -100), its bottom centre on the piece's point.
    if (const auto& d = box_->data()) box_->setPosition(-d->width() / 2.0, -d->height());
    addChildAt(box_, 0);
    for (int t = 1; t <= 3; ++t) {
        people_[t] = makeBitmap(bitmaps() ? bitmaps()->getCharBmp(PERSON_BMP_BASE + t, 1) : nullptr);
        if (const auto& d = people_[t]->data()) people_[t]->setPosition(-d->width() / 2.0, -d->height());
        charMC_->addChild(people_[t]);
        charMC_->addFrameScript(t, [this, t] {
            for (int i = 1; i <= 3; ++i)
                if (people_[i]) people_[i]->setVisible(i == t);
        });
    }
    // The clip already stands on a frame, so its script has not run and the first picture is
    // chosen by hand.
    for (int i = 1; i <= 3; ++i) people_[i]->setVisible(i == charMC_->currentFrame());
}

void AnimTellBoxMC::changeTarget(int n) { charMC_->gotoAndStop(n); }

void AnimTellBoxMC::_remove(McInBmpDisposer* disposer) {
    detach(box_);
    for (auto& p : people_) detach(p);
    MapBase::_remove(disposer);
}
