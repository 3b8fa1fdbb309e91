#pragma once
// Connects the ad code and the web views to the API server. With a server host the ads'
// requests (review mode, ad-unit ids) go through the online GET client with its timed
// retries, and the web views fetch their remote pages over the HTTPS transport; with no
// host neither is installed, so nothing leaves the machine and the packaged pages show.

#include <memory>
#include <string>

#include "runtime/Handle.h"
#include "system/Ad/AdHttp.h"

struct AppSettings;

// AdHttp over ApiHelper: one client per request, dropped with the request's handle.
class ApiAdHttp : public AdHttp {
public:
    [[nodiscard]] rt::Handle get(const Request& request, Reply reply) override;
};

// Sets the CA bundle and installs both adapters when the settings name a host. The
// handle takes them out again.
[[nodiscard]] rt::Handle installOnlineHttp(const AppSettings& settings);
