#pragma once
// The three item slots of the item bar, each with its comment bubble and its GET badge.
// The episode script keeps its own list of held items; the slots only show it. Its
// item flags become slot changes in talk frames (checkItem); a talk row that uses
// items empties their slots itself. Every change plays the item sound, also when no
// slot can take it.

#include <array>
#include <memory>
#include <string>

#include "mc/game/FieldEnv.h"
#include "mc/game/ItemWakuMC.h"
#include "runtime/MovieClip.h"
#include "runtime/Text.h"

class FieldScript;

class ItemSlots {
public:
    static constexpr int ITEM_MAX = 3;

    ItemSlots(FieldEnv env, std::string stageTag, int itemDataRowNo);
    // Binds _item<i>MC, _fukidashi<i>MC and _get<i>MC of the item bar; the slots become buttons.
    void bind(const rt::ContainerPtr& itemHeader);

    void getItem(int n);
    void removeItem(int n);
    void updateItem(int oldItem, int newItem);
    void checkItem(FieldScript& script);
    // A released slot button (slot 1..3): shows the item's name, unless its bubble or badge still plays.
    void onPushItem(int slot);
    void _remove();

    [[nodiscard]] ItemWakuMC* slot(int i) {
        return valid(i) ? ITEM_WAKU_ARR[static_cast<std::size_t>(i)].get() : nullptr;
    }
    [[nodiscard]] rt::ClipPtr bubble(int i) const {
        return valid(i) ? ITEM_FUKIDASHI_ARR[static_cast<std::size_t>(i)] : nullptr;
    }
    [[nodiscard]] rt::ClipPtr badge(int i) const {
        return valid(i) ? ITEM_GET_ARR[static_cast<std::size_t>(i)] : nullptr;
    }
    [[nodiscard]] std::string bubbleText(int i) const;
    [[nodiscard]] int getPushItemWakuNo() const { return pushItemWakuNo; }

private:
    static bool valid(int i) { return i >= 1 && i <= ITEM_MAX; }
    void fill(int i, int item, const std::string& comment);
    void setBubbleText(int i, const std::string& text);
    [[nodiscard]] std::string comment(int item) const;

    FieldEnv env_;
    std::string stageTag_;
    int itemDataRowNo_ = 0;
    rt::ContainerPtr itemHeader_;
    std::array<std::unique_ptr<ItemWakuMC>, ITEM_MAX + 1> ITEM_WAKU_ARR;
    std::array<rt::ClipPtr, ITEM_MAX + 1> ITEM_FUKIDASHI_ARR;
    std::array<rt::ClipPtr, ITEM_MAX + 1> ITEM_GET_ARR;
    int pushItemWakuNo = 0;
};
