#pragma once
// One item slot under the header and its animated item picture. The picture clip runs
// "ITEM_OPEN" (the item comes in, held on frame 9), "ITEM_CLOSE" (it leaves, hidden on
// frame 17) and "ITEM_UPDATE" (it changes, held on frame 24).

#include <string>

#include "mc/game/FieldEnv.h"
#include "runtime/MovieClip.h"

class ItemMC {
public:
    ItemMC(rt::ClipPtr clip, FieldEnv env);
    void setItemBmp(const std::string& stageTag, int itemNo);
    void useItem();
    void updateItem(int itemNo);
    void _remove();
    [[nodiscard]] const rt::ClipPtr& clip() const { return clip_; }

private:
    void setPicture(int itemNo);
    rt::ClipPtr clip_;
    FieldEnv env_;
    rt::ContainerPtr _img;
    std::shared_ptr<rt::Bitmap> bitmap_;
    std::string stageTag_;
};

class ItemWakuMC {
public:
    ItemWakuMC(rt::ClipPtr clip, FieldEnv env);
    void setITem(const std::string& stageTag, int itemNo);
    void useItem();
    void updateItem(int itemNo);
    [[nodiscard]] int getItemNo() const { return itemNo; }
    [[nodiscard]] int getItemStat() const { return itemStat; }
    [[nodiscard]] const rt::ClipPtr& clip() const { return clip_; }
    [[nodiscard]] ItemMC* itemMC() { return itemMC_.get(); }
    void _remove();

private:
    rt::ClipPtr clip_;
    std::unique_ptr<ItemMC> itemMC_;
    std::string stageTag;
    int itemNo = 0;
    int itemStat = 0;
};
