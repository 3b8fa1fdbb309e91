#include "game/GAME_AWAYUKI.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

void GAME_AWAYUKI::arrange() {
    if (const auto balloon = getStageEventBalloon(EVENT_NO_DOG_SEC2))
        dogSec2MC = getPieceAt({balloon->cellX, balloon->cellY});
    changeVisibleObj(dogSec2MC, false);
}

// The boy and the priest step into their places on the shrine steps, and the puppy sits
// by them in the snow.
void GAME_AWAYUKI::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    changeVisibleObj(dogSec2MC, true);
    eventReadyFlg = EVENT_NONE;
}

void GAME_AWAYUKI::_remove() {
    dogSec2MC.reset();
    GAME_BASE::_remove();
}
