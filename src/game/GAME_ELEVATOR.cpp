#include "game/GAME_ELEVATOR.h"

// The man at the town hall waits for step 1 before he says where he goes next; steps 2
// and 3 show him at the sweets shop and at the park. The client takes her figure in the
// park at the clear.
const EpisodeSpec& elevatorSpec() {
    static const EpisodeSpec s{
        .cast = {{.spot = 890, .bmp = 83, .eventTag = 102301, .talkMax = GAME_ELEVATOR::TALK_MAX_1},
                 {.spot = 891,
                  .bmp = 84,
                  .eventTag = 102302,
                  .talkMax = GAME_ELEVATOR::TALK_MAX_2,
                  .turn = 1,
                  .facing = "L"},
                 {.spot = 892,
                  .bmp = 84,
                  .eventTag = 102303,
                  .talkMax = GAME_ELEVATOR::TALK_MAX_3,
                  .facing = "L",
                  .hidden = true},
                 {.spot = 893, .bmp = 84, .eventTag = 102304, .talkMax = GAME_ELEVATOR::TALK_MAX_4, .hidden = true}},
        .figures = {{.spot = 747, .facing = "U"}},
        .stepActions = {{.step = 2, .op = StepAction::ShowChar, .arg = GAME_ELEVATOR::CHAR_NO_MAN_WAGASHIYA},
                        {.step = 3, .op = StepAction::ShowChar, .arg = GAME_ELEVATOR::CHAR_NO_MAN_KOEN}},
        .clearSwaps = {{.cast = 1, .figure = 1}}};
    return s;
}

// Until the clear the client stands in the way, and the man only where he is now.
int GAME_ELEVATOR::checkAdvance(const std::string& tag) {
    if (!isClear) {
        if (tag == "102301") return 1;
        if (tag == "102302" && missionStep <= 1) return 1;
        if (tag == "102303" && missionStep == 2) return 1;
        if (tag == "102304" && missionStep == 3) return 1;
    }
    return GAME_BASE::checkAdvance(tag);
}
