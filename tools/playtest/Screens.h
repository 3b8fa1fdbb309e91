#pragma once
// Pictures of every screen and popup the finger can reach, at each display shape: the
// game is played forward by taps from a fresh save, the first two episodes by their
// routes, and a save past the first four episodes is taken through the select, the
// album, a replayed ending and the fifth episode's field. Each screen is photographed
// when it is first seen at rest. Written as <screen>-<shape>.png; a picture on the list
// of expected ones that never comes is a fault.

#include <filesystem>

#include "Transcript.h"

namespace playtest {

// Returns the number of faults (screens expected but never reached, pictures not written).
int takeScreens(const std::filesystem::path& appDir, const std::filesystem::path& outDir, Transcript& log);

}  // namespace playtest
