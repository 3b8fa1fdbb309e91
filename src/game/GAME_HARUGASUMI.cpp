#include "game/GAME_HARUGASUMI.h"

// The brother and the old man stand in the way only once shown; the mountain path's
// first cells stop the player with the old man's voice until he has had his say.
int GAME_HARUGASUMI::checkAdvance(const std::string& tag) {
    if (tag == TAG_BROTHER && !isClear && missionStep >= 4) return 1;
    if (tag == TAG_TENGU && !isClear && missionStep >= 3) return 1;
    if (tag == TAG_TENGU_TALK && missionStep >= 3 && !tenguTalkFlg) {
        autEventFlg = 1;
        return 1;
    }
    return GAME_BASE::checkAdvance(tag);
}

int GAME_HARUGASUMI::changeTalk(int k) {
    if (k == CHAR_NO_TENGU) tenguTalkFlg = true;
    return GAME_BASE::changeTalk(k);
}

void GAME_HARUGASUMI::stageEvent(int n) {
    if (isClear || n != EVENT_NO_TENGU_TALK) return;
    setTalk("talk_1");
    tenguTalkFlg = true;
}
