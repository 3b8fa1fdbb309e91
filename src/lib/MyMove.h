#pragma once
// Slides one clip to a target point along a straight line, slowing down as it nears the
// point: each step leaves a fixed share (the factor) of the remaining distance. The
// owner calls the step once per frame and asks whether the move is still running; the
// move ends at the first step that leaves less than one pixel.

#include <functional>
#include <memory>

#include "runtime/Display.h"
#include "runtime/Geometry.h"

class MyMove {
public:
    // Starts a move from the clip's position; a running move is taken over and its callback dropped.
    void moveSet(const rt::DisplayPtr& mc, double endX, double endY, double speed = 0.8,
                 std::function<void()> endFunction = {});
    void play_loop();
    [[nodiscard]] int getMoveFlg() const { return moveFlg; }
    void _remove();

private:
    std::weak_ptr<rt::DisplayObject> moveMC;
    int moveFlg = 0;
    double moveSpeed = 0.8;
    double moveDis = 0;
    double moveDisMax = 0;
    std::function<void()> endFunction;
    rt::Point moveStartPos;
    rt::Point moveEndPos;
};
