#include "game/GAME_KARASU.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

void GAME_KARASU::arrange() {
    if (const auto balloon = getStageEventBalloon(EVENT_NO_CAMERA_SEC2))
        cameraSec2MC = getPieceAt({balloon->cellX, balloon->cellY});
    changeVisibleObj(cameraSec2MC, false);
}

// At step 2 she leaves the rape field and the town map loses her; at step 3 she stands by
// the lone cherry, and her slot is that figure from then on.
void GAME_KARASU::changemissionStep(int step) {
    GAME_BASE::changemissionStep(step);
    if (step == 2) {
        charCellX = 0;
        charCellY = 0;
    } else if (step == 3) {
        CHARACTER_ARR[CHAR_NO_IRAININ_NANOHANA] = CHARACTER_ARR[CHAR_NO_IRAININ_IPPONZAKURA];
        if (auto second = std::dynamic_pointer_cast<MapBase>(CHARACTER_ARR[CHAR_NO_IRAININ_IPPONZAKURA])) {
            charCellX = second->cellX;
            charCellY = second->cellY;
        }
    }
}

int GAME_KARASU::checkAdvance(const std::string& tag) {
    if (tag == "100302" && missionStep < 2) return 1;
    if ((tag == "100402" || tag == "102904") && missionStep >= 3 && !isClear) return 1;
    if (tag == "102805" || tag == "102301") return 1;
    return GAME_BASE::checkAdvance(tag);
}

// The chick only blocks.
int GAME_KARASU::checkTalkIventStat(int k) { return k == CHAR_NO_KARASU_CHILD ? 1 : 0; }

// The mother's camera comes out for the one picture and goes away again.
void GAME_KARASU::originAct() {
    ++actionNum;
    if (actionNum == 1) {
        changeVisibleObj(cameraSec2MC, true);
        changeCharSection2(3, "D", 0);
        changeCharSection2(1, "L", 0);
    } else if (actionNum == 2) {
        changeVisibleObj(cameraSec2MC, false);
    }
}

// The client (her second figure once she moved) and the chick give way to the figures under
// the cherry; the mother and the parent crow come in during the closing scene.
void GAME_KARASU::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_IRAININ_NANOHANA);
    takeFigure(1, 1, true);
    for (int k : {2, 3}) {
        CHARACTER_ARR[k] = charSection2MC[k];
        charSection2MC[k]->setVisible(false);
        charSection2MC[k]->setAlpha(0);
    }
    removeChar(CHAR_NO_KARASU_CHILD);
    takeFigure(4, 4, true);
    eventReadyFlg = EVENT_NONE;
}

void GAME_KARASU::_remove() {
    cameraSec2MC.reset();
    GAME_BASE::_remove();
}
