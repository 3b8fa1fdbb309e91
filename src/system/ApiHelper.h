#pragma once
// The one GET client for the API server. Its owner sets a URL and a success handler
// and starts it; a failed or timed-out attempt is tried again after a fixed delay, for
// as long as it takes, until a load completes or the owner aborts. Every attempt
// carries a fresh cache-busting "rnd" number. The client never reads a reply: what it
// means is the owner's affair. A reply with an HTTP error status is a failed attempt.

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/Handle.h"
#include "system/SystemBaseClass.h"

namespace net {
struct HttpResponse;
}

class ApiHelper : public SystemBaseClass {
public:
    std::function<void(const std::string& body)> successHandler;
    std::function<void(const std::string& description, int httpStatus, int retryCount)> errorHandler;

    explicit ApiHelper(std::string name = "API", bool enableDebugLog = false,
                       std::shared_ptr<IFLogger> logger = nullptr);
    ~ApiHelper() override;

    void setUrl(const std::string& url, bool retry = true, int timeoutSec = 10, double retryDelaySec = 10,
                bool addRnd = true);
    void sendRequest();
    void abortRequest();
    void retryRequest();
    void dispose();

    [[nodiscard]] const std::string& url() const { return url_; }
    [[nodiscard]] int retryCount() const { return retryCount_; }
    [[nodiscard]] bool isFinished() const { return isFinished_; }
    [[nodiscard]] bool isRequestProcessing() const { return isRequestProcessing_; }
    [[nodiscard]] bool retryPending() const { return static_cast<bool>(retryTimer_); }
    [[nodiscard]] std::int32_t httpStatusCode() const { return httpStatusCode_; }
    [[nodiscard]] bool disposed() const { return disposed_; }
    // The address of the attempt in flight (with its "rnd"), or of the last one.
    [[nodiscard]] const std::string& lastRequestUrl() const { return lastRequestUrl_; }

private:
    void attempt();
    void onResponse(std::uint64_t attemptNo, const net::HttpResponse& r);
    void fail(const std::string& description);
    void abortStep();
    void startRetryTimer();

    std::string url_;
    std::string lastRequestUrl_;
    bool enableRetry_ = true;
    bool isEnabledAddRnd_ = true;
    std::int64_t timeoutMs_ = 10'000;
    std::int64_t retryDelayMs_ = 10'000;
    std::int32_t httpStatusCode_ = -1;
    int retryCount_ = 0;
    bool isFinished_ = true;
    bool isRequestProcessing_ = false;
    bool disposed_ = false;
    std::uint64_t attemptNo_ = 0;  // a response of an earlier attempt finds a later number
    rt::Handle load_, timeoutTimer_, retryTimer_;
};
