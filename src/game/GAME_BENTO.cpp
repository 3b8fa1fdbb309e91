#include "game/GAME_BENTO.h"

// The boy repeats himself until the girl has both recipes; the girl asks for them once the
// boy has sent the player (step 1); the two clerks hand theirs over once she has asked
// (step 2), and stand behind their counters for good. The girl stops blocking the lane when
// she goes home to cook (step 3); at the clear her figure in the alley takes her slot and
// the one in the arcade stays where it stood.
const EpisodeSpec& bentoSpec() {
    static const EpisodeSpec s{
        .cast = {{.spot = 816, .bmp = 69, .eventTag = 100601, .talkMax = 3, .solid = {SolidRule::UntilClear}},
                 {.spot = 879,
                  .bmp = 70,
                  .eventTag = 102002,
                  .talkMax = 4,
                  .solid = {SolidRule::UntilStep, 3},
                  .facing = "L"},
                 {.spot = 869, .bmp = 58, .eventTag = 101603, .talkMax = 3, .solid = {SolidRule::Always}},
                 {.spot = 874, .bmp = 63, .eventTag = 101704, .talkMax = 3, .solid = {SolidRule::Always}}},
        .talkRules = {{.cast = 1, .state = 2, .when = Cond::stepIs(3), .use = 3},
                      {.cast = 1, .state = 3, .when = Cond::stepBelow(3), .use = 2},
                      {.cast = 2, .state = 1, .when = Cond::stepIs(1), .use = 2},
                      {.cast = 2, .state = 2, .when = Cond::stepBelow(1), .use = 1},
                      {.cast = 3, .state = 1, .when = Cond::stepIs(2), .use = 2},
                      {.cast = 3, .state = 2, .when = Cond::stepBelow(2), .use = 1},
                      {.cast = 4, .state = 1, .when = Cond::stepIs(2), .use = 2},
                      {.cast = 4, .state = 2, .when = Cond::stepBelow(2), .use = 1}},
        .figures = {{.spot = 735, .facing = "U"}, {.spot = 736, .facing = "D"}},
        .items = 2,
        .clearSwaps = {{.cast = 1, .figure = 1}, {.cast = 2, .figure = 2, .removeField = false}},
        .ownTalks = {"talk_1"}};
    return s;
}

bool GAME_BENTO::checkClearCondi() const {
    return getHaveItem(ITEM_NO_RECIPE_BENTO) && getHaveItem(ITEM_NO_RECIPE_RESTAURANT);
}

// The girl's third and fourth talks go by what the player carries: "not yet" while a
// recipe is missing, the cooking plan once both are there.
int GAME_BENTO::changeTalk(int k) {
    int state = GAME_BASE::changeTalk(k);
    if (k == CHAR_NO_GIRL) {
        if (state == 3 && checkClearCondi())
            state = 4;
        else if (state == 4 && !checkClearCondi())
            state = 3;
        talkStat[k] = state;
    }
    return state;
}

void GAME_BENTO::kaiwaEnd() {
    GAME_BASE::kaiwaEnd();
    if (checkClearCondi() && clearJunbiFlg == 0) {
        clearJunbiFlg = 1;
        autEventFlg = 1;
        setTalk("talk_1");
    }
}
