#pragma once
// The twenty-ninth episode's field: on White Day the lift girl, flustered, answered a
// bouquet with "which floor, please". On her break she sends the player after the man.
// He is one person drawn at three places, the town hall, the sweets shop and the park;
// each mission step shows him at the next place and frees the cells of the last.
//
// Beyond its table: which of the three places stops the player at each step.

#include "game/GAME_BASE.h"

class GAME_ELEVATOR : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_MAN_YAKUBA = 2, CHAR_NO_MAN_WAGASHIYA = 3, CHAR_NO_MAN_KOEN = 4;
    static constexpr int TALK_MAX_1 = 2, TALK_MAX_2 = 2, TALK_MAX_3 = 1, TALK_MAX_4 = 1;

    explicit GAME_ELEVATOR(FieldContext c) : GAME_BASE(c, "ELEVATOR") {}

protected:
    int checkAdvance(const std::string& tag) override;
};
