#include "game/GAME_NAMIDA.h"

// The gardener grumbles until he is brought a lunch (and again if it goes); his wife keeps
// her errand for step 1 and the lunch-box girl hers for step 2. The two shopkeeping
// people block always; the couple until the clear.
const EpisodeSpec& namidaSpec() {
    static const EpisodeSpec s{
        .cast =
            {{.spot = 867, .bmp = 49, .eventTag = 101601, .talkMax = 3, .solid = {SolidRule::UntilClear}},
             {.spot = 868, .bmp = 57, .eventTag = 101602, .talkMax = 3, .solid = {SolidRule::UntilClear}},
             {.spot = 869, .bmp = 58, .eventTag = 101603, .talkMax = 3, .solid = {SolidRule::Always}},
             {.spot = 870, .bmp = 59, .eventTag = 101604, .talkMax = 1, .solid = {SolidRule::Always}, .facing = "R"}},
        .talkRules = {{.cast = 1, .state = 2, .when = Cond::hasItem(GAME_NAMIDA::ITEM_NO_BENTO), .use = 3},
                      {.cast = 1, .state = 3, .when = Cond::lacksItem(GAME_NAMIDA::ITEM_NO_BENTO), .use = 2},
                      {.cast = 2, .state = 1, .when = Cond::stepIs(1), .use = 2},
                      {.cast = 2, .state = 2, .when = Cond::stepBelow(1), .use = 1},
                      {.cast = 3, .state = 1, .when = Cond::stepIs(2), .use = 2},
                      {.cast = 3, .state = 2, .when = Cond::stepBelow(2), .use = 1}},
        .figures = {{.spot = 726, .facing = "R"}, {.spot = 727, .facing = "L"}},
        .items = 1,
        .clearSwaps = {{.cast = 1, .figure = 1}, {.cast = 2, .figure = 2}}};
    return s;
}

void GAME_NAMIDA::setSelect(int button) { convertWord = button == 1 ? "サケ" : "イワシ"; }

void GAME_NAMIDA::_remove() {
    convertWord.clear();
    GAME_BASE::_remove();
}
