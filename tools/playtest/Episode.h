#pragma once
// Plays one episode through from a fresh save, by its route: the title's start button, the
// shop's dialogue, the date dial, the field walked by swipes toward the route's targets,
// the talks, the clear and the story's ending, then whatever the flow offers next. With
// `wander` it first talks to passers-by at random, and it watches throughout that the
// quest header never runs ahead of the story.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "Driver.h"
#include "Transcript.h"
#include "mc/game/MapGeometry.h"

namespace playtest {

struct RouteStep {
    enum class Kind { Talk, Walk, Bump } kind = Kind::Talk;
    int cast = 0;   // Talk: the cast member, from 1
    MapCell cell{};  // Walk: the player's top-left cell
    std::string tag;  // Bump: the tag of the cells to step against
    std::string note;
};

struct Route {
    std::string episode;
    std::vector<RouteStep> steps;
};

// Reads routes/<TAG>.yaml; throws with a readable message on a malformed file.
Route loadRoute(const std::filesystem::path& file);

struct EpisodeOptions {
    Route route;
    bool wander = false;
    int wanderTalks = 4;
    std::uint64_t seed = 1;
    std::uint64_t frameBudget = 60 * 60 * 20;  // twenty virtual minutes
    std::filesystem::path shots;
};

// Returns the number of faults found; the transcript says how far the route got.
int playEpisode(Driver& d, const EpisodeOptions& o, Transcript& log);

}  // namespace playtest
