#pragma once
// The build row: a copy of the sources built from nothing (program, tools, tests and the
// baked package), then one episode's story edited in the copy and the build run again.

#include <filesystem>
#include <optional>

namespace bench {

struct BuildTimes {
    double cleanSeconds = 0;
    double rebuildSeconds = 0;
    unsigned jobs = 0;
};

std::optional<BuildTimes> measureBuilds(const std::filesystem::path& sourceDir);

}  // namespace bench
