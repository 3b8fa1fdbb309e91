#pragma once
// The finger and the clock. The driver starts the real game on the headless host, moves
// the virtual clock one frame at a time and acts on the game only as a player's finger
// would: pointer presses, moves and releases at window pixels, with the pauses a hand
// takes, plus what a phone does to an app (suspend, resume, a turned screen). It may read
// the game's state to decide where to touch; it never calls into a scene.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Main.h"
#include "runtime/Display.h"
#include "runtime/Geometry.h"
#include "system/IFScene.h"

class AppRunner;
class Main;
namespace rt {
class HeadlessHost;
class Runtime;
class Stage;
}  // namespace rt

namespace playtest {

// Something on screen that reacts to a press: its stage rectangle and a point inside it
// where a press really lands on it (not on something laid over it).
struct Target {
    std::weak_ptr<rt::DisplayObject> object;
    std::string name;
    rt::Rect bounds;
    rt::Point point;
};

class Driver {
public:
    struct Options {
        std::filesystem::path appDir;
        std::filesystem::path dataDir;  // empty: a fresh temporary directory, removed at the end
        rt::PixelSize drawable{640, 1120};
        std::uint64_t seed = 1;
        bool draw = false;  // screenshots need drawing
        // Draws, and after every frame compares the frame drawn by damage with the whole
        // tree drawn afresh, pixel for pixel; the first frames that differ are written to
        // `mismatches` when it is set.
        bool exact = false;
        std::filesystem::path mismatches;
        // A phone whose screen has the drawable's shape, so the layout follows a tall or a
        // wide screen; otherwise a desktop window, which always lays out the design stage.
        bool phone = false;
        // Runs on the data directory before the game starts: a save made beforehand.
        std::function<void(const std::filesystem::path&)> prepare;
        // The settings file's content: none, so nothing leaves the machine.
        AppSettings settings;
    };

    explicit Driver(Options o);
    ~Driver();
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;

    // --- the clock
    void frame();
    void frames(int n);
    void waitMs(std::int64_t ms);
    [[nodiscard]] std::uint64_t frameCount() const;
    [[nodiscard]] std::int64_t nowMs() const;

    // --- the finger, at stage points (design pixels)
    // Waits until the target has been on screen long enough for the button guard, then
    // presses and releases on it.
    void tap(const Target& t);
    void tapAt(rt::Point p, int holdMs = 70);
    void doubleTapAt(rt::Point p);
    void swipe(rt::Point from, rt::Point to, int durationMs = 250);
    // Presses at `from`, drags to `to` over `durationMs` and holds there for `holdMs`.
    void drag(rt::Point from, rt::Point to, int durationMs, int holdMs);
    // A finger held down across frames, for steering: each call is one pointer event and
    // takes no time; the caller moves the clock.
    void press(rt::Point p);
    void moveFinger(rt::Point p);
    void lift(rt::Point p);

    // --- the phone
    void suspend();
    void resume();
    void absence(std::int64_t wallMs);  // suspended while the wall clock moves on
    void resize(rt::PixelSize s);

    // --- what the driver may read
    [[nodiscard]] std::vector<Target> targets();
    [[nodiscard]] std::optional<SceneClass> sceneClass() const;
    [[nodiscard]] bool changingScene() const;
    [[nodiscard]] Main& main();
    [[nodiscard]] rt::Stage& stage();
    [[nodiscard]] rt::Runtime& runtime();
    [[nodiscard]] rt::Rect visibleArea() const;
    bool screenshot(const std::filesystem::path& png);
    [[nodiscard]] const std::filesystem::path& dataDir() const { return dataDir_; }
    // With `exact`: the frames compared, and those in which a pixel differed.
    [[nodiscard]] int framesCompared() const { return compared_; }
    [[nodiscard]] int framesInexact() const { return inexact_; }

private:
    void pointer(int kind, rt::Point p);
    void noteAppearances(const std::vector<Target>& found);
    void removeTempDir();
    void compareWithWhole();

    std::filesystem::path tempDir_, dataDir_;
    rt::HeadlessHost* host_ = nullptr;
    std::unique_ptr<AppRunner> runner_;
    bool suspended_ = false;
    bool exact_ = false;
    std::filesystem::path mismatches_;
    int compared_ = 0, inexact_ = 0;
    // When each reacting object was first seen, for the button guard.
    std::map<std::weak_ptr<rt::DisplayObject>, std::int64_t, std::owner_less<std::weak_ptr<rt::DisplayObject>>> seenAt_;
};

}  // namespace playtest
