#pragma once
// The twenty-sixth episode's field: a jealous girl of fourteen with chalk in her pocket
// wants to know what her best friend and the new boy from the city are up to. Her friend
// sends the player after the boy; he is round the back of the school with a paper bag,
// too shy to be asked, and the older boy who saw him knows what is in it.
//
// Beyond its table: the new boy and the older boy come out at step 2, turned to face each
// other across the path; at the clear only the girl's closing figure stands, the other two
// wait for the closing scene to bring them in.

#include "game/GAME_BASE.h"

class GAME_SHITTO : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_SABASABA_GIRL = 2, CHAR_NO_TENKO_BOY = 3, CHAR_NO_MOB_GIRL = 4,
                         CHAR_NO_MOB_BOY = 5;

    explicit GAME_SHITTO(FieldContext c) : GAME_BASE(c, "SHITTO") {}

    void changemissionStep(int step) override;
    void clearEffectProcess() override;

protected:
    int checkAdvance(const std::string& tag) override;
    int checkTalkIventStat(int k) override;
};
