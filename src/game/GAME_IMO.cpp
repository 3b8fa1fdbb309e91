#include "game/GAME_IMO.h"

// The son's figure takes his slot unseen; only the closing scene's entrance shows it.
void GAME_IMO::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_IRAININ);
    if (charSection2MC[1]) CHARACTER_ARR[CHAR_NO_IRAININ] = charSection2MC[1];
}
