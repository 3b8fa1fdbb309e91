#pragma once
// The third episode's field. Two girls in one uniform on the hill of the lone cherry, the
// week of the entrance exam: the flashy one sends the player to tell the serious one she
// is done with studying; the player comes back with what the serious one said, hears where
// the wristwatch was lost, finds it by the wayside shrine and hands it over.

#include "game/GAME_BASE.h"

class GAME_UDEDOKEI : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_FRIEND = 2;
    static constexpr int TALK_MAX_1 = 5, TALK_MAX_2 = 3;
    static constexpr int EVENT_NO_TOKEI = 1;
    static constexpr int ITEM_NO_TOKEI = 1;

    explicit GAME_UDEDOKEI(FieldContext c);

protected:
    int checkAdvance(const std::string& tag) override;
    void stageEvent(int n) override;
};
