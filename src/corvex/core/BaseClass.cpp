/*
 * Writes each line through Log under the object's name and then, if a sink is set, hands the sink
 * the same text and name. The activate and deactivate hooks log first and then set the flag, while
 * exit does nothing but log.
 */
#include "corvex/core/BaseClass.h"

#include "corvex/core/IFLogger.h"
#include "corvex/core/Log.h"

BaseClass::BaseClass(std::string name, bool enableDebugLog, std::shared_ptr<IFLogger> logger)
    : isEnabledDebugLog(enableDebugLog), name_(std::move(name)), logger_(std::move(logger)) {}

void BaseClass::exit() { logDebug("exit()"); }

void BaseClass::onActivate() {
    logDebug("onActivate()");
    isActive = true;
}

void BaseClass::onDeactivate() {
    logDebug("onDeactivate()");
    isActive = false;
}

// A debug line has the info form and reaches the sink through info, never debug.
void BaseClass::logDebug(const std::string& text) const {
    // With the switch off, the line reaches neither Log nor the sink.
    if (!isEnabledDebugLog) return;
    logInfo(text);
}

void BaseClass::logInfo(const std::string& text) const {
    Log::logInfo(name_, text);
    if (logger_) logger_->info(text, name_);
}

void BaseClass::logWarning(const std::string& text) const {
    Log::logWarning(name_, text);
    if (logger_) logger_->warning(text, name_);
}

void BaseClass::logError(const std::string& text) const {
    Log::logError(name_, text);
    if (logger_) logger_->error(text, name_);
}
