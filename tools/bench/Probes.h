#pragma once
// What each row measures, run in a process of its own so that one row's pictures, peak
// memory and start-up do not colour the next. A probe prints "key value" lines on
// standard output and returns 0 when it could measure.

#include <cstdint>
#include <filesystem>
#include <string>

namespace bench {

struct ProbeOptions {
    std::filesystem::path appDir;
    bool quick = false;
    std::int64_t startNs = 0;  // the parent's steady clock just before the process was started
};

int probeBareWindow(const ProbeOptions& o);       // ms: start to the first frame shown
int probeLaunch(const ProbeOptions& o);           // ms: start to the game's first frame
int probeWalk(const ProbeOptions& o, bool draw);  // p99, max (ms); street, frames, note
int probeFieldBuild(const ProbeOptions& o);       // ms: the slowest build; note
int probeMemory(const ProbeOptions& o);           // pass1, pass2 (MiB); note
int probeIdle(const ProbeOptions& o);             // cpu (% of a core), redraws; note
// A bare SDL window cleared and presented at 30 fps, or only once when `still`: cpu (% of
// a core), mib (resident).
int probeBareRedraw(const ProbeOptions& o, bool still);
// The game in the real window showing `screen` (title, shop, field, walk): cpu, mib,
// fps (frames shown a second); note.
int probeScreen(const ProbeOptions& o, const std::string& screen);
int probeHeadless(const ProbeOptions& o);  // s; note

}  // namespace bench
