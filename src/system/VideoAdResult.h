#pragma once
// Outcomes of a video ad, as texts.

#include <string>

struct VideoAdResult {
    inline static const std::string FINISHED = "finished";
    inline static const std::string CANCELED = "canceled";
    inline static const std::string FAILED = "failed";
    inline static const std::string TIMEOUT = "timeout";
};
