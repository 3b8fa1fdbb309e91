#include "game/GAME_MARRY.h"

#include <algorithm>

// The woman repeats herself until the man has his bouquet (step 3); the man stops blocking
// the arcade when he leaves for the meeting; the florist stands by her cart for good. At
// the clear the two meet in front of the go-between's house; the man's figure in the
// arcade has already gone.
const EpisodeSpec& marrySpec() {
    static const EpisodeSpec s{
        .cast =
            {{.spot = 917,
              .bmp = 104,
              .eventTag = 103001,
              .talkMax = 3,
              .solid = {SolidRule::UntilClear},
              .facing = "L"},
             {.spot = 867,
              .bmp = 105,
              .eventTag = 101601,
              .talkMax = GAME_MARRY::TALK_MAX_2,
              .solid = {SolidRule::UntilStep, 3}},
             {.spot = 918, .bmp = 106, .eventTag = 103003, .talkMax = 3, .solid = {SolidRule::Always}, .facing = "L"}},
        .talkRules = {{.cast = 1, .state = 2, .when = Cond::stepIs(3), .use = 3},
                      {.cast = 1, .state = 3, .when = Cond::stepBelow(3), .use = 2},
                      {.cast = 3, .state = 1, .when = Cond::stepIs(2), .use = 2},
                      {.cast = 3, .state = 2, .when = Cond::stepBelow(2), .use = 1}},
        .figures = {{.spot = 758, .facing = "R"}, {.spot = 759, .facing = "L"}},
        .items = 2,
        .clearSwaps = {{.cast = 1, .figure = 1}, {.cast = 2, .figure = 2, .removeField = false}}};
    return s;
}

void GAME_MARRY::setSelect(int button) {
    if (selectCnt == 0) {
        selectCnt = 1;
        return;
    }
    if (button == 1) {
        convertItemNoStr = std::to_string(ITEM_NO_WHITE_ROSE);
        convertWord = "白い";
    } else if (button == 2) {
        convertItemNoStr = std::to_string(ITEM_NO_RED_ROSE);
        convertWord = "赤い";
    }
}

void GAME_MARRY::resetSelect() {
    convertItemNoStr.clear();
    convertWord.clear();
}

void GAME_MARRY::useItem(int n, bool fromTalk) {
    GAME_BASE::useItem(n, fromTalk);
    resetSelect();
}

// The man answers by the step, and at step 2 by the bouquet in hand and the colour last
// chosen; the florist sells again while no bouquet is held.
int GAME_MARRY::changeTalk(int k) {
    if (k == CHAR_NO_JINAN) {
        int state = 0;
        switch (missionStep) {
            case 0:
                state = 1;
                break;
            case 1:
                state = 2;
                break;
            case 2:
                state = !checkHaveItem() ? 3 : checkSelect() ? 5 : 4;
                break;
            default:
                state = std::min(getTalkStat(k) + 1, TALK_MAX_2);
                break;
        }
        talkStat[k] = state;
        return state;
    }
    int state = GAME_BASE::changeTalk(k);
    if (k == CHAR_NO_HANAYA && state == 3 && missionStep == 2 && !checkHaveItem()) {
        state = 2;
        talkStat[k] = state;
    }
    return state;
}

void GAME_MARRY::_remove() {
    resetSelect();
    GAME_BASE::_remove();
}
