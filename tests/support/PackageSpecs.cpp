// Every test program reads the baked package's field tables before its first test, as the
// game does at start-up, so that an episode script built alone finds its table.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/GAME_BASE.h"

namespace {

[[maybe_unused]] const bool kRead = [] {
    std::ifstream in(std::filesystem::path(MIREL_TEST_APP_DIR) / "textfile" / "fieldData.yaml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    for (const std::string& f : GAME_BASE::readEpisodeSpecs(text.str())) std::cerr << "fieldData.yaml:" << f << "\n";
    return true;
}();

}  // namespace
