#include "game/GAME_JYUMOJI.h"

#include <algorithm>

// Each tap is one answer of the order: the first names the fruit, the next two add the
// sauce and the topping. Taps beyond the third, before a reset, count for nothing.
void GAME_JYUMOJI::setSelect(int button) {
    if (button != 1 && button != 2) return;
    ++selectNum;
    if (selectNum > CREAPE_SELECT_MAX) return;
    SELECT_STAT_ARR[selectNum] = button;
    const std::string word = SELECT_WORD_ARR[selectNum][button - 1];
    if (selectNum == 1)
        convertWord = word;
    else
        convertWord += word;
}

bool GAME_JYUMOJI::checkSelect() const {
    for (int k = 1; k <= CREAPE_SELECT_MAX; ++k)
        if (SELECT_STAT_ARR[k] != SELECT_ANS_ARR[k]) return false;
    return true;
}

void GAME_JYUMOJI::resetSelect() {
    SELECT_STAT_ARR.fill(0);
    selectNum = 0;
    convertWord.clear();
}

int GAME_JYUMOJI::changeTalk(int k) {
    if (k != CHAR_NO_TUPPARI_GAL) {
        int state = GAME_BASE::changeTalk(k);
        // With no crêpe in hand the clerk takes an order again.
        if (k == CHAR_NO_CREPE_CREW && state == 3 && !getHaveItem(ITEM_NO_CREPE)) {
            state = 2;
            talkStat[k] = state;
        }
        return state;
    }
    // The terror answers the step; at step 3 she judges the crêpe, and a wrong one clears
    // the order before her talk names it.
    int state;
    switch (missionStep) {
        case 0:
        case 1:
            state = 1;
            break;
        case 2:
            state = 2;
            break;
        case 3:
            if (!getHaveItem(ITEM_NO_CREPE)) {
                state = 3;
            } else if (checkSelect()) {
                state = 5;
            } else {
                resetSelect();
                state = 4;
            }
            break;
        default:
            state = std::min(getTalkStat(k) + 1, TALK_MAX_3);
            break;
    }
    talkStat[k] = state;
    return state;
}

// The two friends by the pond are only there to be seen.
int GAME_JYUMOJI::checkIventStat(int n) {
    if (n == EVENT_NO_FRIEND1 || n == EVENT_NO_FRIEND2) return 1;
    return 0;
}

// The girl takes her figure by the fountain; the two older girls go their way; the
// clerk stays at her stand.
void GAME_JYUMOJI::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_HADE_GAL);
    eventReadyFlg = EVENT_NONE;
}

void GAME_JYUMOJI::_remove() {
    resetSelect();
    GAME_BASE::_remove();
}
