#include "mc/select/PageDots.h"

#include <cmath>

#include "mc/McParts.h"
#include "mc/select/SelectWakuBaseMC.h"

namespace mcselect {

namespace {
constexpr std::int64_t SWIPE_MS = 300;
constexpr double SWIPE_DISTANCE = 80;
}  // namespace

void layoutPageDots(const PageDots& dots, const rt::DisplayPtr& leftBtn, const rt::DisplayPtr& rightBtn) {
    const int pageMax = static_cast<int>(dots.size()) - 1;
    if (!leftBtn || !rightBtn || pageMax < 1) return;
    const double dotWidth = dots[1]->width();
    // The dots share the row between the arrows, clear of both: from the left arrow's right
    // edge to the right arrow's left edge, in the footer that holds them all.
    const double min = leftBtn->getBounds(leftBtn->parent()).right();
    const double max = rightBtn->getBounds(rightBtn->parent()).x;
    const double gap = (max - min - pageMax * dotWidth) / (pageMax + 1);
    for (int i = 1; i <= pageMax; ++i)
        dots[static_cast<std::size_t>(i)]->setX(min + gap + dotWidth / 2 + (i - 1) * (dotWidth + gap));
}

void markPageDot(const PageDots& dots, int pageNo) {
    for (std::size_t i = 1; i < dots.size(); ++i) mc::gotoFrame(dots[i], static_cast<int>(i) == pageNo ? 2 : 1);
}

Swipe swipeTurn(double dx, std::int64_t heldMs, int pageNo, int pageMax) {
    if (heldMs >= SWIPE_MS || std::abs(dx) <= SWIPE_DISTANCE) return {};
    if (dx < 0 && pageNo < pageMax) return {true, +1};
    if (dx > 0 && pageNo > 1) return {true, -1};
    return {true, 0};
}

}  // namespace mcselect
