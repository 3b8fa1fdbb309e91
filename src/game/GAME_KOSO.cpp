#include "game/GAME_KOSO.h"

#include "mc/game/ObjectMC.h"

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
