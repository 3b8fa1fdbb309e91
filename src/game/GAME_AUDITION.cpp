#include "game/GAME_AUDITION.h"

// What the serious girl saw is the last thing to learn: the slip can be looked for once
// her talk is over.
int GAME_AUDITION::changeTalk(int k) {
    const int state = GAME_BASE::changeTalk(k);
    if (k == CHAR_NO_MAJIME_GIRL && state == 2) {
        changemissionStep(3);
        eventStartFlg = 1;
    }
    return state;
}

void GAME_AUDITION::stageEvent(int n) {
    if (isClear || n != EVENT_NO_TICKET) return;
    if (getStageEventStat(n) == 0 && missionStep == 3) {
        stopAlert(EVENT_NO_TICKET);
        setTalk("talk_1");
    }
}

void GAME_AUDITION::kaiwaEnd() {
    GAME_BASE::kaiwaEnd();
    if (eventStartFlg == 1) {
        eventStartFlg = 0;
        startAlert(EVENT_NO_TICKET);
    }
}
