#include "game/GAME_IMO.h"

// The father and the three regulars each wait for their turn of the round (steps 1 to
// 4); the regulars stay in the way after the clear, the son and the father do not.
const EpisodeSpec& imoSpec() {
    static const EpisodeSpec s{
        .cast =
            {{.spot = 877, .bmp = 68, .eventTag = 101901, .talkMax = 2, .solid = {SolidRule::UntilClear}},
             {.spot = 848, .bmp = 48, .eventTag = 101205, .talkMax = 3, .turn = 1, .solid = {SolidRule::UntilClear}},
             {.spot = 868, .bmp = 57, .eventTag = 101602, .talkMax = 3, .turn = 2, .solid = {SolidRule::Always}},
             {.spot = 823, .bmp = 18, .eventTag = 100704, .talkMax = 3, .turn = 3, .solid = {SolidRule::Always}},
             {.spot = 846, .bmp = 14, .eventTag = 101203, .talkMax = 2, .turn = 4, .solid = {SolidRule::Always}}},
        .figures = {{.spot = 732, .facing = "D"}, {.spot = 733, .facing = "L"}},
        .items = 3,
        .clearSwaps = {{.cast = 2, .figure = 2}}};
    return s;
}

// The son's figure takes his slot unseen; only the closing scene's entrance shows it.
void GAME_IMO::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_IRAININ);
    if (charSection2MC[1]) CHARACTER_ARR[CHAR_NO_IRAININ] = charSection2MC[1];
}
