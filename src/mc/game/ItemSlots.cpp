/*
 * Keeps three item slots, their bubble texts and their badges in step with the episode script.
 * bind looks the clips up under indices 1 to 3, leaving array entry 0 unused, and must run first,
 * since without it a change only plays its sound. checkItem then turns the script's pending flags
 * into a gain, a removal or a swap, each of which finds its slot by fill state or item number. A
 * tap goes a separate way through onPushItem and changes no item.
 */
#include "mc/game/ItemSlots.h"

#include "ButtonManager.h"
#include "Tables.h"
#include "game/EpisodeSpec.h"
#include "game/FieldScript.h"
#include "lib/Tutility.h"
#include "system/MyClickManager.h"

ItemSlots::ItemSlots(FieldEnv env, std::string stageTag, int itemDataRowNo)
    : env_(std::move(env)), stageTag_(std::move(stageTag)), itemDataRowNo_(itemDataRowNo) {}

void ItemSlots::bind(const rt::ContainerPtr& itemHeader) {
    itemHeader_ = itemHeader;
    if (!itemHeader_) return;
    for (int i = 1; i <= ITEM_MAX; ++i) {
        const auto n = std::to_string(i);
        const auto at = static_cast<std::size_t>(i);
        if (auto waku = itemHeader_->child<rt::MovieClip>("_item" + n + "MC")) {
            ITEM_WAKU_ARR[at] = std::make_unique<ItemWakuMC>(waku, env_);
            // Without a click manager the key is 0, which valid() rejects, so the tap is ignored.
            if (env_.buttons)
                env_.buttons->addEventListenerDownUp(
                    waku, [this](rt::PointerEvent& e) { onPushItem(env_.clicks ? env_.clicks->getKey(e) : 0); }, 0.9,
                    i);
        }
        ITEM_FUKIDASHI_ARR[at] = itemHeader_->child<rt::MovieClip>("_fukidashi" + n + "MC");
        ITEM_GET_ARR[at] = itemHeader_->child<rt::MovieClip>("_get" + n + "MC");
        for (const auto& c : {ITEM_FUKIDASHI_ARR[at], ITEM_GET_ARR[at]})
            if (c) Tutility::toEnabled(*c, false);
    }
}

std::string ItemSlots::comment(int item) const {
    return env_.tables ? env_.tables->getItemComment(itemDataRowNo_, item) : "";
}

// The text lies two levels down, in _fukidashi and then _commentTxt; a missing level gives "".
std::string ItemSlots::bubbleText(int i) const {
    const auto b = bubble(i);
    if (!b) return "";
    if (auto f = b->child<rt::Container>("_fukidashi"))
        if (auto t = f->child<rt::TextField>("_commentTxt")) return t->text();
    return "";
}

void ItemSlots::setBubbleText(int i, const std::string& text) {
    const auto b = bubble(i);
    if (!b) return;
    if (auto f = b->child<rt::Container>("_fukidashi"))
        if (auto t = f->child<rt::TextField>("_commentTxt")) t->setText(text);
}

// Opens the badge here, not the bubble, which waits for a tap.
void ItemSlots::fill(int i, int item, const std::string& text) {
    if (auto* s = slot(i)) s->setITem(stageTag_, item);
    setBubbleText(i, text);
    if (auto g = badge(i)) g->gotoAndPlay("FUKIDASHI_OPEN");
}

void ItemSlots::getItem(int n) {
    env_.se("SE_ITEM_GET");
    // An item may hand over a whole set at once.
    if (const EpisodeSpec* s = fieldSpecOf(stageTag_))
        for (const ItemSet& set : s->itemSets)
            if (set.item == n) {
                // Set entries count from 0 and slots from 1. Slots are overwritten whatever they
                // hold, and a set of two leaves slot 3 alone.
                for (int i = 1; i <= ITEM_MAX && i <= static_cast<int>(set.fills.size()); ++i)
                    fill(i, set.fills[static_cast<std::size_t>(i - 1)], comment(n));
                return;
            }
    for (int i = 1; i <= ITEM_MAX; ++i) {
        // The lowest free slot wins; when all three are taken the item is not shown.
        if (auto* s = slot(i); s && s->getItemStat() == 0) {
            fill(i, n, comment(n));
            return;
        }
    }
}

// With duplicates, the lowest matching slot alone is emptied. It counts as free at once, while its
// closing animation still runs.
void ItemSlots::removeItem(int n) {
    env_.se("SE_ITEM_GET");
    for (int i = 1; i <= ITEM_MAX; ++i) {
        if (auto* s = slot(i); s && s->getItemNo() == n) {
            s->useItem();
            setBubbleText(i, "");
            return;
        }
    }
}

void ItemSlots::updateItem(int oldItem, int newItem) {
    env_.se("SE_ITEM_GET");
    for (int i = 1; i <= ITEM_MAX; ++i) {
        if (auto* s = slot(i); s && s->getItemNo() == oldItem) {
            s->updateItem(newItem);
            setBubbleText(i, comment(newItem));
            return;
        }
    }
}

// A gain is handled before a removal, so it can't use a slot freed in the same call. Each flag is
// cleared once handled, or the next call would repeat the change.
void ItemSlots::checkItem(FieldScript& script) {
    if (const int n = script.getItemGetFlg(); n > 0) {
        getItem(n);
        script.setItemGetFlg(0);
    }
    if (const int n = script.getItemRemoveFlg(); n > 0) {
        removeItem(n);
        script.setItemRemoveFlg(0);
    }
    if (const int old = script.getItemUpdateFlg(); old > 0) {
        updateItem(old, script.getItemUpdateNo());
        script.setItemUpdateFlg(0);
        script.setItemUpdateNo(0);
    }
}

void ItemSlots::onPushItem(int i) {
    auto* s = slot(i);
    if (!s) return;
    // Stored before the playing test, so getPushItemWakuNo reports the tap even when no bubble
    // opens.
    pushItemWakuNo = i;
    const auto b = bubble(i);
    const auto g = badge(i);
    if ((b && b->isPlaying()) || (g && g->isPlaying())) return;
    if (s->getItemStat() > 0 && b) b->gotoAndPlay("FUKIDASHI_OPEN");
}

// Afterwards slot, bubble and badge return null, so a late tap ends in onPushItem's first test.
void ItemSlots::_remove() {
    for (auto& s : ITEM_WAKU_ARR)
        if (s) s->_remove();
    for (auto& s : ITEM_WAKU_ARR) s.reset();
    ITEM_FUKIDASHI_ARR = {};
    ITEM_GET_ARR = {};
    itemHeader_.reset();
}
