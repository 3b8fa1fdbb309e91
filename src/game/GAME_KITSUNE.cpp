#include "game/GAME_KITSUNE.h"

#include <algorithm>

void GAME_KITSUNE::setSelect(int button) {
    if (button == 1) {
        convertItemNoStr = "1";
        convertWord = "油揚げ";
    } else if (button == 2) {
        convertItemNoStr = "2";
        convertWord = "厚揚げ";
    }
}

void GAME_KITSUNE::resetSelect() {
    convertItemNoStr.clear();
    convertWord.clear();
}

// Whatever is handed over, the choice behind it is spent.
void GAME_KITSUNE::useItem(int n, bool fromTalk) {
    GAME_BASE::useItem(n, fromTalk);
    resetSelect();
}

int GAME_KITSUNE::changeTalk(int k) {
    if (k == CHAR_NO_IRAININ) {
        // Up to step 3 the student answers the step; at step 3 he judges what is brought
        // by the choice it was bought with.
        int state;
        switch (missionStep) {
            case 0:
                state = 1;
                break;
            case 1:
                state = 2;
                break;
            case 2:
                state = 3;
                break;
            case 3:
                state = !checkHaveItem() ? 4 : checkSelect() ? 6 : 5;
                break;
            default:
                state = std::min(getTalkStat(k) + 1, TALK_MAX_1);
                break;
        }
        talkStat[k] = state;
        return state;
    }
    int state = GAME_BASE::changeTalk(k);
    // With nothing in hand the tofu woman sells again, until the clear.
    if (k == CHAR_NO_TOFUYA && state == 3 && !isClear && !checkHaveItem()) {
        state = 2;
        talkStat[k] = state;
    }
    return state;
}

// The student takes his figure by the offertory box; the priest's figure waits hidden
// until the closing scene brings him out.
void GAME_KITSUNE::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    if (charSection2MC[CHAR_NO_KANNUSHI]) charSection2MC[CHAR_NO_KANNUSHI]->setVisible(false);
    eventReadyFlg = EVENT_NONE;
}

void GAME_KITSUNE::_remove() {
    resetSelect();
    GAME_BASE::_remove();
}
