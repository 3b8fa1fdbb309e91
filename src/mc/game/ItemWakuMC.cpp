/*
 * Shows one item slot in two layers. ItemWakuMC holds the item number and the fill state (1
 * filled, 0 empty) and passes each change to ItemMC, which swaps the picture and starts the
 * matching animation. The state changes at once, without waiting for the timeline, and is kept
 * even when the slot has no _itemMC child.
 */
#include "mc/game/ItemWakuMC.h"

#include "lib/BitmapDataMaster.h"
#include "lib/Tutility.h"

ItemMC::ItemMC(rt::ClipPtr clip, FieldEnv env) : clip_(std::move(clip)), env_(std::move(env)) {
    if (!clip_) return;
    Tutility::toEnabled(*clip_, false);
    _img = clip_->child<rt::Container>("_img");
    if (!_img) {
        _img = std::make_shared<rt::Container>();
        _img->setName("_img");
        clip_->addChild(_img);
    }
    _img->removeAllChildren();
    bitmap_ = std::make_shared<rt::Bitmap>();
    bitmap_->setSmoothing(false);
    _img->addChild(bitmap_);
}

// Centres the picture on the origin of _img: one of 40 x 30 goes to (-20, -15). It reads
// stageTag_, so setItemBmp has to come before updateItem, which passes no tag.
void ItemMC::setPicture(int itemNo) {
    if (!bitmap_) return;
    bitmap_->setData(env_.bitmaps ? env_.bitmaps->getItemBmp(stageTag_, itemNo) : nullptr);
    const rt::Rect b = bitmap_->contentBounds();
    bitmap_->setPosition(-b.width / 2, -b.height / 2);
}

void ItemMC::setItemBmp(const std::string& stageTag, int itemNo) {
    stageTag_ = stageTag;
    setPicture(itemNo);
    if (clip_) clip_->gotoAndPlay("ITEM_OPEN");
}

// The bitmap keeps its data so that the picture is still there while the clip closes.
void ItemMC::useItem() {
    if (clip_) clip_->gotoAndPlay("ITEM_CLOSE");
}

void ItemMC::updateItem(int itemNo) {
    setPicture(itemNo);
    if (clip_) clip_->gotoAndPlay("ITEM_UPDATE");
}

void ItemMC::_remove() {
    if (bitmap_) bitmap_->setData(nullptr);  // shared cache picture: detach, never dispose
    if (_img) _img->removeAllChildren();
    if (clip_) clip_->removeAllChildren();
    bitmap_.reset();
    _img.reset();
}

ItemWakuMC::ItemWakuMC(rt::ClipPtr clip, FieldEnv env) : clip_(std::move(clip)) {
    if (clip_)
        if (auto mc = clip_->child<rt::MovieClip>("_itemMC")) itemMC_ = std::make_unique<ItemMC>(mc, std::move(env));
}

void ItemWakuMC::setITem(const std::string& tag, int no) {
    stageTag = tag;
    itemNo = no;
    itemStat = 1;
    if (itemMC_) {
        itemMC_->setItemBmp(tag, no);
        // The closing animation leaves the clip hidden, so a refilled slot must show it again.
        if (itemMC_->clip()) itemMC_->clip()->setVisible(true);
    }
}

void ItemWakuMC::useItem() {
    itemNo = 0;
    itemStat = 0;
    if (itemMC_) itemMC_->useItem();
}

void ItemWakuMC::updateItem(int no) {
    itemNo = no;
    itemStat = 1;
    if (itemMC_) itemMC_->updateItem(no);
}

void ItemWakuMC::_remove() {
    if (itemMC_) itemMC_->_remove();
    itemMC_.reset();
    if (clip_) clip_->removeAllChildren();
}
