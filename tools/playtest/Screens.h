#pragma once
// Pictures of every screen the finger can reach, at each display shape: the game is
// played forward by taps from a fresh save, and each screen is photographed when it is
// first seen and has settled. Written as <screen>-<shape>.png.

#include <filesystem>

#include "Transcript.h"

namespace playtest {

// Returns the number of faults (screens expected but never reached, pictures not written).
int takeScreens(const std::filesystem::path& appDir, const std::filesystem::path& outDir, Transcript& log);

}  // namespace playtest
