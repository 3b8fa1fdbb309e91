#include "game/GAME_JYUMOJI.h"

#include <algorithm>

// The flashy girl keeps her errand talk for step 1 and the clerk her sale for step 3. The
// three girls stand in the way until the clear; the stand and the moped by the pond always.
const EpisodeSpec& jyumojiSpec() {
    static const EpisodeSpec s{.cast = {{.spot = 840,
                                         .bmp = 41,
                                         .eventTag = 101101,
                                         .talkMax = GAME_JYUMOJI::TALK_MAX_1,
                                         .solid = {SolidRule::UntilClear}},
                                        {.spot = 816,
                                         .bmp = 42,
                                         .eventTag = 100601,
                                         .talkMax = GAME_JYUMOJI::TALK_MAX_2,
                                         .turn = 1,
                                         .solid = {SolidRule::UntilClear},
                                         .facing = "L"},
                                        {.spot = 842,
                                         .bmp = 43,
                                         .eventTag = 101103,
                                         .talkMax = GAME_JYUMOJI::TALK_MAX_3,
                                         .solid = {SolidRule::UntilClear}},
                                        {.spot = 843,
                                         .bmp = 44,
                                         .eventTag = 101104,
                                         .talkMax = GAME_JYUMOJI::TALK_MAX_4,
                                         .turn = 3,
                                         .solid = {SolidRule::Always}}},
                               .figures = {{.spot = 718, .facing = "L"}, {.spot = 716, .facing = "R"}},
                               .events = {{.object = 512, .startStat = 1}, {.object = 513, .startStat = 1}},
                               .items = 1,
                               .solidTags = {{.tag = 991101, .when = Cond::always()}},
                               .clearSwaps = {{.cast = 1, .figure = 1}, {.cast = 3, .figure = 2}}};
    return s;
}

// Each tap is one answer of the order: the first names the fruit, the next two add the
// sauce and the topping. Taps beyond the third, before a reset, count for nothing.
void GAME_JYUMOJI::setSelect(int button) {
    if (button != 1 && button != 2) return;
    ++selectNum;
    if (selectNum > CREAPE_SELECT_MAX) return;
    SELECT_STAT_ARR[selectNum] = button;
    const std::string word = SELECT_WORD_ARR[selectNum][button - 1];
    if (selectNum == 1)
        convertWord = word;
    else
        convertWord += word;
}

bool GAME_JYUMOJI::checkSelect() const {
    for (int k = 1; k <= CREAPE_SELECT_MAX; ++k)
        if (SELECT_STAT_ARR[k] != SELECT_ANS_ARR[k]) return false;
    return true;
}

void GAME_JYUMOJI::resetSelect() {
    SELECT_STAT_ARR.fill(0);
    selectNum = 0;
    convertWord.clear();
}

int GAME_JYUMOJI::changeTalk(int k) {
    if (k != CHAR_NO_TUPPARI_GAL) {
        int state = GAME_BASE::changeTalk(k);
        // With no crêpe in hand the clerk takes an order again.
        if (k == CHAR_NO_CREPE_CREW && state == 3 && !getHaveItem(ITEM_NO_CREPE)) {
            state = 2;
            talkStat[k] = state;
        }
        return state;
    }
    // The terror answers the step; at step 3 she judges the crêpe, and a wrong one clears
    // the order before her talk names it.
    int state;
    switch (missionStep) {
        case 0:
        case 1:
            state = 1;
            break;
        case 2:
            state = 2;
            break;
        case 3:
            if (!getHaveItem(ITEM_NO_CREPE)) {
                state = 3;
            } else if (checkSelect()) {
                state = 5;
            } else {
                resetSelect();
                state = 4;
            }
            break;
        default:
            state = std::min(getTalkStat(k) + 1, TALK_MAX_3);
            break;
    }
    talkStat[k] = state;
    return state;
}

// The two friends by the pond are only there to be seen.
int GAME_JYUMOJI::checkIventStat(int n) {
    if (n == EVENT_NO_FRIEND1 || n == EVENT_NO_FRIEND2) return 1;
    return 0;
}

// The girl takes her figure by the fountain; the two older girls go their way; the
// clerk stays at her stand.
void GAME_JYUMOJI::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_HADE_GAL);
    eventReadyFlg = EVENT_NONE;
}

void GAME_JYUMOJI::_remove() {
    resetSelect();
    GAME_BASE::_remove();
}
