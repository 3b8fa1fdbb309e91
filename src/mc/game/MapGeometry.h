#pragma once
// The three kinds of position on the field, kept apart by type:
//   MapCell     a cell of the town map (column x, row y), both from 0;
//   ViewPoint   a point inside the map view, where every piece of the town is placed;
//   ScreenPoint a point of the field's game area, after the map view's scroll offset.
// A step of x moves a view point 32 px right and 16 px up, a step of y 32 px right and
// 16 px down: the diamond of one cell is CHIP_WIDTH x CHIP_HEIGHT.

#include <compare>

struct MapCell {
    int x = 0;
    int y = 0;
    friend bool operator==(const MapCell&, const MapCell&) = default;
    friend auto operator<=>(const MapCell&, const MapCell&) = default;
};

struct ViewPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ViewPoint&, const ViewPoint&) = default;
};

struct ScreenPoint {
    double x = 0;
    double y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

namespace mapgeo {

inline constexpr int HALF_W = 32;  // CHIP_WIDTH / 2
inline constexpr int HALF_H = 16;  // CHIP_HEIGHT / 2
// A figure stands on the middle of its cell, half a cell right of the cell's point, which is
// where its ground shadow lies.
inline constexpr int FIGURE_X = HALF_W;

constexpr ViewPoint toView(MapCell c) { return {HALF_W * (c.x + c.y), HALF_H * (c.y - c.x)}; }

// Exact on the view points of cells; other points are cut toward zero, as the walker
// does when a step ends.
constexpr MapCell toCell(ViewPoint v) {
    const double fx = v.x / 64.0 - v.y / 32.0;
    const double fy = v.x / 64.0 + v.y / 32.0;
    return {static_cast<int>(fx), static_cast<int>(fy)};
}

// Where a view point shows in the game area when the map view sits at `offset`.
constexpr ScreenPoint toScreen(ViewPoint v, ScreenPoint offset) { return {v.x + offset.x, v.y + offset.y}; }

}  // namespace mapgeo
