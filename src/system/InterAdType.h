#pragma once
// Kinds of interstitial, as the texts the ad code and its logs use.

#include <string>

struct InterAdType {
    inline static const std::string HOUCHI = "Houchi";             // after idling
    inline static const std::string CHUDAN = "Chudan";             // on resume
    inline static const std::string SCENE_CHANGE = "SceneChange";  // scene change and on demand
    inline static const std::string ANY = "Any";
};
