#pragma once
// The game's one sound service. It registers every effect ("SE_") and piece of music
// ("BGM_") under its name with its loop count and default volume, and passes each
// operation by name on to its manager. Names the game plays that are not registered
// ("SE_TAP", "SE_STAGE_KAIHO", "SU_BUTTON") are simply silent.

#include <memory>
#include <span>
#include <string>

#include "system/MySoundManager.h"
#include "system/SoundEnv.h"

class Main;

class SoundMaster {
public:
    struct Entry {
        const char* name;
        bool music;
        int loops;
        double volume;
    };
    // Every registered sound, in the order of registration.
    static std::span<const Entry> registry();

    // In the game: the environment of Main and the runtime.
    explicit SoundMaster(Main* main);
    SoundMaster(Main* main, const SoundEnv& env);
    ~SoundMaster();
    SoundMaster(const SoundMaster&) = delete;
    SoundMaster& operator=(const SoundMaster&) = delete;

    Main* main;
    std::unique_ptr<MySoundManager> sm;

    // --- start-up
    void muteSet();
    void initMasterVolume() { sm->changeMasterVol(); }

    // --- music
    void playBGM(const std::string& name) { sm->playBGM(name); }
    void playFadeBGM(const std::string& name, int msec = 1000) { sm->playFadeBGM(name, msec); }
    void stopBGM() { sm->stopBGM(); }
    void stopFadeBGM(int msec = 1000) { sm->stopFadeBGM(msec); }
    void chudanBGM() { sm->chudanBGM(); }
    void rePlayBGM() { sm->rePlayBGM(); }

    // --- effects
    void playSE(const std::string& name) { sm->playSE(name); }
    void stopSE(const std::string& name) { sm->stopSE(name); }
    void stopSEAll() { sm->stopSEAll(); }
    void chudanSEAll() { sm->chudanSEAll(); }
    void rePlaySEAll() { sm->rePlaySEAll(); }

    // --- switches and volumes
    void volOffBGM() { sm->volOffBGM(); }
    void volOnBGM() { sm->volOnBGM(); }
    void volOffSE() { sm->volOffSE(); }
    void volOnSE() { sm->volOnSE(); }
    [[nodiscard]] double bgmVol() const { return sm->bgmVol(); }
    [[nodiscard]] double seVol() const { return sm->seVol(); }
    void bgmVol(double v) { sm->bgmVol(v); }
    void seVol(double v) { sm->seVol(v); }

private:
    BaseSharedObject* so_;
};
