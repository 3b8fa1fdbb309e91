#include "game/GAME_RIKON.h"

#include "Tables.h"

// Step 2: the boy is gone from the path, and so is his marker. Step 3: he waits at the
// foot of the steps, and the marker shows where the family will meet.
void GAME_RIKON::changemissionStep(int step) {
    GAME_BASE::changemissionStep(step);
    if (step == 2) {
        changeVisibleChar(CHAR_NO_IRAININ_SANDO, false);
        if (auto sister = getCastMC(CHAR_NO_SISTER)) sister->gotoAndStop("STOP_DOWN");
        charCellX = 0;
        charCellY = 0;
    } else if (step == 3) {
        changeVisibleChar(CHAR_NO_IRAININ_DAGASHIYA, true);
        charCellX = charSection2CellX;
        charCellY = charSection2CellY;
    }
}

int GAME_RIKON::checkAdvance(const std::string& tag) {
    const int n = Tables::toInt(tag);
    if (n == 102202 && !isClear) return 1;
    if (n == 100802 && missionStep < 2) return 1;
    if (n == 100803 && !isClear && missionStep >= 3) return 1;
    return GAME_BASE::checkAdvance(tag);
}

// Once she has asked for her goodbye, the mother goes back to her packing and only blocks.
int GAME_RIKON::checkTalkIventStat(int k) { return k == CHAR_NO_MOTHER && missionStep >= 2 ? 1 : 0; }

// The family gathers on the path: the boy and his sister take their places, the parents'
// figures wait unseen to come in; the base's step is not run, so the marker stays put.
void GAME_RIKON::clearEffectProcess() {
    removeChar(CHAR_NO_IRAININ_DAGASHIYA);
    CHARACTER_ARR[CHAR_NO_IRAININ_SANDO] = charSection2MC[1];
    charSection2MC[1]->setVisible(true);
    removeChar(CHAR_NO_SISTER);
    CHARACTER_ARR[CHAR_NO_SISTER] = charSection2MC[2];
    charSection2MC[2]->setVisible(true);
    CHARACTER_ARR[CHAR_NO_MOTHER] = charSection2MC[3];
    charSection2MC[3]->setVisible(false);
    CHARACTER_ARR[CHAR_NO_FATHER] = charSection2MC[4];
    charSection2MC[4]->setVisible(false);
    eventReadyFlg = EVENT_NONE;
}
