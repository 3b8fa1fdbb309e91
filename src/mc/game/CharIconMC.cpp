/*
 * Shows one cached picture centred in a clip and swaps it on demand: the change methods look it up
 * and hand it to show(), which creates the bitmap on first use, and _remove() lets go of both.
 */
#include "mc/game/CharIconMC.h"

#include "lib/BitmapDataMaster.h"
#include "lib/McInBmpDisposer.h"

void PictureHolderMC::show(const rt::BitmapDataPtr& data) {
    // After _remove() the clip is gone and a late change draws nothing.
    if (!clip_) return;
    if (!bitmap_) {
        clip_->removeAllChildren();
        bitmap_ = std::make_shared<rt::Bitmap>();
        bitmap_->setSmoothing(true);
        clip_->addChild(bitmap_);
    }
    bitmap_->setData(data);
    const rt::Rect b = bitmap_->contentBounds();
    bitmap_->setPosition(-b.width / 2, -b.height / 2);
}

void PictureHolderMC::_remove() {
    if (bitmap_) bitmap_->setData(nullptr);  // the picture belongs to the shared cache
    if (clip_ && env_.disposer) env_.disposer->deleteDisplayObject(clip_);
    bitmap_.reset();
    clip_.reset();
}

void CharIconMC::changeCharBmpProcess(int bmpNo) {
    bmpNo_ = bmpNo;
    show(env_.bitmaps ? env_.bitmaps->getCharBmp(bmpNo, 1) : nullptr);
}

void StageNameMC::changeNameProcess(const std::string& stageTag) {
    tag_ = stageTag;
    show(env_.bitmaps ? env_.bitmaps->getStageNameBmp(stageTag) : nullptr);
}
