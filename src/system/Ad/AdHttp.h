#pragma once
// How the ad code asks the API server (review mode, ad-unit ids): one GET with a
// time-out per attempt and endless retries after a fixed delay. The game installs a
// client when it has a server host; with none installed no request leaves the machine,
// and the ad code runs as if the server had not answered yet.

#include <functional>
#include <memory>
#include <string>

#include "runtime/Handle.h"

class AdHttp {
public:
    struct Request {
        std::string name;  // the client's log name
        std::string url;
        int timeoutMs = 30000;
        int retryDelayMs = 30000;
        bool debugLog = false;  // the client writes its attempts to the log
    };
    // The body of a completed load; answering false asks for the request again after the delay.
    using Reply = std::function<bool(const std::string& body)>;

    virtual ~AdHttp() = default;
    // Sends until a reply is accepted; dropping the handle stops it.
    [[nodiscard]] virtual rt::Handle get(const Request& request, Reply reply) = 0;

    static void install(std::shared_ptr<AdHttp> client);
    [[nodiscard]] static AdHttp* client();
};
