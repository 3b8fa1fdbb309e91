#pragma once
// The window keeps the stage's 640 : 1120 shape. These are the sums behind that, apart
// from SDL so that they can be checked without a display.

#include <algorithm>
#include <cmath>

#include "runtime/Geometry.h"

namespace rt::window {

inline constexpr int kShapeW = 640;
inline constexpr int kShapeH = 1120;

// The largest window of the stage's shape whose client area and frame fit in `usable`
// (the desktop without its panels); `frameW`/`frameH` are the frame's extra size.
inline PixelSize fitted(PixelSize usable, int frameW, int frameH) {
    const int maxW = std::max(1, usable.width - frameW);
    const int maxH = std::max(1, usable.height - frameH);
    int h = maxH;
    int w = static_cast<int>(std::lround(h * double(kShapeW) / kShapeH));
    if (w > maxW) {
        w = maxW;
        h = static_cast<int>(std::lround(w * double(kShapeH) / kShapeW));
    }
    return {std::max(1, w), std::max(1, h)};
}

// After the user dragged the window from `before` to `after`: the size of the stage's
// shape that follows the side they moved more, no larger than `limit`.
inline PixelSize reshaped(PixelSize before, PixelSize after, PixelSize limit) {
    const double dw = std::abs(after.width - before.width) / double(kShapeW);
    const double dh = std::abs(after.height - before.height) / double(kShapeH);
    int w = after.width, h = after.height;
    if (dw >= dh)
        h = static_cast<int>(std::lround(w * double(kShapeH) / kShapeW));
    else
        w = static_cast<int>(std::lround(h * double(kShapeW) / kShapeH));
    if (h > limit.height || w > limit.width) {
        const PixelSize f = fitted(limit, 0, 0);
        w = f.width;
        h = f.height;
    }
    return {std::max(1, w), std::max(1, h)};
}

// Whether a size already has the shape, to a pixel of rounding.
inline bool hasShape(PixelSize s) {
    return std::abs(s.width * kShapeH - s.height * kShapeW) <= std::max(kShapeW, kShapeH);
}

}  // namespace rt::window
