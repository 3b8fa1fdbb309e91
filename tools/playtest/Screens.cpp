#include "Screens.h"

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "Driver.h"
#include "GameScene.h"
#include "Main.h"
#include "Watch.h"
#include "system/SceneController.h"

namespace playtest {

namespace {

struct Shape {
    const char* name;
    rt::PixelSize size;
};
constexpr Shape kShapes[] = {{"640x1120", {640, 1120}}, {"640x1270", {640, 1270}}, {"840x1120", {840, 1120}}};

// The screens a fresh save reaches by taps, before any episode is played through, and the
// popups that the title's and the field's buttons open (in the first episode's field only
// the log is offered; the others open once the first episode is done).
const char* const kExpected[] = {"title", "title-line", "title-osusume", "title-share", "story", "dial", "field",
                                 "field-log"};

// The buttons whose popups are pictured, with the name of the picture.
struct Opener {
    const char* button;
    const char* shot;
};
constexpr Opener kTitleButtons[] = {{"_lineBtn", "title-line"}, {"_osusumeBtn", "title-osusume"}, {"_shareBtn", "title-share"}};
constexpr Opener kFieldButtons[] = {{"_hintBtn", "field-hint"}, {"_mapBtn", "field-map"}, {"_logBtn", "field-log"},
                                    {"_albumBtn", "field-album"}, {"_menuBtn", "field-menu"}};

std::optional<Target> targetNamed(Driver& d, const std::string& name) {
    for (const Target& t : d.targets())
        if (t.name == name) return t;
    return std::nullopt;
}

// Opens each popup by its button, pictures it once it has settled, and leaves it the way a
// player would: its close button, else its OK button, else the button that opened it.
int shootPopups(Driver& d, std::span<const Opener> openers, const std::filesystem::path& outDir, const Shape& shape,
                Transcript& log, std::set<std::string>& seen) {
    int faults = 0;
    for (const Opener& o : openers) {
        const auto button = targetNamed(d, o.button);
        if (!button) {
            log.note(d.frameCount(), "no {} to open here", o.button);
            continue;
        }
        d.tap(*button);
        d.frames(45);
        const auto file = outDir / fmt::format("{}-{}.png", o.shot, shape.name);
        if (d.screenshot(file)) {
            seen.insert(o.shot);
            log.note(d.frameCount(), "screen {} at {}", o.shot, shape.name);
        } else {
            log.fault(d.frameCount(), "could not write {}", file.string());
            ++faults;
        }
        for (int tries = 0; tries < 3; ++tries) {
            std::optional<Target> out;
            for (const char* closer : {"_closeBtn", "button_close", "close_btn", "_okBtn", o.button})
                if (!out) out = targetNamed(d, closer);
            if (!out) break;
            d.tap(*out);
            d.frames(30);
            if (targetNamed(d, o.button)) break;
        }
        d.frames(15);
    }
    return faults;
}

// Which screen stands now, or empty while none has settled (a scene change running).
std::string screenNow(Driver& d) {
    if (d.changingScene() || !d.sceneClass()) return {};
    switch (*d.sceneClass()) {
        case SceneClass::TitleScene: return "title";
        case SceneClass::SelectScene: return "select";
        case SceneClass::AlbumScene: return "album";
        case SceneClass::OperateScene: return "field";
        case SceneClass::GameScene: break;
    }
    auto* game = dynamic_cast<GameScene*>(d.main().sceneController->currentScene().get());
    if (game == nullptr) return {};
    if (game->cutIn() != nullptr && game->cutIn()->clip() && game->cutIn()->clip()->onStage() &&
        game->cutIn()->clip()->visible())
        return game->cutIn()->getAnimEndFlg() != 0 ? "dial" : "";  // once the reels have settled
    if (game->talk() != nullptr && game->talk()->window() && game->talk()->window()->onStage() &&
        game->talk()->window()->visible())
        return "story";
    return {};
}

int shootShape(const std::filesystem::path& appDir, const std::filesystem::path& outDir, const Shape& shape,
               Transcript& log, std::set<std::string>& seen) {
    Driver d({.appDir = appDir, .drawable = shape.size, .draw = true});
    int faults = 0;
    std::string pending;
    int settled = 0;
    std::set<std::string> shot;
    // Plays forward for a few virtual minutes: tap what is offered, else the middle.
    for (int step = 0; step < 600 && shot.size() < 8; ++step) {
        const std::string now = screenNow(d);
        if (!now.empty() && !shot.contains(now)) {
            if (now != pending) {
                pending = now;
                settled = 0;
            }
            // Let openings and typewriters finish before the picture.
            if (++settled >= (now == "field" ? 8 : 3)) {
                const auto file = outDir / fmt::format("{}-{}.png", now, shape.name);
                if (d.screenshot(file)) {
                    log.note(d.frameCount(), "screen {} at {}", now, shape.name);
                    shot.insert(now);
                    seen.insert(now);
                    if (now == "title") faults += shootPopups(d, kTitleButtons, outDir, shape, log, seen);
                    // Past the shop, blind taps reach nothing new; the field needs a route.
                    if (now == "field") {
                        d.frames(60);
                        faults += shootPopups(d, kFieldButtons, outDir, shape, log, seen);
                        break;
                    }
                } else {
                    log.fault(d.frameCount(), "could not write {}", file.string());
                    ++faults;
                }
            }
            d.frames(15);
            continue;
        }
        // The largest offered thing leads on (the title, the talk window); small ones open popups.
        const auto offered = d.targets();
        if (offered.empty()) {
            const rt::Rect v = d.visibleArea();
            d.tapAt({v.x + v.width / 2, v.y + v.height * 0.8});
        } else {
            // A reader goes on by the talk window, answers a guide page by its button and leaves
            // a popup by its close button; otherwise the largest thing leads on.
            const Target* pick = nullptr;
            for (const char* preferred : {"_startBtn", "_hitAreaMC", "_okBtn", "_closeBtn"})
                for (const Target& t : offered)
                    if (!pick && t.name == preferred) pick = &t;
            if (!pick)
                pick = &*std::max_element(offered.begin(), offered.end(), [](const Target& a, const Target& b) {
                    return a.bounds.width * a.bounds.height < b.bounds.width * b.bounds.height;
                });
            d.tap(*pick);
        }
        d.frames(10);
    }
    return faults;
}

}  // namespace

int takeScreens(const std::filesystem::path& appDir, const std::filesystem::path& outDir, Transcript& log) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    int faults = 0;
    for (const Shape& shape : kShapes) {
        std::set<std::string> seen;
        faults += shootShape(appDir, outDir, shape, log, seen);
        for (const char* want : kExpected)
            if (!seen.contains(want)) {
                log.fault(0, "the {} screen was never reached at {}", want, shape.name);
                ++faults;
            }
    }
    return faults;
}

}  // namespace playtest
