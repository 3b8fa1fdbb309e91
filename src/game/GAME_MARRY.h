#pragma once
// The twenty-fourth episode's field: the day of a marriage meeting in 1982. The man's
// go-between has told him white roses; the woman has told a stranger she likes red. The
// player buys the bouquet at the florist's cart, where the colour is a choice, and brings
// it to the man, whose answer goes by the colour chosen.
//
// The florist asks two questions in a row. The first choice of a visit to the field only
// settles the florist's small talk and sets nothing; every later one stores its bouquet
// (button 1 white, item 2; button 2 red, item 1) and its word for the talk. Handing a
// bouquet over forgets the choice.

#include "game/GAME_BASE.h"

class GAME_MARRY : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_JINAN = 2, CHAR_NO_HANAYA = 3;
    static constexpr int ITEM_NO_RED_ROSE = 1, ITEM_NO_WHITE_ROSE = 2;
    static constexpr int TALK_MAX_2 = 5;

    explicit GAME_MARRY(FieldContext c) : GAME_BASE(c, "MARRY") {}

    void setSelect(int button) override;
    void useItem(int n, bool fromTalk = false) override;
    void _remove() override;

    int getSelectCnt() const { return selectCnt; }

protected:
    int changeTalk(int k) override;

private:
    bool checkSelect() const { return convertItemNoStr == "1"; }  // red chosen
    bool checkHaveItem() const { return getHaveItem(ITEM_NO_RED_ROSE) || getHaveItem(ITEM_NO_WHITE_ROSE); }
    void resetSelect();

    int selectCnt = 0;
};
