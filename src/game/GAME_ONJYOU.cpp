#include "game/GAME_ONJYOU.h"

bool GAME_ONJYOU::checkClearCondi() const {
    return getHaveItem(ITEM_NO_IMO) && getHaveItem(ITEM_NO_NIKU) && getHaveItem(ITEM_NO_SABA);
}

// From her fourth talk on: the goods are all there, or they are not yet.
int GAME_ONJYOU::changeTalk(int k) {
    int state = GAME_BASE::changeTalk(k);
    if (k != CHAR_NO_IRAININ) return state;
    if (state == 4 && checkClearCondi())
        state = 5;
    else if (state == 5 && !checkClearCondi())
        state = 4;
    talkStat[k] = state;
    return state;
}
