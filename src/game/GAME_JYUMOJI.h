#pragma once
// The fifteenth episode's field: a fourteen-year-old girl has been sent by the terror of
// her junior high to buy "the crêpe with the long name". The terror's friend lets slip
// the fruit; the terror herself squints and says only "ten letters". At the stand the
// order is three two-way choices, fruit, sauce and topping; the name is built from the
// answers, and only the right crêpe is accepted. A wrong one is taken back and the
// choices cleared, so the crêpe can be ordered again.
//
// Beyond its table: the order's answers and the name they build, the terror's talk drawn
// from the step and the crêpe in hand, the clerk's second sale, and the two friends by
// the pond whose cells never offer the check button.

#include <array>

#include "game/GAME_BASE.h"

class GAME_JYUMOJI : public GAME_BASE {
public:
    static constexpr int CHAR_NO_IRAININ = 1, CHAR_NO_HADE_GAL = 2, CHAR_NO_TUPPARI_GAL = 3, CHAR_NO_CREPE_CREW = 4;
    static constexpr int TALK_MAX_1 = 2, TALK_MAX_2 = 3, TALK_MAX_3 = 5, TALK_MAX_4 = 3;
    static constexpr int EVENT_NO_FRIEND1 = 1, EVENT_NO_FRIEND2 = 2;
    static constexpr int ITEM_NO_CREPE = 1;
    static constexpr int CREAPE_SELECT_MAX = 3;
    // The words of choice k's two buttons, and the right button of each choice.
    static constexpr std::array<std::array<const char*, 2>, CREAPE_SELECT_MAX + 1> SELECT_WORD_ARR{
        {{"", ""}, {"イチゴ", "バナナ"}, {"キャラメル", "チョコ"}, {"ホイップ", "アイス"}}};
    static constexpr std::array<int, CREAPE_SELECT_MAX + 1> SELECT_ANS_ARR{0, 1, 2, 1};

    explicit GAME_JYUMOJI(FieldContext c) : GAME_BASE(c, "JYUMOJI") {}

    void setSelect(int button) override;
    void clearEffectProcess() override;
    void _remove() override;

    // --- read by tests
    bool checkSelect() const;
    int getSelectNum() const { return selectNum; }

protected:
    int changeTalk(int k) override;
    int checkIventStat(int n) override;

private:
    void resetSelect();

    int selectNum = 0;
    std::array<int, CREAPE_SELECT_MAX + 1> SELECT_STAT_ARR{};  // the button chosen at choice k
};
