#pragma once
// The monkey: a seeded run of random finger work and phone events on the real game.
// Most gestures aim at what the screen offers (a reacting object), the rest land anywhere.
// It reports the progress moving back and a screen on which taps change nothing for a
// long stretch; a crash ends the process (run it under the sanitizers to see where).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "Driver.h"
#include "Transcript.h"

namespace playtest {

struct MonkeyOptions {
    int frames = 3000;
    std::uint64_t seed = 1;
    int stuckSeconds = 60;        // taps with no change of the screen for this long: stuck
    std::filesystem::path shots;  // a screenshot of each stuck screen, when set
};

// The save a run starts from, written before the game starts: "fresh" (none), "tutorial"
// (the first episode entered, its field not yet cleared), a number N (the first N
// episodes cleared) or "all" (every episode cleared). Throws on anything else.
std::function<void(const std::filesystem::path&)> monkeySave(const std::filesystem::path& appDir,
                                                             const std::string& from);

// Returns the number of faults found.
int runMonkey(Driver& d, const MonkeyOptions& o, Transcript& log);

}  // namespace playtest
