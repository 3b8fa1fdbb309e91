#include "game/GAME_UDEDOKEI.h"

GAME_UDEDOKEI::GAME_UDEDOKEI(FieldContext c) : GAME_BASE(c, "UDEDOKEI") {}

// The watch spot stops the player, and offers its check, only while its alert is on.
int GAME_UDEDOKEI::checkAdvance(const std::string& tag) {
    if (tag == "990401") return getStageEventStat(EVENT_NO_TOKEI) == 0 ? 1 : 0;
    return GAME_BASE::checkAdvance(tag);
}

void GAME_UDEDOKEI::stageEvent(int n) {
    if (isClear || n != EVENT_NO_TOKEI) return;
    if (missionStep < 3 || getHaveItem(ITEM_NO_TOKEI)) return;
    getItem(ITEM_NO_TOKEI);
    stopAlert(EVENT_NO_TOKEI);
}
