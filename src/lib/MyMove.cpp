/*
 * Moves a clip between the points that moveSet records: each play_loop call shrinks the remaining
 * distance and places the clip from it afresh, and a clip that is destroyed meanwhile ends the
 * move without the callback.
 */
#include "lib/MyMove.h"

#include <cmath>
#include <utility>

void MyMove::moveSet(const rt::DisplayPtr& mc, double endX, double endY, double speed, std::function<void()> fn) {
    moveMC = mc;
    moveStartPos = mc ? rt::Point{mc->x(), mc->y()} : rt::Point{};
    moveEndPos = {endX, endY};
    moveSpeed = speed;
    endFunction = std::move(fn);
    moveDis = moveDisMax = std::hypot(endX - moveStartPos.x, endY - moveStartPos.y);
    moveFlg = 1;
}

void MyMove::play_loop() {
    if (moveFlg == 0) return;
    const auto mc = moveMC.lock();
    if (!mc) {
        moveFlg = 0;
        endFunction = nullptr;
        return;
    }
    // The factor must be below 1 for the move to end. From 100 pixels at 0.8 the steps leave 80,
    // 64, 51.2 and so on; the 21st leaves 0.92, which truncates to 0.
    moveDis *= moveSpeed;
    const double f = moveDisMax > 0 ? moveDis / moveDisMax : 0;  // a move of length 0 is already there
    mc->setPosition(moveEndPos.x + f * (moveStartPos.x - moveEndPos.x),
                    moveEndPos.y + f * (moveStartPos.y - moveEndPos.y));
    if (std::trunc(moveDis) <= 0) {
        mc->setPosition(moveEndPos.x, moveEndPos.y);
        moveMC.reset();
        moveFlg = 0;
        // Taken out first: the callback may start the next move on this mover.
        if (auto fn = std::exchange(endFunction, nullptr)) fn();
    }
}

void MyMove::_remove() {
    moveMC.reset();
    moveFlg = 0;
    endFunction = nullptr;
    moveStartPos = moveEndPos = {};
}
