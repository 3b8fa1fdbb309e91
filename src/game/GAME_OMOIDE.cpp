#include "game/GAME_OMOIDE.h"

// Once she has gone with her daughter her field figure is gone too, and so is the wall.
int GAME_OMOIDE::checkAdvance(const std::string& tag) {
    if (tag == TAG_MOTHER) return missionStep == 3 && !isClear ? 1 : 0;
    return GAME_BASE::checkAdvance(tag);
}
