#include "game/GAME_SHITTO.h"

void GAME_SHITTO::changemissionStep(int step) {
    GAME_BASE::changemissionStep(step);
    if (step != 2) return;
    changeVisibleChar(CHAR_NO_TENKO_BOY, true);
    changeVisibleChar(CHAR_NO_MOB_BOY, true);
    if (auto fig = getCastMC(CHAR_NO_TENKO_BOY)) fig->gotoAndStop("STOP_LEFT");
    if (auto fig = getCastMC(CHAR_NO_MOB_BOY)) fig->gotoAndStop("STOP_RIGHT");
}

int GAME_SHITTO::checkTalkIventStat(int k) { return k == CHAR_NO_MOB_GIRL || k == CHAR_NO_TENKO_BOY ? 1 : 0; }

// The new boy blocks the path only while he is being looked for; the older boy from then on.
int GAME_SHITTO::checkAdvance(const std::string& tag) {
    if (tag == "102202" && !isClear && missionStep == 2) return 1;
    if (tag == "100802" && !isClear && missionStep >= 2) return 1;
    return GAME_BASE::checkAdvance(tag);
}

// The girl's figure stands at once; her friend's and the new boy's take their slots hidden
// until the closing scene brings them in. The new boy's field figure is left as it is.
void GAME_SHITTO::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_SABASABA_GIRL);
    for (int k : {CHAR_NO_SABASABA_GIRL, CHAR_NO_TENKO_BOY})
        if (const auto& fig = charSection2MC[static_cast<std::size_t>(k)]) CHARACTER_ARR[k] = fig;
    removeChar(CHAR_NO_MOB_GIRL);
    removeChar(CHAR_NO_MOB_BOY);
    eventReadyFlg = EVENT_NONE;
}
