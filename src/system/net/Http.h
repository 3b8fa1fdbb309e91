#pragma once
// The game's HTTPS transport: one request in, one response out, delivered on the loop
// thread. The real transport drives libcurl's multi interface from the runtime's poll
// callback, so a frame never waits on the network. Every service sends through
// net::transport(); tests install a transport of their own.
//
// Certificates and host names are always verified; the CA bundle is a setting.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "runtime/Handle.h"

namespace net {

struct HttpRequest {
    enum class Method { Get, Post } method = Method::Get;
    std::string url;
    std::string body;  // POST only, sent as application/x-www-form-urlencoded
    // The most the reply body may hold: a longer one (or one announced longer) ends the
    // transfer as an I/O error as soon as it is seen, so no peer can fill the memory.
    std::size_t maxReplyBytes = MAX_REPLY_DEFAULT;

    // What the game's small replies need (review mode, ad-unit ids, reports).
    static constexpr std::size_t MAX_REPLY_DEFAULT = 64u << 10;
};

struct HttpResponse {
    enum class Outcome { Complete, IoError, SecurityError } outcome = Outcome::IoError;
    long status = 0;    // the HTTP status of a completed transfer
    std::string body;   // the reply body of a completed transfer
    std::string error;  // the transport's description of a failure
    [[nodiscard]] bool completed() const { return outcome == Outcome::Complete; }
    // A completed transfer whose status is not an error.
    [[nodiscard]] bool succeeded() const { return completed() && status < 400; }
};

class HttpTransport {
public:
    using Done = std::function<void(HttpResponse)>;
    virtual ~HttpTransport() = default;
    // Starts the request. `done` runs once, later, between frames; dropping the handle
    // first cancels the transfer and `done` never runs.
    [[nodiscard]] virtual rt::Handle send(HttpRequest request, Done done) = 0;
};

// The transport in use: libcurl's unless a test installed another.
HttpTransport& transport();
// Replaces the transport (none: back to libcurl's). Requests in flight on the old one are dropped.
void installTransport(std::shared_ptr<HttpTransport> t);
// The CA bundle for libcurl's transport; empty: the system's.
void setCaFile(const std::string& path);

// Sockets libcurl's transport has opened since the program started: with no server
// host set, this stays 0 however the game is played.
std::uint64_t socketsOpened();

// libcurl's transport, for the few places that want their own.
std::shared_ptr<HttpTransport> makeCurlTransport();

}  // namespace net
