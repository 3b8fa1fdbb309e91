#include "game/GAME_SUMIRE.h"

// The boy tells his story once and then repeats himself until the girl has asked for
// him (step 2); the girl, met after the boy (step 1), skips her first talk.
const EpisodeSpec& sumireSpec() {
    static const EpisodeSpec s{
        .cast = {{.spot = 801, .bmp = 1, .eventTag = 100101, .talkMax = 3, .solid = {SolidRule::UntilClear}},
                 {.spot = 846, .bmp = 2, .eventTag = 101203, .talkMax = 3, .solid = {SolidRule::UntilClear}}},
        .talkRules = {{.cast = 1, .state = 2, .when = Cond::stepIs(2), .use = 3},
                      {.cast = 1, .state = 3, .when = Cond::stepBelow(2), .use = 2},
                      {.cast = 2, .state = 1, .when = Cond::stepAtLeast(1), .use = 2},
                      {.cast = 2, .state = 2, .when = Cond::stepBelow(1), .use = 1}},
        .figures = {{.spot = 701, .facing = "U"}, {.spot = 702, .facing = "D"}},
        .clearSwaps = {{.cast = 1, .figure = 1}, {.cast = 2, .figure = 2}}};
    return s;
}
