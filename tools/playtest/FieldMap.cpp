/*
 * Finds where the player can stand and which step leads toward a goal, on a copy of the map's walk
 * values and tags made once. The player covers 2 x 2 cells and is placed by the top left one.
 * approaches turns a tag into goals, and route searches for the nearest of them. Gate cells are
 * asked through opens_ each time, so answers can change between calls.
 */
#include "FieldMap.h"

#include <array>
#include <deque>

#include "Tables.h"

namespace playtest {

namespace {
constexpr std::array<Dir, 4> kDirs{Dir::Right, Dir::Left, Dir::Up, Dir::Down};

// The two cells a step probes, as the walker does: the column or row just beyond the 2 x 2.
std::array<MapCell, 2> probed(MapCell p, Dir d) {
    switch (d) {
        case Dir::Right:
            return {{{p.x + 2, p.y}, {p.x + 2, p.y + 1}}};
        case Dir::Left:
            return {{{p.x - 1, p.y}, {p.x - 1, p.y + 1}}};
        case Dir::Up:
            return {{{p.x, p.y - 1}, {p.x + 1, p.y - 1}}};
        case Dir::Down:
            break;
    }
    return {{{p.x, p.y + 2}, {p.x + 1, p.y + 2}}};
}
}  // namespace

MapCell stepOf(MapCell c, Dir d) {
    switch (d) {
        case Dir::Right:
            return {c.x + 1, c.y};
        case Dir::Left:
            return {c.x - 1, c.y};
        case Dir::Up:
            return {c.x, c.y - 1};
        case Dir::Down:
            break;
    }
    return {c.x, c.y + 1};
}

FieldMap::FieldMap(Tables& t, Opens opens)
    : opens_(std::move(opens)), width_(t.getMapLength_X()), height_(t.getMapLength_Y()) {
    walk_.resize(static_cast<std::size_t>(width_ * height_));
    tag_.resize(walk_.size());
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            walk_[static_cast<std::size_t>(y * width_ + x)] = t.getMapData(x, y);
            tag_[static_cast<std::size_t>(y * width_ + x)] = t.getMapEvent(x, y);
        }
}

// Outside the map everything reads as 1, which open() refuses, so callers may probe past the edge.
int FieldMap::walk(MapCell c) const {
    if (c.x < 0 || c.y < 0 || c.x >= width_ || c.y >= height_) return 1;
    return walk_[static_cast<std::size_t>(c.y * width_ + c.x)];
}

std::string FieldMap::tagAt(MapCell c) const {
    if (c.x < 0 || c.y < 0 || c.x >= width_ || c.y >= height_) return {};
    return tag_[static_cast<std::size_t>(c.y * width_ + c.x)];
}

// 9 marks a gate, which opens only if the callback agrees; without a callback it stays closed.
bool FieldMap::open(MapCell c) const {
    const int w = walk(c);
    return w == 0 || (w == 9 && opens_ && opens_(tagAt(c)));
}

bool FieldMap::standable(MapCell c) const {
    return open(c) && open({c.x + 1, c.y}) && open({c.x, c.y + 1}) && open({c.x + 1, c.y + 1});
}

// Standing at (5,5) and facing right, the player probes (7,5) and (7,6); one blocked cell with the
// tag is enough.
std::vector<Approach> FieldMap::approaches(const std::string& tag) const {
    std::vector<Approach> out;
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x)
            for (Dir d : kDirs) {
                if (!standable({x, y})) continue;
                for (const MapCell c : probed({x, y}, d))
                    if (!open(c) && tagAt(c) == tag) {
                        out.push_back({{x, y}, d});
                        // One entry for a place and direction, even when both probed cells match.
                        break;
                    }
            }
    return out;
}

std::optional<FieldMap::Next> FieldMap::route(MapCell from, const std::vector<Approach>& goals) const {
    if (width_ <= 0 || height_ <= 0) return std::nullopt;
    auto idx = [&](MapCell c) { return static_cast<std::size_t>(c.y * width_ + c.x); };
    std::vector<int> goalAt(walk_.size(), -1);
    for (std::size_t i = 0; i < goals.size(); ++i) {
        const MapCell g = goals[i].stand;
        // When goals share a place, the first in the list is kept.
        if (g.x >= 0 && g.y >= 0 && g.x < width_ && g.y < height_ && goalAt[idx(g)] < 0)
            goalAt[idx(g)] = static_cast<int>(i);
    }
    if (from.x < 0 || from.y < 0 || from.x >= width_ || from.y >= height_) return std::nullopt;
    if (const int g = goalAt[idx(from)]; g >= 0)
        return Next{goals[static_cast<std::size_t>(g)].face, true, static_cast<std::size_t>(g), 0};
    // Breadth first, remembering the first step taken toward each place.
    std::vector<int> first(walk_.size(), 0), dist(walk_.size(), -1);
    std::deque<MapCell> todo{from};
    dist[idx(from)] = 0;
    while (!todo.empty()) {
        const MapCell c = todo.front();
        todo.pop_front();
        for (Dir d : kDirs) {
            const MapCell n = stepOf(c, d);
            if (n.x < 0 || n.y < 0 || n.x >= width_ || n.y >= height_ || dist[idx(n)] >= 0 || !standable(n)) continue;
            dist[idx(n)] = dist[idx(c)] + 1;
            // Neighbours of the start record their own direction and later cells inherit it, so
            // the goal knows the first step without tracing back.
            first[idx(n)] = c == from ? static_cast<int>(d) : first[idx(c)];
            // Places are reached in order of distance, so the first goal met is a nearest one. A
            // goal where the player cannot stand is never met.
            if (const int g = goalAt[idx(n)]; g >= 0)
                return Next{static_cast<Dir>(first[idx(n)]), false, static_cast<std::size_t>(g), dist[idx(n)]};
            todo.push_back(n);
        }
    }
    return std::nullopt;
}

}  // namespace playtest
