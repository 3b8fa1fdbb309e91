#pragma once
// Owns every registered sound in two name-keyed tables, effects and music, and plays
// them by name. It keeps one current music track (started or stopped at once or with a
// fade), bounds how many effects keep their loaded audio, suspends and resumes all sound
// with the app, switches each category silent and back, mutes around an interstitial,
// releases idle sounds at every scene change, and keeps the two category volumes in the
// save store, flushed a second of frames after the latest change.
//
// While the app is suspended every call that would start, stop or switch sound is
// ignored, not queued; the suspend calls themselves, mute and unmute always work.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Handle.h"
#include "system/MySound.h"
#include "system/SoundEnv.h"

class MySoundManager {
public:
    static constexpr double VOLME_0 = 0.0, VOLME_10 = 0.1, VOLME_20 = 0.2, VOLME_30 = 0.3, VOLME_40 = 0.4,
                            VOLME_50 = 0.5, VOLME_60 = 0.6, VOLME_70 = 0.7, VOLME_80 = 0.8, VOLME_90 = 0.9,
                            VOLME_100 = 1.0, VOLME_110 = 1.1, VOLME_120 = 1.2, VOLME_130 = 1.3, VOLME_140 = 1.4,
                            VOLME_150 = 1.5, VOLME_160 = 1.6, VOLME_170 = 1.7, VOLME_180 = 1.8, VOLME_190 = 1.9,
                            VOLME_200 = 2.0, VOLME_210 = 2.1, VOLME_220 = 2.2, VOLME_230 = 2.3, VOLME_240 = 2.4,
                            VOLME_250 = 2.5;

    explicit MySoundManager(SoundEnv env);
    ~MySoundManager();
    MySoundManager(const MySoundManager&) = delete;
    MySoundManager& operator=(const MySoundManager&) = delete;

    // --- registration
    void addSE(const std::string& name, SoundAsset asset, double startTime, int loops, double vol);
    void addBGM(const std::string& name, SoundAsset asset, double startTime, int loops, double vol);
    // The mixer's asset of that name.
    [[nodiscard]] SoundAsset asset(const std::string& name) const { return SoundAsset{env_.audio, name}; }

    // --- music
    void playBGM(const std::string& name);
    void playFadeBGM(const std::string& name, int msec);
    void stopBGM();
    void stopFadeBGM(int msec);
    void chudanBGM();
    void rePlayBGM();

    // --- effects
    void playSE(const std::string& name);
    void stopSE(const std::string& name);
    void stopSEAll();
    void chudanSEAll();
    void rePlaySEAll();

    // --- category switches, volumes and mute
    void volOffBGM();
    void volOnBGM();
    void volOffSE();
    void volOnSE();
    void changeMasterVol();
    void changeBgmVol();
    void changeSeVol();
    [[nodiscard]] double bgmVol() const { return _bgmVol; }
    [[nodiscard]] double seVol() const { return _seVol; }
    [[nodiscard]] double masterVol() const { return (_bgmVol + _seVol) / 2; }
    void bgmVol(double v);
    void seVol(double v);
    void masterVol(double v);
    void mute(bool fromSystem = false);
    void unMute(bool fromSystem = false);
    [[nodiscard]] bool isMuted() const { return _isMuted || _isMutedFromSystem; }
    [[nodiscard]] bool isMutedFromSystem() const { return _isMutedFromSystem; }

    // --- scene change and the cache
    void no_play_del_all();
    [[nodiscard]] int cacheSEMax() const { return _cacheSEMax; }
    void cacheSEMax(int n) { _cacheSEMax = n; }
    [[nodiscard]] const std::vector<std::string>& cachedSE() const { return cacheSEArray; }

    // --- readers
    [[nodiscard]] const std::string& currentBGMName() const { return currentBGM; }
    [[nodiscard]] MySound* se(const std::string& name) const;
    [[nodiscard]] MySound* bgm(const std::string& name) const;

    // The work of one frame: the delayed volume flush and the music's fade steps.
    void frameLoop();

private:
    [[nodiscard]] bool suspended() const { return env_.chudanFlg != nullptr && *env_.chudanFlg != 0; }
    void stopBGMTrack();
    void dropFromCache(const std::string& name);
    void volumeChanged(const char* key, double value);
    static void switchOff(MySound& s);
    static void switchOn(MySound& s);

    SoundEnv env_;
    double _bgmVol = 1;
    double _seVol = 1;
    std::string currentBGM;
    int _cacheSEMax = 5;
    bool _isMuted = false;
    bool _isMutedFromSystem = false;
    int soDelayFlg = 0;
    int soDelayCnt = 0;
    int soDelayMax = 24;
    std::map<std::string, std::unique_ptr<MySound>> mySoundSEArr;
    std::map<std::string, std::unique_ptr<MySound>> mySoundBGMArr;
    std::vector<std::string> cacheSEArray;  // in order of joining; ties of age go to the earliest
    rt::Handle frame_;
};
