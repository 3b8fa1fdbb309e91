#pragma once
// One registered sound, an effect or a piece of music, and everything that happens to
// it while it plays. It owns at most one channel, so starting it again restarts it and
// never overlaps; it replays itself until its passes are done; it fades in and out one
// step per 100 ms of playback position; it can be suspended at its position and resumed
// there; and it can be silenced while it keeps playing, by its category switch (its own
// volume goes to 0) or by the app-wide mute (a zero-volume transform in front of it).
// Only the sound manager makes and drives these.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Audio.h"

// Where a sound's audio comes from: an asset of the mixer, looked up by name.
struct SoundAsset {
    rt::Audio* audio = nullptr;  // the runtime's mixer; not owned
    std::string name;
    [[nodiscard]] std::shared_ptr<rt::Sound> load() const { return audio ? audio->load(name) : nullptr; }
};

// A volume given to a channel.
struct SoundTransform {
    double volume = 1;
};

class MySound {
public:
    static constexpr int FADE_NONE = 0;
    static constexpr int FADE_OUT = 1;
    static constexpr int FADE_IN = 2;
    static constexpr int VOL_SIGNIFICANT_DIGIT = 1000;

    using Clock = std::function<double()>;  // wall-clock milliseconds

    MySound(std::string name, SoundAsset asset, double startTime, int loops, double defVol, Clock clock);
    ~MySound();
    MySound(const MySound&) = delete;
    MySound& operator=(const MySound&) = delete;

    // --- playing
    void _play(int msec = 0);
    void _stop();
    void _stop_fade(int msec, std::function<void()> callback);
    void _chudan();
    void _rePlay();
    void sound_loop();

    // --- volume
    void mute(bool m);
    void volumeDisable() { volumeOffFlg = 1; }
    void volumeEnable() { volumeOffFlg = 0; }
    void changeSoundTranVol(double volume) { _soundTran = SoundTransform{volume}; }
    void changeMasterVol(double volume);
    void changeDefaultVol(double volume);
    // Gives the channel, if any, the effective transform.
    void applyToChannel();
    void soundDelete();

    // --- readers
    [[nodiscard]] bool isPlay() const { return playFlg == 1; }
    [[nodiscard]] bool isChudan() const { return chudanFlg == 1; }
    [[nodiscard]] bool isFade() const { return fadeFlg != FADE_NONE; }
    [[nodiscard]] bool isVolumeOff() const { return volumeOffFlg == 1; }
    [[nodiscard]] bool isMuted() const { return _isMuted; }
    [[nodiscard]] const std::string& soundName() const { return _soundName; }
    [[nodiscard]] const std::shared_ptr<rt::SoundChannel>& soundChannel() const { return _soundChannel; }
    [[nodiscard]] SoundTransform soundTran() const { return _isMuted ? mutedSoundTran : _soundTran; }
    [[nodiscard]] double currentVol() const { return _currentVol; }
    [[nodiscard]] double defVol() const { return _defVol; }
    [[nodiscard]] double lastPlayTime() const { return _lastPlayTime; }
    [[nodiscard]] bool isLoaded() const { return sound != nullptr; }

private:
    // A start: `fresh` for a caller's start, false for the next pass and a resume.
    void start(int msec, bool fresh);
    void onPassEnd();
    void dropChannel();
    void buildFadeArray();
    [[nodiscard]] double fadeStepVolume() const;

    SoundAsset SoundClass;
    std::shared_ptr<rt::Sound> sound;
    std::shared_ptr<rt::SoundChannel> _soundChannel;
    SoundTransform _soundTran;
    std::string _soundName;
    double _defVol;
    double _currentVol;
    double masterVol = 1;
    bool _isMuted = false;
    int playFlg = 0;
    int volumeOffFlg = 0;
    int rePlayFlg = 0;
    int currentPos = 0;
    double startTime;
    double _lastPlayTime = 0;
    int chudanFlg = 0;
    int chudan_position = -1;
    int loops;
    int loop_cnt = 0;
    int fadeFlg = FADE_NONE;
    double fadeVol = 0;
    int fadeLen = 0;
    int fadeCnt = 0;
    std::vector<double> fadeArray;
    std::function<void()> fadeCompletionCallback;
    SoundTransform mutedSoundTran{0};
    Clock clock_;
};
