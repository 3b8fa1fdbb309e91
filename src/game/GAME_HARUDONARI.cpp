#include "game/GAME_HARUDONARI.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

// The client's later talks follow the chase: her errand talk while the boy is still on
// the mountain path, then one talk for each of his next two places. The boy at his first
// place and the neighbourhood boy keep their second talk for their step. The boy's later
// places and the cousin have one talk each.
const EpisodeSpec& harudonariSpec() {
    static const EpisodeSpec s{
        .cast = {{.spot = 825, .bmp = 25, .eventTag = 100801, .talkMax = 4, .solid = {SolidRule::UntilClear}},
                 {.spot = 826, .bmp = 26, .eventTag = 100802, .talkMax = 2, .turn = 1},
                 {.spot = 827, .bmp = 26, .eventTag = 100803, .talkMax = 1, .hidden = true},
                 {.spot = 828, .bmp = 26, .eventTag = 100804, .talkMax = 1, .facing = "L", .hidden = true},
                 {.spot = 829, .bmp = 27, .eventTag = 100805, .talkMax = 2, .turn = 3, .facing = "U", .hidden = true},
                 {.spot = 830, .bmp = 28, .eventTag = 100806, .talkMax = 1, .facing = "R", .hidden = true}},
        .talkRules = {{.cast = 1, .state = 2, .when = Cond::stepIs(2), .use = 3},
                      {.cast = 1, .state = 2, .when = Cond::stepIs(3), .use = 4},
                      {.cast = 1, .state = 3, .when = Cond::stepBelow(2), .use = 2},
                      {.cast = 1, .state = 3, .when = Cond::stepIs(3), .use = 4},
                      {.cast = 1, .state = 4, .when = Cond::stepIs(2), .use = 3}},
        .figures = {{.spot = 713, .facing = "D", .height = -96}, {.spot = 717, .facing = "L", .height = -96}},
        .events = {{.object = 508, .startStat = 1}},
        .items = 1,
        .stepActions = {{.step = 2, .op = StepAction::ShowChar, .arg = 3},
                        {.step = 2, .op = StepAction::ShowChar, .arg = 5},
                        {.step = 3, .op = StepAction::ShowChar, .arg = 4},
                        {.step = 3, .op = StepAction::ShowChar, .arg = 6}},
        .clearSwaps = {{.cast = 1, .figure = 1}, {.cast = 2, .figure = 2}}};
    return s;
}

void GAME_HARUDONARI::arrange() {
    if (const auto balloon = getStageEventBalloon(EVENT_NO_RAZIKON))
        razikonMC = getPieceAt({balloon->cellX, balloon->cellY});
    changeVisibleObj(razikonMC, false);
}

void GAME_HARUDONARI::changemissionStep(int step) {
    GAME_BASE::changemissionStep(step);
    if (step == 2) changeVisibleObj(razikonMC, true);
}

namespace {
// Cells that stop the player only while the chase is at certain steps.
struct StepSolid {
    const char* tag;
    int from, to;  // mission steps, both included
};
constexpr StepSolid kStepSolids[] = {
    {"100802", 0, 1},   // the boy on the mountain path, until he moves on
    {"100803", 2, 2},   // at the foot of the school steps
    {"100804", 3, 3},   // on the road by the park
    {"100805", 2, 99},  // the neighbourhood boy, once he is out
    {"100806", 3, 99},  // the cousin, once he is out
    {"990801", 2, 99},  // the radio-controlled car
};
}  // namespace

int GAME_HARUDONARI::checkAdvance(const std::string& tag) {
    if (!isClear)
        for (const StepSolid& s : kStepSolids)
            if (tag == s.tag && missionStep >= s.from && missionStep <= s.to) return 1;
    return GAME_BASE::checkAdvance(tag);
}

// The car only stands in the way; it is never examined.
int GAME_HARUDONARI::checkIventStat(int n) { return n == EVENT_NO_RAZIKON ? 1 : 0; }

// The client gives way to her figure at the school; the boy's last place and the cousin
// go, the neighbourhood boy goes home with his car.
void GAME_HARUDONARI::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_YANKEE_3);
    removeChar(CHAR_NO_MAJIME_BOY);
    changeVisibleChar(CHAR_NO_KINJO_BOY, false);
    changeVisibleObj(razikonMC, false);
    eventReadyFlg = EVENT_NONE;
}

void GAME_HARUDONARI::_remove() {
    razikonMC.reset();
    GAME_BASE::_remove();
}
