#pragma once
// The two mixers behind rt::createAudio, reachable on their own so that each can be
// driven directly: the silent one by any clock, the device one on a chosen device.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/Audio.h"

namespace rt {

using AudioClock = std::function<std::int64_t()>;

// Plays nothing; a channel's position runs with `clock` and its end signal comes from
// update() once the position has passed the sound's length (read from the file header).
std::unique_ptr<Audio> createSilentAudio(const std::string& soundDir, AudioClock clock);

// The default output device through OpenAL; null when no device opens.
std::unique_ptr<Audio> createOpenAlAudio(const std::string& soundDir);

}  // namespace rt
