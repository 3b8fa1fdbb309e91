#pragma once
// A save that has come as far as an episode's card: every episode before it cleared, with
// its after story and photo, as a player who played them all would leave it. It is written
// through the game's own save store and progress rules into the data directory before the
// game starts, so the game reads it as it reads any save; the episode's own card then
// unlocks on the select screen with its usual performance.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class Pro;

namespace playtest {

// The episodes of the package in play order (row n of the episode table is episode n).
std::vector<std::string> episodeTags(const std::filesystem::path& appDir);

// Writes into `dataDir` the progress of having cleared every episode before `tag`. An
// unknown tag throws; the first episode leaves the directory untouched (a fresh save plays it).
void clearEpisodesBefore(const std::filesystem::path& appDir, const std::filesystem::path& dataDir,
                         const std::string& tag);

// Writes into `dataDir` the progress of the first `cleared` episodes cleared (0: none,
// the whole package at most), then lets `then` move the progress on through the game's
// own rules before it is saved.
void writeProgress(const std::filesystem::path& appDir, const std::filesystem::path& dataDir, int cleared,
                   const std::function<void(Pro&)>& then = {});

}  // namespace playtest
