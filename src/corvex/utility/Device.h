#pragma once
// Which platform the game runs on, told from two texts the platform reports: an
// operating-system text and a manufacturer text. The answers choose between the real
// device services and their desktop simulations. They are worked out once, on the first
// question, from the runtime's host, and kept for the whole run.
//
// The desktop runtime reports the manufacturer "Windows" on every desktop system, so a
// desktop build on Linux answers "windows" too and runs the desktop simulations.

#include <optional>
#include <string>

// The answers for one pair of platform texts.
struct DeviceFacts {
    std::string osText;
    std::string manufacturerText;
    std::string osName;
    bool ipadMark = false;
    std::optional<std::string> hardware;  // iOS only
    bool notch = false;
    bool dynamicIsland = false;

    [[nodiscard]] bool isIos() const;
    [[nodiscard]] bool isAndroid() const;
    [[nodiscard]] bool isWindows() const;
    [[nodiscard]] bool isIpad() const { return isIos() && ipadMark; }
};

class Device {
public:
    inline static const std::string VERSION = "0.6.0";
    inline static const std::string OS_IOS = "ios";
    inline static const std::string OS_ANDROID = "android";
    inline static const std::string OS_WINDOWS = "windows";
    inline static const std::string OS_OTHER = "other";

    static std::string osName();
    static bool isIos();
    static bool isAndroid();
    static bool isWindows();
    static bool isIpad();
    static std::optional<std::string> hardware();
    static bool hasNotch();
    static bool hasDynamicIsland();

    // The answers for the given texts, without touching what the run has kept.
    static DeviceFacts describe(const std::string& osText, const std::string& manufacturerText);
    // Forgets the kept answers, so that the next question reads the host again.
    static void forget();

    Device() = delete;

private:
    static const DeviceFacts& facts();
};
