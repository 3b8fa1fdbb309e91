/*
 * Carries ad requests and web-view page fetches over the network, with each request living no
 * longer than the handle that stands for it. An ad request is one client owned by its returned
 * handle. Page fetches share a table of running requests, owned by the handle from
 * installOnlineHttp; the callbacks hold it weakly, so a fetch asked for after the uninstall is
 * answered with an error.
 */
#include "system/OnlineHttp.h"

#include <cstdint>
#include <map>

#include "Main.h"
#include "runtime/WebView.h"
#include "system/ApiHelper.h"
#include "system/net/Http.h"

rt::Handle ApiAdHttp::get(const Request& request, Reply reply) {
    auto client = std::make_shared<ApiHelper>(request.name, request.debugLog);
    // The client stores this handler, so a strong pointer inside it would make the client keep
    // itself alive. The only lasting owner here is the returned handle.
    std::weak_ptr<ApiHelper> weak = client;
    client->successHandler = [weak, reply = std::move(reply)](const std::string& body) {
        // The owner may drop the request from its reply, which ends the client.
        if (!reply(body))
            if (auto c = weak.lock()) c->retryRequest();
    };
    // Both times come in milliseconds and go on in seconds. Dividing by 1000.0 keeps the fraction
    // of the delay: 1500 becomes 1.5.
    client->setUrl(request.url, true, request.timeoutMs / 1000, request.retryDelayMs / 1000.0);
    client->sendRequest();
    return rt::Handle([client] { client->dispose(); });
}

namespace {

// Remote pages for the web views, each fetch held until its answer or the uninstall.
struct PageFetches {
    std::map<std::uint64_t, rt::Handle> inFlight;
    // Only counts up, so a late answer can remove no entry but its own.
    std::uint64_t next = 0;
};

}  // namespace

rt::Handle installOnlineHttp(const AppSettings& settings) {
    net::setCaFile(settings.caFile);
    if (settings.domain.empty()) {
        AdHttp::install(nullptr);
        rt::WebView::setFetcher(nullptr);
        return {};
    }
    AdHttp::install(std::make_shared<ApiAdHttp>());
    auto fetches = std::make_shared<PageFetches>();
    std::weak_ptr<PageFetches> weak = fetches;
    rt::WebView::setFetcher([weak](const std::string& url, rt::WebView::FetchDone done) {
        auto f = weak.lock();
        if (!f) return done(std::nullopt, "ネットワークを使えません: " + url);
        const std::uint64_t id = f->next++;
        net::HttpRequest request{net::HttpRequest::Method::Get, url, "", rt::WebView::MAX_PAGE_BYTES};
        f->inFlight[id] =
            net::transport().send(std::move(request), [weak, id, url, done = std::move(done)](net::HttpResponse r) {
                if (auto held = weak.lock()) {
                    held->inFlight[id].release();
                    held->inFlight.erase(id);
                }
                if (r.succeeded()) return done(std::move(r.body), "");
                // A completed exchange with a bad status reports that status, such as "HTTP 404: "
                // and the address; one that never completed passes on the transport's error.
                done(std::nullopt, r.completed() ? "HTTP " + std::to_string(r.status) + ": " + url : r.error);
            });
    });
    // The adapters go first so that no new request can start, then the running page fetches are
    // dropped.
    return rt::Handle([fetches] {
        AdHttp::install(nullptr);
        rt::WebView::setFetcher(nullptr);
        fetches->inFlight.clear();
    });
}
