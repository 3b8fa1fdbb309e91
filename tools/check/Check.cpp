/*
 * Gathers the faults of one package into a Report: those found while reading the field tables,
 * then those of the rules. The tables are read first, since the rules look episodes up in
 * GAME_BASE.
 */
#include "Check.h"

#include <fstream>
#include <sstream>

#include "Rules.h"
#include "game/GAME_BASE.h"

namespace check {

Report checkPackage(const std::filesystem::path& appDir, const std::filesystem::path& content) {
    Report report;
    const Package pkg(appDir, content);
    // The episodes' field tables, as the game reads them at start-up.
    std::ifstream in(appDir / "textfile" / "fieldData.yaml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    for (const std::string& f : GAME_BASE::readEpisodeSpecs(text.str()))
        report.add({.file = "textfile/fieldData.yaml",
                    .line = std::stoi(f.substr(0, f.find(':'))),
                    .place = "field tables",
                    .message = f.substr(f.find(':') + 2)});
    const Context ctx{pkg, report, [](const std::string& tag) { return GAME_BASE::episodeSpec(tag); },
                      [](const std::string& tag) { return GAME_BASE::hasEpisode(tag); }};
    runAll(ctx);
    return report;
}

}  // namespace check
