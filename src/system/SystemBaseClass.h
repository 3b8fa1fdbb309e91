#pragma once
// BaseClass for the application's services: adds the application object and three
// operations on the save store. A service whose platform is not supported clears
// isSupportedPlatform in its constructor and afterwards returns at once.

#include <string>

#include "corvex/core/BaseClass.h"
#include "system/StoreValue.h"

class Main;

class SystemBaseClass : public BaseClass {
public:
    explicit SystemBaseClass(std::string name, bool enableDebugLog = false, std::shared_ptr<IFLogger> logger = nullptr);

    void exit() override;
    void onActivate() override;
    void onDeactivate() override;

    bool isSupportedPlatform = true;

protected:
    // The application object; none after exit.
    Main* main = nullptr;

    // The stored value, or `defaultValue` when the key is absent or holds null.
    [[nodiscard]] StoreValue getFromDB(const std::string& key, const StoreValue& defaultValue) const;
    void setForDB(const std::string& key, StoreValue value, bool flush = false);
    void flushDB();
};
