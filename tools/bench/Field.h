#pragma once
// The field as the benchmark drives it: an episode's map view built on the application's
// managers, and a dash back and forth along the town's busiest straight street, steered
// once a frame the way a held finger steers it.

#include <memory>
#include <string>

#include "mc/game/MapGeometry.h"

class GAME_BASE;
class Tables;
class Pro;

namespace bench {

// A straight walkable run of cells, along x (alongX) or along y.
struct Street {
    MapCell from{}, to{};
    bool alongX = true;
    int pieces = 0;  // objects standing within sight of the run
    [[nodiscard]] int length() const { return alongX ? to.x - from.x + 1 : to.y - from.y + 1; }
};

// The run of at least 16 free cells with the most objects per cell in a band of six
// cells to either side.
Street densestStreet(Tables& tables);

// The map view of the stage numbered `stageNo`: the episode's own script when one is
// registered for its tag, else the shared base with an empty table (`scripted` says which).
std::shared_ptr<GAME_BASE> buildField(int stageNo, bool* scripted);

class Dash {
public:
    Dash(std::shared_ptr<GAME_BASE> game, Pro& pro, Street street);
    // One frame: the map view's frame, then a new step where the last one ended.
    void frame();
    [[nodiscard]] int turns() const { return turns_; }
    [[nodiscard]] int cellsWalked() const { return cells_; }

private:
    std::shared_ptr<GAME_BASE> game_;
    Street street_;
    bool forward_ = true;
    MapCell last_{};
    int stuck_ = 0, turns_ = 0, cells_ = 0;
};

}  // namespace bench
