#include "game/GAME_IMO.h"

// The son's figure takes his slot unseen; only the closing scene's entrance shows it.
void GAME_IMO::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_IRAININ);
    takeFigure(CHAR_NO_IRAININ, 1, false);
}
