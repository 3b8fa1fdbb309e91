#pragma once
// An episode's route: the steps a player takes from the field's opening talk to its clear,
// one a line in routes/<TAG>.yaml:
//
//     - {talk: N, note: ...}       talk to cast member N (from 1) until their talk ends
//     - {mob: N, note: ...}        talk to passer-by number N
//     - {event: N, note: ...}      step up to stage event N's cell (numbered as the field
//                                  numbers its stage events, the photo spot last) and examine it
//     - {bump: "TAG", note: ...}   walk against the cells of a map tag
//     - {walk: [X, Y], note: ...}  walk the player to cell X, Y
//     - {warp: N, note: ...}       use warp N (a row of the warp table) from the map popup
//
// Any step may add `item: K` (select item K in the item bar first) and `choose: [a, b, ...]`
// (the answers, 1-based, to the choosers that open during that step).

#include <filesystem>
#include <string>
#include <vector>

#include "mc/game/MapGeometry.h"

namespace playtest {

struct RouteStep {
    enum class Kind { Talk, Mob, Event, Bump, Walk, Warp } kind = Kind::Talk;
    int number = 0;   // Talk: the cast member; Mob: the passer-by; Event: the stage event; Warp: the warp row
    MapCell cell{};   // Walk: the player's top-left cell
    std::string tag;  // Bump: the tag of the cells to step against
    int item = 0;     // the item to select first; 0: none
    std::vector<int> choose;
    std::string note;
};

struct Route {
    std::string episode;
    std::vector<RouteStep> steps;
};

// Reads a route file; throws with a readable message (file and step) on a malformed one.
Route loadRoute(const std::filesystem::path& file);

// What a step does, for the transcript: "talk 2", "bump 990201", "walk 12,40".
std::string describe(const RouteStep& s);

}  // namespace playtest
