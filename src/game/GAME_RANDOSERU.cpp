#include "game/GAME_RANDOSERU.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

void GAME_RANDOSERU::arrange() {
    randoseruMC = pieceOfEvent(EVENT_NO_RANDOSERU);
    randoseruSec2MC = pieceOfEvent(EVENT_NO_RANDOSERU_SEC2);
    changeVisibleObj(randoseruSec2MC, false);
}

std::shared_ptr<MapBase> GAME_RANDOSERU::pieceOfEvent(int i) const {
    const auto balloon = getStageEventBalloon(i);
    return balloon ? getPieceAt({balloon->cellX, balloon->cellY}) : nullptr;
}

// The rubbish and the bag only stand in the way; they are never examined.
int GAME_RANDOSERU::checkIventStat(int n) { return n == EVENT_NO_GOMI || n == EVENT_NO_RANDOSERU ? 1 : 0; }

// The girl and the craftsman step over to his bench with the bag; the mother's figure
// waits there unseen for the closing scene to bring her in.
void GAME_RANDOSERU::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_IRAININ);
    takeFigure(CHAR_NO_IRAININ, 1, true);
    removeChar(CHAR_NO_KAWAVREATOR);
    takeFigure(CHAR_NO_KAWAVREATOR, 2, true);
    takeFigure(CHAR_NO_MOTHER, 3, false);
    charSection2MC[3]->setVisible(false);
    charSection2MC[3]->setAlpha(0);
    changeVisibleObj(randoseruMC, false);
    changeVisibleObj(randoseruSec2MC, true);
    eventReadyFlg = EVENT_NONE;
}

void GAME_RANDOSERU::_remove() {
    randoseruMC.reset();
    randoseruSec2MC.reset();
    GAME_BASE::_remove();
}
