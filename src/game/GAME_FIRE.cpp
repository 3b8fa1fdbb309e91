#include "game/GAME_FIRE.h"

#include <algorithm>

#include "Tables.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

void GAME_FIRE::arrange() {
    if (const auto balloon = getStageEventBalloon(EVENT_NO_MATTI))
        mattiMC = getPieceAt({balloon->cellX, balloon->cellY});
    changeVisibleObj(mattiMC, false);
    // The town map first points at the boy under the lone cherry.
    if (const auto cherry = std::dynamic_pointer_cast<MapBase>(getCastMC(CHAR_NO_IRAININ_IPPONZAKURA))) {
        charCellX = cherry->cellX;
        charCellY = cherry->cellY;
    }
}

// The boy at the square answers by the step: at step 1 by whether the matches are back.
int GAME_FIRE::changeTalk(int k) {
    if (k == CHAR_NO_IRAININ_IPPONZAKURA) {
        talkStat[k] = 1;
        return 1;
    }
    if (k != CHAR_NO_IRAININ_CHILD_PLACE) return GAME_BASE::changeTalk(k);
    int state = std::min(getTalkStat(k) + 1, spec().cast[k - 1].talkMax);
    if (missionStep == 1)
        state = getHaveItem(ITEM_NO_MATTI) ? 2 : 1;
    else if (missionStep == 2)
        state = 3;
    else if (missionStep == 3)
        state = 4;
    talkStat[k] = state;
    return state;
}

int GAME_FIRE::checkTalkIventStat(int k) { return k == CHAR_NO_GIRL ? 1 : 0; }

int GAME_FIRE::checkAdvance(const std::string& tag) {
    const int n = Tables::toInt(tag);
    if (n == spec().cast[CHAR_NO_IRAININ_CHILD_PLACE - 1].eventTag && missionStep > 0 && !isClear) return 1;
    if (n == spec().cast[CHAR_NO_IRAININ_IPPONZAKURA - 1].eventTag && missionStep == 0) return 1;
    if ((n == spec().cast[CHAR_NO_BOY - 1].eventTag || n == spec().cast[CHAR_NO_GIRL - 1].eventTag) && !isClear)
        return 1;
    if (tag == TAG_MATTI && getStageEventStat(EVENT_NO_MATTI) == 0) return 1;
    return GAME_BASE::checkAdvance(tag);
}

// Step 1: the boy is at the square, the box lies in the grass, and the town map follows him.
void GAME_FIRE::changemissionStep(int step) {
    GAME_BASE::changemissionStep(step);
    if (step != 1) return;
    changeVisibleChar(CHAR_NO_IRAININ_CHILD_PLACE, true);
    changeVisibleObj(mattiMC, true);
    charCellX = charCellIniX;
    charCellY = charCellIniY;
    eventStartFlg = 1;
}

void GAME_FIRE::kaiwaEnd() {
    GAME_BASE::kaiwaEnd();
    if (eventStartFlg == 1) {
        eventStartFlg = 0;
        startAlert(EVENT_NO_MATTI);
    }
}

void GAME_FIRE::stageEvent(int n) {
    if (isClear || n != EVENT_NO_MATTI) return;
    changeVisibleObj(mattiMC, false);
    stopAlert(EVENT_NO_MATTI);
    setTalk("talk_1");
}

// The boy, the shy boy and the girl meet by the fountain; the mother's figure waits hidden
// there for the closing scene to bring her in, while her field figure stays where it was.
void GAME_FIRE::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    if (const auto& mother = charSection2MC[CHAR_NO_MOTHER]) {
        CHARACTER_ARR[CHAR_NO_MOTHER] = mother;
        mother->setVisible(false);
        mother->setAlpha(0);
    }
    eventReadyFlg = EVENT_NONE;
}

void GAME_FIRE::_remove() {
    mattiMC.reset();
    GAME_BASE::_remove();
}
