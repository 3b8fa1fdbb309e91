/*
 * Gives a display clip log methods and an active flag. Info, warnings and errors go to Log and
 * then to the sink when one is set; debug lines must pass the switch first and go on as info.
 */
#include "corvex/core/BaseClipClass.h"

#include "corvex/core/IFLogger.h"
#include "corvex/core/Log.h"

BaseClipClass::BaseClipClass(const std::string& name, bool enableDebugLog, std::shared_ptr<IFLogger> logger)
    : isEnabledDebugLog(enableDebugLog), logger_(std::move(logger)) {
    // The name is stored in the clip, where the log methods read it back.
    setName(name);
}

void BaseClipClass::exit() { logDebug("exit()"); }

void BaseClipClass::onActivate() {
    logDebug("onActivate()");
    isActive = true;
}

void BaseClipClass::onDeactivate() {
    logDebug("onDeactivate()");
    isActive = false;
}

void BaseClipClass::logDebug(const std::string& text) const {
    if (!isEnabledDebugLog) return;
    logInfo(text);
}

void BaseClipClass::logInfo(const std::string& text) const {
    Log::logInfo(name(), text);
    if (logger_) logger_->info(text, name());
}

void BaseClipClass::logWarning(const std::string& text) const {
    Log::logWarning(name(), text);
    if (logger_) logger_->warning(text, name());
}

void BaseClipClass::logError(const std::string& text) const {
    Log::logError(name(), text);
    if (logger_) logger_->error(text, name());
}
