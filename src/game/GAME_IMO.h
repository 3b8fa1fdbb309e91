#pragma once
// The twenty-first episode's field: a sweet-potato seller's son hides from his jeering
// classmates instead of doing his first round, and the player carries the three potatoes
// in his place. Each of the three regulars, and the father before them, has something new
// to say once the round reaches them; the potatoes themselves change hands only through
// the talks' own item rows. At the clear the father takes his place at the cart, and the
// son's figure waits hidden for the closing scene to bring him in.

#include "game/GAME_BASE.h"

class GAME_IMO : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_YAKIIMOYA = 2, CHAR_NO_NIWASHI_WIFE = 3, CHAR_NO_RAZIKONYA = 4,
                         CHAR_NO_KANNUSHI = 5;
    static constexpr int ITEM_NO_IMO_1 = 1, ITEM_NO_IMO_2 = 2, ITEM_NO_IMO_3 = 3;

    explicit GAME_IMO(FieldContext c) : GAME_BASE(c, "IMO") {}

    void clearEffectProcess() override;
};
