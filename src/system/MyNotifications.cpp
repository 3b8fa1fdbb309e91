#include "system/MyNotifications.h"

#include "system/PlatformServices.h"

MyNotifications::MyNotifications() : SystemBaseClass("MyNotifications") {
    const PlatformServices& ps = platformServices();
    logInfo("LocalNotificationService VERSION: " +
            (ps.localNotificationsVersion.empty() ? "none" : ps.localNotificationsVersion));
    isSupportedPlatform = ps.localNotificationsAvailable;
    if (!isSupportedPlatform) logInfo("この端末はサポートされていません。");
}

void MyNotifications::cancelReservedNotifications() {
    // Nothing switches local notifications on, so nothing was reserved.
    if (!_useNotification) logDebug("cancelReservedNotifications() @ 通知機能が有効化されていません。");
}

void MyNotifications::dispose() {
    // Switched on, the service's channel and listeners would be released here.
    _useNotification = false;
    _notificationsWhenActive = false;
    exit();
}
