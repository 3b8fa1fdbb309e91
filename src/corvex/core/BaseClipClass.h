#pragma once
// The frame of BaseClass for an object that is itself a display clip. It keeps no log
// name of its own: every line carries the clip's display name at the time of writing.

#include <memory>
#include <string>

#include "runtime/MovieClip.h"

class IFLogger;

class BaseClipClass : public rt::MovieClip {
public:
    explicit BaseClipClass(const std::string& name, bool enableDebugLog = false,
                           std::shared_ptr<IFLogger> logger = nullptr);

    virtual void exit();
    virtual void onActivate();
    virtual void onDeactivate();

    void setLogger(std::shared_ptr<IFLogger> logger) { logger_ = std::move(logger); }
    void setDebugLogEnabled() { isEnabledDebugLog = true; }
    void setDebugLogDisabled() { isEnabledDebugLog = false; }

    bool isActive = true;
    bool isEnabledDebugLog = false;

protected:
    void logDebug(const std::string& text) const;
    void logInfo(const std::string& text) const;
    void logWarning(const std::string& text) const;
    void logError(const std::string& text) const;

private:
    std::shared_ptr<IFLogger> logger_;
};
