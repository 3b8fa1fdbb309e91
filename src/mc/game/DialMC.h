#pragma once
// One reel of the date dial: a strip of eleven digit cells, 0 to 9 and a second 0 below
// the 9, seen through a window one cell high. The reel shows digit d when it stands
// d cells above where it was placed. Spinning moves it down, so the digits count down;
// passing the upper 0 it jumps ten cells to the lower 0, which looks the same. A stop
// eases it onto its goal digit from wherever it stands.

#include "lib/MyMove.h"
#include "runtime/MovieClip.h"

class DialMC {
public:
    static constexpr int MOVE_LENGTH = 110, DIAL_MAX = 9, SPEED_MAX = 40;
    static constexpr int STAT_IDLE = 0, STAT_SPIN = 1, STAT_STOPPING = 2, STAT_STOPPED = 3;

    explicit DialMC(rt::ClipPtr clip);

    void setIni(int startNo, int goalNo);
    void reelStart() { stat = STAT_SPIN; }
    void reelStop();
    void playReel();
    [[nodiscard]] int getStat() const { return stat; }
    void _remove();

    // The digit the window shows (the nearest cell).
    [[nodiscard]] int shownDigit() const;
    [[nodiscard]] int getGoalNo() const { return goalNo; }
    [[nodiscard]] const rt::ClipPtr& clip() const { return clip_; }

private:
    void placeWindow();

    rt::ClipPtr clip_;
    double defaultDialY = 0;
    double cellWidth = 0;
    int speed = 0;
    int goalNo = 0;
    int stat = STAT_IDLE;
    MyMove move_;
};
