#include "system/MyPushNotifications.h"

#include "system/ManagerCalls.h"

MyPushNotifications::MyPushNotifications() : SystemBaseClass("MyPushNotifications") {
    if (!managers::isIos()) {
        isSupportedPlatform = false;
        logWarning("この端末はサポートされていません。");
    }
}

void MyPushNotifications::initialize() {
    logInfo("initialize() @ MyPushNotifications によるプッシュ通知は封印中のためスキップ。");
}

void MyPushNotifications::checkAuthStatusUpdate() {
    if (!initialized_) return;
}
