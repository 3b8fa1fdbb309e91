#pragma once
// The thirty-fifth episode's field: the old guardian of the lone cherry has come down to
// the town garden, sure that the tree will die with him. The gardener, the town-hall
// clerk and the headmaster each have something new to say once the player reaches them
// in turn; only the old man has a figure of his own under the tree for the closing scene.
// Everything it does is its table.

#include "game/GAME_BASE.h"

class GAME_SAKURAMORI : public GAME_BASE {
public:
    static constexpr int CHAR_NO_ROJIN = 1, CHAR_NO_NIWASHI = 2, CHAR_NO_YAKUBA = 3, CHAR_NO_KOCHO = 4;

    explicit GAME_SAKURAMORI(FieldContext c) : GAME_BASE(c, "SAKURAMORI") {}
};
