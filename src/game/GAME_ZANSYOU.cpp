#include "game/GAME_ZANSYOU.h"

#include "mc/McParts.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

void GAME_ZANSYOU::arrange() {
    gakufuJimenMC = pieceOfEvent(EVENT_NO_GAKUFU_JIMEN);
    gakufuSuimenMC = pieceOfEvent(EVENT_NO_GAKUFU_SUIMEN);
    windowMC = pieceOfEvent(EVENT_NO_WINDOW);
}

std::shared_ptr<MapBase> GAME_ZANSYOU::pieceOfEvent(int i) const {
    const auto balloon = getStageEventBalloon(i);
    return balloon ? getPieceAt({balloon->cellX, balloon->cellY}) : nullptr;
}

bool GAME_ZANSYOU::holdsAllSheets() const {
    return getHaveItem(ITEM_NO_GAKUFU_1) && getHaveItem(ITEM_NO_GAKUFU_2) && getHaveItem(ITEM_NO_GAKUFU_3);
}

// The ground sheet stands in the way from the start until it is picked up, the clear
// notwithstanding: a sheet still lying there is still in the way.
int GAME_ZANSYOU::checkAdvance(const std::string& tag) {
    if (tag == TAG_GAKUFU_JIMEN) return gakufuJimenGetFlg == 0 ? 1 : 0;
    return GAME_BASE::checkAdvance(tag);
}

void GAME_ZANSYOU::stageEvent(int n) {
    if (isClear) return;
    const bool on = getStageEventStat(n) == 0;
    switch (n) {
        case EVENT_NO_GAKUFU_JIMEN:
            if (!on) return;
            if (missionStep >= 2 && !getHaveItem(ITEM_NO_GAKUFU_1)) {
                getItem(ITEM_NO_GAKUFU_1);
                stopAlert(EVENT_NO_GAKUFU_JIMEN);
                gakufuJimenGetFlg = 1;
                changeVisibleObj(gakufuJimenMC, false);
            } else {
                setTalk("talk_4");
            }
            break;
        case EVENT_NO_GAKUFU_SUIMEN:
            if (!on || missionStep < 2 || getHaveItem(ITEM_NO_GAKUFU_3)) return;
            if (getHaveItem(ITEM_NO_EDA)) {
                setTalk("talk_7");
                stopAlert(EVENT_NO_GAKUFU_SUIMEN);
            } else {
                setTalk("talk_6");
            }
            break;
        case EVENT_NO_WINDOW:
            if (missionStep == 1) {
                setTalk("talk_2");
            } else if (missionStep == 2) {
                if (holdsAllSheets()) {
                    setTalk("talk_8");
                    stopAlert(EVENT_NO_WINDOW);
                } else {
                    setTalk("talk_3");
                }
            }
            break;
        default:
            break;
    }
}

// The branch goes into the pond and comes back with the last sheet.
void GAME_ZANSYOU::updateItem(int got, int given, bool fromTalk) {
    GAME_BASE::updateItem(got, given, fromTalk);
    changeVisibleObj(gakufuSuimenMC, false);
}

void GAME_ZANSYOU::originAct() {
    mc::playSE("SE_WINDOW_CLOSE");
    changeVisibleObj(windowMC, false);
}

void GAME_ZANSYOU::kaiwaEnd() {
    GAME_BASE::kaiwaEnd();
    if (holdsAllSheets() && clearJunbiFlg == 0) {
        clearJunbiFlg = 1;
        transportDentatuFlg = 1;
    }
}

// The boy steps up to the window; the sixth-grader has gone home; the neighbourhood boy
// stays by the river with his trade.
void GAME_ZANSYOU::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_STUDENT_BOY);
    changeWay(4);
    eventReadyFlg = EVENT_NONE;
}

void GAME_ZANSYOU::_remove() {
    gakufuJimenMC.reset();
    gakufuSuimenMC.reset();
    windowMC.reset();
    GAME_BASE::_remove();
}
