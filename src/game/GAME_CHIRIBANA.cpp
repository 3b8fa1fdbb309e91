#include "game/GAME_CHIRIBANA.h"

#include "mc/game/EventMC.h"

// The first call comes after the forced warp's fade and only quietens the boy; the ones
// after it are the clear: the boy and his father take their places on the hill, the father
// hidden until the closing scene brings him in.
void GAME_CHIRIBANA::clearEffectProcess() {
    if (warpStep == 0) {
        warpStep = 1;
        if (auto& b = EVENT_ARR[TALK_CHAR_EVENT_NO][CHAR_NO_IRAININ]) b->removeFukidashi();
        if (auto boy = getCastMC(CHAR_NO_IRAININ)) boy->gotoAndStop("STOP_DOWN");
    } else {
        GAME_BASE::clearEffectProcess();
        removeChar(CHAR_NO_IRAININ);
        takeFigure(CHAR_NO_IRAININ, 1, true);
        takeFigure(CHAR_NO_FATHER, 2, false);
    }
    eventReadyFlg = EVENT_NONE;
}
