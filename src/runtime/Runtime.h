#pragma once
// The runtime: the stage, frame callbacks, timers, the clock, randomness, the asset
// library, sound, files and the host, ticking together on one thread. It knows
// nothing of the game. The game reaches it through rt::runtime().
//
// One tick: host events are dispatched in order (input at any frame rate), due timers
// fire in order, completions of file reads run; when a frame is due (counted against
// the frame rate, never by summing fractions), timelines advance and then frame
// callbacks run; the stage is drawn when anything changed.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>

#include "runtime/Audio.h"
#include "runtime/Handle.h"
#include "runtime/Host.h"
#include "runtime/Renderer.h"

namespace rt {

void postToLoop(std::function<void()> fn);

class Stage;
class Library;

class Runtime {
public:
    struct Options {
        std::filesystem::path appDir;      // the app package
        std::filesystem::path storageDir;  // the player's data directory
        double frameRate = 30;
        // Made by the caller, who knows the host: sound (none: a runtime without sound
        // assets, every load answers null) and drawing (none: nothing is drawn).
        std::unique_ptr<Audio> audio;
        std::unique_ptr<Renderer> renderer;
    };
    Runtime(std::unique_ptr<Host> host, Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    [[nodiscard]] Host& host() { return *host_; }
    [[nodiscard]] Stage& stage() { return *stage_; }
    [[nodiscard]] const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    [[nodiscard]] Library& library() { return *library_; }
    [[nodiscard]] Audio& audio() { return *audio_; }
    [[nodiscard]] Renderer* renderer() { return renderer_.get(); }
    [[nodiscard]] const Options& options() const { return options_; }

    // --- time
    [[nodiscard]] std::int64_t getTimer() const;     // ms since start
    [[nodiscard]] std::int64_t wallClockMs() const;  // ms since the epoch
    [[nodiscard]] std::uint64_t frameCount() const { return frames_; }

    // Frame callbacks run every frame, in order of registration, over a snapshot.
    [[nodiscard]] Handle onFrame(std::function<void()> fn);
    // Overlay ticks run at the stage's nominal rate even while its frame rate is 0.
    [[nodiscard]] Handle onOverlayTick(std::function<void()> fn);
    // Poll callbacks run once at the start of every tick, frame or not: for work that
    // arrives from outside the loop (network transfers) and must not wait for a frame.
    [[nodiscard]] Handle onPoll(std::function<void()> fn);
    // A one-shot timer `ms` (at least 1) from now; timers fire in order of due time, then of setting.
    [[nodiscard]] Handle setTimeout(std::int64_t ms, std::function<void()> fn);
    // Runs `fn` between frames, after the current event or callback (for completions).
    void post(std::function<void()> fn) { postToLoop(std::move(fn)); }

    // --- randomness: uniform in [0, 1) and in [lo, hi]
    [[nodiscard]] double random();
    [[nodiscard]] int randomInt(int lo, int hi);
    void seed(std::uint64_t s);

    // --- lifecycle events from the host
    [[nodiscard]] Handle onActivate(std::function<void()> fn);
    [[nodiscard]] Handle onDeactivate(std::function<void()> fn);
    [[nodiscard]] Handle onExiting(std::function<void()> fn);
    // Sends the activate (true) or deactivate event to its listeners now, as the host
    // would: a full-screen view over the app takes it out of the foreground.
    void sendLifecycle(bool active);
    void exit(int code);

    // --- the loop
    // Handles what is due now: events, timers, posted work, at most one frame, drawing.
    void tick();
    // Runs until exit; returns the exit code.
    int run();
    // Draws now if anything changed (or `force`); false when nothing was drawn.
    bool draw(bool force = false);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::unique_ptr<Host> host_;
    Options options_;  // audio and renderer moved out into the members below
    std::shared_ptr<Stage> stage_;
    std::unique_ptr<Library> library_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Renderer> renderer_;
    std::uint64_t frames_ = 0;
};

// The running instance; set while a Runtime exists.
Runtime& runtime();
bool hasRuntime();
void setRuntimeInstance(Runtime* r);

// Work queued for the loop: run between frames, in order (Runtime::tick drains it).
void postToLoop(std::function<void()> fn);
// Runs what is queued, including work queued while draining; returns how many ran.
int drainPosted();

// One log line to standard error.
void logLine(const std::string& line);

}  // namespace rt
