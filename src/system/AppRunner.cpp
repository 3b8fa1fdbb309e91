/*
 * Sets up the runtime from a host and options, starts the game on it, and reads the settings the
 * game is given. The constructor builds only the runtime; start() then creates Main, puts it on
 * the stage and starts it, so it has to run before main() is used. Picture warming is an optional
 * per-frame callback that ends itself when nothing is left to decode. The settings functions stand
 * apart from the class: loadAppSettings() reads the text, parseAppSettings() checks it, and both
 * report a problem as a SettingsError.
 */
#include "system/AppRunner.h"

#include <fmt/core.h>
#include <yaml-cpp/yaml.h>

#include "Tables.h"
#include "corvex/core/Log.h"
#include "lib/BitmapDataMaster.h"
#include "mc/game/TownPictures.h"
#include "runtime/Audio.h"
#include "runtime/Files.h"
#include "runtime/Library.h"
#include "runtime/Renderer.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "system/SceneController.h"

namespace {
// Town pictures decoded a frame, from the frame after the first one shown and never while
// a scene change waits for a steady frame rate: about two and a half seconds of the title.
constexpr int kWarmPerFrame = 2;
constexpr std::uint64_t kWarmFromFrame = 3;
}  // namespace

AppRunner::AppRunner(std::unique_ptr<rt::Host> host, Options options)
    : settings_(std::move(options.settings)), warmPictures_(options.warmPictures) {
    rt::Runtime::Options ro;
    ro.appDir = options.appDir;
    ro.storageDir = options.storageDir;
    ro.frameRate = options.frameRate;
    ro.audio = std::move(options.audio);
    // The renderer is fetched while host is still held here; further down the host is moved into
    // the runtime.
    if (options.draw && host->renderer() != nullptr) ro.renderer = std::make_unique<rt::Renderer>(host->renderer());
    std::error_code ec;
    // The error code overload keeps a failure to create the directory from throwing, so
    // construction goes on.
    std::filesystem::create_directories(options.storageDir, ec);
    runtime_ = std::make_unique<rt::Runtime>(std::move(host), std::move(ro));
}

AppRunner::~AppRunner() {
    // The game goes before the runtime it stands on.
    warming_.reset();
    if (main_) main_->removeFromParent();
    main_.reset();
    runtime_.reset();
}

void AppRunner::start() {
    // A fault in a clip is logged as a warning and does not stop the start.
    for (const std::string& fault : runtime_->library().indexClips()) Log::logWarning("AppRunner", fault);
    main_ = Main::create(settings_);
    runtime_->stage().addChild(main_);
    main_->start();
    if (warmPictures_) startWarming();
}

void AppRunner::startWarming() {
    // Without the bitmap master or the tables there is nothing to warm from, and the game simply
    // runs without it.
    if (!main_->bitmapDataMaster || !main_->_tables) return;
    main_->bitmapDataMaster->setTownPictures(townpictures::tags(*main_->_tables));
    warming_ = runtime_->onFrame([this] {
        if (runtime_->frameCount() < kWarmFromFrame) return;
        // A frame during a scene change is skipped, not lost: the callback stays registered and
        // picks up where it was.
        if (main_->sceneController && main_->sceneController->isChanging()) return;
        // A false return means the work is done, and dropping the handle takes the callback off
        // the frame loop.
        if (!main_->bitmapDataMaster->warmTown(kWarmPerFrame)) warming_.reset();
    });
}

int AppRunner::run() { return runtime_->run(); }

AppSettings parseAppSettings(const std::string& yamlText, const std::string& fileName) {
    AppSettings s;
    YAML::Node root;
    try {
        root = YAML::Load(yamlText);
    } catch (const YAML::Exception& e) {
        throw SettingsError(fmt::format("{}:{}: {}", fileName, e.mark.line + 1, e.msg));
    }
    // An empty file is valid and leaves every setting at its default.
    if (!root || root.IsNull()) return s;
    if (!root.IsMap()) throw SettingsError(fmt::format("{}:1: the settings must be a map of keys", fileName));
    // Maps each accepted key to the member it fills; a new setting needs an entry here, or its key
    // is refused as unknown.
    const std::pair<const char*, std::string AppSettings::*> keys[] = {
        {"domain", &AppSettings::domain},          {"push_domain", &AppSettings::push_domain},
        {"ca_file", &AppSettings::caFile},         {"tenjin_api_key", &AppSettings::tenjinApiKey},
        {"privacy_url", &AppSettings::privacyUrl}, {"click_host", &AppSettings::clickHost},
    };
    for (const auto& entry : root) {
        const std::string key = entry.first.as<std::string>();
        const int line = entry.first.Mark().line + 1;
        std::string AppSettings::*field = nullptr;
        for (const auto& [name, f] : keys)
            if (key == name) field = f;
        if (field == nullptr) throw SettingsError(fmt::format("{}:{}: unknown setting \"{}\"", fileName, line, key));
        // Lists and maps are refused, and so is a key with nothing after it, which YAML reads as
        // null; a quoted empty text passes.
        if (!entry.second.IsScalar())
            throw SettingsError(fmt::format("{}:{}: \"{}\" must be a text", fileName, line, key));
        s.*field = entry.second.as<std::string>();
    }
    return s;
}

AppSettings loadAppSettings(const std::filesystem::path& file) {
    const auto text = rt::files::readText(file);
    if (!text) throw SettingsError(fmt::format("{}: cannot read the settings file", file.string()));
    return parseAppSettings(*text, file.string());
}
