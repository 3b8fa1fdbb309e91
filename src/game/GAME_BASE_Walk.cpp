// GAME_BASE, walking: move tries with their two probes and the side-step, the frames of
// a step while the map view scrolls the other way, the stairs, the dash switch and the
// placement of the player.

#include "Tables.h"
#include "game/GAME_BASE.h"
#include "lib/Pro.h"

namespace {

// Bounds are map cells and inclusive: x 58 still belongs to the first rectangle below, 59 does
// not.
struct Stairs {
    int x0, x1, y0, y1;
};
constexpr Stairs kStairs[] = {{55, 58, 40, 42}, {31, 34, 40, 42}, {181, 184, 52, 54}, {122, 135, 52, 54}};

bool onStairs(int x, int y) {
    for (const auto& s : kStairs)
        if (x >= s.x0 && x <= s.x1 && y >= s.y0 && y <= s.y1) return true;
    return false;
}

const char* walkLabel(int dir) {
    switch (dir) {
        case GAME_BASE::MOVE_RIGHT:
            return "GOTO_RIGHT";
        case GAME_BASE::MOVE_LEFT:
            return "GOTO_LEFT";
        case GAME_BASE::MOVE_UP:
            return "GOTO_UP";
        default:
            return "GOTO_DOWN";
    }
}

}  // namespace

void GAME_BASE::moveRight(bool sideUp) { moveTry(MOVE_RIGHT, sideUp); }
void GAME_BASE::moveLeft(bool sideUp) { moveTry(MOVE_LEFT, sideUp); }
void GAME_BASE::moveUp(bool sideRight) { moveTry(MOVE_UP, sideRight); }
void GAME_BASE::moveDown(bool sideRight) { moveTry(MOVE_DOWN, sideRight); }

// Tests the two cells ahead, then stops at an event, starts the step, or handles a block over
// several calls: the first block reports through operateCallback_, the next one tries a side-step.
void GAME_BASE::moveTry(int dir, bool flag) {
    if (chipStep > 0) return;  // a step always completes
    eventReadyFlg = EVENT_NONE;
    const int x = playerMapX, y = playerMapY;
    MapCell first, second;
    switch (dir) {
        case MOVE_RIGHT:
            // The player covers two by two cells from (x, y), so the cells ahead are at x + 2 to
            // the right and y + 2 downward, but at -1 to the left and upward.
            first = {x + 2, y}, second = {x + 2, y + 1};
            break;
        case MOVE_LEFT:
            first = {x - 1, y}, second = {x - 1, y + 1};
            break;
        case MOVE_UP:
            first = {x, y - 1}, second = {x + 1, y - 1};
            break;
        default:
            first = {x, y + 2}, second = {x + 1, y + 2};
            break;
    }
    eventFlg = 0;
    const Probe a = probe(first);
    if (a.found) eventFlg = 1;
    const Probe b = probe(second);
    if (b.found) eventFlg = 1;

    // During a side-step the figure keeps facing the way the user pressed, because wayFlg is not
    // changed.
    if (fixedFlg == 0 && wayFlg != dir) {
        wayFlg = dir;
        personMC->gotoAndPlay(walkLabel(dir));
    }
    if (eventFlg == 1) {
        eventFlg = 0;
        playerAnimStop();
        return;
    }
    if (a.blocked || b.blocked) {
        if (blockedFlg == 0) {
            blockedFlg = 1;
            moveFlg = MOVE_NONE;
            if (operateCallback_) operateCallback_();
            return;
        }
        // The side-step is blocked as well. Returning here ends the recursion after one level.
        if (fixedFlg == 1) {
            fixedFlg = 0;
            return;
        }
        fixedFlg = 1;
        const bool horizontal = dir == MOVE_RIGHT || dir == MOVE_LEFT;
        if (horizontal)
            moveTry(flag ? MOVE_UP : MOVE_DOWN, false);
        else
            moveTry(flag ? MOVE_RIGHT : MOVE_LEFT, false);
        return;
    }
    // A side-step leaves blockedFlg set, so the next blocked try goes sideways again at once
    // instead of reporting first.
    if (fixedFlg == 0) blockedFlg = 0;
    fixedFlg = 0;
    moveFlg = dir;
    mapStep = STEP_WALK;
}

// A positive value blocks the cell, and for 9 checkAdvance decides. Events are looked for just on
// blocked cells and not during a side-step, so sliding along a wall does not start one.
GAME_BASE::Probe GAME_BASE::probe(MapCell cell) {
    Tables& t = *ctx.tables;
    int walk = t.getMapData(cell.x, cell.y);
    const std::string tag = t.getMapEvent(cell.x, cell.y);
    const std::string kind = tag.substr(0, 2);
    // A flag that checkAdvance raises counts only when this probe's own search finds the
    // cell's event; a side-step or a later probe would otherwise run a stale target.
    const int autBefore = autEventFlg;
    const std::string talkBefore = eventTalkTag;
    if (walk == 9) walk = checkAdvance(tag);
    const bool raised = autBefore == 0 && autEventFlg != 0;
    Probe r;
    if (walk > 0) {
        r.blocked = true;
        if (fixedFlg == 0) {
            moveFlg = MOVE_NONE;
            eventTag = tag;
            eventKind = kind;
            // Once the first cell has found an event, eventFlg keeps the second from searching.
            if (eventFlg == 0 && Tables::toInt(tag) > 100000) r.found = eventSearch(cell, tag);
        }
    }
    if (raised && !r.found) {
        autEventFlg = autBefore;
        eventTalkTag = talkBefore;
    }
    return r;
}

// A running figure animation has priority. A step in progress keeps its chipStep and goes on when
// the animation ends.
void GAME_BASE::play_loop() {
    if (charAnimOrderFlg != ANIM_END) {
        runCharAnim();
        return;
    }
    if (mapStep == STEP_WALK) walkFrame();
}

void GAME_BASE::walkFrame() {
    const int u = oneMoveX, v = oneMoveY;
    int dx = 0, dy = 0;
    switch (moveFlg) {
        case MOVE_RIGHT:
            dx = u, dy = -v;
            break;
        case MOVE_LEFT:
            dx = -u, dy = v;
            break;
        case MOVE_UP:
            dx = -u, dy = -v;
            break;
        case MOVE_DOWN:
            dx = u, dy = v;
            break;
        default:
            break;
    }
    playerMC->setPosition(playerMC->x() + dx, playerMC->y() + dy);
    // The view moves by the opposite amount, so the player stays put on screen: with units 8 and
    // 4, a step right moves the player by (8, -4) and the map by (-8, 4).
    setPosition(x() - dx, y() - dy);

    if (++chipStep >= chipSplit / 2) {
        chipStep = 0;
        // The edge left behind must be hidden before the cell changes, since changeVisibleMap
        // measures from playerMapX and playerMapY.
        changeVisibleMap(moveFlg, false);
        const auto cell = mapgeo::toCell({static_cast<int>(playerMC->x()), static_cast<int>(playerMC->y())});
        playerMapX = cell.x;
        playerMapY = cell.y;
        changeVisibleMap(moveFlg, true);
        ctx.pro->activeAreaNo = Tables::checkActiveArea(playerMapX, playerMapY);
        mapStep = STEP_MAP_END;
    }
    // Height changes by one per frame on the stairs, held between 0 and playerStepMax. It moves
    // the inner figure alone; playerMC stays on the ground, where cell and depth are taken from.
    if ((moveFlg == MOVE_UP || moveFlg == MOVE_DOWN) && onStairs(playerMapX, playerMapY)) {
        if (moveFlg == MOVE_UP && playerHeightStep < playerStepMax) ++playerHeightStep;
        if (moveFlg == MOVE_DOWN && playerHeightStep > 0) --playerHeightStep;
        placePlayerFigure(personMC->x(), playerStdY - playerOneHeight * playerHeightStep);
    }
    if (moveFlg != MOVE_NONE) changeLayer();
}

void GAME_BASE::playerAnimStop() {
    // Must run before wayFlg is cleared. A move direction is passed as a facing, so the MOVE_
    // values must agree with the numbers in changeWay.
    if (wayFlg != 0) changeWay(wayFlg);
    fixedFlg = 0;
    moveFlg = MOVE_NONE;
    wayFlg = 0;
    blockedFlg = 0;
    changeTutorialYajirushiVisible(true);
}

void GAME_BASE::changeWay(int way) {
    switch (way) {
        case 1:
            personMC->gotoAndStop("STOP_RIGHT");
            break;
        case 2:
            personMC->gotoAndStop("STOP_LEFT");
            break;
        case 3:
            personMC->gotoAndStop("STOP_UP");
            break;
        case 4:
            personMC->gotoAndStop("STOP_DOWN");
            break;
        default:
            break;
    }
}

void GAME_BASE::changeWayonKaiwa(const std::string& letter) {
    if (letter == "R")
        changeWay(1);
    else if (letter == "L")
        changeWay(2);
    else if (letter == "U")
        changeWay(3);
    else if (letter == "D")
        changeWay(4);
}

// Stairs are excluded because the height there may be between two steps, while changeDashMode
// knows just the ground and the top.
bool GAME_BASE::checkChangeDashTimming() const {
    return moveFlg == MOVE_NONE && !playerMC->isPlaying() && !onStairs(playerMapX, playerMapY);
}

void GAME_BASE::changeDashMode() {
    recomputeMoveUnits();
    // Away from the stairs a height above 0 means the top, so the player is put at the full
    // playerStepMax.
    if (playerHeightStep > 0) {
        playerHeightStep = playerStepMax;
        placePlayerFigure(personMC->x(), playerStdY - playerOneHeight * playerHeightStep);
    }
}

// Places the player on a cell directly, without a walk, and resets step and height so that nothing
// of an unfinished step carries over.
void GAME_BASE::setIni(int cellX, int cellY, int warpNo) {
    setPosition(0, 0);
    // Hides the whole window around the old cell, so it has to come before playerMapX and
    // playerMapY are overwritten.
    changeVisibleMap(0, false);
    placePlayerFigure(0, playerStdY);
    playerHeightStep = 0;
    chipStep = 0;
    mapStep = STEP_MAP_END;
    playerMapX = cellX;
    playerMapY = cellY;
    const auto v = mapgeo::toView({cellX, cellY});
    playerMC->setPosition(v.x, v.y);
    setPosition(INI_VIEW_X - v.x, INI_VIEW_Y - v.y);
    changeWay(2);
    changeVisibleMap(0, true);
    changeLayer();
    // Has to follow the depth change, so that the bubbles end up over the player and the pieces.
    addChild(topAreaMC);  // to the front
    if (warpNo > 0) {
        const int step = ctx.tables->getWarpHeightStep(warpNo);
        // A warp can arrive on raised ground: above 0 the player counts as being at the top of the
        // stairs, and 2 also shifts the figure by (100, 32) without changing its cell.
        if (step > 0) {
            playerHeightStep = playerStepMax;
            placePlayerFigure(personMC->x(), playerStdY + ctx.tables->getWarpPlayerZ(warpNo));
            if (step == 2) placePlayerFigure(personMC->x() + 100, personMC->y() + 32);
        }
        changeWay(4);
    }
}

ScreenPoint GAME_BASE::getPlayerScreenPoint() const {
    return mapgeo::toScreen({static_cast<int>(playerMC->x()), static_cast<int>(playerMC->y())}, {x(), y()});
}

// The offset of the figure inside playerMC, which includes the height gained on stairs.
int GAME_BASE::getPlayerFigureY() const { return static_cast<int>(personMC->y()); }
