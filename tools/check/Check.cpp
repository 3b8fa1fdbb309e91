#include "Check.h"

#include "Rules.h"
#include "game/GAME_BASE.h"

namespace check {

Report checkPackage(const std::filesystem::path& appDir, const std::filesystem::path& content) {
    Report report;
    const Package pkg(appDir, content);
    const Context ctx{pkg, report, [](const std::string& tag) { return GAME_BASE::episodeSpec(tag); },
                      [](const std::string& tag) { return GAME_BASE::hasEpisode(tag); }};
    runAll(ctx);
    return report;
}

}  // namespace check
