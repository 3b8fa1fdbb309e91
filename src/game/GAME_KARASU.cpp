#include "game/GAME_KARASU.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

// The neighbourhood girl keeps her errand talk for step 1, the clerk hers for step 2. The
// mother and the crows are never talked to; the chick starts hidden without a balloon.
const EpisodeSpec& karasuSpec() {
    static const EpisodeSpec s{
        .cast = {{.spot = 807, .bmp = 100, .eventTag = 100302, .talkMax = 2, .solid = {SolidRule::UntilStep, 2}},
                 {.spot = 914, .bmp = 101, .eventTag = 102902},
                 {.spot = 915, .bmp = 102, .eventTag = 102903},
                 {.spot = 916, .bmp = 103, .eventTag = 102904, .facing = "R", .hidden = true, .noBalloon = true},
                 {.spot = 913, .bmp = 75, .eventTag = 102805, .talkMax = 3, .turn = 1, .solid = {SolidRule::Always}},
                 {.spot = 890, .bmp = 62, .eventTag = 102301, .talkMax = 3, .turn = 2, .solid = {SolidRule::Always}},
                 {.spot = 809, .bmp = 100, .eventTag = 100402, .talkMax = 1, .facing = "L", .hidden = true}},
        .figures = {{.spot = 755, .facing = "U", .height = -96},
                    {.spot = 765, .facing = "L", .height = -96},
                    {.spot = 711, .facing = "R", .height = -96},
                    {.spot = 712, .facing = "L", .height = -96}},
        .events = {{.object = 534, .startStat = 1}},
        .items = 3,
        .stepActions = {{.step = 2, .op = StepAction::HideChar, .arg = 1},
                        {.step = 3, .op = StepAction::ShowChar, .arg = 4},
                        {.step = 3, .op = StepAction::ShowChar, .arg = 7}}};
    return s;
}

void GAME_KARASU::arrange() {
    if (const auto balloon = getStageEventBalloon(EVENT_NO_CAMERA_SEC2))
        cameraSec2MC = getPieceAt({balloon->cellX, balloon->cellY});
    changeVisibleObj(cameraSec2MC, false);
}

// At step 2 she leaves the rape field and the town map loses her; at step 3 she stands by
// the lone cherry, and her slot is that figure from then on.
void GAME_KARASU::changemissionStep(int step) {
    GAME_BASE::changemissionStep(step);
    if (step == 2) {
        charCellX = 0;
        charCellY = 0;
    } else if (step == 3) {
        CHARACTER_ARR[CHAR_NO_IRAININ_NANOHANA] = CHARACTER_ARR[CHAR_NO_IRAININ_IPPONZAKURA];
        if (auto second = std::dynamic_pointer_cast<MapBase>(CHARACTER_ARR[CHAR_NO_IRAININ_IPPONZAKURA])) {
            charCellX = second->cellX;
            charCellY = second->cellY;
        }
    }
}

int GAME_KARASU::checkAdvance(const std::string& tag) {
    if (tag == "100302" && missionStep < 2) return 1;
    if ((tag == "100402" || tag == "102904") && missionStep >= 3 && !isClear) return 1;
    if (tag == "102805" || tag == "102301") return 1;
    return GAME_BASE::checkAdvance(tag);
}

// The chick only blocks.
int GAME_KARASU::checkTalkIventStat(int k) { return k == CHAR_NO_KARASU_CHILD ? 1 : 0; }

// The mother's camera comes out for the one picture and goes away again.
void GAME_KARASU::originAct() {
    ++actionNum;
    if (actionNum == 1) {
        changeVisibleObj(cameraSec2MC, true);
        changeCharSection2(3, "D", 0);
        changeCharSection2(1, "L", 0);
    } else if (actionNum == 2) {
        changeVisibleObj(cameraSec2MC, false);
    }
}

// The client (her second figure once she moved) and the chick give way to the figures under
// the cherry; the mother and the parent crow come in during the closing scene.
void GAME_KARASU::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_IRAININ_NANOHANA);
    CHARACTER_ARR[1] = charSection2MC[1];
    charSection2MC[1]->setVisible(true);
    for (int k : {2, 3}) {
        CHARACTER_ARR[k] = charSection2MC[k];
        charSection2MC[k]->setVisible(false);
        charSection2MC[k]->setAlpha(0);
    }
    removeChar(CHAR_NO_KARASU_CHILD);
    CHARACTER_ARR[4] = charSection2MC[4];
    charSection2MC[4]->setVisible(true);
    eventReadyFlg = EVENT_NONE;
}

void GAME_KARASU::_remove() {
    cameraSec2MC.reset();
    GAME_BASE::_remove();
}
