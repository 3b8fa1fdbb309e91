#include "game/GAME_MARRY.h"

#include <algorithm>

void GAME_MARRY::setSelect(int button) {
    if (selectCnt == 0) {
        selectCnt = 1;
        return;
    }
    if (button == 1) {
        convertItemNoStr = std::to_string(ITEM_NO_WHITE_ROSE);
        convertWord = "白い";
    } else if (button == 2) {
        convertItemNoStr = std::to_string(ITEM_NO_RED_ROSE);
        convertWord = "赤い";
    }
}

void GAME_MARRY::resetSelect() {
    convertItemNoStr.clear();
    convertWord.clear();
}

void GAME_MARRY::useItem(int n, bool fromTalk) {
    GAME_BASE::useItem(n, fromTalk);
    resetSelect();
}

// The man answers by the step, and at step 2 by the bouquet in hand and the colour last
// chosen; the florist sells again while no bouquet is held.
int GAME_MARRY::changeTalk(int k) {
    if (k == CHAR_NO_JINAN) {
        int state = 0;
        switch (missionStep) {
            case 0:
                state = 1;
                break;
            case 1:
                state = 2;
                break;
            case 2:
                state = !checkHaveItem() ? 3 : checkSelect() ? 5 : 4;
                break;
            default:
                state = std::min(getTalkStat(k) + 1, TALK_MAX_2);
                break;
        }
        talkStat[k] = state;
        return state;
    }
    int state = GAME_BASE::changeTalk(k);
    if (k == CHAR_NO_HANAYA && state == 3 && missionStep == 2 && !checkHaveItem()) {
        state = 2;
        talkStat[k] = state;
    }
    return state;
}

void GAME_MARRY::_remove() {
    resetSelect();
    GAME_BASE::_remove();
}
