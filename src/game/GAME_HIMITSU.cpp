/*
 * Finding the hidden children runs through the talk hooks: changeTalk marks a child found and
 * picks the count line, and kaiwaEnd starts the closing talk once all three flags are set. The
 * same flags, together with missionStep, decide in checkAdvance which cells stop the player.
 * Separately, clearEffectProcess moves the field on one phase per call, with warpStep remembering
 * the phase reached.
 */
#include "game/GAME_HIMITSU.h"

#include "Tables.h"
#include "mc/game/EventMC.h"
#include "mc/game/MapBase.h"

void GAME_HIMITSU::arrange() {
    friend1MC = pieceOfEvent(EVENT_NO_FRIEND1);
    friend2MC = pieceOfEvent(EVENT_NO_FRIEND2);
}

// Finds a map piece through the cell of its event balloon; with no balloon for event i the result
// is null.
std::shared_ptr<MapBase> GAME_HIMITSU::pieceOfEvent(int i) const {
    const auto balloon = getStageEventBalloon(i);
    return balloon ? getPieceAt({balloon->cellX, balloon->cellY}) : nullptr;
}

// Returns a reference so that changeTalk can set the flag through it. Any k other than the first
// two lands on the Fuji flag, so the caller checks the range first.
bool& GAME_HIMITSU::foundFlag(int k) {
    if (k == CHAR_NO_BOY_KINJO_SAKURA) return isFindSakuraBoy;
    if (k == CHAR_NO_BOY_KINJO_BENCHI) return isFindBenchiBoy;
    return isFindFujiBoy;
}

// A hidden child counts when first found; speaking to him again reads the same line.
int GAME_HIMITSU::changeTalk(int k) {
    const int state = GAME_BASE::changeTalk(k);
    if (k >= CHAR_NO_BOY_KINJO_SAKURA && k <= CHAR_NO_BOY_KINJO_FUJI) {
        bool& found = foundFlag(k);
        if (!found) {
            // Set before counting, so findCnt stays within 0 to 3 and agrees with the number of
            // flags set.
            found = true;
            ++findCnt;
            convertText();
        }
    }
    return state;
}

void GAME_HIMITSU::convertText() {
    if (findCnt == 1)
        convertWord = TALK_SH_1;
    else if (findCnt == 2)
        convertWord = TALK_SH_2;
    else if (findCnt == 3)
        convertWord = TALK_SH_3;
}

int GAME_HIMITSU::checkAdvance(const std::string& tag) {
    const int n = Tables::toInt(tag);
    bool solid = false;
    switch (n) {
        case 101506:
            solid = missionStep >= 2 && !isFindSakuraBoy;
            break;
        case 101507:
            solid = missionStep >= 2 && !isFindBenchiBoy;
            break;
        case 101508:
            solid = missionStep >= 2 && !isFindFujiBoy;
            break;
        default:
            break;
    }
    // With missionStep 2 and the Benchi child unfound, tag 101507 gives 1; once he is found, the
    // base class decides for that cell.
    return solid ? 1 : GAME_BASE::checkAdvance(tag);
}

int GAME_HIMITSU::checkIventStat(int n) { return n == EVENT_NO_FRIEND1 || n == EVENT_NO_FRIEND2 ? 1 : 0; }

void GAME_HIMITSU::kaiwaEnd() {
    GAME_BASE::kaiwaEnd();
    // clearJunbiFlg lets this pass once; the flags stay set, so without it the end of talk_2 would
    // start talk_2 again.
    if (checkClearCondi() && clearJunbiFlg == 0) {
        clearJunbiFlg = 1;
        autEventFlg = 1;
        setTalk("talk_2");
    }
}

// The game starts (the crates go, the hidden children come out), the game ends (all put
// back), and the clear (the gang become their closing figures).
void GAME_HIMITSU::clearEffectProcess() {
    auto dropBalloon = [this](int k) {
        if (auto& b = EVENT_ARR[TALK_CHAR_EVENT_NO][k]) b->removeFukidashi();
    };
    // Each branch advances warpStep before acting, so one call runs one phase; from 3 on, a call
    // only resets eventReadyFlg.
    if (warpStep == 0) {
        warpStep = 1;
        changeVisibleChar(CHAR_NO_BOY_KINJO, false);
        dropBalloon(CHAR_NO_BOY_KINJO);
        changeVisibleObj(friend1MC, false);
        changeVisibleObj(friend2MC, false);
        for (int k = CHAR_NO_BOY_KINJO_SAKURA; k <= CHAR_NO_BOY_KINJO_FUJI; ++k) {
            changeVisibleChar(k, true);
            dropBalloon(k);
        }
    } else if (warpStep == 1) {
        warpStep = 2;
        changeVisibleChar(CHAR_NO_BOY_KINJO, true);
        if (auto fig = getCastMC(CHAR_NO_BOY_KINJO)) fig->gotoAndStop("STOP_LEFT");
        changeVisibleObj(friend1MC, true);
        changeVisibleObj(friend2MC, true);
        for (int k = CHAR_NO_BOY_KINJO_SAKURA; k <= CHAR_NO_BOY_KINJO_FUJI; ++k) changeVisibleChar(k, false);
    } else if (warpStep == 2) {
        warpStep = 3;
        GAME_BASE::clearEffectProcess();
        for (int k = 1; k <= 4; ++k) {
            changeVisibleChar(k, false);
            takeFigure(k, k, true);
        }
    }
    eventReadyFlg = EVENT_NONE;
}

void GAME_HIMITSU::_remove() {
    friend1MC.reset();
    friend2MC.reset();
    convertWord.clear();
    GAME_BASE::_remove();
}
