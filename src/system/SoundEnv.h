#pragma once
// What the sound manager needs of the application around it: the mixer, the save
// store, the suspended flag and frame rate of Main, a wall clock and a way to run once
// a frame. Main provides all of it in the game (soundEnvOf); a test builds its own.

#include <cstdint>
#include <functional>

#include "runtime/Audio.h"
#include "runtime/Handle.h"

class BaseSharedObject;
class Main;

struct SoundEnv {
    rt::Audio* audio = nullptr;      // not owned
    BaseSharedObject* so = nullptr;  // not owned; no store: volumes live in memory only
    const int* chudanFlg = nullptr;  // 1 while the app is suspended
    int fps = 24;
    std::function<double()> wallClockMs;
    // Registers a callback for every frame; empty: the owner calls frameLoop() itself.
    std::function<rt::Handle(std::function<void()>)> onFrame;
};

// The environment of the running game: Main's store, flag and frame rate, the runtime's
// mixer, clock and frames.
SoundEnv soundEnvOf(Main& main);
