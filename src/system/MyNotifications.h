#pragma once
// The wrapper of the platform's local notifications. Nothing in this game switches them
// on, so the resume step and the exit return at once.

#include "corvex/core/IFDisposable.h"
#include "system/SystemBaseClass.h"

class MyNotifications : public SystemBaseClass, public IFDisposable {
public:
    MyNotifications();
    void cancelReservedNotifications();
    void dispose() override;

    [[nodiscard]] bool useNotification() const { return _useNotification; }

private:
    bool _useNotification = false;
    bool _notificationsWhenActive = false;
};
