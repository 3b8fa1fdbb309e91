/*
 * Stands in for push notifications while they are sealed: it records what the platform offers and
 * answers its callers without registering anything. initialize and openDeviceSettings only log,
 * and register_ reports failure straight away.
 */
#include "system/MyPushNotifications.h"

#include <filesystem>

#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "system/PlatformServices.h"

MyPushNotifications::MyPushNotifications() : SystemBaseClass("MyPushNotifications") {
    const PlatformServices& ps = platformServices();
    logInfo("PushNotificationService VERSION: " + (ps.pushServiceVersion.empty() ? "none" : ps.pushServiceVersion));
    isSupportedPlatform = ps.pushServiceAvailable;
    if (!isSupportedPlatform) logWarning("この端末はサポートされていません。");
    std::error_code ec;
    // Without a runtime there is no folder to look in, so the test stops there. The error code
    // keeps exists from throwing, and a failed lookup counts as production.
    const bool dev = rt::hasRuntime() && std::filesystem::exists(rt::runtime().library().appDir() / "dev.env", ec);
    env_ = dev ? "development" : "production";
}

void MyPushNotifications::initialize() {
    logInfo("initialize() @ MyPushNotifications によるプッシュ通知は封印中のためスキップ。");
}

// The callback runs before this method returns, so the caller must be ready for the answer by
// then.
void MyPushNotifications::register_(const std::function<void(bool)>& callback) {
    logInfo("register() @ MyPushNotifications によるプッシュ通知は封印中のためスキップ。");
    if (callback) callback(false);
}

void MyPushNotifications::checkAuthStatusUpdate() {
    // Never initialised in this game: the registration is sealed.
    if (!initialized) logDebug("checkAuthStatusUpdate() @ 初期化されていません。");
}

bool MyPushNotifications::canOpenDeviceSettings() const {
    // The service offers no settings page of its own in this game.
    return false;
}

void MyPushNotifications::openDeviceSettings() {
    if (!isSupportedPlatform) {
        logInfo("openDeviceSettings() @ この端末はサポートされていません。");
        return;
    }
    if (!canOpenDeviceSettings()) logInfo("openDeviceSettings() @ サポートされていない機能です。");
}

// Gives no value without the application object or a stored token; a stored empty text still comes
// back as a value.
std::optional<std::string> MyPushNotifications::fcmToken() const {
    if (main == nullptr) return std::nullopt;
    const StoreValue v = getFromDB("System.FCMToken", StoreValue());
    if (v.isNullish()) return std::nullopt;
    return v.asText();
}

void MyPushNotifications::dispose() {
    serviceRegistered = false;
    callback_ = nullptr;
    exit();
}
