#pragma once
// The eighth episode's field: a lazy student waits at the shrine for a sun-shower, when the
// fox is said to grant a wish for fried tofu. The priest tells the player what the fox
// takes; the tofu woman on her round sells both kinds, and the player's choice decides
// which one goes into the bag and which word her lines say. The student sends the wrong
// kind back, and handing any tofu over forgets the choice, so it can be made again.
//
// Beyond its table: the choice and its two fields, the student's state drawn from the
// step, what is held and the last choice, the tofu woman's fallback while nothing is held,
// and the priest who waits out of sight for the closing scene.

#include "game/GAME_BASE.h"

class GAME_KITSUNE : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_KANNUSHI = 2, CHAR_NO_TOFUYA = 3;
    static constexpr int TALK_MAX_1 = 6, TALK_MAX_2 = 3, TALK_MAX_3 = 3;
    static constexpr int ITEM_NO_ABURAAGE = 1, ITEM_NO_ATSUAGE = 2;

    explicit GAME_KITSUNE(FieldContext c) : GAME_BASE(c, "KITSUNE") {}

    void setSelect(int button) override;
    void useItem(int n, bool fromTalk = false) override;
    void clearEffectProcess() override;
    void _remove() override;

protected:
    int changeTalk(int k) override;

private:
    bool checkSelect() const { return convertItemNoStr == "1"; }
    bool checkHaveItem() const { return getHaveItem(ITEM_NO_ABURAAGE) || getHaveItem(ITEM_NO_ATSUAGE); }
    void resetSelect();
};
