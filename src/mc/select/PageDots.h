#pragma once
// The page row shared by the episode select and the album: a dot a page between the two
// arrows, the shown page's dot lit, and a quick sideways swipe that turns the page.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/Display.h"

class SelectPageDotMC;

namespace mcselect {

// Indexed by page number; index 0 stays empty.
using PageDots = std::vector<std::shared_ptr<SelectPageDotMC>>;

// Spreads the dots evenly over the room between the arrows' inner quarters.
void layoutPageDots(const PageDots& dots, const rt::DisplayPtr& leftBtn, const rt::DisplayPtr& rightBtn);
// Lights the dot of `pageNo` and dims the others.
void markPageDot(const PageDots& dots, int pageNo);

// A release less than 300 ms after its press and more than 80 units away sideways is a
// swipe, which cancels a tap of the same frame; it turns to the next page when it went left
// (+1), the previous when it went right (-1), unless there is no page that way (0).
struct Swipe {
    bool swiped = false;
    int turn = 0;
};
Swipe swipeTurn(double dx, std::int64_t heldMs, int pageNo, int pageMax);

}  // namespace mcselect
