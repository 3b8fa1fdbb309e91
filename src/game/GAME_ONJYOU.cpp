#include "game/GAME_ONJYOU.h"

// Each shop's errand talk waits for its own step, in the list's order. The girl and the
// candy-shop granny stand in the way until the clear, the shops for good.
const EpisodeSpec& onjyouSpec() {
    static const EpisodeSpec s{
        .cast = {{.spot = 835,
                  .bmp = 35,
                  .eventTag = 101001,
                  .talkMax = 5,
                  .solid = {SolidRule::UntilClear},
                  .facing = "L"},
                 {.spot = 836, .bmp = 36, .eventTag = 101002, .talkMax = 1, .solid = {SolidRule::UntilClear}},
                 {.spot = 837, .bmp = 37, .eventTag = 101003, .talkMax = 3, .turn = 1, .solid = {SolidRule::Always}},
                 {.spot = 838, .bmp = 38, .eventTag = 101004, .talkMax = 3, .turn = 2, .solid = {SolidRule::Always}},
                 {.spot = 839, .bmp = 39, .eventTag = 101005, .talkMax = 3, .turn = 3, .solid = {SolidRule::Always}}},
        .figures = {{.spot = 708, .facing = "R"}, {.spot = 709, .facing = "L"}},
        .items = 3,
        .clearSwaps = {{.cast = 1, .figure = 1}, {.cast = 2, .figure = 2}}};
    return s;
}

bool GAME_ONJYOU::checkClearCondi() const {
    return getHaveItem(ITEM_NO_IMO) && getHaveItem(ITEM_NO_NIKU) && getHaveItem(ITEM_NO_SABA);
}

// From her fourth talk on: the goods are all there, or they are not yet.
int GAME_ONJYOU::changeTalk(int k) {
    int state = GAME_BASE::changeTalk(k);
    if (k != CHAR_NO_IRAININ) return state;
    if (state == 4 && checkClearCondi())
        state = 5;
    else if (state == 5 && !checkClearCondi())
        state = 4;
    talkStat[k] = state;
    return state;
}
