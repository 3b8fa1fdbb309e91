#pragma once
// The thirty-seventh episode's field: the day the boy's parents told the children they
// would part. He sits up the mountain path and will not come down; his little sister wants
// him back; his mother, her bag half packed at the foot of the path, wants to say goodbye to him
// properly; his father stands by and says nothing. When the player looks again, the boy
// has gone from the path, and turns up at the foot of the stone steps, waiting.
//
// Beyond its table: the client who leaves the path at step 2 and comes back at the steps
// at step 3, the town map's marker that follows him, the mother who stops talking once she
// has said her piece, and a clear that leaves the marker where step 3 put it.

#include "game/GAME_BASE.h"

class GAME_RIKON : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ_SANDO = 1, CHAR_NO_SISTER = 2, CHAR_NO_MOTHER = 3, CHAR_NO_FATHER = 4,
                         CHAR_NO_IRAININ_DAGASHIYA = 5;

    explicit GAME_RIKON(FieldContext c) : GAME_BASE(c, "RIKON") {}

    void changemissionStep(int step) override;
    void clearEffectProcess() override;

protected:
    int checkAdvance(const std::string& tag) override;
    int checkTalkIventStat(int k) override;
};
