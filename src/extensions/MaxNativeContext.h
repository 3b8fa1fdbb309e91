#pragma once
// The native side of the mediation extension as the script side sees it: functions
// called by name with their arguments, and one channel of status reports (a code and a
// level text). A phone port registers a factory that opens the real extension; the
// tests register recording stand-ins.

#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/Handle.h"

using MaxArg = std::variant<bool, int, double, std::string>;

class MaxNativeContext {
public:
    using StatusListener = std::function<void(const std::string& code, const std::string& level)>;
    virtual ~MaxNativeContext() = default;

    // Calls the native function; its Boolean answer, false for functions without one.
    virtual bool call(const std::string& function, const std::vector<MaxArg>& args) = 0;
    [[nodiscard]] virtual rt::Handle onStatus(StatusListener listener) = 0;
    virtual void dispose() = 0;

    // Opens the extension of that id; none registered, or none there: null.
    using Factory = std::function<std::unique_ptr<MaxNativeContext>(const std::string& extensionId)>;
    static void setFactory(Factory factory);
    static std::unique_ptr<MaxNativeContext> open(const std::string& extensionId);
};
