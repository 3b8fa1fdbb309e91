#include "game/GAME_OMOIDE.h"

// The clerk's news waits for step 1 and the policeman's for step 2; the old lady comes
// out at step 3. The son only stands in the way; he has no talk.
const EpisodeSpec& omoideSpec() {
    static const EpisodeSpec s{
        .cast = {{.spot = 906,
                  .bmp = 95,
                  .eventTag = 102701,
                  .talkMax = 2,
                  .solid = {SolidRule::UntilClear},
                  .facing = "L"},
                 {.spot = 844, .bmp = 96, .eventTag = 101201, .talkMax = 1, .hidden = true},
                 {.spot = 908,
                  .bmp = 97,
                  .eventTag = 102703,
                  .solid = {SolidRule::UntilClear},
                  .facing = "R",
                  .noBalloon = true},
                 {.spot = 851, .bmp = 50, .eventTag = 101303, .talkMax = 3, .turn = 1, .solid = {SolidRule::Always}},
                 {.spot = 882,
                  .bmp = 73,
                  .eventTag = 102103,
                  .talkMax = 3,
                  .turn = 2,
                  .solid = {SolidRule::Always},
                  .facing = "L"}},
        .figures = {{.spot = 704, .facing = "L", .height = -96},
                    {.spot = 703, .facing = "R", .height = -96},
                    {.spot = 755, .facing = "L", .height = -96}},
        .stepActions = {{.step = 3, .op = StepAction::ShowChar, .arg = 2}},
        .clearSwaps = {{.cast = 1, .figure = 1}, {.cast = 2, .figure = 2}, {.cast = 3, .figure = 3}}};
    return s;
}

// Once she has gone with her daughter her field figure is gone too, and so is the wall.
int GAME_OMOIDE::checkAdvance(const std::string& tag) {
    if (tag == TAG_MOTHER) return missionStep == 3 && !isClear ? 1 : 0;
    return GAME_BASE::checkAdvance(tag);
}
