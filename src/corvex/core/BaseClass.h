#pragma once
// The small frame every long-lived object of the game shares: a log name, a debug
// switch, an optional sink that gets a copy of each line, an active flag that follows
// the app's deactivate and activate, and exit. The flag only records; it stops nothing.

#include <memory>
#include <string>

class IFLogger;

class BaseClass {
public:
    explicit BaseClass(std::string name, bool enableDebugLog = false, std::shared_ptr<IFLogger> logger = nullptr);
    virtual ~BaseClass() = default;
    BaseClass(const BaseClass&) = delete;
    BaseClass& operator=(const BaseClass&) = delete;

    virtual void exit();
    virtual void onActivate();
    virtual void onDeactivate();

    void setLogger(std::shared_ptr<IFLogger> logger) { logger_ = std::move(logger); }
    void setDebugLogEnabled() { isEnabledDebugLog = true; }
    void setDebugLogDisabled() { isEnabledDebugLog = false; }

    [[nodiscard]] const std::string& name() const { return name_; }

    bool isActive = true;
    bool isEnabledDebugLog = false;

protected:
    void logDebug(const std::string& text) const;
    void logInfo(const std::string& text) const;
    void logWarning(const std::string& text) const;
    void logError(const std::string& text) const;

private:
    std::string name_;
    std::shared_ptr<IFLogger> logger_;
};
