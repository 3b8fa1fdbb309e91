#include "game/GAME_CHIRIBANA.h"

#include "mc/game/EventMC.h"

// The boy's report talk waits for step 2 and is kept until given; the priest, the
// model-shop man and the sweet-potato seller each keep their errand for the next step.
// The father is never talked to and is walked through.
const EpisodeSpec& chiribanaSpec() {
    static const EpisodeSpec s{
        .cast = {{.spot = 844, .bmp = 46, .eventTag = 101201, .talkMax = 4, .solid = {SolidRule::UntilClear}},
                 {.spot = 845, .bmp = 47, .eventTag = 101202},
                 {.spot = 846,
                  .bmp = 14,
                  .eventTag = 101203,
                  .talkMax = 3,
                  .turn = 1,
                  .solid = {SolidRule::Always},
                  .facing = "L"},
                 {.spot = 847,
                  .bmp = 18,
                  .eventTag = 101204,
                  .talkMax = 2,
                  .turn = 2,
                  .solid = {SolidRule::Always},
                  .facing = "R"},
                 {.spot = 848, .bmp = 48, .eventTag = 101205, .talkMax = 2, .turn = 3, .solid = {SolidRule::Always}}},
        .talkRules = {{.cast = 1, .state = 2, .when = Cond::stepIs(2), .use = 3},
                      {.cast = 1, .state = 3, .when = Cond::stepBelow(2), .use = 2}},
        .figures = {{.spot = 706, .facing = "U", .height = -96}, {.spot = 705, .facing = "R", .height = -96}},
        .items = 2,
        .warpStepMax = 1,
        .ownTalks = {"talk_1_5"}};
    return s;
}

// The first call comes after the forced warp's fade and only quietens the boy; the ones
// after it are the clear: the boy and his father take their places on the hill, the father
// hidden until the closing scene brings him in.
void GAME_CHIRIBANA::clearEffectProcess() {
    if (warpStep == 0) {
        warpStep = 1;
        if (auto& b = EVENT_ARR[TALK_CHAR_EVENT_NO][CHAR_NO_IRAININ]) b->removeFukidashi();
        if (auto boy = getCastMC(CHAR_NO_IRAININ)) boy->gotoAndStop("STOP_DOWN");
    } else {
        GAME_BASE::clearEffectProcess();
        removeChar(CHAR_NO_IRAININ);
        CHARACTER_ARR[CHAR_NO_IRAININ] = charSection2MC[1];
        charSection2MC[1]->setVisible(true);
        CHARACTER_ARR[CHAR_NO_FATHER] = charSection2MC[2];
    }
    eventReadyFlg = EVENT_NONE;
}
