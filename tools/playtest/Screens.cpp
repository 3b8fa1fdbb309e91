#include "Screens.h"

#include <algorithm>
#include <optional>
#include <set>
#include <span>
#include <string>

#include "Driver.h"
#include "Progress.h"
#include "ScreenCamera.h"

namespace playtest {

namespace {

constexpr Shape kShapes[] = {{"640x1120", {640, 1120}}, {"640x1270", {640, 1270}}, {"840x1120", {840, 1120}}};

// Every picture a run must bring, by the pass that takes it.
const char* const kExpected[] = {
    // A fresh save: the title and its dialogs, the first shop, the dial, the field and its log.
    "title", "title-line", "title-osusume", "title-share", "story", "dial", "field", "field-log",
    // The first two episodes played through: their guides, the photo and the free after story.
    "field-guide-1", "field-photo-taken", "field-guide-photo-1", "field-guide-photo-2", "story-after-offer-free",
    "story-result", "field-guide-sub", "field-guide-2", "field-guide-3", "field-guide-map-1", "field-guide-map-2",
    // A save past the first four episodes.
    "select-opening", "select-review-1", "select-review-2", "select-review-3", "select", "select-unlock",
    "select-page2", "select-chooser", "video", "select-no-video", "album", "album-photo", "story-ending", "story-menu",
    "story-menu-share", "story-menu-line", "story-after-offer", "story-after", "story-result-share",
    "story-result-line", "story-log", "field-hint-locked", "field-hint", "field-map", "field-warp", "field-album-offer",
    "field-album-map", "field-menu"};

// The buttons whose popups are pictured in the first pass.
constexpr const char* kTitleButtons[] = {"_lineBtn", "_osusumeBtn", "_shareBtn"};
constexpr const char* kFieldButtons[] = {"_logBtn"};

// Opens each popup by its button, pictures it once it has settled, and leaves it the way a
// player would: its close button, else its OK button, else the button that opened it.
void shootPopups(Driver& d, std::span<const char* const> openers, const std::string& screen, Camera& cam,
                 Transcript& log) {
    for (const char* button : openers) {
        const auto opener = targetNamed(d, button);
        if (!opener) {
            log.note(d.frameCount(), "no {} to open here", button);
            continue;
        }
        d.tap(*opener);
        d.frames(45);
        cam.lookAround(d);
        // The recommended apps are a page of their own over the screen, no popup.
        if (std::string_view(button) == "_osusumeBtn") cam.shoot(d, screen + "-osusume");
        for (int tries = 0; tries < 3; ++tries) {
            std::optional<Target> out;
            for (const char* closer : {"_closeBtn", "button_close", "close_btn", "_okBtn", button})
                if (!out) out = targetNamed(d, closer);
            if (!out) break;
            d.tap(*out);
            d.frames(30);
            if (targetNamed(d, button)) break;
        }
        d.frames(15);
    }
}

// A fresh save played forward by taps: each screen pictured once it has settled.
void shootFresh(const std::filesystem::path& appDir, Camera& cam, Transcript& log) {
    Driver d({.appDir = appDir, .drawable = cam.shape().size, .draw = true, .phone = true});
    std::string pending;
    int settled = 0;
    for (int step = 0; step < 600; ++step) {
        const std::string now = screenNow(d);
        if (!now.empty() && !cam.has(now)) {
            if (now != pending) {
                pending = now;
                settled = 0;
            }
            // Let openings and typewriters finish before the picture.
            if (++settled >= (now == "field" ? 8 : 3) && cam.shoot(d, now)) {
                if (now == "title") shootPopups(d, kTitleButtons, now, cam, log);
                // Past the shop, blind taps reach nothing new; the field needs a route.
                if (now == "field") {
                    d.frames(60);
                    shootPopups(d, kFieldButtons, now, cam, log);
                    break;
                }
            }
            d.frames(15);
            continue;
        }
        // A reader goes on by the talk window, answers a guide page by its button and leaves
        // a popup by its close button; otherwise the largest thing leads on.
        const auto offered = d.targets();
        if (offered.empty()) {
            const rt::Rect v = d.visibleArea();
            d.tapAt({v.x + v.width / 2, v.y + v.height * 0.8});
        } else {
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
}

// Each episode's two shop pictures and its after-story set must come.
int shootShopsAndCheck(const std::filesystem::path& appDir, Camera& cam, Transcript& log) {
    int faults = shootShops(appDir, cam, log);
    for (const std::string& tag : episodeTags(appDir))
        for (const std::string& name : {"shop-" + tag + "-1", "shop-" + tag + "-3", "after-" + tag})
            if (!cam.has(name)) {
                log.fault(0, "the picture {} was never taken", name);
                ++faults;
            }
    return faults;
}

}  // namespace

int takeScreens(const std::filesystem::path& appDir, const std::filesystem::path& outDir, Transcript& log) {
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    int faults = 0;
    for (const Shape& shape : kShapes) {
        Camera cam(outDir, shape, log);
        shootFresh(appDir, cam, log);
        faults += shootLaterScreens(appDir, cam, log);
        faults += shootFirstEpisodes(appDir, MIREL_PLAYTEST_ROUTES_DIR, cam, log);
        // The forty shops and after-story sets, once: at the first shape they are the
        // pictures to lay side by side.
        if (&shape == &kShapes[0]) faults += shootShopsAndCheck(appDir, cam, log);
        faults += cam.faults();
        for (const char* want : kExpected)
            if (!cam.has(want)) {
                log.fault(0, "the {} screen was never reached at {}", want, shape.name);
                ++faults;
            }
    }
    return faults;
}

}  // namespace playtest
