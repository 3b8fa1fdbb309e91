#include "game/GAME_KAHOU.h"

#include "mc/game/EventMC.h"

void GAME_KAHOU::dropBalloon(int k) {
    if (auto& b = EVENT_ARR[TALK_CHAR_EVENT_NO][k]) b->removeFukidashi();
}

// From step 1 the town map shows the client where the day will end; each of the small
// boy's places comes out without a balloon, so that only following him finds it.
void GAME_KAHOU::changemissionStep(int step) {
    GAME_BASE::changemissionStep(step);
    switch (step) {
        case 1:
            charCellX = charSection2CellX;
            charCellY = charSection2CellY;
            break;
        case 2:
            dropBalloon(CHAR_NO_BOY_SAKURA);
            break;
        case 3:
            dropBalloon(CHAR_NO_BOY_SCHOOL);
            break;
        case 4:
            dropBalloon(CHAR_NO_BOY_JINJA);
            break;
        default:
            break;
    }
}

namespace {
// Each talk target stops the player at its own step only.
struct StepSolid {
    const char* tag;
    int from, to;  // mission steps, both included
};
constexpr StepSolid kStepSolids[] = {
    {"101401", 0, 0},   // the client at the garden
    {"101404", 2, 2},   // the small boy at the lone cherry
    {"101405", 3, 3},   // at the school
    {"101402", 4, 4},   // at the shrine
    {"101303", 1, 99},  // the client at his lookout
};
}  // namespace

int GAME_KAHOU::checkAdvance(const std::string& tag) {
    for (const StepSolid& s : kStepSolids)
        if (tag == s.tag && missionStep >= s.from && missionStep <= s.to) return 1;
    if (tag == "991401" && getStageEventStat(EVENT_NO_BIWA) == 0) return 1;
    return GAME_BASE::checkAdvance(tag);
}

// Hiding by the loquat tree is the stake-out; it can be begun once.
void GAME_KAHOU::stageEvent(int n) {
    if (isClear) return;
    if (n == EVENT_NO_BIWA && missionStep == 1) {
        setTalk("talk_2");
        stopAlert(EVENT_NO_BIWA);
    }
}

// The first effect is the forced warp into hiding: the small boy comes to the tree and the
// town holds its breath (every talk balloon closes until the next talk ends). Every later
// one is the clear: the lookout comes down and the two boys take their places.
void GAME_KAHOU::clearEffectProcess() {
    if (warpStep == 0) {
        warpStep = 1;
        changeVisibleChar(CHAR_NO_BOY_BIWA, true);
        dropBalloon(CHAR_NO_BOY_BIWA);
        changeAllTalkFukidashi(false);
    } else {
        warpStep = 2;
        changeVisibleChar(CHAR_NO_IRAININ_YAKUBA, false);
        for (int k : {1, 2}) {
            CHARACTER_ARR[k] = charSection2MC[k];
            charSection2MC[k]->setVisible(true);
        }
    }
    eventReadyFlg = EVENT_NONE;
}
