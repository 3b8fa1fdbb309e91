#include "game/GAME_SYUNRAI.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

// The clerks wait for their turns in the order of the evening: the cinema (step 1), the
// restaurant (2), the ring counter (3). The client's talk moves on to his last one only
// while the ring is in hand. The girlfriend has no talk and blocks nothing; the car's
// cells block only before the first errand, the car-park rope until the clear.
const EpisodeSpec& syunraiSpec() {
    static const EpisodeSpec s{
        .cast = {{.spot = 871,
                  .bmp = 60,
                  .eventTag = 101701,
                  .talkMax = GAME_SYUNRAI::TALK_MAX_1,
                  .solid = {SolidRule::UntilClear}},
                 {.spot = 872, .bmp = 61, .eventTag = 101702, .facing = "U", .noBalloon = true},
                 {.spot = 873,
                  .bmp = 62,
                  .eventTag = 101703,
                  .talkMax = GAME_SYUNRAI::TALK_MAX_3,
                  .turn = 3,
                  .solid = {SolidRule::UntilClear}},
                 {.spot = 874,
                  .bmp = 63,
                  .eventTag = 101704,
                  .talkMax = GAME_SYUNRAI::TALK_MAX_4,
                  .turn = 2,
                  .solid = {SolidRule::Always}},
                 {.spot = 875,
                  .bmp = 64,
                  .eventTag = 101705,
                  .talkMax = GAME_SYUNRAI::TALK_MAX_5,
                  .turn = 1,
                  .solid = {SolidRule::Always},
                  .facing = "L"}},
        .talkRules = {{.cast = 1, .state = 2, .when = Cond::hasItem(GAME_SYUNRAI::ITEM_NO_RING), .use = 3},
                      {.cast = 1, .state = 3, .when = Cond::lacksItem(GAME_SYUNRAI::ITEM_NO_RING), .use = 2}},
        .figures = {{.spot = 719, .facing = "R"}, {.spot = 720, .facing = "L"}},
        .events = {{.object = 521, .startStat = 1, .gated = true}, {.object = 522, .startStat = 1}},
        .items = 1,
        .solidTags = {{.tag = 991703, .when = Cond::notCleared()}, {.tag = 991702, .when = Cond::stepIs(0)}},
        .stepActions = {{.step = 4, .op = StepAction::StartAlert, .arg = GAME_SYUNRAI::EVENT_NO_RING}},
        .clearSwaps = {{.cast = 1, .figure = 1}, {.cast = 2, .figure = 2, .removeField = false}}};
    return s;
}

void GAME_SYUNRAI::arrange() {
    const auto balloon = getStageEventBalloon(EVENT_NO_CAR);
    carMC = balloon ? getPieceAt({balloon->cellX, balloon->cellY}) : nullptr;
}

// Only the ring's spot offers the check button, and only while it shows.
int GAME_SYUNRAI::checkIventStat(int n) {
    if (n == EVENT_NO_RING) return getStageEventStat(n);
    if (n == EVENT_NO_CAR || n == EVENT_NO_GIRL) return 1;
    return 0;
}

void GAME_SYUNRAI::stageEvent(int n) {
    if (isClear || n != EVENT_NO_RING) return;
    if (getStageEventStat(n) == 0 && missionStep == 4 && ringGetFlg == 0) {
        getItem(ITEM_NO_RING);
        stopAlert(EVENT_NO_RING);
        ringGetFlg = 1;
    }
}

// The two stand under the marquee; the ring clerk goes back to her counter and the car
// is driven off. The girlfriend's field figure has left by her own row before this.
void GAME_SYUNRAI::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_DEPART);
    changeVisibleObj(carMC, false);
    eventReadyFlg = EVENT_NONE;
}

void GAME_SYUNRAI::_remove() {
    carMC.reset();
    GAME_BASE::_remove();
}
