#include "game/GAME_AUDITION.h"

// The client has a third talk while the pink shoes are in hand. The policeman keeps his
// errand talk for step 1, the serious girl hers for step 2. The flashy girl only stands
// beside her friend. The slip's alert starts closed.
const EpisodeSpec& auditionSpec() {
    static const EpisodeSpec s{
        .cast = {{.spot = 880, .bmp = 71, .eventTag = 102101, .talkMax = 2, .solid = {SolidRule::UntilClear}},
                 {.spot = 881,
                  .bmp = 72,
                  .eventTag = 102102,
                  .talkMax = 1,
                  .solid = {SolidRule::UntilClear},
                  .facing = "U"},
                 {.spot = 882,
                  .bmp = 73,
                  .eventTag = 102103,
                  .talkMax = 3,
                  .turn = 1,
                  .solid = {SolidRule::Always},
                  .facing = "L"},
                 {.spot = 883,
                  .bmp = 10,
                  .eventTag = 102104,
                  .talkMax = 3,
                  .turn = 2,
                  .solid = {SolidRule::Always},
                  .facing = "R"},
                 {.spot = 884, .bmp = 9, .eventTag = 102105, .facing = "R", .noBalloon = true}},
        .talkRules = {{.cast = 1, .state = 2, .when = Cond::hasItem(1), .use = 3}},
        .figures = {{.spot = 738}, {.spot = 739}},
        .events = {{.object = 254, .startStat = 1, .gated = true}},
        .items = 2,
        .clearSwaps = {{.cast = 1, .figure = 1}, {.cast = 2, .figure = 2}},
        .ownTalks = {"talk_1"}};
    return s;
}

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
