#pragma once
// Local notifications. Nothing in this game switches them on.

#include "corvex/core/IFDisposable.h"
#include "system/SystemBaseClass.h"

class MyNotifications : public SystemBaseClass, public IFDisposable {
public:
    MyNotifications();
    void cancelReservedNotifications();
    void dispose() override;

private:
    bool enabled_ = false;
};
