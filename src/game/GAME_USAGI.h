#pragma once
// The thirty-first episode's field: the morning the rabbit hutch stood open. 大輔, on rabbit
// duty, left its bent-nail latch loose; the white, brown and grey rabbits are out about the
// school and the park. Each one the player finds is counted aloud in the player's next
// line, and once all three are in hand the field says so and sends the player back to the
// boy. The form teacher stands by without a word until the closing scene.

#include <string>

#include "game/GAME_BASE.h"

class GAME_USAGI : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_TEACHER = 2, CHAR_NO_USAGI_WHITE = 3, CHAR_NO_USAGI_BROWN = 4,
                         CHAR_NO_USAGI_GLAY = 5;
    static constexpr int ITEM_NO_WHITE_USAGI = 1, ITEM_NO_BROWN_USAGI = 2, ITEM_NO_GLAY_USAGI = 3;
    inline static const std::string TALK_SH_1 = "まずは1羽…あと2羽か。";
    inline static const std::string TALK_SH_2 = "これで2羽目…あと1羽か。";
    inline static const std::string TALK_SH_3 = "3羽みつけた。";

    explicit GAME_USAGI(FieldContext c) : GAME_BASE(c, "USAGI") {}

    void getItem(int n, bool fromTalk = false) override;
    void kaiwaEnd() override;
    void _remove() override;

    int getFindCnt() const { return findCnt; }

protected:
    int changeTalk(int k) override;
    int checkAdvance(const std::string& tag) override;
    int checkTalkIventStat(int k) override;

private:
    bool isFound(int k) const;
    bool allFound() const { return isFindUsagiWhite && isFindUsagiBrown && isFindUsagiGlay; }

    bool isFindUsagiWhite = false, isFindUsagiBrown = false, isFindUsagiGlay = false;
    int findCnt = 0;
};
