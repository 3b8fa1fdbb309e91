#pragma once
// iOS model identifiers ("iPhone15,2", "iPad13,4") to model names, and which models
// have a notch or a dynamic island.

#include <string>

class IosHardware {
public:
    inline static const std::string UNKNOWN = "unknown";

    // The model name of an identifier; "unknown" outside the table.
    static std::string find(const std::string& identifier);
    static bool hasNotch(const std::string& modelName);
    static bool hasDynamicIsland(const std::string& modelName);

    IosHardware() = delete;
};
