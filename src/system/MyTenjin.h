#pragma once
// Attribution. Supported only where its extension exists (phones); elsewhere it says so
// once and does nothing. The connection waits for both the advertising identifier and
// the server's switch.

#include <string>

#include "system/SystemBaseClass.h"

class MyTenjin : public SystemBaseClass {
public:
    MyTenjin();
    void registerAppForAdNetworkAttribution();
    void setIDFA(const std::string& idfa);

    [[nodiscard]] bool idfaObtained() const { return idfaObtained_; }
    [[nodiscard]] bool connected() const { return connected_; }

private:
    void connectIfReady();

    bool idfaObtained_ = false;
    bool serverSwitchOn_ = false;
    bool connected_ = false;
};
