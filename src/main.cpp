// The game program. Options: --data-dir DIR, --settings FILE, --help, --version.
#include <CLI/CLI.hpp>
#include <fmt/core.h>

int main(int argc, char** argv) {
    CLI::App app{"ヨルテミア"};
    std::string dataDir, settings;
    app.add_option("--data-dir", dataDir, "where saves are kept");
    app.add_option("--settings", settings, "a settings file");
    app.set_version_flag("--version", std::string(MIREL_VERSION));
    CLI11_PARSE(app, argc, argv);
    fmt::print(stderr, "mirel: the game is not assembled yet\n");
    return 1;
}
