#include "game/GAME_SAKURAMORI.h"

// The gardener, the clerk and the headmaster keep their news for steps 1, 2 and 3.
const EpisodeSpec& sakuramoriSpec() {
    static const EpisodeSpec s{
        .cast =
            {{.spot = 849, .bmp = 4, .eventTag = 101301, .talkMax = 2, .solid = {SolidRule::UntilClear}, .facing = "U"},
             {.spot = 850, .bmp = 49, .eventTag = 101302, .talkMax = 3, .turn = 1, .solid = {SolidRule::UntilClear}},
             {.spot = 921, .bmp = 50, .eventTag = 103203, .talkMax = 3, .turn = 2, .solid = {SolidRule::UntilClear}},
             {.spot = 852, .bmp = 51, .eventTag = 101304, .talkMax = 2, .turn = 3, .solid = {SolidRule::UntilClear}}},
        .figures = {{.spot = 715, .facing = "D", .height = -96}},
        .clearSwaps = {{.cast = 1, .figure = 1}}};
    return s;
}
