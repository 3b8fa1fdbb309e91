#pragma once
// Whether a cell lies on screen when the player stands at the arrival cell of a warp:
// the closing scene of an episode whose clear warps the player must play in sight.
#include <string>

#include "Tables.h"
#include "mc/game/MapGeometry.h"

inline bool inViewOfWarp(Tables& t, const std::string& warpTag, MapCell cell) {
    const int w = t.getWarpNoByTag(warpTag);
    if (w <= 0) return false;
    const auto at = mapgeo::toView({cell.x, cell.y});
    const auto from = mapgeo::toView({t.getWarpX(w), t.getWarpY(w)});
    // The player stands at (256, 480) of the 640-wide game area; a figure about 100 px tall
    // must show whole between the header and the talk window.
    const double x = 256 + (at.x - from.x), y = 480 + (at.y - from.y);
    return x >= 32 && x <= 608 && y >= 200 && y <= 780;
}
