#pragma once
// What the playtester watches while it plays: the progress only moves forward, and a
// screen keeps answering taps. Both read the game's state and never change it.

#include <cstdint>
#include <string>
#include <vector>

#include "Driver.h"
#include "Transcript.h"

namespace playtest {

// The save's progress: every episode's step, its one-way flags and the tutorial flags.
class ProgressWatch {
public:
    // Reports every value that went down since the last look; returns their number.
    int check(Driver& d, Transcript& log);

private:
    std::vector<int> last_;
    bool first_ = true;
};

// A fingerprint of what the screen offers: the scene, the reacting objects, the texts
// shown and the progress. Taps that leave it unchanged for long mean a screen that can't be left.
std::uint64_t screenPrint(Driver& d);
// The texts on screen, joined, for the transcript.
std::string shownText(Driver& d, std::size_t limit = 120);

}  // namespace playtest
