#include "system/MyTenjin.h"

#include "system/ManagerCalls.h"

MyTenjin::MyTenjin() : SystemBaseClass("MyTenjin") {
    // The attribution extension exists on phones only; this build has none.
    isSupportedPlatform = false;
    logInfo("この端末はサポートされていません。");
}

void MyTenjin::registerAppForAdNetworkAttribution() {
    if (!isSupportedPlatform || !managers::isIos()) return;
}

void MyTenjin::setIDFA(const std::string& /*idfa*/) {
    idfaObtained_ = true;
    connectIfReady();
}

void MyTenjin::connectIfReady() {
    if (!isSupportedPlatform || !idfaObtained_ || !serverSwitchOn_ || connected_) return;
    connected_ = true;
    logInfo("connect() @ アトリビューションに接続しました。");
}
