#pragma once
// The field as a walker sees it: which 2 x 2 places the player can stand on, read from the
// map's walk codes, and the shortest way by single steps to a place from which a step in
// one direction bumps into a tagged cell (a person's talk cells, an examined thing).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mc/game/MapGeometry.h"

class Tables;

namespace playtest {

// The four map directions in the order the walker's calls number them (1 right .. 4 down).
enum class Dir { Right = 1, Left = 2, Up = 3, Down = 4 };

struct Approach {
    MapCell stand;  // where the player's top-left cell must be
    Dir face;       // the step that bumps into the tagged cell
};

class FieldMap {
public:
    // Whether a cell the game may open (walk code 9) is open now, by its tag. Without one
    // such cells count as closed: the walker never relies on them.
    using Opens = std::function<bool(const std::string& tag)>;
    explicit FieldMap(Tables& t, Opens opens = {});

    // Whether the player may stand with its top-left cell here.
    [[nodiscard]] bool standable(MapCell c) const;
    // The places from which one step bumps into a blocked cell tagged `tag`.
    [[nodiscard]] std::vector<Approach> approaches(const std::string& tag) const;
    // The first step of a shortest way from `from` to any of the `goals`; nullopt when no
    // way leads there. At a goal already, the goal's facing with `arrived` set.
    struct Next {
        Dir dir;
        bool arrived;
        std::size_t index;  // of the goal the way leads to
        int distance;
    };
    [[nodiscard]] std::optional<Next> route(MapCell from, const std::vector<Approach>& goals) const;
    [[nodiscard]] std::string tagAt(MapCell c) const;

private:
    [[nodiscard]] int walk(MapCell c) const;
    [[nodiscard]] bool open(MapCell c) const;
    Opens opens_;
    int width_ = 0, height_ = 0;
    std::vector<int> walk_;
    std::vector<std::string> tag_;
};

MapCell stepOf(MapCell c, Dir d);

}  // namespace playtest
