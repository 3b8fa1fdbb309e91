// Whether every tagged place can be walked to from the start, a town section at a time, and
// whether the ground steps only where stairs are.
#include "TownBake.h"

namespace bake::townbake {

bool TownBake::passable(int x, int y, int openSection) const {
    if (!inside(x, y) || x == 0 || y == 0 || x == width_ - 1 || y == height_ - 1) return false;
    const Cell& c = at(x, y);
    if (c.walk == 0) return true;
    if (c.walk != 9) return false;
    if (c.tag == 999999) return true;
    if (c.tag >= 999992 && c.tag <= 999994) return openSection >= c.tag - 999990;
    return c.tag / 10000 == 40;
}

bool TownBake::standable(int x, int y, int openSection) const {
    return passable(x, y, openSection) && passable(x + 1, y, openSection) && passable(x, y + 1, openSection) &&
           passable(x + 1, y + 1, openSection);
}

// Player cells reachable from the start, one byte a cell.
std::vector<char> TownBake::reachable(int openSection) const {
    std::vector<char> seen(cells_.size(), 0);
    std::deque<std::pair<int, int>> queue;
    if (standable(start_.first, start_.second, openSection)) {
        queue.push_back(start_);
        seen[static_cast<std::size_t>(start_.second * width_ + start_.first)] = 1;
    }
    static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        for (const auto& d : kSteps) {
            const int nx = x + d[0], ny = y + d[1];
            if (!inside(nx, ny) || seen[static_cast<std::size_t>(ny * width_ + nx)]) continue;
            if (!standable(nx, ny, openSection)) continue;
            seen[static_cast<std::size_t>(ny * width_ + nx)] = 1;
            queue.emplace_back(nx, ny);
        }
    }
    return seen;
}

void TownBake::checkStart() {
    if (!standable(start_.first, start_.second, 1))
        fault(0, fmt::format("the player's starting cells from ({}, {}) are not free", start_.first, start_.second));
}

// The figure's height changes only on the stairs, so two neighbouring places where the
// player can stand must both be low or both raised unless one of them is on a flight.
void TownBake::checkSteps() {
    int reported = 0;
    for (int y = 1; y + 2 < height_ && reported < 20; ++y)
        for (int x = 1; x + 2 < width_ && reported < 20; ++x) {
            if (!standable(x, y, 4)) continue;
            for (const auto& [nx, ny] : {std::make_pair(x + 1, y), std::make_pair(x, y + 1)}) {
                if (!standable(nx, ny, 4) || town::onStairs(x, y) || town::onStairs(nx, ny)) continue;
                if (town::raised(x, y) != town::raised(nx, ny)) {
                    fault(0, fmt::format("the ground steps {} between ({}, {}) and ({}, {}) with no stairs",
                                         town::raised(x, y) ? "down" : "up", x, y, nx, ny));
                    ++reported;
                }
            }
        }
}

// Every tagged place can be walked against: some reachable player cell probes one of its
// cells (the two cells ahead in any of the four directions).
void TownBake::checkTargets() {
    std::array<std::vector<char>, 5> reach;
    for (int s = 1; s <= 4; ++s) reach[static_cast<std::size_t>(s)] = reachable(s);
    for (const Target& t : targets_) {
        const auto& seen = reach[static_cast<std::size_t>(t.section)];
        auto from = [&](int px, int py) { return inside(px, py) && seen[static_cast<std::size_t>(py * width_ + px)]; };
        bool ok = false;
        for (const auto& [cx, cy] : t.cells) {
            // Player cells whose probes reach (cx, cy): right (x+2), left (x-1), up (y-1), down (y+2).
            ok = ok || from(cx - 2, cy) || from(cx - 2, cy - 1) || from(cx + 1, cy) || from(cx + 1, cy - 1) ||
                 from(cx, cy + 1) || from(cx - 1, cy + 1) || from(cx, cy - 2) || from(cx - 1, cy - 2);
            if (ok) break;
        }
        if (!ok)
            fault(t.line, fmt::format("{} cannot be walked against from the start with the gates of section {} open",
                                      t.what, t.section));
    }
}

// warps.yaml: a list; rows 1 to 12 are the twelve areas in area order.
//   - {tag: JINJA, name: 神社, detail: "...", at: [x, y], height: 0, area: JINJA, note: ...}

}  // namespace bake::townbake
