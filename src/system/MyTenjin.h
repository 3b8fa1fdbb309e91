#pragma once
// Attribution. At start-up it initialises the attribution extension and asks the API
// server whether attribution is switched on for this app and platform; it connects the
// service once, when both the server's yes and the advertising identifier are in,
// whichever comes second. On iOS it also registers for the store's ad-network
// attribution on the first launch and raises the conversion value on every launch in
// the first 24 hours. Where the extension does not exist it says so and does nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "system/SystemBaseClass.h"

class ApiHelper;
class TenjinExtension;

class MyTenjin : public SystemBaseClass {
public:
    inline static const std::string VERSION = "1.4.2.0";
    static constexpr std::int64_t CONVERSION_WINDOW_MS = 24LL * 60 * 60 * 1000;

    explicit MyTenjin(bool enableDebugLog = false);
    ~MyTenjin() override;

    void registerAppForAdNetworkAttribution();
    void setIDFA(const std::string& idfa);
    void connect();
    void dispose();

    [[nodiscard]] bool enabled() const { return isEnabled; }
    [[nodiscard]] bool connected() const { return isConnected; }
    // The switch request while it is pending or retrying; none once answered.
    [[nodiscard]] const ApiHelper* switchRequest() const { return api_.get(); }

private:
    void apiSuccessHandler(const std::string& body);

    std::string API_KEY;
    std::unique_ptr<TenjinExtension> extension;
    bool isEnabled = false;
    bool isFinishedIDFA = false;
    bool isConnected = false;
    std::unique_ptr<ApiHelper> api_;
};
