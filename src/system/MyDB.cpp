/*
 * Reports an install or a day's activity with one HTTP request and remembers the delivery in the
 * shared object. _install picks the mode from the stored labels and starts the request with a time
 * limit; reply, failure and time-out each clear install_chu_ and drop both handles. Only a
 * successful reply writes to the store, so an undelivered report stays due.
 */
#include "system/MyDB.h"

#include <fmt/core.h>

#include <ctime>

#include "Main.h"
#include "corvex/core/Log.h"
#include "corvex/utility/Random.h"
#include "runtime/Runtime.h"
#include "system/BaseSharedObject.h"
#include "system/net/FormCodec.h"
#include "system/net/Http.h"

namespace {
const char* const kLogName = "MyDB";
}

// Uses the device's local time, so the day changes at local midnight. tm_year counts from 1900 and
// tm_mon from 0: 125, 0 and 5 give "2025-01-05".
std::string MyDB::dateLabel(std::int64_t epochMs) {
    const std::time_t t = static_cast<std::time_t>(epochMs / 1000);
    std::tm local{};
    localtime_r(&t, &local);
    return fmt::format("{:04}-{:02}-{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

// The shared object is kept by address for _complete and must outlive the request.
void MyDB::_install(BaseSharedObject& so) {
    if (install_chu_ == 1) return;
    so_ = &so;
    Main* main = Main::getInstance();
    if (main == nullptr || main->domain.empty()) {
        Log::logInfo(kLogName, "_install() @ サーバーが設定されていないため送信しません。");
        return;
    }
    const int os = rt::runtime().host().device().manufacturer.find("iOS") != std::string::npos ? 1 : 2;

    std::string mode = "ini";
    std::string installDate;
    if (so.data.get("install").asInt() == 1) {
        const std::string today = dateLabel(rt::runtime().wallClockMs());
        installDate = so.data.get("install_date_label").asText();
        if (so.data.get("active_label").asText() == today || installDate.empty()) return;
        mode = "act";
    }

    // Set only after the early returns, so a skipped report does not block a later call.
    install_chu_ = 1;
    std::string url = fmt::format("https://{}/install/{}_install.php?ram={}&os={}&mode={}&app_id={}", main->domain,
                                  Main::appPrefix, Random::range(1, 99999), os, mode, Main::appID);
    if (mode == "act") url += "&install_date=" + net::percentEncode(installDate);
    net::HttpRequest request;
    request.url = url;
    myLoader_ = net::transport().send(std::move(request), [this](const net::HttpResponse& r) {
        if (r.succeeded())
            _complete();
        else
            _error();
    });
    timer_ = rt::runtime().setTimeout(TIMEOUT_MS, [this] { _abortLoading(); });
}

void MyDB::_complete() {
    install_chu_ = 0;
    // The day of delivery, which may be later than the day of sending.
    const std::string today = dateLabel(rt::runtime().wallClockMs());
    // The install date is written once; later activity reports move only active_label.
    if (so_->data.get("install").asInt() == 0) {
        so_->data.set("install", 1);
        so_->data.set("install_date_label", today);
    }
    so_->data.set("active_label", today);
    so_->flush();
    closeRequest();
}

void MyDB::_error() {
    install_chu_ = 0;
    closeRequest();
}

void MyDB::_abortLoading() {
    install_chu_ = 0;
    closeRequest();
}

void MyDB::closeRequest() {
    myLoader_.reset();
    timer_.reset();
}
