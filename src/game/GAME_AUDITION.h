#pragma once
// The twentieth episode's field: on the morning of a singing audition in the city, a girl
// has lost her admission slip at the station. Her best friend slips the stranger a pair of
// pink shoes for her; the policeman has nothing in his lost property but has been asking
// round; the serious girl on the mountain path saw a girl in a blue coat bend over the
// station's flowerbed, and there the slip lies.
//
// Beyond its table: the serious girl's errand talk raises the mission step itself and opens
// the slip's alert when that talk ends; examining the slip queues the find.

#include "game/GAME_BASE.h"

class GAME_AUDITION : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_FRIEND = 2, CHAR_NO_OMAWARISAN = 3, CHAR_NO_MAJIME_GIRL = 4,
                         CHAR_NO_HADE_GIRL = 5;
    static constexpr int EVENT_NO_TICKET = 1;
    static constexpr int ITEM_NO_PINK_SHOOSE = 1, ITEM_NO_TICKET = 2;

    explicit GAME_AUDITION(FieldContext c) : GAME_BASE(c, "AUDITION") {}

    void kaiwaEnd() override;

    // --- read by tests
    int getEventStartFlg() const { return eventStartFlg; }

protected:
    int changeTalk(int k) override;
    void stageEvent(int n) override;

private:
    int eventStartFlg = 0;
};
