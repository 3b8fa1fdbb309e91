#include "game/GAME_HARUDONARI.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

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
