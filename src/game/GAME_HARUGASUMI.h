#pragma once
// The fourteenth episode's field: a boy has told his little brother to stop following him,
// and the little one has wandered into the spring haze. The neighbourhood woman saw him
// go toward the shrine, the priest saw him take the mountain path; from step 3 a strange
// old man stands in the town, and the first step onto the mountain path stops the player
// with his voice out of the haze, unless he has been spoken to already. At step 4 the
// brother is there to be found.
//
// Beyond its table: the old man's talk, had once either way, and the cells that stand in
// the way of a step 3 or 4 that has not come yet.

#include "game/GAME_BASE.h"

class GAME_HARUGASUMI : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_BROTHER = 2, CHAR_NO_OBASAN = 3, CHAR_NO_KANNUSHI = 4,
                         CHAR_NO_TENGU = 5;
    static constexpr int EVENT_NO_TENGU_TALK = 1;
    inline static const std::string TAG_BROTHER = "100502", TAG_TENGU = "100505", TAG_TENGU_TALK = "990501";

    explicit GAME_HARUGASUMI(FieldContext c) : GAME_BASE(c, "HARUGASUMI") {}

    bool getTenguTalkFlg() const { return tenguTalkFlg; }

protected:
    int checkAdvance(const std::string& tag) override;
    int changeTalk(int k) override;
    void stageEvent(int n) override;

private:
    bool tenguTalkFlg = false;
};
