#include "game/GAME_BENTO.h"

bool GAME_BENTO::checkClearCondi() const {
    return getHaveItem(ITEM_NO_RECIPE_BENTO) && getHaveItem(ITEM_NO_RECIPE_RESTAURANT);
}

// The girl's third and fourth talks go by what the player carries: "not yet" while a
// recipe is missing, the cooking plan once both are there.
int GAME_BENTO::changeTalk(int k) {
    int state = GAME_BASE::changeTalk(k);
    if (k == CHAR_NO_GIRL) {
        if (state == 3 && checkClearCondi())
            state = 4;
        else if (state == 4 && !checkClearCondi())
            state = 3;
        talkStat[k] = state;
    }
    return state;
}

void GAME_BENTO::kaiwaEnd() {
    GAME_BASE::kaiwaEnd();
    if (checkClearCondi() && clearJunbiFlg == 0) {
        clearJunbiFlg = 1;
        autEventFlg = 1;
        setTalk("talk_1");
    }
}
