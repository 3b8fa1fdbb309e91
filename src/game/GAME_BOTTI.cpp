#include "game/GAME_BOTTI.h"

#include "Tables.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

void GAME_BOTTI::arrange() {
    const auto balloon = getStageEventBalloon(EVENT_NO_CAN);
    canMC = balloon ? getPieceAt({balloon->cellX, balloon->cellY}) : nullptr;
}

// The can found or not decides the client's fourth and fifth talks.
int GAME_BOTTI::changeTalk(int k) {
    int state = GAME_BASE::changeTalk(k);
    if (k == CHAR_NO_IRAININ) {
        if (state == 4 && canGetFlg == 1)
            state = 5;
        else if (state == 5 && canGetFlg == 0)
            state = 4;
        talkStat[k] = state;
    }
    return state;
}

void GAME_BOTTI::changemissionStep(int step) {
    GAME_BASE::changemissionStep(step);
    if (step == 1) {
        // The group in the yard: only the easy-going boy has a balloon to show.
        for (int k : {CHAR_NO_NONBIRI_BOY, CHAR_NO_MAJIME_GIRL, CHAR_NO_WANPAKU_BOY}) changeVisibleChar(k, true);
    } else if (step == 3) {
        startAlert(EVENT_NO_CAN);
    }
}

int GAME_BOTTI::checkAdvance(const std::string& tag) {
    const int n = Tables::toInt(tag);
    if (n == 100801 && !isClear) return 1;
    if (n == 103802 && !isClear && missionStep >= 1) return 1;
    if (tag == TAG_CAN && canGetFlg == 0) return 1;
    return GAME_BASE::checkAdvance(tag);
}

void GAME_BOTTI::stageEvent(int n) {
    if (isClear || n != EVENT_NO_CAN) return;
    if (getStageEventStat(EVENT_NO_CAN) == 0 && missionStep >= 2 && !getHaveItem(ITEM_NO_CAN)) {
        setTalk("talk_1");
        stopAlert(EVENT_NO_CAN);
        canGetFlg = 1;
    }
}

void GAME_BOTTI::getItem(int n, bool fromTalk) {
    GAME_BASE::getItem(n, fromTalk);
    changeVisibleObj(canMC, false);
}

// The three stand in the yard for the closing scene; the client's figure comes in by a row.
void GAME_BOTTI::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    for (int k = 1; k <= 4; ++k) {
        removeChar(k);
        CHARACTER_ARR[k] = charSection2MC[k];
        charSection2MC[k]->setVisible(k != CHAR_NO_IRAININ);
    }
    eventReadyFlg = EVENT_NONE;
}

void GAME_BOTTI::_remove() {
    canMC.reset();
    GAME_BASE::_remove();
}
