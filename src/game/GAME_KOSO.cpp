#include "game/GAME_KOSO.h"

#include "mc/game/ObjectMC.h"

// The client can be spoken to only before he sends the player off (step 0); the policeman
// turns up at step 4. The four companions stand hidden and without balloons until the
// clear. Section-2 figure 3, the policeman, is left undrawn (an empty facing) until the
// closing scene draws him.
const EpisodeSpec& kosoSpec() {
    static const EpisodeSpec s{
        .cast =
            {{.spot = 816,
              .bmp = 26,
              .eventTag = 100601,
              .talkMax = 1,
              .solid = {SolidRule::UntilStep, 1},
              .facing = "L"},
             {.spot = 825, .bmp = 25, .eventTag = 100801, .talkMax = 3, .turn = 1, .solid = {SolidRule::UntilClear}},
             {.spot = 921,
              .bmp = 73,
              .eventTag = 103203,
              .talkMax = 2,
              .turn = 4,
              .solid = {SolidRule::FromStep, 4},
              .hidden = true},
             {.spot = 922, .bmp = 114, .eventTag = 103204},
             {.spot = 901,
              .bmp = 13,
              .eventTag = 102504,
              .talkMax = 3,
              .turn = 3,
              .solid = {SolidRule::Always},
              .facing = "U"},
             {.spot = 902, .bmp = 23, .eventTag = 102505, .noBalloon = true},
             {.spot = 846, .bmp = 14, .eventTag = 101203, .talkMax = 3, .turn = 4, .solid = {SolidRule::Always}},
             {.spot = 923, .bmp = 112, .eventTag = 103208, .facing = "R", .hidden = true, .noBalloon = true},
             {.spot = 924, .bmp = 113, .eventTag = 103209, .facing = "R", .hidden = true, .noBalloon = true},
             {.spot = 925, .bmp = 115, .eventTag = 103210, .facing = "L", .hidden = true, .noBalloon = true},
             {.spot = 926, .bmp = 116, .eventTag = 103211, .facing = "L", .hidden = true, .noBalloon = true}},
        .figures = {{.spot = 761, .facing = "R"},
                    {.spot = 762, .facing = "L"},
                    {.spot = 763, .facing = ""},
                    {.spot = 764, .facing = "L"}},
        .events = {{.object = 535, .startStat = 1, .gated = true, .talk = "talk_1", .stopOnExamine = true}},
        // The police box stands in the way; walking into it offers its check while its alert is on.
        .solidTags = {{.tag = 993201, .when = Cond::always()}},
        .stepActions = {{.step = 2, .op = StepAction::StartAlert, .arg = GAME_KOSO::EVENT_NO_KOBAN},
                        {.step = 4, .op = StepAction::ShowChar, .arg = GAME_KOSO::CHAR_NO_OMAWARISAN}},
        .clearSwaps = {{.cast = 1, .figure = 1},
                       {.cast = 2, .figure = 2},
                       {.cast = 4, .figure = 4, .removeField = false}},
        .ownExits = {GAME_KOSO::CHAR_NO_SEC2_NAKAMA_1}};
    return s;
}

// Step 1: the client has gone to the river, and the town map stops marking him.
void GAME_KOSO::changemissionStep(int step) {
    GAME_BASE::changemissionStep(step);
    if (step == 1) {
        charCellX = 0;
        charCellY = 0;
    }
}

void GAME_KOSO::stageEvent(int n) {
    if (isClear) return;
    GAME_BASE::stageEvent(n);
}

// Turning the client's figure turns his two mates, the leader's his two followers.
void GAME_KOSO::changeCharSection2(int k, const std::string& letter, int height) {
    if (letter.empty()) return;
    GAME_BASE::changeCharSection2(k, letter, height);
    if (k == 1) {
        changeCharNazotoki(CHAR_NO_SEC2_NAKAMA_1, letter);
        changeCharNazotoki(CHAR_NO_SEC2_NAKAMA_2, letter);
    } else if (k == 4) {
        changeCharNazotoki(CHAR_NO_SEC2_ENEMY_1, letter);
        changeCharNazotoki(CHAR_NO_SEC2_ENEMY_2, letter);
    }
}

void GAME_KOSO::hideShadowOf(int k) {
    if (auto fig = getCastMC(k))
        if (auto it = SHADOW_ARR.find(fig->name()); it != SHADOW_ARR.end()) it->second->setVisible(false);
}

// Exit 8 fades the client's two mates together; exit 4 fades the leader with his two
// followers, once the client's group has turned to watch them go.
void GAME_KOSO::charExitSection2(int t) {
    if (t == CHAR_NO_SEC2_NAKAMA_1) {
        hideShadowOf(CHAR_NO_SEC2_NAKAMA_1);
        hideShadowOf(CHAR_NO_SEC2_NAKAMA_2);
        charExitMC = getCastMC(CHAR_NO_SEC2_NAKAMA_1);
        charExitSub1MC = getCastMC(CHAR_NO_SEC2_NAKAMA_2);
        charExitSub2MC.reset();
        charAnimOrderFlg = ANIM_CHAR_SECTION2_EXIT;
    } else if (t == CHAR_NO_ENEMY_TOP) {
        hideShadowOf(CHAR_NO_SEC2_ENEMY_1);
        hideShadowOf(CHAR_NO_SEC2_ENEMY_2);
        changeCharSection2(1, "D");
        charExitMC = charSection2MC[4];
        charExitSub1MC = getCastMC(CHAR_NO_SEC2_ENEMY_1);
        charExitSub2MC = getCastMC(CHAR_NO_SEC2_ENEMY_2);
        charAnimOrderFlg = ANIM_CHAR_SECTION2_EXIT;
    } else {
        GAME_BASE::charExitSection2(t);
    }
}

// The client, the lady and the policeman leave the field for their figures; the
// policeman's stays hidden until the closing scene brings him in; the leader's field
// figure stays where it stood.
void GAME_KOSO::clearEffectProcess() {
    GAME_BASE::clearEffectProcess();
    removeChar(CHAR_NO_OMAWARISAN);
    if (charSection2MC[3]) CHARACTER_ARR[CHAR_NO_OMAWARISAN] = charSection2MC[3];
    for (int k = CHAR_NO_SEC2_NAKAMA_1; k <= CHAR_NO_SEC2_ENEMY_2; ++k) changeVisibleChar(k, true);
}
