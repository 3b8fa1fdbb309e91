#include "game/GAME_KADODE.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

void GAME_KADODE::arrange() {
    if (const auto balloon = getStageEventBalloon(EVENT_NO_CANVAS))
        canvasMC = getPieceAt({balloon->cellX, balloon->cellY});
}

// The girl and her mother become their figures under the lone cherry; the painter has
// packed up, and the drawing board goes home under the girl's arm.
void GAME_KADODE::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_SEINEN);
    changeVisibleObj(canvasMC, false);
    eventReadyFlg = EVENT_NONE;
}

void GAME_KADODE::_remove() {
    canvasMC.reset();
    GAME_BASE::_remove();
}
