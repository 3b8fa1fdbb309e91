#pragma once
// A transport that records every request and answers only when the test says so, and
// a scope that installs it as the game's transport and a Main whose server host is set.
#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "system/BaseSharedObject.h"
#include "system/net/Http.h"

namespace testsupport {

class FakeTransport : public net::HttpTransport {
public:
    struct Sent {
        net::HttpRequest request;
        Done done;
        bool live = true;  // neither answered nor cancelled
    };
    std::vector<std::shared_ptr<Sent>> sent;

    rt::Handle send(net::HttpRequest request, Done done) override {
        auto s = std::make_shared<Sent>(Sent{std::move(request), std::move(done), true});
        sent.push_back(s);
        return rt::Handle([s] { s->live = false; });
    }
    // Answers request i (when still live) with a completed body and status.
    void reply(std::size_t i, const std::string& body, long status = 200) {
        net::HttpResponse r;
        r.outcome = net::HttpResponse::Outcome::Complete;
        r.status = status;
        r.body = body;
        deliver(i, std::move(r));
    }
    void fail(std::size_t i, net::HttpResponse::Outcome outcome = net::HttpResponse::Outcome::IoError) {
        net::HttpResponse r;
        r.outcome = outcome;
        r.error = "refused";
        deliver(i, std::move(r));
    }
    [[nodiscard]] std::size_t liveCount() const {
        std::size_t n = 0;
        for (const auto& s : sent) n += s->live ? 1 : 0;
        return n;
    }
    [[nodiscard]] const std::string& url(std::size_t i) const { return sent.at(i)->request.url; }

private:
    void deliver(std::size_t i, net::HttpResponse r) {
        auto s = sent.at(i);
        if (!s->live) return;
        s->live = false;
        if (auto d = std::move(s->done)) d(std::move(r));
    }
};

// Installs a fresh fake for the scope and puts the default transport back after it.
struct FakeNet {
    std::shared_ptr<FakeTransport> fake = std::make_shared<FakeTransport>();
    FakeNet() { net::installTransport(fake); }
    ~FakeNet() { net::installTransport(nullptr); }
    FakeTransport* operator->() { return fake.get(); }
};

// The application object without its start-up: the services find it, its store and its host.
struct BareMain {
    std::shared_ptr<Main> main;
    explicit BareMain(const std::string& domain, std::unique_ptr<BaseSharedObject> so = nullptr) {
        AppSettings s;
        s.domain = domain;
        main = Main::create(s);
        main->so = std::move(so);
    }
    ~BareMain() { main.reset(); }
    Main* operator->() { return main.get(); }
};

}  // namespace testsupport
