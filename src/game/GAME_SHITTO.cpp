#include "game/GAME_SHITTO.h"

// The girl has her report only at step 3; her friend her errand only from step 1; the
// older boy talks plainly. The new boy and the flashy girl are in the way but never talk.
const EpisodeSpec& shittoSpec() {
    static const EpisodeSpec s{
        .cast =
            {{.spot = 816, .bmp = 122, .eventTag = 100601, .talkMax = 3, .solid = {SolidRule::UntilClear}},
             {.spot = 819, .bmp = 123, .eventTag = 100604, .talkMax = 3, .turn = 1, .solid = {SolidRule::UntilClear}},
             {.spot = 886, .bmp = 124, .eventTag = 102202, .hidden = true, .noBalloon = true},
             {.spot = 932,
              .bmp = 9,
              .eventTag = 103404,
              .solid = {SolidRule::UntilClear},
              .facing = "U",
              .noBalloon = true},
             {.spot = 826, .bmp = 31, .eventTag = 100802, .talkMax = 2, .hidden = true}},
        .talkRules = {{.cast = 1, .state = 2, .when = Cond::stepIs(3), .use = 3},
                      {.cast = 1, .state = 3, .when = Cond::stepBelow(3), .use = 2}},
        .figures = {{.spot = 768, .facing = "U"}, {.spot = 723, .facing = "U"}, {.spot = 770, .facing = "D"}},
        .clearSwaps = {{.cast = 1, .figure = 1}}};
    return s;
}

void GAME_SHITTO::changemissionStep(int step) {
    GAME_BASE::changemissionStep(step);
    if (step != 2) return;
    changeVisibleChar(CHAR_NO_TENKO_BOY, true);
    changeVisibleChar(CHAR_NO_MOB_BOY, true);
    if (auto fig = getCastMC(CHAR_NO_TENKO_BOY)) fig->gotoAndStop("STOP_LEFT");
    if (auto fig = getCastMC(CHAR_NO_MOB_BOY)) fig->gotoAndStop("STOP_RIGHT");
}

int GAME_SHITTO::checkTalkIventStat(int k) { return k == CHAR_NO_MOB_GIRL || k == CHAR_NO_TENKO_BOY ? 1 : 0; }

// The new boy blocks the path only while he is being looked for; the older boy from then on.
int GAME_SHITTO::checkAdvance(const std::string& tag) {
    if (tag == "102202" && !isClear && missionStep == 2) return 1;
    if (tag == "100802" && !isClear && missionStep >= 2) return 1;
    return GAME_BASE::checkAdvance(tag);
}

// The girl's figure stands at once; her friend's and the new boy's take their slots hidden
// until the closing scene brings them in. The new boy's field figure is left as it is.
void GAME_SHITTO::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_SABASABA_GIRL);
    for (int k : {CHAR_NO_SABASABA_GIRL, CHAR_NO_TENKO_BOY})
        if (const auto& fig = charSection2MC[static_cast<std::size_t>(k)]) CHARACTER_ARR[k] = fig;
    removeChar(CHAR_NO_MOB_GIRL);
    removeChar(CHAR_NO_MOB_BOY);
    eventReadyFlg = EVENT_NONE;
}
