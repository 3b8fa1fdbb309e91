#include "game/GAME_HARUGASUMI.h"

// The woman and the priest keep their news for their own step (1 and 2). The old man
// and the brother are hidden until steps 3 and 4 show them.
const EpisodeSpec& harugasumiSpec() {
    static const EpisodeSpec s{
        .cast =
            {{.spot = 840, .bmp = 11, .eventTag = 101101, .talkMax = 2, .solid = {SolidRule::UntilClear}},
             {.spot = 812, .bmp = 12, .eventTag = 100502, .talkMax = 1, .hidden = true},
             {.spot = 816,
              .bmp = 13,
              .eventTag = 100601,
              .talkMax = 3,
              .turn = 1,
              .solid = {SolidRule::UntilClear},
              .facing = "L"},
             {.spot = 846, .bmp = 14, .eventTag = 101203, .talkMax = 3, .turn = 2, .solid = {SolidRule::UntilClear}},
             {.spot = 815, .bmp = 15, .eventTag = 100505, .talkMax = 2, .hidden = true}},
        .figures = {{.spot = 705, .facing = "R", .height = -96}, {.spot = 706, .facing = "L", .height = -96}},
        .stepActions = {{.step = 3, .op = StepAction::ShowChar, .arg = GAME_HARUGASUMI::CHAR_NO_TENGU},
                        {.step = 4, .op = StepAction::ShowChar, .arg = GAME_HARUGASUMI::CHAR_NO_BROTHER}},
        .clearSwaps = {{.cast = 1, .figure = 1}, {.cast = 2, .figure = 2}},
        .ownTalks = {"talk_1"}};
    return s;
}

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
