#include "game/GAME_USAGI.h"

bool GAME_USAGI::isFound(int k) const {
    switch (k) {
        case CHAR_NO_USAGI_WHITE:
            return isFindUsagiWhite;
        case CHAR_NO_USAGI_BROWN:
            return isFindUsagiBrown;
        case CHAR_NO_USAGI_GLAY:
            return isFindUsagiGlay;
        default:
            return false;
    }
}

// A rabbit's one talk is its find: marked, counted, and the count put in the player's line.
int GAME_USAGI::changeTalk(int k) {
    const int state = GAME_BASE::changeTalk(k);
    if (k < CHAR_NO_USAGI_WHITE || k > CHAR_NO_USAGI_GLAY) return state;
    if (k == CHAR_NO_USAGI_WHITE)
        isFindUsagiWhite = true;
    else if (k == CHAR_NO_USAGI_BROWN)
        isFindUsagiBrown = true;
    else
        isFindUsagiGlay = true;
    ++findCnt;
    if (findCnt == 1)
        convertWord = TALK_SH_1;
    else if (findCnt == 2)
        convertWord = TALK_SH_2;
    else if (findCnt == 3)
        convertWord = TALK_SH_3;
    return state;
}

// The grey rabbit lets itself be caught only while the search is on.
int GAME_USAGI::checkTalkIventStat(int k) {
    if (k == CHAR_NO_USAGI_GLAY) return missionStep == 1 && !isFindUsagiGlay ? 0 : 1;
    return 0;
}

int GAME_USAGI::checkAdvance(const std::string& tag) {
    const int k = tag == "102601"   ? CHAR_NO_USAGI_WHITE
                  : tag == "103704" ? CHAR_NO_USAGI_BROWN
                  : tag == "103705" ? CHAR_NO_USAGI_GLAY
                                    : 0;
    if (k > 0 && missionStep >= 1 && !isFound(k)) return 1;
    return GAME_BASE::checkAdvance(tag);
}

// A rabbit picked up leaves the map, and the button of its talk with it.
void GAME_USAGI::getItem(int n, bool fromTalk) {
    GAME_BASE::getItem(n, fromTalk);
    if (n >= ITEM_NO_WHITE_USAGI && n <= ITEM_NO_GLAY_USAGI) changeVisibleChar(n + 2, false);
    eventReadyFlg = EVENT_NONE;
}

void GAME_USAGI::kaiwaEnd() {
    GAME_BASE::kaiwaEnd();
    if (allFound() && clearJunbiFlg == 0) {
        clearJunbiFlg = 1;
        transportDentatuFlg = 1;
    }
}

void GAME_USAGI::_remove() {
    convertWord.clear();
    GAME_BASE::_remove();
}
