#pragma once
// The checker as a library: the package read, every rule run, the faults returned.

#include <filesystem>

#include "Report.h"

namespace check {

// Episode tables and scripts come from the game's own registry of field scripts.
Report checkPackage(const std::filesystem::path& appDir, const std::filesystem::path& content = {});

}  // namespace check
