#pragma once
// The wrapper of the platform's push-notification service. Its registration is sealed
// in this game (the iOS registration is BxPushIOS's): initialize only says so, the
// opt-in's request is answered at once with false, and since the wrapper is never
// initialised the resume check returns at once.

#include <functional>
#include <optional>
#include <string>

#include "system/SystemBaseClass.h"

class MyPushNotifications : public SystemBaseClass {
public:
    MyPushNotifications();

    void initialize();
    // The opt-in's push step; the callback runs before this returns.
    void register_(const std::function<void(bool success)>& callback);
    void checkAuthStatusUpdate();
    void dispose();

    [[nodiscard]] bool isSupported() const { return isSupportedPlatform; }
    [[nodiscard]] bool hasAuthorisation() const { return initialized && authorised_; }
    [[nodiscard]] bool canOpenDeviceSettings() const;
    void openDeviceSettings();
    [[nodiscard]] std::optional<std::string> fcmToken() const;
    [[nodiscard]] const std::string& env() const { return env_; }

private:
    std::string env_;
    bool initialized = false;
    bool serviceRegistered = false;
    bool authorised_ = false;
    std::function<void(bool)> callback_;
};
