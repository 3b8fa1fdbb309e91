#pragma once
// The thirty-second episode's field: a spring Saturday of 1981 on the department-store
// street. A smooth young man with his old flame on his arm asks the player to find the
// plain, exact woman he is courting and tell her it is nothing; she would rather hear it
// from him, and a courteous gentleman is walking the park with flowers. By the time the
// player comes back the pair have moved on to the cinema, and the client's cast slot goes
// with them.
//
// Beyond its table: the gentleman shown at step 1, the pair's move at step 2 (hidden and
// shown figures, the slot hand-over, the map marker), the one-time talk on the alley
// cells, the cells that block only by step, and the clear that removes every field figure
// of the pair, balloons included.

#include "game/GAME_BASE.h"

class GAME_MOTOKANO : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ_DEPART = 1, CHAR_NO_SOBOKU_LADY = 2, CHAR_NO_GENTLE_MAN = 3,
                         CHAR_NO_UWAKI_LADY_DEPART = 4, CHAR_NO_IRAININ_EIGAKAN = 5, CHAR_NO_UWAKI_LADY_EIGAKAN = 6;
    static constexpr int EVENT_NO_DEPART_TALK = 1;
    inline static const std::string TAG_DEPART_TALK = "993301";

    explicit GAME_MOTOKANO(FieldContext c) : GAME_BASE(c, "MOTOKANO") {}

    void changemissionStep(int step) override;
    void clearEffectProcess() override;

    bool getDepartTalkFlg() const { return departTalkFlg; }

protected:
    int checkAdvance(const std::string& tag) override;
    int checkTalkIventStat(int k) override;
    void stageEvent(int n) override;

private:
    bool departTalkFlg = false;  // the one-time talk on the alley cells is pending
};
