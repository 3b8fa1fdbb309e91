/*
 * Runs one request at a time as a chain of numbered attempts. attempt() arms a timeout, sends, and
 * gets the answer in onResponse(), which ends the chain or goes to fail(); fail() reports the
 * error and, with retry on, starts the timer that leads back to attempt(). The steps share
 * isFinished_ and attemptNo_: an abort sets the first and moves the second on, so callbacks of an
 * earlier attempt drop out. setUrl() has to come before sendRequest(), which logs an error and
 * returns on an empty URL.
 */
#include "system/ApiHelper.h"

#include <fmt/core.h>

#include <cmath>

#include "runtime/Runtime.h"
#include "system/net/Http.h"

ApiHelper::ApiHelper(std::string name, bool enableDebugLog, std::shared_ptr<IFLogger> logger)
    : SystemBaseClass(std::move(name), enableDebugLog, std::move(logger)) {}

ApiHelper::~ApiHelper() = default;

void ApiHelper::setUrl(const std::string& url, bool retry, int timeoutSec, double retryDelaySec, bool addRnd) {
    logDebug(fmt::format("setUrl() @ url: {}, retry: {}, timeoutSec: {}, retryDelaySec: {}, addRnd: {}", url, retry,
                         timeoutSec, retryDelaySec, addRnd));
    url_ = url;
    enableRetry_ = retry;
    isEnabledAddRnd_ = addRnd;
    retryCount_ = 0;
    timeoutMs_ = static_cast<std::int64_t>(timeoutSec) * 1000;
    // Rounded to whole milliseconds: 2.5 s is stored as 2500.
    retryDelayMs_ = static_cast<std::int64_t>(std::llround(retryDelaySec * 1000));
}

void ApiHelper::sendRequest() {
    if (disposed_) return;
    if (url_.empty()) {
        logError("sendRequest() @ URL が指定されていません。");
        return;
    }
    logDebug("sendRequest()");
    abortStep();
    retryCount_ = 0;
    attempt();
}

void ApiHelper::abortRequest() {
    logDebug("abortRequest()");
    abortStep();
}

// Waits the full retry delay before it sends, and keeps counting from the current retryCount_,
// where sendRequest() goes out at once and counts from 0.
void ApiHelper::retryRequest() {
    if (disposed_) return;
    logDebug("retryRequest()");
    abortStep();
    isFinished_ = false;
    startRetryTimer();
}

void ApiHelper::dispose() {
    abortStep();
    successHandler = nullptr;
    errorHandler = nullptr;
    disposed_ = true;
    exit();
}

void ApiHelper::attempt() {
    isFinished_ = false;
    // Stays -1 until a reply completes, so the error handler gets -1 on a timeout but 503 on an
    // HTTP 503.
    httpStatusCode_ = -1;
    const std::uint64_t no = ++attemptNo_;
    timeoutTimer_ = rt::runtime().setTimeout(timeoutMs_, [this, no] {
        if (no == attemptNo_) fail("Timeout.");
    });
    lastRequestUrl_ = url_;
    if (isEnabledAddRnd_) {
        // A draw of 0.1234 gives 123, added as "&rnd=123" when the URL already has a query and as
        // "?rnd=123" otherwise.
        const int rnd = static_cast<int>(std::floor(rt::runtime().random() * 1000));
        lastRequestUrl_ += (url_.find('?') != std::string::npos ? "&rnd=" : "?rnd=") + std::to_string(rnd);
    }
    logDebug("attempt() @ " + lastRequestUrl_);
    isRequestProcessing_ = true;
    net::HttpRequest request;
    request.url = lastRequestUrl_;
    load_ = net::transport().send(std::move(request), [this, no](const net::HttpResponse& r) { onResponse(no, r); });
}

void ApiHelper::onResponse(std::uint64_t attemptNo, const net::HttpResponse& r) {
    if (attemptNo != attemptNo_) return;
    if (r.completed()) httpStatusCode_ = static_cast<std::int32_t>(r.status);
    if (r.succeeded()) {
        timeoutTimer_.reset();
        load_.release();
        isFinished_ = true;
        isRequestProcessing_ = false;
        retryCount_ = 0;
        // The handler may send again or dispose this client, so it is taken out first.
        if (auto handler = successHandler) handler(r.body);
        return;
    }
    if (r.completed())
        fail(fmt::format("IOError: HTTP {}", r.status));
    else if (r.outcome == net::HttpResponse::Outcome::SecurityError)
        fail("SecurityError: " + r.error);
    else
        fail("IOError: " + r.error);
}

void ApiHelper::fail(const std::string& description) {
    logError("error() @ " + description);
    isRequestProcessing_ = false;
    load_.reset();
    timeoutTimer_.reset();
    if (isFinished_) return;
    if (errorHandler) {
        // The copy keeps the function alive while it runs, even if the handler calls dispose(),
        // which clears the member.
        auto handler = errorHandler;
        handler(description, httpStatusCode_, retryCount_);
    }
    // Tested again because the handler may have called abortRequest() or dispose(); both set
    // isFinished_, and then no retry is started.
    if (!isFinished_ && enableRetry_) startRetryTimer();
}

void ApiHelper::startRetryTimer() {
    retryTimer_ = rt::runtime().setTimeout(retryDelayMs_, [this] {
        retryTimer_.release();
        ++retryCount_;
        logInfo(fmt::format("retryHandler() @ Retrying... ({})", retryCount_));
        abortStep();
        attempt();
    });
}

// Leaves retryCount_ alone, since the retry timer also passes through here and its count must go
// on.
void ApiHelper::abortStep() {
    isFinished_ = true;
    isRequestProcessing_ = false;
    ++attemptNo_;
    load_.reset();
    timeoutTimer_.reset();
    retryTimer_.reset();
}
