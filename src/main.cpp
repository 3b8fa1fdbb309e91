// The game program. Options: --data-dir DIR, --settings FILE, --help, --version.
#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "runtime/Audio.h"
#include "runtime/Files.h"
#include "runtime/host/SdlHost.h"
#include "system/AppRunner.h"
#include "system/TextLoader.h"

namespace {

// The app package: beside the program, unless MIREL_APP_DIR says otherwise.
std::filesystem::path appDirectory() {
    if (const char* env = std::getenv("MIREL_APP_DIR"); env != nullptr && *env != '\0') return env;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

static int play(int argc, char** argv) {
    CLI::App app{"ヨルテミア — ステージ型短編ストーリー"};
    std::string dataDir = rt::files::defaultStorageDir().string();
    std::string settingsFile;
    app.add_option("--data-dir", dataDir, "where saves are kept");
    app.add_option("--settings", settingsFile, "a settings file (YAML)");
    app.set_version_flag("--version", std::string(MIREL_VERSION));
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::CallForVersion& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        fmt::print(stderr, "mirel: {}\n", e.what());
        return 2;
    }

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    // One game at a time on one save: a second one's writes would meet the first's.
    const auto held = rt::files::lockDirectory(dataDir);
    if (!held) {
        fmt::print(stderr, "mirel: the game is already running with the data directory {}\n", dataDir);
        return 1;
    }
    // Copies that a kill cut short; none of this process has begun yet.
    rt::files::removeScratch(dataDir);

    AppRunner::Options options;
    options.appDir = appDirectory();
    options.storageDir = dataDir;
    options.frameRate = 30;
    options.warmPictures = true;
    try {
        if (!settingsFile.empty()) options.settings = loadAppSettings(settingsFile);
    } catch (const SettingsError& e) {
        fmt::print(stderr, "mirel: {}\n", e.what());
        return 2;
    }

    std::unique_ptr<rt::SdlHost> host;
    try {
        rt::SdlHost::Options window;
        window.iconFile = (options.appDir / "icon" / "mirel-128.png").string();
        host = std::make_unique<rt::SdlHost>(std::move(window));
    } catch (const std::runtime_error& e) {
        fmt::print(stderr, "mirel: {}\n", e.what());
        return 1;
    }
    options.audio = rt::createAudio((options.appDir / "sound").string(), false);

    AppRunner runner(std::move(host), std::move(options));
    try {
        runner.start();
    } catch (const DataFileError& e) {
        fmt::print(stderr, "mirel: {}\n", e.what());
        return 1;
    }
    return runner.run();
}

// Whatever stops the game unforeseen is said in one line rather than left to abort.
int main(int argc, char** argv) {
    try {
        return play(argc, argv);
    } catch (const std::exception& e) {
        fmt::print(stderr, "mirel: stopped: {}\n", e.what());
        return 1;
    }
}
