#pragma once
// The shape of an optional log sink: it receives a copy of every line an object writes.

#include <optional>
#include <string>

class IFLogger {
public:
    virtual ~IFLogger() = default;
    virtual void log(const std::string& text, const std::string& name, const std::optional<std::string>& extra) = 0;
    virtual void debug(const std::string& text, const std::optional<std::string>& name) = 0;
    virtual void info(const std::string& text, const std::optional<std::string>& name) = 0;
    virtual void warning(const std::string& text, const std::optional<std::string>& name) = 0;
    virtual void error(const std::string& text, const std::optional<std::string>& name) = 0;
};
