#pragma once
// The nineteenth episode's field: a mother of thirty-four has searched since morning for
// her own mother, who forgets more every month, with her small son clinging to her arm.
// The town-hall clerk remembers an old lady asking after a house that is gone; the
// policeman saw her on the hill road; from then on she is there to be found, below the
// lone cherry.
//
// Beyond its table: the old lady stands in the way only while she is there to be found,
// at step 3 and before the clear; her closing figure takes her place after it.

#include "game/GAME_BASE.h"

class GAME_OMOIDE : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_MOTHER = 2, CHAR_NO_SON = 3, CHAR_NO_YAKUBA_OJISAN = 4,
                         CHAR_NO_OMAWARISAN = 5;
    inline static const std::string TAG_MOTHER = "101201";

    explicit GAME_OMOIDE(FieldContext c) : GAME_BASE(c, "OMOIDE") {}

protected:
    int checkAdvance(const std::string& tag) override;
};
