#pragma once
// Sound: assets looked up by name (sound/<NAME>.ogg in the app package), loaded on
// demand, each play one pass from any millisecond with a gain of 0 to 2.5, returning a
// channel with a position, a volume, a stop and an end signal (never after a stop).
// Without an audio device everything still works silently and positions advance with
// the runtime's clock.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace rt {

class SoundChannel {
public:
    virtual ~SoundChannel() = default;
    [[nodiscard]] virtual double positionMs() const = 0;
    [[nodiscard]] virtual double volume() const = 0;
    virtual void setVolume(double gain) = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool playing() const = 0;
    // Called once when the pass reaches its end; never after stop().
    virtual void setOnComplete(std::function<void()> fn) = 0;
};

class Sound {
public:
    virtual ~Sound() = default;
    [[nodiscard]] virtual double lengthMs() const = 0;
    [[nodiscard]] virtual std::shared_ptr<SoundChannel> play(double startMs, double gain) = 0;
};

class Audio {
public:
    virtual ~Audio() = default;
    // Null when the package has no sound of that name.
    [[nodiscard]] virtual std::shared_ptr<Sound> load(const std::string& name) = 0;
    // Stops all sound output at once.
    virtual void stopAll() = 0;
    // Once a tick: end signals, stream refills.
    virtual void update() = 0;
    [[nodiscard]] virtual bool hasDevice() const = 0;
};

// Opens the default device, or a silent mixer when there is none (or `silent`).
std::unique_ptr<Audio> createAudio(const std::string& soundDir, bool silent);

}  // namespace rt
