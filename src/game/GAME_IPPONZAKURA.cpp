#include "game/GAME_IPPONZAKURA.h"

#include <algorithm>

#include "lib/Pro.h"

GAME_IPPONZAKURA::GAME_IPPONZAKURA(FieldContext c) : GAME_BASE(c, "IPPONZAKURA") {}

int GAME_IPPONZAKURA::sketchesHeld() const {
    return int(getHaveItem(ITEM_NO_PICTURE_KAWABE)) + int(getHaveItem(ITEM_NO_PICTURE_JINJA)) +
           int(getHaveItem(ITEM_NO_PICTURE_IPPONZAKURA));
}

bool GAME_IPPONZAKURA::checkClearCondi() const { return sketchesHeld() == 3; }

void GAME_IPPONZAKURA::changemissionStep(int step) {
    GAME_BASE::changemissionStep(step);
    // Until this episode has been cleared once, the first errand opens the lesson on items.
    if (step == 1 && !ctx.pro->getSubTutorialFlg()) tutorialFlg = 1;
}

int GAME_IPPONZAKURA::checkAdvance(const std::string& tag) {
    // A bench cell stops the player once, while the view its note points to is undrawn.
    const bool bench2 = tag == "990205" && !benchiTalk2Flg && !getHaveItem(ITEM_NO_PICTURE_JINJA);
    const bool bench3 = tag == "990206" && !benchiTalk3Flg && !getHaveItem(ITEM_NO_PICTURE_IPPONZAKURA);
    if ((bench2 || bench3) && !isClear && missionStep >= 1) {
        autEventFlg = 1;
        return 1;
    }
    return GAME_BASE::checkAdvance(tag);
}

// The painter's mood follows the sketches in hand at the moment of the talk.
int GAME_IPPONZAKURA::changeTalk(int k) {
    if (k != CHAR_NO_IRAININ) return 0;
    int state = std::min(getTalkStat(k) + 1, TALK_MAX_1);
    const int held = sketchesHeld();
    switch (state) {
        case 2:
            state = held == 3 ? 4 : held >= 1 ? 3 : 2;
            break;
        case 3:
            state = held == 3 ? 4 : held == 0 ? 2 : 3;
            break;
        case 4:
            state = held == 3 ? 4 : 3;
            break;
        default:
            break;
    }
    talkStat[k] = state;
    return state;
}

void GAME_IPPONZAKURA::stageEvent(int n) {
    if (isClear) return;
    switch (n) {
        case EVENT_NO_BENCH_TALK_2:
            setTalk("talk_2");
            benchiTalk2Flg = true;
            break;
        case EVENT_NO_BENCH_TALK_3:
            setTalk("talk_2");
            benchiTalk3Flg = true;
            break;
        default:
            GAME_BASE::stageEvent(n);
            break;
    }
}

void GAME_IPPONZAKURA::kaiwaEnd() {
    GAME_BASE::kaiwaEnd();
    if (checkClearCondi() && clearJunbiFlg == 0) {
        clearJunbiFlg = 1;
        transportDentatuFlg = 1;
    }
}

void GAME_IPPONZAKURA::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    // The old man keeps his place on the map; his closing figure waits unseen to be faded in.
    if (auto& oldMan = charSection2MC[2]) {
        oldMan->setVisible(false);
        oldMan->setAlpha(0);
    }
}
