/*
 * Sends one POST at a time and turns each outcome into a map of names and values for the caller's
 * callback. Reply, failure and time-out all meet in end, where busy_ lets the first one through
 * and turns the others away.
 */
#include "system/MyHTTP.h"

#include <fmt/core.h>

#include "corvex/utility/Random.h"
#include "corvex/utility/Str.h"
#include "runtime/Runtime.h"
#include "system/net/Http.h"

// Reads host_, since domain has been moved from; this relies on host_ being declared before
// urlHead_.
MyHTTP::MyHTTP(std::string domain) : host_(std::move(domain)), urlHead_("https://" + host_ + "/") {}

bool MyHTTP::_request(const std::string& url_usiro, const net::FormFields& req_para, Callback call_func) {
    if (busy_) return false;
    busy_ = true;
    callback_ = std::move(call_func);
    // The two values make every address unique, so no cache between answers.
    const std::string url =
        fmt::format("{}{}?xram={}&xtime={}", urlHead_, url_usiro, Random::range(1, 10000), rt::runtime().wallClockMs());
    net::HttpRequest request;
    request.method = net::HttpRequest::Method::Post;
    request.url = url;
    request.body = net::formEncode(req_para);
    request.maxReplyBytes = MAX_REPLY_BYTES;
    transfer_ = net::transport().send(std::move(request), [this](const net::HttpResponse& r) {
        if (!r.succeeded()) {
            end({{"as_stat", std::to_string(AS_STAT_ERROR)}, {"http_stat", "error"}});
            return;
        }
        Result result{{"as_stat", std::to_string(AS_STAT_COMPLETE)}, {"http_stat", "complete"}};
        // The body's pairs are added after the two status entries, and a name already in the map
        // is overwritten.
        for (auto& [name, v] : net::formDecode(Str::trim(r.body))) result[name] = v;
        end(result);
    });
    timeout_ = rt::runtime().setTimeout(TIMEOUT_MS, [this] {
        end({{"as_stat", std::to_string(AS_STAT_TIMEOUT)}, {"http_stat", "timeout"}});
    });
    return true;
}

// The callback is taken out and the client freed before the call, so a new _request made inside it
// does not lose its own callback or handles.
void MyHTTP::end(const Result& result) {
    if (!busy_) return;
    busy_ = false;
    timeout_.reset();
    transfer_.reset();
    if (auto cb = std::exchange(callback_, nullptr)) cb(result);
}

std::string MyHTTP::value(const Result& r, const std::string& name) {
    auto it = r.find(name);
    return it == r.end() ? std::string() : it->second;
}

// Both conditions must hold: a time-out has as_stat "8" and fails, and so does a completed reply
// without res_stat, which reads as "".
bool MyHTTP::accepted(const Result& r) {
    return value(r, "as_stat") == std::to_string(AS_STAT_COMPLETE) && value(r, "res_stat") == "ok";
}
