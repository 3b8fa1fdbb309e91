#pragma once
// The camera of the screen pictures: writes each named picture once per display shape
// and remembers what it has, and names what stands on screen now, so a pass that plays
// the game can picture every popup it meets without knowing when each one comes.

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "Driver.h"
#include "Transcript.h"

namespace playtest {

struct Shape {
    const char* name;
    rt::PixelSize size;
};

class Camera {
public:
    Camera(std::filesystem::path outDir, const Shape& shape, Transcript& log)
        : outDir_(std::move(outDir)), shape_(shape), log_(log) {}

    // Writes <name>-<shape>.png unless it was written before; true when it is there now.
    bool shoot(Driver& d, const std::string& name);
    [[nodiscard]] bool has(const std::string& name) const { return seen_.contains(name); }
    [[nodiscard]] const std::set<std::string>& seen() const { return seen_; }
    [[nodiscard]] int faults() const { return faults_; }
    [[nodiscard]] const Shape& shape() const { return shape_; }

    // Pictures every popup that stands open and at rest (its opening over, waiting for the
    // player), named by the screen under it, the popup that holds it and its own look:
    // "field-hint-locked", "story-result-share", "field-guide-2", "album-photo"... Answers true always,
    // so it can serve as an onlooker of a played episode.
    bool lookAround(Driver& d);

private:
    std::filesystem::path outDir_;
    Shape shape_;
    Transcript& log_;
    std::set<std::string> seen_;
    int faults_ = 0;
};

// Which screen stands now ("title", "select", "album", "field", "story" with its talk
// window, "dial" once the reels have settled), or empty while none has settled.
std::string screenNow(Driver& d);
std::optional<Target> targetNamed(Driver& d, const std::string& name);
// The offered target of that name inside `within` (the topmost popup), if any.
std::optional<Target> targetIn(Driver& d, const rt::DisplayObject* within, const std::string& name);

// The pass from a save past the first episodes, and the passes through the first two
// episodes' guides and photo. Each adds its pictures to the camera; returns its faults.
int shootLaterScreens(const std::filesystem::path& appDir, Camera& cam, Transcript& log);
// Every episode's shop in section 1 and section 3 and its after-story set, from a save with
// every episode cleared: "shop-<TAG>-1", "shop-<TAG>-3" and "after-<TAG>".
int shootShops(const std::filesystem::path& appDir, Camera& cam, Transcript& log);
int shootFirstEpisodes(const std::filesystem::path& appDir, const std::filesystem::path& routesDir, Camera& cam,
                       Transcript& log);

}  // namespace playtest
