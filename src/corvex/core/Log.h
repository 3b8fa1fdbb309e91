#pragma once
// The static logger every object of the game writes through: one line per message,
// "[" name "] " text, with "<WARNING> " or "<ERROR> " after the name for those levels.
// Lines go to the runtime's debug output (standard error on the desktop).

#include <string>

class Log {
public:
    static void logInfo(const std::string& name, const std::string& text);
    static void logWarning(const std::string& name, const std::string& text);
    static void logError(const std::string& name, const std::string& text);

    // The line as written, for callers that build their own output.
    static std::string formatLine(const std::string& name, const std::string& marker, const std::string& text);
};
