/*
 * Answers which area, height and section a place belongs to from fixed tables in cell coordinates,
 * with no state and no map loaded.
 */
#include "TownGeometry.h"

namespace bake::town {

// Indexed by area number; slot 0 is empty because areas count from 1.
const char* const kAreaNames[kAreaCount + 1] = {
    "",      "JINJA",        "SAKURA",       "SANDO",  "SCHOOL", "KOEN",    "CHILD",
    "TEIEN", "SHOTEN_NORTH", "SHOTEN_SOUTH", "DEPART", "YAKUBA", "STATION",
};

int areaOf(int x, int y) {
    // Bands of y, each split at x 78 | 96 | 138 | 156.
    struct Band {
        int maxY;
        int areas[5];
    };
    // Must stay sorted by maxY, as the first band that fits wins. (100, 50) is column 2 in the
    // band up to 54, so area 4.
    static constexpr Band kBands[] = {
        {30, {2, 1, 4, 4, 3}},     {42, {2, 1, 4, 4, 4}},     {54, {1, 1, 4, 4, 4}},     {120, {1, 1, 6, 5, 5}},
        {144, {7, 7, 10, 10, 10}}, {174, {8, 8, 11, 11, 11}}, {186, {9, 9, 11, 11, 11}}, {1 << 30, {9, 9, 11, 11, 12}},
    };
    const int column = x <= 78 ? 0 : x <= 96 ? 1 : x <= 138 ? 2 : x <= 156 ? 3 : 4;
    for (const Band& b : kBands)
        if (y <= b.maxY) return b.areas[column];
    return 1;
}

bool raised(int x, int y) {
    return (x >= 19 && x <= 78 && y >= 19 && y <= 42) || (x >= 103 && x <= 186 && y >= 19 && y <= 54);
}

bool onStairs(int x, int y) {
    struct Flight {
        int x0, x1, y0, y1;
    };
    // Each flight lies in the last three rows of a raised rectangle, so its cells count as raised
    // too.
    static constexpr Flight kFlights[] = {{55, 58, 40, 42}, {31, 34, 40, 42}, {181, 184, 52, 54}, {122, 135, 52, 54}};
    for (const Flight& f : kFlights)
        if (x >= f.x0 && x <= f.x1 && y >= f.y0 && y <= f.y1) return true;
    return false;
}

int sectionOf(int area) {
    if (area <= 2) return 1;
    if (area <= 6) return 2;
    if (area <= 9) return 3;
    return 4;
}

}  // namespace bake::town
