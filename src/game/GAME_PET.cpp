/*
 * Runs the picture spots by event number and swaps the two bag pieces at the clear. checkAdvance
 * and stageEvent read the same event stat, so a spot stops blocking and answering together.
 * kaiwaEnd then checks after a talk whether the set is complete.
 */
#include "game/GAME_PET.h"

#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

void GAME_PET::arrange() {
    carryBag = pieceOfEvent(EVENT_NO_BAG);
    carryBagSec2 = pieceOfEvent(EVENT_NO_BAG_SEC2);
    changeVisibleObj(carryBagSec2, false);
}

std::shared_ptr<MapBase> GAME_PET::pieceOfEvent(int i) const {
    const auto balloon = getStageEventBalloon(i);
    return balloon ? getPieceAt({balloon->cellX, balloon->cellY}) : nullptr;
}

bool GAME_PET::checkClearCondi() const {
    return getHaveItem(ITEM_NO_PHOTO_YAKUBA) && getHaveItem(ITEM_NO_PHOTO_SANDO) &&
           getHaveItem(ITEM_NO_PHOTO_IPPONZAKURA);
}

// A spot stands in the way, and offers its check, only while it is open.
int GAME_PET::checkAdvance(const std::string& tag) {
    // A closed spot returns 0 at once, without asking the base.
    if (tag == "991801") return getStageEventStat(EVENT_NO_SHUTTER_YAKUBA) == 0 ? 1 : 0;
    if (tag == "991802") return getStageEventStat(EVENT_NO_SHUTTER_SANDO) == 0 ? 1 : 0;
    if (tag == "991803") return getStageEventStat(EVENT_NO_SHUTTER_IPPONZAKURA) == 0 ? 1 : 0;
    return GAME_BASE::checkAdvance(tag);
}

void GAME_PET::stageEvent(int n) {
    // Relies on the spots being numbered 1 to 3 in a row; the bags, 4 and 5, fall outside.
    if (isClear || n < EVENT_NO_SHUTTER_YAKUBA || n > EVENT_NO_SHUTTER_IPPONZAKURA) return;
    if (getStageEventStat(n) != 0) return;
    setTalk("talk_" + std::to_string(n));
    stopAlert(n);
}

// The third picture plays its closing talk once, by itself.
void GAME_PET::kaiwaEnd() {
    GAME_BASE::kaiwaEnd();
    // The flag is set before talk_4 starts, so a later call with the pictures still held cannot
    // start it again.
    if (checkClearCondi() && clearJunbiFlg == 0) {
        clearJunbiFlg = 1;
        autEventFlg = 1;
        setTalk("talk_4");
    }
}

void GAME_PET::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    changeVisibleObj(carryBag, false);
    changeVisibleObj(carryBagSec2, true);
    eventReadyFlg = EVENT_NONE;
}

void GAME_PET::_remove() {
    carryBag.reset();
    carryBagSec2.reset();
    GAME_BASE::_remove();
}
