// GAME_BASE, progress: the talk-state convention, mission steps and their alerts, the
// held items, the end of a talk and the clear.

#include <algorithm>

#include "game/GAME_BASE.h"
#include "mc/game/EventMC.h"
#include "mc/game/ObjectMC.h"

// --- progress

bool GAME_BASE::holds(const Cond& c) const {
    switch (c.kind) {
        case Cond::Always:
            return true;
        case Cond::StepIs:
            return missionStep == c.value;
        case Cond::StepBelow:
            return missionStep < c.value;
        case Cond::StepAtLeast:
            return missionStep >= c.value;
        case Cond::HasItem:
            return getHaveItem(c.value);
        case Cond::LacksItem:
            return !getHaveItem(c.value);
        case Cond::Cleared:
            return isClear;
        case Cond::NotCleared:
            return !isClear;
    }
    // Reached just for a kind outside the enumeration, which then counts as not met.
    return false;
}

// Cast numbers start at 1 and spec_.cast at 0, hence k - 1. A talkMax of 0 marks a member without
// talk states.
bool GAME_BASE::hasTalkState(int k) const {
    return k >= 1 && k <= static_cast<int>(spec_.cast.size()) && spec_.cast[k - 1].talkMax > 0;
}

// A member not talked to yet has no entry and reads as 0, so the first changeTalk counts to 1.
int GAME_BASE::getTalkStat(int k) const {
    auto it = talkStat.find(k);
    return it == talkStat.end() ? 0 : it->second;
}

// The talk-state convention: +1, capped, then the turn rule and the table's adjustments.
int GAME_BASE::changeTalk(int k) {
    if (!hasTalkState(k)) return 0;
    const auto& c = spec_.cast[k - 1];
    int state = std::min(getTalkStat(k) + 1, c.talkMax);
    // With turn 3, a first talk at step 3 jumps from 1 to 2. At step 2 a second talk falls back
    // from 2 to 1, so the first talk repeats until the turn is reached.
    if (c.turn >= 0) {
        if (state == 1 && missionStep == c.turn)
            state = 2;
        else if (state == 2 && missionStep < c.turn)
            state = 1;
    }
    const int counted = state;
    // The first matching rule wins, so the order of the table matters. Its result is stored, and
    // the next talk counts on from there: a rule turning 4 into 2 makes the following talk 3.
    for (const auto& r : spec_.talkRules)
        if (r.cast == k && r.state == counted && holds(r.when)) {
            state = r.use;
            break;
        }
    talkStat[k] = state;
    return state;
}

// The step is stored before its actions run, so whatever they call already sees the new value.
// Actions run in table order, and setting the same step again repeats them.
void GAME_BASE::changemissionStep(int step) {
    missionStep = step;
    for (const auto& a : spec_.stepActions) {
        if (a.step != step) continue;
        switch (a.op) {
            case StepAction::StartAlert:
                startAlert(a.arg);
                break;
            case StepAction::StopAlert:
                stopAlert(a.arg);
                break;
            case StepAction::ShowChar:
                changeVisibleChar(a.arg, true);
                break;
            case StepAction::HideChar:
                changeVisibleChar(a.arg, false);
                break;
            case StepAction::RemoveChar:
                removeChar(a.arg);
                break;
        }
    }
}

// --- items

bool GAME_BASE::getHaveItem(int n) const { return n >= 1 && n <= ITEM_NUM && ITEM_GET_ARR[n] == 1; }

// Within a talk the text is already running, so setTalk is called just from outside one.
// itemGetFlg is set either way.
void GAME_BASE::getItem(int n, bool fromTalk) {
    if (n >= 1 && n <= ITEM_NUM) ITEM_GET_ARR[n] = 1;
    if (!fromTalk) setTalk("talk_get_" + std::to_string(n));
    itemGetFlg = n;
}

// Within a talk just the holding changes; itemRemoveFlg stays as it was.
void GAME_BASE::useItem(int n, bool fromTalk) {
    if (n >= 1 && n <= ITEM_NUM) ITEM_GET_ARR[n] = 0;
    if (!fromTalk) itemRemoveFlg = n;
}

// The gift is cleared after the gain, so with the same number in both places the item ends up not
// held.
void GAME_BASE::updateItem(int got, int given, bool fromTalk) {
    if (got >= 1 && got <= ITEM_NUM) ITEM_GET_ARR[got] = 1;
    if (given >= 1 && given <= ITEM_NUM) ITEM_GET_ARR[given] = 0;
    if (!fromTalk) setTalk("talk_get_" + std::to_string(got));
    itemUpdateFlg = given;
    itemUpdateNo = got;
}

int GAME_BASE::getCharBmpNo(int k) const {
    return k >= 0 && k < static_cast<int>(CHAR_BMP_NO_ARR.size()) ? CHAR_BMP_NO_ARR[k] : 0;
}

// --- talk end and the clear

void GAME_BASE::kaiwaEnd() {
    if (talkingNpc) {
        if (charAnimOrderFlg == ANIM_TALK_JUMP) {
            // A talk can end in the middle of the hop; without this the figure would stay in the
            // air, as the order is cancelled below.
            talkingNpc->setY(talkAnimPos_[5]);
            talkAnimCount_ = 0;
        }
        changeAllTalkFukidashi(true);
    }
    talkingNpc.reset();
    charAnimOrderFlg = ANIM_END;
}

// From here on the Cleared and NotCleared conditions in holds change sides.
void GAME_BASE::setClear() {
    isClear = true;
    talkingNpc.reset();
}

void GAME_BASE::clearEffectProcess() {
    charCellX = charSection2CellX;
    charCellY = charSection2CellY;
    // Without swaps the character cell has moved but a ready event stays ready.
    if (spec_.clearSwaps.empty()) return;
    for (const auto& s : spec_.clearSwaps) {
        if (s.cast < 1 || s.cast > charNum || s.figure < 1 || s.figure > 4 || !charSection2MC[s.figure]) continue;
        // Must come before takeFigure: removeChar finds its figure through CHARACTER_ARR, which
        // afterwards holds the section-2 figure, and that one would be hidden instead.
        if (s.removeField) removeChar(s.cast);
        takeFigure(s.cast, s.figure, true);
    }
    eventReadyFlg = EVENT_NONE;
}

// From now on getCastMC(k) returns the section-2 figure, so facing and fades act on it. With shown
// false its visibility is left alone.
void GAME_BASE::takeFigure(int k, int figure, bool shown) {
    if (k < 1 || k > charNum || figure < 1 || figure > 4 || !charSection2MC[static_cast<std::size_t>(figure)]) return;
    const auto& fig = charSection2MC[static_cast<std::size_t>(figure)];
    CHARACTER_ARR[k] = fig;
    if (shown) fig->setVisible(true);
}

void GAME_BASE::section2EffectProcess() {
    // Waits until the warp has reached its last step and acts just for a photo event that still
    // has status 0, the one pushPhotoEventMC shows.
    if (eventPhotoNo < 1 || STAGE_EVENT_STAT_ARR[eventPhotoNo] != 0 || warpStep != warpStepMax) return;
    if (auto& b = EVENT_ARR[STAGE_EVENT_NO][eventPhotoNo]) b->removeFukidashi();
    if (auto& mark = EVENT_FUKIDASHI_SHADOW_ARR[eventPhotoNo]) mark->setVisible(false);
}
