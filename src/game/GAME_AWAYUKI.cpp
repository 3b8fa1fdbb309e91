#include "game/GAME_AWAYUKI.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

// Each grown-up keeps a first talk of their own until the step that sends the player to
// them: the model-shop man at 1, the housewife at 2, the priest at 3. The puppy only yips.
// Everyone stands in the way until the clear. The closing scene's puppy is a stage event
// that never switches on, so it offers no check button.
const EpisodeSpec& awayukiSpec() {
    static const EpisodeSpec s{
        .cast =
            {{.spot = 820,
              .bmp = 21,
              .eventTag = 100701,
              .talkMax = 2,
              .solid = {SolidRule::UntilClear},
              .facing = "L"},
             {.spot = 846, .bmp = 14, .eventTag = 101203, .talkMax = 2, .turn = 3, .solid = {SolidRule::UntilClear}},
             {.spot = 822,
              .bmp = 22,
              .eventTag = 100703,
              .talkMax = 1,
              .solid = {SolidRule::UntilClear},
              .facing = "U"},
             {.spot = 823, .bmp = 18, .eventTag = 100704, .talkMax = 3, .turn = 1, .solid = {SolidRule::UntilClear}},
             {.spot = 955, .bmp = 23, .eventTag = 100705, .talkMax = 3, .turn = 2, .solid = {SolidRule::UntilClear}}},
        .figures = {{.spot = 701, .facing = "U"}, {.spot = 702, .facing = "D"}},
        .events = {{.object = 507, .startStat = 1, .gated = true}},
        .clearSwaps = {{.cast = 1, .figure = 1}, {.cast = 2, .figure = 2}}};
    return s;
}

void GAME_AWAYUKI::arrange() {
    if (const auto balloon = getStageEventBalloon(EVENT_NO_DOG_SEC2))
        dogSec2MC = getPieceAt({balloon->cellX, balloon->cellY});
    changeVisibleObj(dogSec2MC, false);
}

// The boy and the priest step into their places on the shrine steps, and the puppy sits
// by them in the snow.
void GAME_AWAYUKI::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    changeVisibleObj(dogSec2MC, true);
    eventReadyFlg = EVENT_NONE;
}

void GAME_AWAYUKI::_remove() {
    dogSec2MC.reset();
    GAME_BASE::_remove();
}
