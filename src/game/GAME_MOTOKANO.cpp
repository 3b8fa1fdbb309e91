#include "game/GAME_MOTOKANO.h"

#include "Tables.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

int GAME_MOTOKANO::checkTalkIventStat(int k) { return k == CHAR_NO_GENTLE_MAN ? 1 : 0; }

int GAME_MOTOKANO::checkAdvance(const std::string& tag) {
    if (!isClear) {
        const int n = Tables::toInt(tag);
        auto tagOf = [this](int k) { return spec().cast[k - 1].eventTag; };
        if (n == tagOf(CHAR_NO_SOBOKU_LADY)) return 1;
        if (n == tagOf(CHAR_NO_GENTLE_MAN) && missionStep >= 1) return 1;
        if (n == tagOf(CHAR_NO_IRAININ_DEPART) && missionStep < 2) return 1;
        if (n == tagOf(CHAR_NO_UWAKI_LADY_EIGAKAN) && missionStep >= 2) return 1;
        if (tag == TAG_DEPART_TALK && departTalkFlg) {
            autEventFlg = 1;
            return 1;
        }
    }
    return GAME_BASE::checkAdvance(tag);
}

// Step 1 brings the gentleman out and turns the woman toward him; at step 2 the pair are
// at the cinema, and the client's slot, marker and flame's slot follow them there.
void GAME_MOTOKANO::changemissionStep(int step) {
    GAME_BASE::changemissionStep(step);
    if (step == 1) {
        changeVisibleChar(CHAR_NO_GENTLE_MAN, true);
        if (const auto& woman = CHARACTER_ARR[CHAR_NO_SOBOKU_LADY]) woman->gotoAndStop("STOP_LEFT");
    } else if (step == 2) {
        changeVisibleChar(CHAR_NO_IRAININ_DEPART, false);
        changeVisibleChar(CHAR_NO_UWAKI_LADY_DEPART, false);
        changeVisibleChar(CHAR_NO_IRAININ_EIGAKAN, true);
        changeVisibleChar(CHAR_NO_UWAKI_LADY_EIGAKAN, true);
        if (const auto cinema = std::dynamic_pointer_cast<MapBase>(CHARACTER_ARR[CHAR_NO_IRAININ_EIGAKAN])) {
            charCellX = cinema->cellX;
            charCellY = cinema->cellY;
        }
        CHARACTER_ARR[CHAR_NO_IRAININ_DEPART] = CHARACTER_ARR[CHAR_NO_IRAININ_EIGAKAN];
        CHARACTER_ARR[CHAR_NO_UWAKI_LADY_DEPART] = CHARACTER_ARR[CHAR_NO_UWAKI_LADY_EIGAKAN];
        departTalkFlg = true;
    }
}

void GAME_MOTOKANO::stageEvent(int n) {
    if (isClear || n != EVENT_NO_DEPART_TALK) return;
    setTalk("talk_1");
    departTalkFlg = false;
}

// The client's figure waits hidden for the closing scene to bring him in; the woman and
// the gentleman take their places. Every field figure of the pair goes, and with them
// the balloon of the client at the cinema, which his own cast index holds.
void GAME_MOTOKANO::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_IRAININ_DEPART);
    if (const auto& f = charSection2MC[1]) {
        CHARACTER_ARR[CHAR_NO_IRAININ_DEPART] = f;
        f->setVisible(false);
    }
    for (int k : {CHAR_NO_SOBOKU_LADY, CHAR_NO_GENTLE_MAN}) {
        removeChar(k);
        if (const auto& f = charSection2MC[k]) {
            CHARACTER_ARR[k] = f;
            f->setVisible(true);
        }
    }
    removeChar(CHAR_NO_UWAKI_LADY_EIGAKAN);
    removeChar(CHAR_NO_IRAININ_EIGAKAN);
    eventReadyFlg = EVENT_NONE;
}
