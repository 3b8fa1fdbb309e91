#pragma once
// Files of the app package and of the player's storage. Copies go through a scratch
// name, a sync and a rename, so a copy is whole or absent, never half-written.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "runtime/Handle.h"

namespace rt::files {

namespace fs = std::filesystem;

[[nodiscard]] bool exists(const fs::path& p);
[[nodiscard]] std::int64_t size(const fs::path& p);         // -1 when absent
[[nodiscard]] std::int64_t modifiedMs(const fs::path& p);   // ms since the epoch, -1 when absent
[[nodiscard]] std::int64_t freeSpace(const fs::path& dir);  // bytes, -1 when unknown
// Copies `from` over `to` atomically; the copy gets a fresh modification time.
bool copyOver(const fs::path& from, const fs::path& to);
bool remove(const fs::path& p);
bool rename(const fs::path& from, const fs::path& to);
// Writes the whole text atomically (scratch, sync, rename).
bool writeText(const fs::path& p, const std::string& text);
[[nodiscard]] std::optional<std::string> readText(const fs::path& p);
// Reads a packaged text file and delivers it between frames (nullopt on failure).
void readTextAsync(const fs::path& p, std::function<void(std::optional<std::string>)> done);
// Takes `dir` for this process alone: an advisory lock on a file in it, held while the
// handle lives and released by the system when the process ends, however it ends.
// None when another process holds it; an empty handle where no lock file can be made
// (the store then finds the directory unusable on its own).
[[nodiscard]] std::optional<Handle> lockDirectory(const fs::path& dir);
// Removes the scratch files that copies and writes in `dir` left behind when their
// process was killed mid-way; returns how many. Only while no copy of this process runs.
int removeScratch(const fs::path& dir);
// The player's data directory: $XDG_DATA_HOME/mirel, else ~/.local/share/mirel.
[[nodiscard]] fs::path defaultStorageDir();

}  // namespace rt::files
