#include "game/GAME_PHONE.h"

#include "mc/McParts.h"
#include "mc/game/AnimTellBoxMC.h"
#include "mc/game/EventMC.h"

int GAME_PHONE::checkIventStat(int n) { return n == EVENT_NO_COIN ? getStageEventStat(EVENT_NO_COIN) : 0; }

int GAME_PHONE::checkAdvance(const std::string& tag) {
    if (tag == TAG_COIN && getStageEventStat(EVENT_NO_COIN) == 0) return 1;
    if (tag == TAG_HIDE_AREA && getStageEventStat(EVENT_NO_HIDE_AREA) == 0) return 1;
    return GAME_BASE::checkAdvance(tag);
}

void GAME_PHONE::stageEvent(int n) {
    if (isClear) return;
    if (n == EVENT_NO_COIN) {
        getItem(ITEM_NO_COIN);
        stopAlert(EVENT_NO_COIN);
    } else if (n == EVENT_NO_HIDE_AREA && getStageEventStat(EVENT_NO_HIDE_AREA) == 0 && missionStep == 2) {
        setTalk("talk_1");
        stopAlert(EVENT_NO_HIDE_AREA);
    }
}

void GAME_PHONE::boxEnter(int person) {
    if (!tellBoxAnimMC) return;
    tellBoxAnimMC->changeTarget(person);
    tellBoxAnimMC->gotoAndPlay("CHAR_ENTER");
    mc::playSE("SE_LOCKER_OPEN");
}

// Whoever leaves the field in a talk steps into the phone box: the girl to call home, the
// man in the hat at seven.
void GAME_PHONE::charExitNazotoki(int t) {
    GAME_BASE::charExitNazotoki(t);
    if (t == CHAR_NO_IRAININ)
        boxEnter(BOX_GIRL);
    else if (t == CHAR_NO_SECRET_MAN)
        boxEnter(BOX_MAN);
}

// The first action opens the box door on the girl's way out; the second lets the man out
// without a sound. Nothing further happens to the box.
void GAME_PHONE::originAct() {
    ++actionNum;
    if (!tellBoxAnimMC || actionNum > 2) return;
    tellBoxAnimMC->gotoAndPlay("CHAR_EXIT");
    if (actionNum == 1) mc::playSE("SE_LOCKER_CLOSE");
}

// First the forced warp behind the bandstand, then the clear.
void GAME_PHONE::clearEffectProcess() {
    if (warpStep == 0) {
        warpStep = 1;
        if (const auto& girl = CHARACTER_ARR[CHAR_NO_IRAININ]) girl->gotoAndStop("STOP_RIGHT");
        if (const auto& b = EVENT_ARR[TALK_CHAR_EVENT_NO][CHAR_NO_IRAININ]) b->removeFukidashi();
    } else {
        GAME_BASE::clearEffectProcess();
        changeVisibleChar(CHAR_NO_IRAININ, false);
        if (const auto& f = charSection2MC[1]) {
            CHARACTER_ARR[CHAR_NO_IRAININ] = f;
            f->setVisible(true);
        }
    }
    eventReadyFlg = EVENT_NONE;
}
