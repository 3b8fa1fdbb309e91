#include "system/MyNotifications.h"

MyNotifications::MyNotifications() : SystemBaseClass("MyNotifications") {}

void MyNotifications::cancelReservedNotifications() {
    if (!enabled_) return;
}

void MyNotifications::dispose() {
    enabled_ = false;
    exit();
}
