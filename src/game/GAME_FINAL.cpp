#include "game/GAME_FINAL.h"

#include "mc/game/EventMC.h"
#include "mc/game/ObjectMC.h"

// The photo spot waits, closed and unmarked, until the opening has been heard.
void GAME_FINAL::arrange() {
    if (getStageEventStat(eventPhotoNo) != 0) return;
    if (auto& b = EVENT_ARR[STAGE_EVENT_NO][eventPhotoNo]) b->iniFukidashi();
    if (auto& mark = EVENT_FUKIDASHI_SHADOW_ARR[eventPhotoNo]) mark->setVisible(false);
}

void GAME_FINAL::setSelect(int n) {
    selectNo = n;
    if (n == SELECT_KIPPU_MORNING)
        convertWord = TALK_KIPPU_MORNING;
    else if (n == SELECT_KIPPU_EVENING)
        convertWord = TALK_KIPPU_EVENING;
}

// The morning answer is acted on once: the sale follows as its own talk, and the end of
// the window's talk waits for the end of that one.
void GAME_FINAL::kaiwaEnd() {
    if (selectNo == SELECT_KIPPU_MORNING) {
        selectNo = 0;
        autEventFlg = 1;
        setTalk("talk_1");
        return;
    }
    GAME_BASE::kaiwaEnd();
    if (isOpeningTalkEnd) return;
    isOpeningTalkEnd = true;
    if (auto& b = EVENT_ARR[TALK_CHAR_EVENT_NO][CHAR_NO_MOTHER]) b->openFukidashi();
    if (getStageEventStat(eventPhotoNo) == 0) startAlert(eventPhotoNo);
}

int GAME_FINAL::checkTalkIventStat(int k) { return k == CHAR_NO_FATHER || k == CHAR_NO_GRANDMA ? 1 : 0; }

// The parents come in together during the opening; her balloon stays shut until it ends.
void GAME_FINAL::charEnterNazotoki(int t) {
    GAME_BASE::charEnterNazotoki(t);
    if (t != 12) return;
    if (auto& b = EVENT_ARR[TALK_CHAR_EVENT_NO][CHAR_NO_MOTHER]) b->iniFukidashi();
}

// Whatever the row names, the figure that enters the closing scene is the mother at the
// gate; named by her own number she also speaks for the mother from then on.
void GAME_FINAL::charEnterSection2(int t) {
    auto& fig = charSection2MC[CHAR_NO_MOTHER_DOOR];
    if (t == CHAR_NO_MOTHER_DOOR) CHARACTER_ARR[CHAR_NO_MOTHER] = fig;
    if (fig) {
        fig->setVisible(true);
        fig->setAlpha(0);
    }
    charEnterMC = fig;
    charEnterSub1MC.reset();
    charEnterSub2MC.reset();
    charAnimOrderFlg = ANIM_CHAR_SECTION2_ENTER;
}

void GAME_FINAL::_remove() {
    convertWord.clear();
    GAME_BASE::_remove();
}
