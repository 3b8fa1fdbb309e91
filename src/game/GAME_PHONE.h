#pragma once
// The thirty-ninth episode's field: a Friday of April 1981 in the park. A twelve-year-old
// girl wants to know who rings her house every Friday at seven and says nothing. The
// player finds her a ten-yen coin for the park's phone box, then hides with her behind
// the bandstand, where a forced warp takes them, to watch the box at seven.
//
// Beyond its table: the coin spot and the hiding spot that mission steps open, the phone
// box that shows whoever leaves the field for it and empties at the scenario's own
// actions, and the two phases of the clear, the forced warp first.

#include "game/GAME_BASE.h"

class GAME_PHONE : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_PHONE_BOX = 2, CHAR_NO_KINJO_BOY = 3, CHAR_NO_SECRET_MAN = 4;
    static constexpr int EVENT_NO_COIN = 1, EVENT_NO_HIDE_AREA = 2;
    static constexpr int ITEM_NO_COIN = 1;
    // Who the phone box shows inside: the girl, then the man in the hat.
    static constexpr int BOX_GIRL = 1, BOX_MAN = 2;
    inline static const std::string TAG_COIN = "992601", TAG_HIDE_AREA = "992602";

    explicit GAME_PHONE(FieldContext c) : GAME_BASE(c, "PHONE") {}

    void charExitNazotoki(int t) override;
    void originAct() override;
    void clearEffectProcess() override;

    int getActionNum() const { return actionNum; }
    const std::shared_ptr<AnimTellBoxMC>& getTellBoxMC() const { return tellBoxAnimMC; }

protected:
    int checkAdvance(const std::string& tag) override;
    int checkIventStat(int n) override;
    void stageEvent(int n) override;

private:
    void boxEnter(int person);

    int actionNum = 0;  // "originAct" rows run so far
};
