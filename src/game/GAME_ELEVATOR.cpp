#include "game/GAME_ELEVATOR.h"

// Until the clear the client stands in the way, and the man only where he is now.
int GAME_ELEVATOR::checkAdvance(const std::string& tag) {
    if (!isClear) {
        if (tag == "102301") return 1;
        if (tag == "102302" && missionStep <= 1) return 1;
        if (tag == "102303" && missionStep == 2) return 1;
        if (tag == "102304" && missionStep == 3) return 1;
    }
    return GAME_BASE::checkAdvance(tag);
}
