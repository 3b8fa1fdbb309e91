#pragma once
// The save transfer's client: one form-encoded POST at a time to the API server, the
// reply read back as name-value pairs. Each request ends exactly once, by a reply, a
// time-out of 5 seconds or a failure, and its callback runs after the client is free
// again, so a callback may send the next request at once.

#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include "runtime/Handle.h"
#include "system/net/FormCodec.h"

class MyHTTP {
public:
    static constexpr int AS_STAT_COMPLETE = 1, AS_STAT_TIMEOUT = 8, AS_STAT_ERROR = 9;
    static constexpr std::int64_t TIMEOUT_MS = 5000;
    // A reply carries a few short values, or one save (base64) of at most the size an
    // import accepts.
    static constexpr std::size_t MAX_REPLY_BYTES = 128u << 10;

    // `as_stat` and `http_stat`, then every pair of the reply body.
    using Result = std::map<std::string, std::string>;
    using Callback = std::function<void(const Result&)>;

    explicit MyHTTP(std::string domain);

    // False, and nothing sent, while another request is in flight.
    bool _request(const std::string& url_usiro, const net::FormFields& req_para, Callback call_func);

    [[nodiscard]] bool busy() const { return busy_; }
    [[nodiscard]] const std::string& urlHead() const { return urlHead_; }

    // The result's value under `name`, "" when absent.
    [[nodiscard]] static std::string value(const Result& r, const std::string& name);
    // A request the transfer accepts: a reply carrying "res_stat" "ok".
    [[nodiscard]] static bool accepted(const Result& r);

private:
    void end(const Result& result);

    std::string host_;
    std::string urlHead_;
    bool busy_ = false;
    Callback callback_;
    rt::Handle transfer_, timeout_;
};
