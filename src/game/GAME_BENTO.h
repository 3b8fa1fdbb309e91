#pragma once
// The tenth episode's field: the day before the class picnic, ひかり wants to cook her own
// lunch properly, with real recipes, while her mother is in hospital. 健太, who will laugh
// at a burnt lunch tomorrow unless something changes today, sends the player to her; she
// sends the player to the lunch-box shop and the restaurant for a recipe each.
//
// Beyond its table: the girl's answer by the recipes in hand, and the one-time news that
// both are held, told as soon as the talk that brought the second one ends.

#include "game/GAME_BASE.h"

class GAME_BENTO : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_GIRL = 2, CHAR_NO_BENTOYA = 3, CHAR_NO_RESTAURANT_CREW = 4;
    static constexpr int ITEM_NO_RECIPE_BENTO = 1, ITEM_NO_RECIPE_RESTAURANT = 2;

    explicit GAME_BENTO(FieldContext c) : GAME_BASE(c, "BENTO") {}

    void kaiwaEnd() override;

protected:
    int changeTalk(int k) override;

private:
    bool checkClearCondi() const;
};
