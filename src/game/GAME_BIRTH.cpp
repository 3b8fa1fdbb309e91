#include "game/GAME_BIRTH.h"

bool* GAME_BIRTH::foundFlag(int k) {
    switch (k) {
        case CHAR_NO_CAT_BLACK:
            return &isFindCatBlack;
        case CHAR_NO_CAT_WHITE:
            return &isFindCatWhite;
        case CHAR_NO_CAT_MARBLE:
            return &isFindCatMarble;
        default:
            return nullptr;
    }
}

void GAME_BIRTH::convertText() {
    if (findCnt == 1)
        convertWord = TALK_SH_1;
    else if (findCnt == 2)
        convertWord = TALK_SH_2;
    else if (findCnt == 3)
        convertWord = TALK_SH_3;
}

// A kitten's talk is its find. A kitten already found is not counted again, and its line
// stays the count as it stands.
int GAME_BIRTH::changeTalk(int k) {
    const int state = GAME_BASE::changeTalk(k);
    if (bool* found = foundFlag(k); found && !*found) {
        *found = true;
        ++findCnt;
        convertText();
    }
    return state;
}

int GAME_BIRTH::checkTalkIventStat(int k) { return k == CHAR_NO_HUSBAND ? 1 : 0; }

int GAME_BIRTH::checkAdvance(const std::string& tag) {
    if (!isClear && tag == "103602" && missionStep != 2) return 1;
    const int kitten = tag == "103604"   ? CHAR_NO_CAT_BLACK
                       : tag == "103605" ? CHAR_NO_CAT_WHITE
                       : tag == "103606" ? CHAR_NO_CAT_MARBLE
                                         : 0;
    if (kitten > 0 && missionStep >= 2 && !*foundFlag(kitten)) return 1;
    return GAME_BASE::checkAdvance(tag);
}

// The kittens come out when the old man has told of them; the husband is back, facing the
// old man's way, once they are all found.
void GAME_BIRTH::changemissionStep(int step) {
    GAME_BASE::changemissionStep(step);
    if (step != 3) return;
    changeVisibleChar(CHAR_NO_HUSBAND, true);
    for (const auto& [k, label] : {std::pair{CHAR_NO_HUSBAND, "STOP_LEFT"}, std::pair{CHAR_NO_ROJIN, "STOP_RIGHT"}}) {
        if (auto fig = getCastMC(k)) {
            fig->gotoAndStop(label);
            fig->setAlpha(1);
        }
    }
}

// A kitten picked up leaves the map, and the button of its talk with it.
void GAME_BIRTH::getItem(int n, bool fromTalk) {
    GAME_BASE::getItem(n, fromTalk);
    if (n >= ITEM_NO_CAT_BLACK && n <= ITEM_NO_CAT_MARBLE) changeVisibleChar(n + 3, false);
    eventReadyFlg = EVENT_NONE;
}

void GAME_BIRTH::kaiwaEnd() {
    GAME_BASE::kaiwaEnd();
    if (checkClearCondi() && clearJunbiFlg == 0) {
        clearJunbiFlg = 1;
        autEventFlg = 1;
        setTalk("talk_1");
    }
}

// Wife and husband take their places by the taxi in the back lane; the old man goes in.
void GAME_BIRTH::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    changeVisibleChar(CHAR_NO_ROJIN, false);
    eventReadyFlg = EVENT_NONE;
}

void GAME_BIRTH::_remove() {
    convertWord.clear();
    GAME_BASE::_remove();
}
