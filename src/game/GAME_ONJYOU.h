#pragma once
// The thirty-third episode's field: a proud girl of twelve, her father dead and her mother
// ill, sends the stranger down the shopping street with her father's Sunday list, so that
// no one can add an extra out of pity. The greengrocer, the butcher and the fishmonger, in
// the list's order, each sell their thing and add their extra anyway.
//
// Beyond its table: the girl's talks after her first three follow the goods in hand, all
// three or not.

#include "game/GAME_BASE.h"

class GAME_ONJYOU : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_DAGASHIYA = 2, CHAR_NO_YAOYA = 3, CHAR_NO_NIKUYA = 4,
                         CHAR_NO_UOYA = 5;
    static constexpr int ITEM_NO_IMO = 1, ITEM_NO_NIKU = 2, ITEM_NO_SABA = 3;

    explicit GAME_ONJYOU(FieldContext c) : GAME_BASE(c, "ONJYOU") {}

protected:
    int changeTalk(int k) override;

private:
    bool checkClearCondi() const;
};
