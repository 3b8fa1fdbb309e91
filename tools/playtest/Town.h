#pragma once
// Pictures of the town as each episode's field sees it, one a file (<NN>-<TAG>.png), drawn
// from above, four pixels a cell, for whoever writes or checks a route:
//   sand     ground the player walks on         dark brown  solid by its walk code
//   red      the episode's cast                 cyan        passers-by
//   orange   the episode's stage events         magenta     the photo spot
//   green    the closing scene's place          pale blue   a gate open in this episode
//   navy     a gate closed in this episode      grey        any other cell the game may open
//   white    the player's start                 yellow      the warps the town map offers

#include <filesystem>

#include "Transcript.h"

namespace playtest {

// Returns the number of faults (pictures not written).
int drawTowns(const std::filesystem::path& appDir, const std::filesystem::path& outDir, Transcript& log);

// The town as a player sees it: the first episode whose town map offers all twelve area
// warps is started from its card, and once its field walks, the map's warps are tapped one
// by one; the screen at each landing is area-<TAG>.png. town.png is the town map's own
// top-down picture. Returns the number of faults (areas not pictured included).
int shootAreas(const std::filesystem::path& appDir, const std::filesystem::path& outDir, Transcript& log);

}  // namespace playtest
