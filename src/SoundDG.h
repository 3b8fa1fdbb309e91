#pragma once
// A static door to the sound service beside SoundMaster. The game uses only regist(),
// once at start-up, which remembers Main and applies the stored "soundNg" switch by the
// same rule as SoundMaster::muteSet(). The other doors reach the same service.

#include <string>

class Main;

class SoundDG {
public:
    static void regist();

    static void addSE(const std::string& name, int loops = 1, double vol = 0.8);
    static void addBGM(const std::string& name, int loops = 1, double vol = 0.3);
    static void playSE(const std::string& name);
    static void stopSE(const std::string& name);
    static void playBGM(const std::string& name);
    static void stopBGM();
    static void playFadeBGM(const std::string& name);
    static void stopFadeBGM();

private:
    static Main* main_;
};
