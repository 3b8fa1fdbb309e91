/*
 * Builds one log line and passes it to the runtime's line output; the levels differ only in the
 * marker put before the text.
 */
#include "corvex/core/Log.h"

#include "runtime/Runtime.h"

std::string Log::formatLine(const std::string& name, const std::string& marker, const std::string& text) {
    std::string line;
    // The 3 covers the two brackets and the space.
    line.reserve(name.size() + marker.size() + text.size() + 3);
    line += '[';
    line += name;
    line += "] ";
    line += marker;
    line += text;
    return line;
}

void Log::logInfo(const std::string& name, const std::string& text) { rt::logLine(formatLine(name, "", text)); }

void Log::logWarning(const std::string& name, const std::string& text) {
    rt::logLine(formatLine(name, "<WARNING> ", text));
}

void Log::logError(const std::string& name, const std::string& text) {
    rt::logLine(formatLine(name, "<ERROR> ", text));
}
