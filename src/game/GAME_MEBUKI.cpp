#include "game/GAME_MEBUKI.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

// The client and the naughty boy follow the mission steps; the rich friend and the model-
// shop man stand in the park but have nothing to say until the closing scene. The two
// parts on the ground are examinable from step 1.
const EpisodeSpec& mebukiSpec() {
    static const EpisodeSpec s{
        .cast = {{.spot = 816,
                  .bmp = 16,
                  .eventTag = 100601,
                  .talkMax = 5,
                  .solid = {SolidRule::UntilClear},
                  .facing = "L"},
                 {.spot = 817, .bmp = 17, .eventTag = 100602},
                 {.spot = 818, .bmp = 18, .eventTag = 100603},
                 {.spot = 819, .bmp = 19, .eventTag = 100604, .talkMax = 5, .solid = {SolidRule::UntilClear}}},
        .talkRules = {{.cast = 1, .state = 2, .when = Cond::stepIs(2), .use = 3},
                      {.cast = 1, .state = 3, .when = Cond::stepBelow(2), .use = 2},
                      {.cast = 4, .state = 1, .when = Cond::stepIs(1), .use = 2},
                      {.cast = 4, .state = 2, .when = Cond::stepBelow(1), .use = 1},
                      {.cast = 4, .state = 3, .when = Cond::stepIs(3), .use = 4},
                      {.cast = 4, .state = 4, .when = Cond::stepBelow(3), .use = 3}},
        .figures = {{.spot = 708, .facing = "R"}, {.spot = 709, .facing = "L"}, {.spot = 710, .facing = "D"}},
        .events = {{.object = 505, .startStat = 1, .gated = true}, {.object = 506, .startStat = 1, .gated = true}},
        .items = 4,
        .stepActions = {{.step = 1, .op = StepAction::StartAlert, .arg = GAME_MEBUKI::EVENT_NO_MOTER},
                        {.step = 1, .op = StepAction::StartAlert, .arg = GAME_MEBUKI::EVENT_NO_TIRE}},
        .clearSwaps = {{.cast = 1, .figure = 1},
                       {.cast = 2, .figure = 2, .removeField = false},
                       {.cast = 3, .figure = 3, .removeField = false}},
        .ownTalks = {"talk_get_1", "talk_get_2"}};
    return s;
}

void GAME_MEBUKI::arrange() {
    moterMC = pieceOfEvent(EVENT_NO_MOTER);
    tireMC = pieceOfEvent(EVENT_NO_TIRE);
}

std::shared_ptr<MapBase> GAME_MEBUKI::pieceOfEvent(int i) const {
    const auto balloon = getStageEventBalloon(i);
    return balloon ? getPieceAt({balloon->cellX, balloon->cellY}) : nullptr;
}

bool GAME_MEBUKI::checkClearCondi() const {
    return getHaveItem(ITEM_NO_MOTER) && getHaveItem(ITEM_NO_TIRE) && getHaveItem(ITEM_NO_GEAR);
}

// The parts lie in the way until they are picked up, after the clear too.
int GAME_MEBUKI::checkAdvance(const std::string& tag) {
    if (tag == TAG_MOTER && moterGetFlg == 0) return 1;
    if (tag == TAG_TIRE && tireGetFlg == 0) return 1;
    return GAME_BASE::checkAdvance(tag);
}

// The client's report waits for the three parts, and falls back if one is given up.
int GAME_MEBUKI::changeTalk(int k) {
    int state = GAME_BASE::changeTalk(k);
    if (k == CHAR_NO_IRAININ) {
        if (state == 4 && checkClearCondi())
            state = 5;
        else if (state == 5 && !checkClearCondi())
            state = 4;
        talkStat[k] = state;
    }
    return state;
}

void GAME_MEBUKI::stageEvent(int n) {
    if (isClear || getStageEventStat(n) != 0 || missionStep < 1) return;
    if (n == EVENT_NO_MOTER && !getHaveItem(ITEM_NO_MOTER)) {
        getItem(ITEM_NO_MOTER);
        stopAlert(EVENT_NO_MOTER);
        moterGetFlg = 1;
        changeVisibleObj(moterMC, false);
    } else if (n == EVENT_NO_TIRE && !getHaveItem(ITEM_NO_TIRE)) {
        getItem(ITEM_NO_TIRE);
        stopAlert(EVENT_NO_TIRE);
        tireGetFlg = 1;
        changeVisibleObj(tireMC, false);
    }
}

void GAME_MEBUKI::kaiwaEnd() {
    GAME_BASE::kaiwaEnd();
    if (checkClearCondi() && clearJunbiFlg == 0) {
        clearJunbiFlg = 1;
        transportDentatuFlg = 1;
    }
}

void GAME_MEBUKI::_remove() {
    moterMC.reset();
    tireMC.reset();
    GAME_BASE::_remove();
}
