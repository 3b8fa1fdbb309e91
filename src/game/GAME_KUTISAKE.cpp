#include "game/GAME_KUTISAKE.h"

#include <algorithm>

#include "mc/game/AnimTellBoxMC.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"
#include "mc/game/ObjectMC.h"

void GAME_KUTISAKE::arrange() {
    if (const auto balloon = getStageEventBalloon(EVENT_NO_BAG_SEC2))
        bagSec2MC = getPieceAt({balloon->cellX, balloon->cellY});
    changeVisibleObj(bagSec2MC, false);
    if (tellBoxAnimMC) {
        tellBoxAnimMC->changeTarget(TELL_BOX_PERSON);
        tellBoxAnimMC->gotoAndStop("CHAR_EXIST");
    }
}

bool GAME_KUTISAKE::checkClearCondi() const { return getHaveItem(ITEM_NO_POMADE) && getHaveItem(ITEM_NO_CANDY); }

// The girl's report talk waits for both charms and goes back to waiting if one is given up.
int GAME_KUTISAKE::changeTalk(int k) {
    if (k != CHAR_NO_IRAININ) return GAME_BASE::changeTalk(k);
    int state = std::min(getTalkStat(k) + 1, spec().cast[k - 1].talkMax);
    if (state == 2 && checkClearCondi())
        state = 3;
    else if (state == 3 && !checkClearCondi())
        state = 2;
    talkStat[k] = state;
    return state;
}

void GAME_KUTISAKE::stageEvent(int n) {
    if (isClear) return;
    if (n == EVENT_NO_SANDO_TALK) setTalk("talk_1");
}

void GAME_KUTISAKE::kaiwaEnd() {
    GAME_BASE::kaiwaEnd();
    if (checkClearCondi() && clearJunbiFlg == 0) {
        clearJunbiFlg = 1;
        transportDentatuFlg = 1;
    }
}

// The girl and the woman take their places on the approach; the long call is over; the
// handbag stands by the woman's feet.
void GAME_KUTISAKE::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    if (tellBoxAnimMC) tellBoxAnimMC->gotoAndStop("NO_CHAR");
    changeVisibleObj(bagSec2MC, true);
    eventReadyFlg = EVENT_NONE;
}

// Whoever leaves in the closing scene takes the handbag along; its ground piece goes at once.
void GAME_KUTISAKE::charExitSection2(int t) {
    GAME_BASE::charExitSection2(t);
    if (!bagSec2MC) return;
    charExitSub1MC = bagSec2MC;
    if (auto it = SHADOW_ARR.find(bagSec2MC->name()); it != SHADOW_ARR.end()) it->second->setVisible(false);
}

void GAME_KUTISAKE::_remove() {
    bagSec2MC.reset();
    GAME_BASE::_remove();
}
