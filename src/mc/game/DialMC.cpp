/*
 * Moves a strip of digits behind a fixed one-cell window. setIni() places it, reelStart() and
 * reelStop() change the state, and playReel(), called once per frame, spins or eases the strip and
 * then puts the window back in place.
 */
#include "mc/game/DialMC.h"

#include <cmath>

DialMC::DialMC(rt::ClipPtr clip) : clip_(std::move(clip)) {
    defaultDialY = clip_->y();
    cellWidth = std::max(1.0, clip_->width() / std::max(1.0, clip_->scaleX()));
    placeWindow();
}

void DialMC::setIni(int startNo, int goal) {
    goalNo = goal;
    clip_->setY(defaultDialY - startNo * MOVE_LENGTH);
    placeWindow();
}

void DialMC::reelStop() {
    stat = STAT_STOPPING;
    move_.moveSet(clip_, clip_->x(), defaultDialY - goalNo * MOVE_LENGTH);
}

void DialMC::playReel() {
    if (stat == STAT_SPIN) {
        speed = std::min(speed + 1, SPEED_MAX);
        double y = clip_->y() + speed;
        // The overshoot is dropped: from 10 above the rest position at speed 40, the strip lands
        // 1100 above it, exactly on the lower 0.
        if (y >= defaultDialY) y = defaultDialY - 10 * MOVE_LENGTH;
        clip_->setY(y);
    } else if (stat == STAT_STOPPING) {
        move_.play_loop();
        if (move_.getMoveFlg() == 0) stat = STAT_STOPPED;
    }
    placeWindow();
}

int DialMC::shownDigit() const {
    const int cell = static_cast<int>(std::lround((defaultDialY - clip_->y()) / MOVE_LENGTH));
    // Cell 10, the lower 0, gives 0, and a cell of -1 would give 9.
    return ((cell % 10) + 10) % 10;
}

void DialMC::placeWindow() {
    // The window stays where the reel was placed while the strip moves behind it.
    clip_->setClipRect(rt::Rect{0, defaultDialY - clip_->y(), cellWidth, static_cast<double>(MOVE_LENGTH)});
}

void DialMC::_remove() {
    clip_->removeAllChildren();
    move_._remove();
}
