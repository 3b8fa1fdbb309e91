#pragma once
// The last episode's field: the keeper's own morning. The boy, six, goes to the station
// alone to buy his mother's ticket while the family waits on the forecourt. The ticket
// window offers the morning train and the evening one; the evening answer only brings
// his own thought and he may ask again, the morning one is followed at once by the sale.
// He carries the ticket to his mother, and in the closing scene she comes to kneel by
// him before the eight o'clock leaves.
//
// Beyond its table: the choice and the talk that follows the right answer, the family
// coming in during the opening with the mother's balloon held shut until it ends, the
// photo spot that opens with it, and the mother at the gate who takes the mother's
// place when she enters the closing scene.

#include <string>

#include "game/GAME_BASE.h"

class GAME_FINAL : public GAME_BASE {
public:
    static constexpr int CHAR_NO_MOTHER = 1, CHAR_NO_FATHER = 2, CHAR_NO_GRANDMA = 3, CHAR_NO_MOTHER_DOOR = 4,
                         CHAR_NO_EKIIN = 5;
    static constexpr int ITEM_NO_KIPPU = 1;
    static constexpr int SELECT_KIPPU_MORNING = 1, SELECT_KIPPU_EVENING = 2;
    inline static const std::string TALK_KIPPU_MORNING = "（…よし、こんどこそ……。）";
    inline static const std::string TALK_KIPPU_EVENING = "（…こちらを選んではダメだ…。）";

    explicit GAME_FINAL(FieldContext c) : GAME_BASE(c, "FINAL") {}

    void setSelect(int n) override;
    void kaiwaEnd() override;
    void charEnterNazotoki(int t) override;
    void charEnterSection2(int t) override;
    void _remove() override;

    // --- read by tests
    bool getIsOpeningTalkEnd() const { return isOpeningTalkEnd; }
    int getSelectNo() const { return selectNo; }

protected:
    void arrange() override;
    int checkTalkIventStat(int k) override;

private:
    bool isOpeningTalkEnd = false;
    int selectNo = 0;
};
