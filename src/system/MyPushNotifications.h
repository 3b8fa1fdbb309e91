#pragma once
// Push notifications. Sealed in this game: never initialised, so every check returns at once.

#include "system/SystemBaseClass.h"

class MyPushNotifications : public SystemBaseClass {
public:
    MyPushNotifications();
    void initialize();
    void checkAuthStatusUpdate();

private:
    bool initialized_ = false;
};
