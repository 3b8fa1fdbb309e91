#pragma once
// The event a server-time query would raise when the server's clock is known.

#include <string>

struct ServerAccessEvent {
    inline static const std::string ServerTimeUpdated = "server_time_updated";
    std::string type = ServerTimeUpdated;
    std::string data;
};
