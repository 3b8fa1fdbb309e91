#include "system/SoundEnv.h"

#include "Main.h"
#include "runtime/Runtime.h"
#include "system/BaseSharedObject.h"

SoundEnv soundEnvOf(Main& main) {
    SoundEnv env;
    env.audio = &rt::runtime().audio();
    env.so = main.so.get();
    env.chudanFlg = &main.chudanFlg;
    env.fps = main.fps;
    env.wallClockMs = [] { return static_cast<double>(rt::runtime().wallClockMs()); };
    env.onFrame = [](std::function<void()> fn) { return rt::runtime().onFrame(std::move(fn)); };
    return env;
}
