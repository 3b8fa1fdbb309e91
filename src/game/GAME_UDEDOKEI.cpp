#include "game/GAME_UDEDOKEI.h"

const EpisodeSpec& udedokeiSpec() {
    using G = GAME_UDEDOKEI;
    static const EpisodeSpec s{
        .cast =
            {{.spot = 808, .bmp = 9, .eventTag = 100401, .talkMax = G::TALK_MAX_1, .solid = {SolidRule::UntilClear}},
             {.spot = 809, .bmp = 10, .eventTag = 100402, .talkMax = G::TALK_MAX_2, .solid = {SolidRule::UntilClear}}},
        .talkRules = {{.cast = 1, .state = 2, .when = Cond::stepIs(2), .use = 3},
                      {.cast = 1, .state = 3, .when = Cond::stepBelow(2), .use = 2},
                      {.cast = 1, .state = 4, .when = Cond::hasItem(G::ITEM_NO_TOKEI), .use = 5},
                      {.cast = 1, .state = 5, .when = Cond::lacksItem(G::ITEM_NO_TOKEI), .use = 4},
                      {.cast = 2, .state = 1, .when = Cond::stepIs(1), .use = 2},
                      {.cast = 2, .state = 2, .when = Cond::stepBelow(1), .use = 1}},
        .figures = {{.spot = 703, .facing = "R", .height = -96}, {.spot = 704, .facing = "L", .height = -96}},
        .events = {{.object = 504, .startStat = 1}},
        .items = 1,
        .stepActions = {{.step = 3, .op = StepAction::StartAlert, .arg = G::EVENT_NO_TOKEI}},
        .clearSwaps = {{.cast = 1, .figure = 1}, {.cast = 2, .figure = 2}}};
    return s;
}

GAME_UDEDOKEI::GAME_UDEDOKEI(FieldContext c) : GAME_BASE(c, udedokeiSpec()) {}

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
