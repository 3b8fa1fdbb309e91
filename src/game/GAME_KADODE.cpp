#include "game/GAME_KADODE.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

// The girl answers the letter once it is in hand; the mother moves on at steps 1 and 3,
// the painter at step 2. All three stand in the way until the clear.
const EpisodeSpec& kadodeSpec() {
    static const EpisodeSpec s{
        .cast = {{.spot = 806, .bmp = 6, .eventTag = 100301, .talkMax = 3, .solid = {SolidRule::UntilClear}},
                 {.spot = 807, .bmp = 7, .eventTag = 100302, .talkMax = 5, .turn = 1, .solid = {SolidRule::UntilClear}},
                 {.spot = 810,
                  .bmp = 3,
                  .eventTag = 100303,
                  .talkMax = 3,
                  .turn = 2,
                  .solid = {SolidRule::UntilClear},
                  .facing = "R"}},
        .talkRules = {{.cast = 1, .state = 2, .when = Cond::hasItem(GAME_KADODE::ITEM_NO_LETTEER), .use = 3},
                      {.cast = 1, .state = 3, .when = Cond::lacksItem(GAME_KADODE::ITEM_NO_LETTEER), .use = 2},
                      {.cast = 2, .state = 3, .when = Cond::stepIs(3), .use = 4},
                      {.cast = 2, .state = 4, .when = Cond::stepBelow(3), .use = 3}},
        .figures = {{.spot = 703, .facing = "R", .height = -96}, {.spot = 704, .facing = "L", .height = -96}},
        .events = {{.object = 503, .startStat = 1}},
        .items = 2,
        .clearSwaps = {{.cast = 1, .figure = 1}, {.cast = 2, .figure = 2}}};
    return s;
}

void GAME_KADODE::arrange() {
    if (const auto balloon = getStageEventBalloon(EVENT_NO_CANVAS))
        canvasMC = getPieceAt({balloon->cellX, balloon->cellY});
}

// The girl and her mother become their figures under the lone cherry; the painter has
// packed up, and the drawing board goes home under the girl's arm.
void GAME_KADODE::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_SEINEN);
    changeVisibleObj(canvasMC, false);
    eventReadyFlg = EVENT_NONE;
}

void GAME_KADODE::_remove() {
    canvasMC.reset();
    GAME_BASE::_remove();
}
