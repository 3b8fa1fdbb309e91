#pragma once
// The twenty-seventh episode's field: a boy whose father leaves tomorrow for a year at a
// mountain dam has thrown away the blank treasure map his father drew him. The priest knows
// the trick (juice writing comes out over a fire), the model-shop man's soldering iron is
// too fierce, the sweet-potato stove is just right; the boy snatches the map and runs, which
// is the one forced warp, and the meeting on the hill is the clear.
//
// Beyond its table: the two clear effects, the first for the forced warp (the boy loses his
// balloon and faces down), every later one for the clear.

#include "game/GAME_BASE.h"

class GAME_CHIRIBANA : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_FATHER = 2, CHAR_NO_KANNUSHI = 3, CHAR_NO_RAJIKONYA = 4,
                         CHAR_NO_YAKIIMOYA = 5;
    static constexpr int ITEM_NO_MAP_NORMAL = 1, ITEM_NO_MAP_ABURI = 2;

    explicit GAME_CHIRIBANA(FieldContext c) : GAME_BASE(c, "CHIRIBANA") {}

    void clearEffectProcess() override;
};
