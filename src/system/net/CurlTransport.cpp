// libcurl's multi interface behind HttpTransport. Transfers are added to one multi
// handle; the runtime's poll callback, registered while any transfer runs, performs
// them without waiting and hands finished ones to their owners.
#include <curl/curl.h>
#include <sys/socket.h>

#include <map>
#include <vector>

#include "runtime/Runtime.h"
#include "system/net/Http.h"

namespace net {
namespace {

std::string gCaFile;
std::uint64_t gSocketsOpened = 0;

// Every socket libcurl opens comes through here, so the count is exact.
curl_socket_t openSocket(void*, curlsocktype, curl_sockaddr* address) {
    const curl_socket_t s = ::socket(address->family, address->socktype, address->protocol);
    if (s != CURL_SOCKET_BAD) ++gSocketsOpened;
    return s;
}

// The reply so far and the most it may hold.
struct Reply {
    std::string body;
    std::size_t limit = 0;
    bool tooLong = false;
};

// libcurl calls this for each piece of the body. A total equal to the limit is still taken: with a
// limit of 65536 and 65000 bytes held, 536 more fit and 537 do not. tooLong records the reason,
// because the write error alone would not tell poll() why the transfer ended.
size_t appendBody(char* data, size_t size, size_t n, void* user) {
    auto* reply = static_cast<Reply*>(user);
    if (reply->body.size() + size * n > reply->limit) {
        reply->tooLong = true;
        return 0;  // ends the transfer with a write error
    }
    reply->body.append(data, size * n);
    return size * n;
}

// Separates failures of certificates and TLS setup from plain network trouble. A code not listed
// here is reported by poll() as an I/O error.
bool isSecurityError(CURLcode c) {
    switch (c) {
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_USE_SSL_FAILED:
            return true;
        default:
            return false;
    }
}

class CurlTransport : public HttpTransport, public std::enable_shared_from_this<CurlTransport> {
public:
    CurlTransport() {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        multi_ = curl_multi_init();
    }
    // Transfers still running end here without their callbacks. Each easy handle leaves the multi
    // handle before it is cleaned up, and the header list goes after the handle that points to it.
    ~CurlTransport() override {
        for (auto& [id, t] : transfers_) {
            curl_multi_remove_handle(multi_, t.easy);
            curl_easy_cleanup(t.easy);
            curl_slist_free_all(t.headers);
        }
        curl_multi_cleanup(multi_);
    }

    rt::Handle send(HttpRequest request, Done done) override {
        const std::uint64_t id = nextId_++;
        // libcurl keeps raw pointers to the reply, the error text and the POST body inside this
        // entry. They stay good because a std::map does not move its elements when others are
        // added or erased.
        Transfer& t = transfers_[id];
        t.done = std::move(done);
        t.postBody = std::move(request.body);
        t.easy = curl_easy_init();
        CURL* e = t.easy;
        // libcurl copies the URL, so the request may end with this call. Redirects are not
        // followed, and a 3xx reply arrives as a completed one.
        curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
        // A URL with another scheme fails as an I/O error instead of going out unencrypted.
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "https");
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!gCaFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, gCaFile.c_str());
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_OPENSOCKETFUNCTION, openSocket);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, appendBody);
        t.reply.limit = request.maxReplyBytes;
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t.reply);
        // A length announced beyond the limit fails before any of the body is read.
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxReplyBytes));
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        // The handle carries the request's number, not a pointer to it.
        curl_easy_setopt(
            e, CURLOPT_PRIVATE,
            reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));  // NOLINT(performance-no-int-to-ptr)
        // No "Expect: 100-continue" round trip before a large body.
        t.headers = curl_slist_append(nullptr, "Expect:");
        curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headers);
        if (request.method == HttpRequest::Method::Post) {
            curl_easy_setopt(e, CURLOPT_POST, 1L);
            // POSTFIELDS is not copied, which is why the body was moved into the transfer first.
            // The explicit size lets it contain zero bytes.
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.postBody.c_str());
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.postBody.size()));
        }
        curl_multi_add_handle(multi_, e);
        watchLoop();
        // The handle holds a weak pointer, so one that outlives the transport cancels nothing, and
        // keeping a handle does not keep the transport alive.
        std::weak_ptr<CurlTransport> weak = weak_from_this();
        return rt::Handle([weak, id] {
            if (auto self = weak.lock()) self->cancel(id);
        });
    }

private:
    struct Transfer {
        CURL* easy = nullptr;
        Done done;
        std::string postBody;
        Reply reply;
        char errorText[CURL_ERROR_SIZE] = {};
        curl_slist* headers = nullptr;
    };

    // Used both for dropped handles and for finished transfers. An unknown id is ignored, so a
    // handle released after its transfer has finished has no effect. Removing the last transfer
    // also stops the polling.
    void cancel(std::uint64_t id) {
        auto it = transfers_.find(id);
        if (it == transfers_.end()) return;
        curl_multi_remove_handle(multi_, it->second.easy);
        curl_easy_cleanup(it->second.easy);
        curl_slist_free_all(it->second.headers);
        transfers_.erase(it);
        if (transfers_.empty()) poll_.reset();
    }

    // The poll callback lives only while transfers run, and on the runtime of the moment.
    void watchLoop() {
        if (!rt::hasRuntime()) return;
        // A registration belongs to one runtime, so after a change of runtime the callback is
        // registered again on the new one.
        if (poll_ && pollRuntime_ == &rt::runtime()) return;
        pollRuntime_ = &rt::runtime();
        poll_ = rt::runtime().onPoll([this] { poll(); });
    }

    void poll() {
        int running = 0;
        curl_multi_perform(multi_, &running);
        // Finished transfers are noted as id and result code before any is handled, since removing
        // a handle invalidates the messages libcurl returned for it.
        std::vector<std::pair<std::uint64_t, CURLcode>> finished;
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            finished.emplace_back(static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(priv)), msg->data.result);
        }
        // A callback may start or cancel transfers, this object's own included.
        auto keepAlive = shared_from_this();
        for (const auto& [id, code] : finished) {
            // Looked up again by id, because the callback of an earlier entry may have cancelled
            // this one.
            auto it = transfers_.find(id);
            if (it == transfers_.end()) continue;
            HttpResponse r;
            if (code == CURLE_OK) {
                r.outcome = HttpResponse::Outcome::Complete;
                curl_easy_getinfo(it->second.easy, CURLINFO_RESPONSE_CODE, &r.status);
                r.body = std::move(it->second.reply.body);
            } else if (it->second.reply.tooLong || code == CURLE_FILESIZE_EXCEEDED) {
                r.outcome = HttpResponse::Outcome::IoError;
                r.error = "the reply is longer than its limit";
            } else {
                r.outcome =
                    isSecurityError(code) ? HttpResponse::Outcome::SecurityError : HttpResponse::Outcome::IoError;
                r.error = it->second.errorText[0] != '\0' ? it->second.errorText : curl_easy_strerror(code);
            }
            // The callback is taken out and the transfer erased before the call. done can then
            // start a new request or drop its own handle without touching this entry, and r
            // already owns the body and error text.
            Done done = std::move(it->second.done);
            cancel(id);
            if (done) done(std::move(r));
        }
    }

    CURLM* multi_ = nullptr;
    std::map<std::uint64_t, Transfer> transfers_;
    std::uint64_t nextId_ = 1;
    rt::Handle poll_;
    rt::Runtime* pollRuntime_ = nullptr;
};

std::shared_ptr<HttpTransport>& installed() {
    static std::shared_ptr<HttpTransport> t;
    return t;
}

}  // namespace

std::shared_ptr<HttpTransport> makeCurlTransport() { return std::make_shared<CurlTransport>(); }

HttpTransport& transport() {
    auto& t = installed();
    // Made on first use, and again after installTransport() was given null. The reference returned
    // is good until the next installTransport().
    if (!t) t = makeCurlTransport();
    return *t;
}

void installTransport(std::shared_ptr<HttpTransport> t) { installed() = std::move(t); }

// Read by send(), so a new path applies to requests started afterwards.
void setCaFile(const std::string& path) { gCaFile = path; }

std::uint64_t socketsOpened() { return gSocketsOpened; }

}  // namespace net
