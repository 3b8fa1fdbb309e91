#pragma once
// The thirty-eighth episode's field: the afternoon 葉子's baby comes and her husband is
// nowhere. He promised the old neighbour at dawn to find the three kittens that bolted when
// their mother was run over, and will not come home until he has. The player finds them
// about the town, each find counted in the player's next line; once all three are found
// the field says so, the husband is back at his place, and the old man sends him on.
//
// Each kitten counts once, however often its talk comes round.

#include <string>

#include "game/GAME_BASE.h"

class GAME_BIRTH : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_HUSBAND = 2, CHAR_NO_ROJIN = 3, CHAR_NO_CAT_BLACK = 4,
                         CHAR_NO_CAT_WHITE = 5, CHAR_NO_CAT_MARBLE = 6;
    static constexpr int ITEM_NO_CAT_BLACK = 1, ITEM_NO_CAT_WHITE = 2, ITEM_NO_CAT_MARBLE = 3;
    inline static const std::string TALK_SH_1 = "まずは1匹目…あと2匹か。";
    inline static const std::string TALK_SH_2 = "これで2匹目…あと1匹か。";
    inline static const std::string TALK_SH_3 = "全員みつけたようだ。";

    explicit GAME_BIRTH(FieldContext c) : GAME_BASE(c, "BIRTH") {}

    void changemissionStep(int step) override;
    void getItem(int n, bool fromTalk = false) override;
    void kaiwaEnd() override;
    void clearEffectProcess() override;
    void _remove() override;

    int getFindCnt() const { return findCnt; }

protected:
    int changeTalk(int k) override;
    int checkAdvance(const std::string& tag) override;
    int checkTalkIventStat(int k) override;

private:
    bool* foundFlag(int k);
    bool checkClearCondi() const { return isFindCatBlack && isFindCatWhite && isFindCatMarble; }
    void convertText();

    bool isFindCatBlack = false, isFindCatWhite = false, isFindCatMarble = false;
    int findCnt = 0;
};
