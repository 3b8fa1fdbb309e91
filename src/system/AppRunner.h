#pragma once
// Builds the runtime and the application object on any host and starts the game: the
// real window in the program, the headless host with its virtual clock in tests and in
// the playtester. The runner owns both; the game reaches them as usual.

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "Main.h"
#include "runtime/Handle.h"
#include "runtime/Host.h"

namespace rt {
class Runtime;
class Audio;
}  // namespace rt

class AppRunner {
public:
    struct Options {
        std::filesystem::path appDir;
        std::filesystem::path storageDir;
        double frameRate = 30;
        AppSettings settings;
        std::unique_ptr<rt::Audio> audio;  // none: silent
        bool draw = true;                  // draw through the host's renderer when it has one
        bool warmPictures = false;         // decode the town's pictures ahead, a few a frame
    };

    AppRunner(std::unique_ptr<rt::Host> host, Options options);
    ~AppRunner();
    AppRunner(const AppRunner&) = delete;
    AppRunner& operator=(const AppRunner&) = delete;

    // Reads the package's clips, makes Main, puts it on the stage and runs its start-up.
    void start();
    // Runs until the app exits; returns the exit code.
    int run();

    [[nodiscard]] rt::Runtime& runtime() { return *runtime_; }
    [[nodiscard]] Main& main() { return *main_; }
    [[nodiscard]] const std::shared_ptr<Main>& mainPtr() const { return main_; }

private:
    void startWarming();

    std::unique_ptr<rt::Runtime> runtime_;
    std::shared_ptr<Main> main_;
    AppSettings settings_;
    bool warmPictures_ = false;
    rt::Handle warming_;
};

// The settings file: YAML with the keys domain, push_domain, ca_file, tenjin_api_key,
// privacy_url and click_host. An unknown key or an unreadable file throws with one line.
struct SettingsError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
AppSettings loadAppSettings(const std::filesystem::path& file);
AppSettings parseAppSettings(const std::string& yamlText, const std::string& fileName);
