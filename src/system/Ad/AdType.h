#pragma once
// Kinds of mediated ad, as texts. The mediation controller records with the two video
// kinds which one is playing.

#include <string>

struct AdType {
    inline static const std::string FOOTER = "footer";
    inline static const std::string RECTANGLE = "mrec";
    inline static const std::string INTER_AD = "inter_ad";
    inline static const std::string INTERSTITIAL_VIDEO = "interstitial_video";
    inline static const std::string REWORDED_VIDEO = "rewarded_video";
};
