#pragma once
// Every episode of the package in play order, from an empty save, by their routes: one
// game plays several episodes on end, from card to card, and is quit and started again
// on the same save between some of them. At the end a game started once more reads the
// save back: every episode cleared, every photo in the album.

#include <cstdint>
#include <filesystem>

#include "Transcript.h"

namespace playtest {

struct AllOptions {
    std::filesystem::path appDir;
    std::filesystem::path routesDir;
    std::filesystem::path dataDir;  // empty: a fresh temporary directory, removed at the end
    std::uint64_t seed = 1;
    int episodesPerRun = 3;  // the game is restarted after this many episodes
};

// Returns the number of faults found.
int playAll(const AllOptions& o, Transcript& log);

}  // namespace playtest
