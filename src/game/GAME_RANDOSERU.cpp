#include "game/GAME_RANDOSERU.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

// The client tells her story once, then waits for news; the gossip keeps her errand talk
// for step 1 and the craftsman his for step 2. The rubbish and the gossip always block;
// the client, the craftsman and the school bag until the clear.
const EpisodeSpec& randoseruSpec() {
    static const EpisodeSpec s{
        .cast =
            {{.spot = 898,
              .bmp = 89,
              .eventTag = 102501,
              .talkMax = 3,
              .solid = {SolidRule::UntilClear},
              .facing = "U"},
             {.spot = 899, .bmp = 90, .eventTag = 102502, .talkMax = 3, .solid = {SolidRule::UntilClear}},
             {.spot = 900, .bmp = 91, .eventTag = 102503},
             {.spot = 901, .bmp = 13, .eventTag = 102504, .talkMax = 3, .solid = {SolidRule::Always}, .facing = "U"},
             {.spot = 902, .bmp = 23, .eventTag = 102505, .facing = "D", .noBalloon = true}},
        .talkRules = {{.cast = 1, .state = 2, .when = Cond::stepBelow(1), .use = 1},
                      {.cast = 1, .state = 2, .when = Cond::stepIs(3), .use = 3},
                      {.cast = 1, .state = 3, .when = Cond::stepBelow(3), .use = 2},
                      {.cast = 2, .state = 1, .when = Cond::stepIs(2), .use = 2},
                      {.cast = 2, .state = 2, .when = Cond::stepBelow(2), .use = 1},
                      {.cast = 4, .state = 1, .when = Cond::stepIs(1), .use = 2},
                      {.cast = 4, .state = 2, .when = Cond::stepBelow(1), .use = 1}},
        .figures = {{.spot = 748, .facing = "U"}, {.spot = 749, .facing = "D"}, {.spot = 750, .facing = "L"}},
        .events = {{.object = 528, .startStat = 1}, {.object = 531, .startStat = 1}, {.object = 532, .startStat = 1}},
        .solidTags = {{.tag = 992501, .when = Cond::always()}, {.tag = 992502, .when = Cond::notCleared()}}};
    return s;
}

void GAME_RANDOSERU::arrange() {
    randoseruMC = pieceOfEvent(EVENT_NO_RANDOSERU);
    randoseruSec2MC = pieceOfEvent(EVENT_NO_RANDOSERU_SEC2);
    changeVisibleObj(randoseruSec2MC, false);
}

std::shared_ptr<MapBase> GAME_RANDOSERU::pieceOfEvent(int i) const {
    const auto balloon = getStageEventBalloon(i);
    return balloon ? getPieceAt({balloon->cellX, balloon->cellY}) : nullptr;
}

// The rubbish and the bag only stand in the way; they are never examined.
int GAME_RANDOSERU::checkIventStat(int n) { return n == EVENT_NO_GOMI || n == EVENT_NO_RANDOSERU ? 1 : 0; }

// The girl and the craftsman step over to his bench with the bag; the mother's figure
// waits there unseen for the closing scene to bring her in.
void GAME_RANDOSERU::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_IRAININ);
    CHARACTER_ARR[CHAR_NO_IRAININ] = charSection2MC[1];
    charSection2MC[1]->setVisible(true);
    removeChar(CHAR_NO_KAWAVREATOR);
    CHARACTER_ARR[CHAR_NO_KAWAVREATOR] = charSection2MC[2];
    charSection2MC[2]->setVisible(true);
    CHARACTER_ARR[CHAR_NO_MOTHER] = charSection2MC[3];
    charSection2MC[3]->setVisible(false);
    charSection2MC[3]->setAlpha(0);
    changeVisibleObj(randoseruMC, false);
    changeVisibleObj(randoseruSec2MC, true);
    eventReadyFlg = EVENT_NONE;
}

void GAME_RANDOSERU::_remove() {
    randoseruMC.reset();
    randoseruSec2MC.reset();
    GAME_BASE::_remove();
}
