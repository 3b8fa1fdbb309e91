#include "game/GAME_KURONEKO.h"

#include "Tables.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

void GAME_KURONEKO::arrange() {
    const auto balloon = getStageEventBalloon(EVENT_NO_KURONEKO_LAST);
    kuronekoLastMC = balloon ? getPieceAt({balloon->cellX, balloon->cellY}) : nullptr;
    changeVisibleObj(kuronekoLastMC, false);
}

// Each step brings the cat into view at its next place, with no balloon to give it away;
// step 4 shows the window, examinable without a balloon.
void GAME_KURONEKO::changemissionStep(int step) {
    GAME_BASE::changemissionStep(step);
    if (step >= 1 && step <= 3) {
        const int cat = step + 1;
        changeVisibleChar(cat, true);
        if (auto b = getTalkBalloon(cat)) b->removeFukidashi();
    } else if (step == 4) {
        changeVisibleObj(kuronekoLastMC, true);
        startAlert(EVENT_NO_KURONEKO_LAST);
        if (auto b = getStageEventBalloon(EVENT_NO_KURONEKO_LAST)) b->removeFukidashi();
    }
}

// A cat stands in the way only during its own step; the window from step 4 to the clear.
int GAME_KURONEKO::checkAdvance(const std::string& tag) {
    const int n = Tables::toInt(tag);
    if (n == 103501 && !isClear) return 1;
    for (int k = CHAR_NO_KURONEKO_SCHOOL; k <= CHAR_NO_KURONEKO_SAKURA; ++k)
        if (n == CHAR_EVENT_NO_ARR[k] && missionStep == k - 1) return 1;
    if (tag == TAG_KURONEKO_LAST && !isClear && missionStep >= 4) return 1;
    return GAME_BASE::checkAdvance(tag);
}

void GAME_KURONEKO::stageEvent(int n) {
    if (isClear || n != EVENT_NO_KURONEKO_LAST) return;
    setTalk("talk_1");
    stopAlert(EVENT_NO_KURONEKO_LAST);
}

void GAME_KURONEKO::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    changeVisibleObj(kuronekoLastMC, false);
    eventReadyFlg = EVENT_NONE;
}

void GAME_KURONEKO::_remove() {
    kuronekoLastMC.reset();
    GAME_BASE::_remove();
}
