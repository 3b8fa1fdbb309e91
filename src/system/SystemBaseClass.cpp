#include "system/SystemBaseClass.h"

#include "Main.h"
#include "system/BaseSharedObject.h"

SystemBaseClass::SystemBaseClass(std::string name, bool enableDebugLog, std::shared_ptr<IFLogger> logger)
    : BaseClass(std::move(name), enableDebugLog, std::move(logger)), main(Main::getInstance()) {
    isSupportedPlatform = true;
    isActive = true;
}

void SystemBaseClass::exit() {
    BaseClass::exit();
    main = nullptr;
}

void SystemBaseClass::onActivate() {
    BaseClass::onActivate();
    isActive = true;
}

void SystemBaseClass::onDeactivate() {
    BaseClass::onDeactivate();
    isActive = false;
}

StoreValue SystemBaseClass::getFromDB(const std::string& key, const StoreValue& defaultValue) const {
    StoreValue v = main->so->data.get(key);
    return v.isNullish() ? defaultValue : v;
}

void SystemBaseClass::setForDB(const std::string& key, StoreValue value, bool flush) {
    main->so->data.set(key, std::move(value));
    if (flush) flushDB();
}

void SystemBaseClass::flushDB() { main->so->flush(); }
