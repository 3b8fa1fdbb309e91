/*
 * Finds the two ground parts through the cells of their event balloons and hands each over when
 * its event fires. stageEvent sets the flags that checkAdvance reads, so a part stops blocking as
 * it vanishes. changeTalk and kaiwaEnd both rest on checkClearCondi.
 */
#include "game/GAME_MEBUKI.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

void GAME_MEBUKI::arrange() {
    moterMC = pieceOfEvent(EVENT_NO_MOTER);
    tireMC = pieceOfEvent(EVENT_NO_TIRE);
}

std::shared_ptr<MapBase> GAME_MEBUKI::pieceOfEvent(int i) const {
    const auto balloon = getStageEventBalloon(i);
    return balloon ? getPieceAt({balloon->cellX, balloon->cellY}) : nullptr;
}

bool GAME_MEBUKI::checkClearCondi() const {
    return getHaveItem(ITEM_NO_MOTER) && getHaveItem(ITEM_NO_TIRE) && getHaveItem(ITEM_NO_GEAR);
}

// The parts lie in the way until they are picked up, after the clear too.
int GAME_MEBUKI::checkAdvance(const std::string& tag) {
    // The flag decides, not the item, so a part given away later does not block its old cell
    // again.
    if (tag == TAG_MOTER && moterGetFlg == 0) return 1;
    if (tag == TAG_TIRE && tireGetFlg == 0) return 1;
    return GAME_BASE::checkAdvance(tag);
}

// The client's report waits for the three parts, and falls back if one is given up.
int GAME_MEBUKI::changeTalk(int k) {
    int state = GAME_BASE::changeTalk(k);
    if (k == CHAR_NO_IRAININ) {
        if (state == 4 && checkClearCondi())
            state = 5;
        else if (state == 5 && !checkClearCondi())
            state = 4;
        // Replaces the state the base call returned: 5 with the gear gone is stored as 4.
        talkStat[k] = state;
    }
    return state;
}

void GAME_MEBUKI::stageEvent(int n) {
    if (isClear || getStageEventStat(n) != 0 || missionStep < 1) return;
    if (n == EVENT_NO_MOTER && !getHaveItem(ITEM_NO_MOTER)) {
        getItem(ITEM_NO_MOTER);
        stopAlert(EVENT_NO_MOTER);
        moterGetFlg = 1;
        changeVisibleObj(moterMC, false);
    } else if (n == EVENT_NO_TIRE && !getHaveItem(ITEM_NO_TIRE)) {
        getItem(ITEM_NO_TIRE);
        stopAlert(EVENT_NO_TIRE);
        tireGetFlg = 1;
        changeVisibleObj(tireMC, false);
    }
}

void GAME_MEBUKI::kaiwaEnd() {
    GAME_BASE::kaiwaEnd();
    // clearJunbiFlg lets this run once, even if a part is given up and regained.
    if (checkClearCondi() && clearJunbiFlg == 0) {
        clearJunbiFlg = 1;
        transportDentatuFlg = 1;
    }
}

void GAME_MEBUKI::_remove() {
    moterMC.reset();
    tireMC.reset();
    GAME_BASE::_remove();
}
