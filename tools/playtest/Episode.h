#pragma once
// Plays one episode through by its route, as a player does from the episode's card: the
// card on the select screen (the first episode starts from the title instead), the shop's
// dialogue, the date dial, the field walked by swipes toward the route's targets with its
// talks, examinations, choices and warps, the clear and the closing scene, the story's
// ending, the after story (its unlock video watched where the flow asks for one), the
// result and the way back to the select screen. The save reaching the card is made
// beforehand (Progress.h); the run ends with the episode cleared, its after story open
// and its photo in the album, or with a fault that says what never came.
//
// With `wander` it first makes random talks, examinations, choices and warps. The quest
// header advances by its own rows, not by the mission step, so "ahead of the story" is
// measured against a plain play: at no mission step may the header show a later quest
// step than the route showed at that mission step.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Driver.h"
#include "Route.h"
#include "Transcript.h"

namespace playtest {

// What a route step can change in the field, by name ("item 2", "talk 4", "event 1").
using FieldState = std::map<std::string, int>;

struct EpisodeOptions {
    Route route;
    int stageNo = 1;  // the episode's number in play order
    bool wander = false;
    int wanderActs = 6;
    std::uint64_t seed = 1;
    std::uint64_t frameBudget = 60 * 60 * 20;  // twenty virtual minutes
    std::filesystem::path shots;
    // The latest quest step the header may show at each mission step, from a plain play;
    // empty: not watched.
    std::map<int, int> questLimit;
    // The mission step at the start of each route step on the plain road; empty: not known.
    // With it, a step whose part of the story random play has already done is passed.
    std::vector<int> roadSteps;
    // The field's state at the start of each route step on the plain road; empty: not
    // known. With it, a step whose effect on the state (an item held, a find counted, a
    // talk played, an event examined) random play has already brought about is passed.
    std::vector<FieldState> roadStates;
    // Looked at before each move of the player; answering false ends the play there,
    // without the end's checks (an onlooker that has seen what it came for).
    std::function<bool()> look;
    // Set: once the field walks, the player warps to each of the town map's twelve area
    // points in turn, writes what the screen shows there as area-<TAG>.png in this directory,
    // and ends the run there instead of following the route.
    std::filesystem::path areaShots;
};

struct EpisodeResult {
    int faults = 0;
    std::map<int, int> questByStep;      // the latest quest step shown at each mission step, before the clear
    std::vector<int> roadSteps;          // the mission step at the start of each route step taken
    std::vector<FieldState> roadStates;  // the field's state at the start of each route step taken
    std::set<std::string> areasShot;     // the warp tags photographed, with areaShots
};

// The transcript says how far the route got.
EpisodeResult playEpisode(Driver& d, const EpisodeOptions& o, Transcript& log);

}  // namespace playtest
