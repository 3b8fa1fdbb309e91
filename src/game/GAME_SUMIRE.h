#pragma once
// The fourth episode's field: a year after the goodbye, the girl is back in town for one
// day of the shrine's spring fair. The boy watches from below the torii and will not go
// up; the player carries the news between them, then sees the two meet on the steps.
// Everything it does is its table.

#include "game/GAME_BASE.h"

class GAME_SUMIRE : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_GIRL = 2;

    explicit GAME_SUMIRE(FieldContext c) : GAME_BASE(c, "SUMIRE") {}
};
