#include "game/GAME_SYUNRAI.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

void GAME_SYUNRAI::arrange() {
    const auto balloon = getStageEventBalloon(EVENT_NO_CAR);
    carMC = balloon ? getPieceAt({balloon->cellX, balloon->cellY}) : nullptr;
}

// Only the ring's spot offers the check button, and only while it shows.
int GAME_SYUNRAI::checkIventStat(int n) {
    if (n == EVENT_NO_RING) return getStageEventStat(n);
    if (n == EVENT_NO_CAR || n == EVENT_NO_GIRL) return 1;
    return 0;
}

void GAME_SYUNRAI::stageEvent(int n) {
    if (isClear || n != EVENT_NO_RING) return;
    if (getStageEventStat(n) == 0 && missionStep == 4 && ringGetFlg == 0) {
        getItem(ITEM_NO_RING);
        stopAlert(EVENT_NO_RING);
        ringGetFlg = 1;
    }
}

// The two stand under the marquee; the ring clerk goes back to her counter and the car
// is driven off. The girlfriend's field figure has left by her own row before this.
void GAME_SYUNRAI::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_DEPART);
    changeVisibleObj(carMC, false);
    eventReadyFlg = EVENT_NONE;
}

void GAME_SYUNRAI::_remove() {
    carMC.reset();
    GAME_BASE::_remove();
}
