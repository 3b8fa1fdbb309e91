// GAME_BASE, events: the default solid rules, the event search of a blocked probe, the
// talk, check and photo buttons, the talking figure, balloons and stage events.

#include <algorithm>

#include "Tables.h"
#include "game/GAME_BASE.h"
#include "lib/Pro.h"
#include "mc/game/CharacterMC.h"
#include "mc/game/EventMC.h"
#include "mc/game/ObjectMC.h"

// Slot 0 stays out of the search, which frees 0 to mean "no such cast member". If two slots share
// a tag, the lower slot wins.
int GAME_BASE::castByTag(int tag) const {
    for (int k = 1; k < static_cast<int>(CHAR_EVENT_NO_ARR.size()); ++k)
        if (CHAR_EVENT_NO_ARR[k] == tag) return k;
    return 0;
}

int GAME_BASE::mobByTag(int tag) const {
    for (int m = 1; m < static_cast<int>(MOB_EVENT_NO_ARR.size()); ++m)
        if (MOB_EVENT_NO_ARR[m] == tag) return m;
    return 0;
}

bool GAME_BASE::solidNow(const SolidRule& r) const {
    switch (r.kind) {
        case SolidRule::Never:
            return false;
        case SolidRule::Always:
            return true;
        case SolidRule::UntilClear:
            return !isClear;
        case SolidRule::FromStep:
            // The two step rules meet without overlap: with step 5, this one is solid from step 5
            // on, and UntilStep is solid up to step 4.
            return missionStep >= r.step;
        case SolidRule::UntilStep:
            return missionStep < r.step;
    }
    return false;
}

// Returns 1 for solid and 0 for passable, and may raise autEventFlg on the way, so a mere query
// has to save and restore that flag. A cast member whose own rule is not solid does not end the
// search; the later rules still get their say.
int GAME_BASE::checkAdvance(const std::string& tag) {
    const int n = Tables::toInt(tag);
    // The episode's table first: its cast and its own tags.
    if (const int k = n > 0 ? castByTag(n) : 0; k > 0 && solidNow(spec_.cast[k - 1].solid)) return 1;
    for (const auto& s : spec_.solidTags)
        if (s.tag == n && holds(s.when)) {
            if (s.autoEvent) autEventFlg = 1;
            return 1;
        }
    // A cell without a tag reads as 0, which is the placeholder of the passer-by list.
    if (n == 0 || mobByTag(n) > 0) return 1;
    // A limit is passed once stageRestrictAreaNo reaches it: at 2, "999992" lets the player
    // through, while "999993" still blocks and raises autEventFlg.
    const int areaLimit = tag == "999992" ? 2 : tag == "999993" ? 3 : tag == "999994" ? 4 : 0;
    if (areaLimit > 0) {
        if (stageRestrictAreaNo < areaLimit) {
            autEventFlg = 1;
            return 1;
        }
        return 0;
    }
    if (tag == "999999") {
        if (!ctx.pro->getTutorialFlg()) {
            autEventFlg = 1;
            return 1;
        }
        return 0;
    }
    // Solid only after the clear, because it is the blocked probe that leads to eventSearch and so
    // to the clear effect.
    if (tag == SECTION2_PLACE) return stageSec2Trigger != 0 && isClear ? 1 : 0;
    // An event number out of range reads as state 1, so the photo place blocks only while a real
    // photo event is still on.
    if (tag == PHOTO_PLACE) return getStageEventStat(eventPhotoNo) == 0 ? 1 : 0;
    return 0;
}

// Leaves its result in eventTarget and eventNo for the button handlers. Both may be overwritten
// even when it returns false, so they are meaningful only after a true result. Passers-by are
// looked up before the cast here, the reverse of checkAdvance.
bool GAME_BASE::eventSearch(MapCell cell, const std::string& tag) {
    const std::string kind = tag.substr(0, 2);
    const int n = Tables::toInt(tag);
    if (kind == TALK_EVENT) {
        if (const int m = mobByTag(n); m > 0) {
            eventTarget = CHAR_MOB;
            eventNo = m;
        } else if (const int k = castByTag(n); k > 0) {
            eventTarget = CHAR_KEY;
            eventNo = k;
            if (!hasTalkState(k) || checkTalkIventStat(k) > 0) return false;
        } else {
            return false;
        }
        talkingNpc = eventTarget == CHAR_MOB ? getMobMC(eventNo) : getCastMC(eventNo);
        eventReadyFlg = EVENT_TALK;
        eventCell = cell;
        return true;
    }
    // The length test keeps both substr calls in range. "990305" gives target 3, event 5, offered
    // only when saveNo is 3; "999992" gives target 99, event 92, which any episode accepts.
    if (kind == STAGE_EVENT && tag.size() >= 6) {
        eventTarget = Tables::toInt(tag.substr(2, 2));
        eventNo = Tables::toInt(tag.substr(4, 2));
        if (checkIventStat(eventNo) == 0 && (eventTarget == saveNo || eventTarget == 99)) {
            eventReadyFlg = EVENT_CHECK;
            return true;
        }
        return false;
    }
    if (kind == CLEAR_EVENT) {
        if (tag != SECTION2_PLACE) return false;
        // No button is readied here: the clear is announced through this flag alone, and the talk
        // balloons close with it.
        clearEfectDentatuFlg = 1;
        changeAllTalkFukidashi(false);
        return true;
    }
    // The photo event's state is not tested here; checkAdvance already stops treating PHOTO_PLACE
    // as solid once that state is 1.
    if (kind == PHOTO_EVENT) {
        eventReadyFlg = EVENT_PHOTO;
        return true;
    }
    return false;
}

bool GAME_BASE::isTalkStillOffered() {
    const std::string tag = ctx.tables->getMapEvent(eventCell.x, eventCell.y);
    if (tag.substr(0, 2) != TALK_EVENT) return false;
    // A fresh look at the cell, leaving every flag as it was.
    const int aut = autEventFlg;
    const std::string talk = eventTalkTag;
    int walk = ctx.tables->getMapData(eventCell.x, eventCell.y);
    // A map value of 9 defers to checkAdvance, which may raise autEventFlg; hence the copies taken
    // above. Only autEventFlg and the talk tag are put back, so an override that changes other
    // state would leave its mark.
    if (walk == 9) walk = checkAdvance(tag);
    autEventFlg = aut;
    eventTalkTag = talk;
    // A passable cell can no longer be bumped into, so its talk counts as withdrawn.
    if (walk <= 0) return false;
    const int n = Tables::toInt(tag);
    if (mobByTag(n) > 0) return true;
    const int k = castByTag(n);
    return k > 0 && hasTalkState(k) && checkTalkIventStat(k) == 0;
}

// Only a talk button is ever taken back; a check or photo button stays as it is.
void GAME_BASE::refreshTalkButton() {
    if (eventReadyFlg == EVENT_TALK && !isTalkStillOffered()) eventReadyFlg = EVENT_NONE;
}

// Picks one of four diagonal facings by comparing positions. A player at (100, 80) beside a figure
// at (120, 100) is higher and to the left, giving STOP_UP. Equal x counts as left, equal y as
// lower.
void GAME_BASE::turnToPlayer(const rt::ClipPtr& figure) {
    if (!figure) return;
    const bool higher = playerMC->y() < figure->y();
    const bool leftOf = playerMC->x() <= figure->x();
    if (higher)
        figure->gotoAndStop(leftOf ? "STOP_UP" : "STOP_RIGHT");
    else
        figure->gotoAndStop(leftOf ? "STOP_LEFT" : "STOP_DOWN");
}

// Relies on eventTarget and eventNo from the last eventSearch. Cast member 3 in state 2 gets the
// tag TAG_TALK followed by "3_2"; a passer-by's tag uses the figure's getCharNo, not its slot.
void GAME_BASE::changeCharTalkEvent() {
    if (eventTarget == CHAR_MOB) {
        talkingNpc = getMobMC(eventNo);
        if (auto mob = std::dynamic_pointer_cast<CharacterMC>(talkingNpc))
            setTalk("base_mob_talk_" + std::to_string(mob->getCharNo()));
    } else if (eventTarget == CHAR_KEY) {
        const int state = changeTalk(eventNo);
        setTalk(Tables::TAG_TALK + std::to_string(eventNo) + "_" + std::to_string(state));
    }
    turnToPlayer(talkingNpc);
}

void GAME_BASE::changeCheckEvent() {
    if (eventTarget == 99)
        comStageEvent(eventNo);
    else
        stageEvent(eventNo);
}

// These numbers are the last two digits of the tags checkAdvance blocks on, "999992" to "999994"
// and "999999". Any other number leaves the talk tag unchanged.
void GAME_BASE::comStageEvent(int n) {
    if (n == 92 || n == 93 || n == 94)
        setTalk("base_talk_1");
    else if (n == 99)
        setTalk("base_tutorial");
}

// The table's stage events: examined while on and its condition holds, the talk plays.
void GAME_BASE::stageEvent(int n) {
    if (n < 1 || n > static_cast<int>(spec_.events.size())) return;
    const auto& e = spec_.events[n - 1];
    if (e.talk.empty() || getStageEventStat(n) != 0 || !holds(e.when)) return;
    // stopAlert sets the state to 1, so the test above rejects the next examination until
    // startAlert switches the event on again.
    if (e.stopOnExamine) stopAlert(n);
    setTalk(e.talk);
}

// An event that is not gated reports 0 whatever its state, so eventSearch goes on offering the
// check button for it.
int GAME_BASE::checkIventStat(int n) {
    if (n >= 1 && n <= static_cast<int>(spec_.events.size()) && spec_.events[n - 1].gated) return getStageEventStat(n);
    return 0;
}

int GAME_BASE::checkTalkIventStat(int /*k*/) { return 0; }

// Switching the photo event off also makes PHOTO_PLACE passable in checkAdvance.
void GAME_BASE::changePhotoEvent() { stopAlert(eventPhotoNo); }

void GAME_BASE::setTalk(const std::string& tag) {
    if (!tag.empty()) eventTalkTag = tag;
}

// A speaker's number names a cast member whatever the last event search examined: after
// a passer-by's talk or a common stage event (both target 99) a cast name in a row must
// make that cast member hop, not the passer-by with the same number.
void GAME_BASE::changeTarget(int k) { talkingNpc = getCastMC(k); }

// Unlike changeTarget, keeps the present speaker when slot k has no figure.
void GAME_BASE::changeSection2Target(int k) {
    if (auto fig = getCastMC(k)) talkingNpc = fig;
}

rt::ClipPtr GAME_BASE::getMobMC(int m) const {
    return m >= 1 && m < static_cast<int>(MOB_ARR.size()) ? MOB_ARR[m] : nullptr;
}

void GAME_BASE::changeAllTalkFukidashi(bool open) {
    auto each = [open](const std::shared_ptr<EventMC>& b) {
        // Balloons still at FUKIDASHI_INI are left alone whether opening or closing.
        if (!b || b->isRemoved() || b->currentFrameLabel() == "FUKIDASHI_INI") return;
        if (open) {
            if (b->currentFrameLabel() != "FUKIDASHI_STOP") b->openFukidashi();
        } else {
            b->closeFukidashi();
        }
    };
    for (int k = 1; k < static_cast<int>(EVENT_ARR[TALK_CHAR_EVENT_NO].size()); ++k)
        each(EVENT_ARR[TALK_CHAR_EVENT_NO][k]);
    for (int m = 1; m < static_cast<int>(EVENT_ARR[TALK_MOB_EVENT_NO].size()); ++m)
        each(EVENT_ARR[TALK_MOB_EVENT_NO][m]);
}

// Events count from 1, hence m + 1 slots, and the last one is the photo spot. Call it before
// iniEventStat, which sizes the state list from stageEventNum.
void GAME_BASE::initStageEvent(int m) {
    stageEventNum = m;
    EVENT_ARR[STAGE_EVENT_NO].assign(m + 1, nullptr);
    EVENT_FUKIDASHI_SHADOW_ARR.assign(m + 1, nullptr);
    eventPhotoNo = m;
}

void GAME_BASE::iniEventStat() {
    STAGE_EVENT_STAT_ARR.assign(stageEventNum + 1, 0);
    for (int i = 1; i <= stageEventNum && i < static_cast<int>(STAGE_EVENT_NUM_ARR.size()); ++i) {
        const int code = STAGE_EVENT_NUM_ARR[i];
        // State 0 means on and 1 means off. An event with code 612, for example, starts off when
        // the stage's photo stat is above 0.
        if (code >= 600 && code <= 699 && ctx.pro->getPhotoStat(stageNo) > 0) STAGE_EVENT_STAT_ARR[i] = 1;
    }
}

// Out of range reads as 1, so an event that does not exist counts as off.
int GAME_BASE::getStageEventStat(int i) const {
    return i >= 1 && i < static_cast<int>(STAGE_EVENT_STAT_ARR.size()) ? STAGE_EVENT_STAT_ARR[i] : 1;
}

std::shared_ptr<EventMC> GAME_BASE::getStageEventBalloon(int i) const {
    const auto& l = EVENT_ARR[STAGE_EVENT_NO];
    return i >= 0 && i < static_cast<int>(l.size()) ? l[i] : nullptr;
}

std::shared_ptr<EventMC> GAME_BASE::getTalkBalloon(int k) const {
    const auto& l = EVENT_ARR[TALK_CHAR_EVENT_NO];
    return k >= 0 && k < static_cast<int>(l.size()) ? l[k] : nullptr;
}

std::shared_ptr<MapBase> GAME_BASE::getPieceAt(MapCell c) const {
    // The grid is indexed row first, and each row's own length is checked, so rows may differ in
    // length.
    if (c.y < 0 || c.y >= static_cast<int>(VISIBLE_CHECK_ARR.size())) return nullptr;
    const auto& row = VISIBLE_CHECK_ARR[c.y];
    return c.x >= 0 && c.x < static_cast<int>(row.size()) ? row[c.x] : nullptr;
}

std::shared_ptr<MapChipMC> GAME_BASE::getChipAt(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(MAP_CHIP_ARR.size())) return nullptr;
    const auto& r = MAP_CHIP_ARR[row];
    return column >= 0 && column < static_cast<int>(r.size()) ? r[column] : nullptr;
}

void GAME_BASE::startAlert(int i) {
    // Only the state list is checked, yet i also indexes the balloon and shadow lists; all three
    // must keep the same length, as initStageEvent and iniEventStat give them. Slots without a
    // balloon or shadow are simply skipped.
    if (i < 1 || i >= static_cast<int>(STAGE_EVENT_STAT_ARR.size())) return;
    STAGE_EVENT_STAT_ARR[i] = 0;
    if (auto& b = EVENT_ARR[STAGE_EVENT_NO][i]) b->openFukidashi();
    if (auto& m = EVENT_FUKIDASHI_SHADOW_ARR[i]) m->setVisible(true);
}

void GAME_BASE::stopAlert(int i) {
    if (i < 1 || i >= static_cast<int>(STAGE_EVENT_STAT_ARR.size())) return;
    // The state changes even when the event has no balloon, so the rules that read it still see
    // the event as off.
    STAGE_EVENT_STAT_ARR[i] = 1;
    if (auto& b = EVENT_ARR[STAGE_EVENT_NO][i]) b->closeFukidashi();
    if (auto& m = EVENT_FUKIDASHI_SHADOW_ARR[i]) m->setVisible(false);
}
