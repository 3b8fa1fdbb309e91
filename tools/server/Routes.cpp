/*
 * Answers the game's API from memory and can be told to misbehave path by path. A request to a
 * game path goes through one wrapper that collects its fields, logs it, applies the fault set for
 * the path and otherwise calls the path's handler. For a transfer, the handlers issue a key and
 * id, take the save, hand it out, compare it and drop it. Handlers share one state behind one
 * mutex, and reach the request's fields through a pointer that belongs to the thread.
 */
#include "Routes.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <random>
#include <thread>

namespace {

// Exists from the moment a key is issued; until the upload arrives jsonStr is empty and uploaded
// is false, and a fetch is refused.
struct HeldSave {
    std::string randId, userId, jsonStr;
    bool uploaded = false;
};

// The mutex guards everything here, the random generator included, since requests are handled on
// several threads.
struct State {
    std::mutex lock;
    std::map<std::string, HeldSave> saves;      // by save key
    std::map<std::string, std::string> faults;  // path -> mode
    std::vector<std::string> requests;
    std::mt19937 rng{std::random_device{}()};
    std::condition_variable stopped;  // wakes held requests when the server stops
    bool stopping = false;
};

// Built at first use; the language guarantees that this happens once even when several threads get
// here together.
State& state() {
    static State s;
    return s;
}

// Letters, digits and four marks pass unchanged, every other byte becomes a percent sign and two
// hex digits: a space gives %20, and よ, three bytes in UTF-8, gives %E3%82%88. The loop variable
// is unsigned so that c >> 4 stays within 0 to 15.
std::string encode(const std::string& text) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Pairs keep their order, as in res_stat=ok&savekey=ABCD2345. Keys and values are both encoded, so
// an ampersand inside a save cannot split a field.
std::string reply(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [k, v] : pairs) out += (out.empty() ? "" : "&") + encode(k) + "=" + encode(v);
    return out;
}

// Call with the state locked, as it advances the shared generator. The alphabet must not be empty;
// the bounds include both ends, hence the minus one.
std::string randomText(State& s, const char* alphabet, int n) {
    const std::string a = alphabet;
    std::uniform_int_distribution<std::size_t> pick(0, a.size() - 1);
    std::string out;
    for (int i = 0; i < n; ++i) out += a[pick(s.rng)];
    return out;
}

// A percent sign without two hex digits after it is kept as it stands: "a%2" stays "a%2", while
// "a%20b" becomes "a b".
std::string decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The query's and the form body's fields. Bodies are read here rather than by the
// library, whose form parser refuses bodies as large as a whole save.
using Fields = std::multimap<std::string, std::string>;
// The library has already decoded the query's fields, so only the body's pieces are decoded here,
// and after the split, so that an encoded & or = stays inside its value. Empty pieces, as between
// two ampersands, are skipped; a piece without = becomes a field with an empty value.
Fields fieldsOf(const httplib::Request& req, const std::string& body) {
    Fields out(req.params.begin(), req.params.end());
    std::size_t start = 0;
    while (start < body.size()) {
        std::size_t end = body.find('&', start);
        if (end == std::string::npos) end = body.size();
        const std::string piece = body.substr(start, end - start);
        const std::size_t eq = piece.find('=');
        if (!piece.empty())
            out.emplace(decode(piece.substr(0, eq)), eq == std::string::npos ? "" : decode(piece.substr(eq + 1)));
        start = end + 1;
    }
    return out;
}

// Points at the fields of the request this thread is handling. It must be set before param is
// called and is valid only as long as that local object lives.
thread_local const Fields* tFields = nullptr;

std::string param(const httplib::Request&, const char* name) {
    auto it = tFields->find(name);
    return it == tFields->end() ? std::string() : it->second;
}

using Handler = std::function<std::string(const httplib::Request&, State&)>;

// Records the request, applies a fault set for its path, else answers with the handler.
void route(httplib::Server& server, const std::string& path, Handler handler, const char* type = "text/plain") {
    const auto run = [path, handler, type](const httplib::Request& req, httplib::Response& res,
                                           const std::string& body) {
        // Kept in this scope because the handler reads it through tFields further down.
        const Fields fields = fieldsOf(req, body);
        tFields = &fields;
        std::string mode;
        {
            // The lock is held just for logging and reading the mode. A delayed or endless answer
            // must not hold it, or every other request would wait too.
            State& s = state();
            std::lock_guard<std::mutex> g(s.lock);
            std::string line = req.method + " " + req.path;
            // The save itself is replaced by an ellipsis, which keeps each request to a short
            // line.
            for (const auto& [k, v] : fields) line += " " + k + "=" + (k == "jsonStr" ? "…" : v);
            s.requests.push_back(line);
            if (auto it = s.faults.find(path); it != s.faults.end()) mode = it->second;
        }
        if (mode == "hang") {
            State& s = state();
            std::unique_lock<std::mutex> g(s.lock);
            // Waiting releases the lock. After 8 seconds, or sooner when the server stops, no
            // later mode matches and the request gets its ordinary answer, only late.
            s.stopped.wait_for(g, std::chrono::seconds(8), [&] { return s.stopping; });
        }
        if (mode == "status") {
            res.status = 500;
            res.set_content("error", "text/plain");
            return;
        }
        if (mode == "garbage") {
            std::string junk;
            // The same bytes every time, starting 7, 158, 53. As 151 is odd, 256 steps pass
            // through all byte values, so the 512 bytes hold each value twice.
            for (int i = 0; i < 512; ++i) junk += static_cast<char>((i * 151 + 7) & 0xFF);
            res.set_content(junk, "application/octet-stream");
            return;
        }
        if (mode == "cut") {
            // The headers promise the whole answer; half of it comes, then the connection ends.
            std::string whole;
            {
                State& s = state();
                std::lock_guard<std::mutex> g(s.lock);
                // The handler really runs, so its effect stays although the client gets half the
                // answer: a key cut off here has been issued all the same.
                whole = handler(req, s);
            }
            // Padded to 64 bytes so that even "ok" leaves something to cut: 32 bytes are sent out
            // of 64 promised.
            whole.resize(std::max<std::size_t>(whole.size(), 64), '=');
            // The text is captured by value because the library calls this after the function has
            // returned. The first call sends half; the next has a non-zero offset and returns
            // false, which ends the connection.
            res.set_content_provider(whole.size(), type, [whole](size_t offset, size_t, httplib::DataSink& sink) {
                if (offset == 0) sink.write(whole.data(), whole.size() / 2);
                return offset == 0;
            });
            return;
        }
        if (mode == "big" || mode == "long") {
            // Ten megabytes of a page, its length announced; or a long page of 240 kB.
            const std::size_t size = mode == "big" ? (10u << 20) : (240u << 10);
            std::string page = "<html><body>";
            while (page.size() < size) page += "<p>よるてみあ よるてみあ よるてみあ</p>";
            res.set_content(page + "</body></html>", "text/html");
            return;
        }
        if (mode == "endless") {
            // A page that never ends, sent as fast as the client reads, for at most 60 s.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            res.set_chunked_content_provider("text/html", [until](size_t, httplib::DataSink& sink) {
                // Built once, at least 64 kB, and shared by all such answers. A failed write
                // returns false and ends the answer when the client has gone.
                static const std::string piece = [] {
                    std::string p;
                    while (p.size() < 65536) p += "<p>よるてみあ よるてみあ</p>";
                    return p;
                }();
                if (std::chrono::steady_clock::now() > until) {
                    sink.done();
                    return true;
                }
                return sink.write(piece.data(), piece.size());
            });
            return;
        }
        // Refused before the handler is called, so unlike a cut answer this leaves the saves
        // untouched.
        if (mode == "ng") {
            res.set_content(reply({{"res_stat", "ng"}}), "text/plain");
            return;
        }
        // The handler runs under the lock and so may use the state freely, but must not lock it
        // again: the mutex is not recursive.
        State& s = state();
        std::lock_guard<std::mutex> g(s.lock);
        res.set_content(handler(req, s), type);
    };
    server.Get(path, [run](const httplib::Request& req, httplib::Response& res) { run(req, res, ""); });
    // Taking the reader leaves the body to this code, which gathers it in full before anything is
    // parsed.
    server.Post(path, [run](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
        std::string body;
        reader([&](const char* data, size_t n) {
            body.append(data, n);
            return true;
        });
        run(req, res, body);
    });
}

std::string page(const std::string& title) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><p>" + title +
           "</p></body></html>";
}

}  // namespace

void stopRoutes() {
    State& s = state();
    {
        std::lock_guard<std::mutex> g(s.lock);
        // Set under the lock, so that a held request cannot miss it between testing the flag and
        // going to sleep. It is never reset: later requests with this fault no longer wait.
        s.stopping = true;
    }
    s.stopped.notify_all();
}

void addRoutes(httplib::Server& server) {
    // Captures the pointer, not the text, so it may be given string literals only.
    const auto plain = [](const char* text) { return [text](const httplib::Request&, State&) { return text; }; };

    route(server, "/install/mirel_install.php", plain("ok"));
    route(server, "/api_v1/send_event_ver2.php", plain("ok"));
    route(server, "/tenjin/get_tenjin_stat.php", plain("1"));
    route(server, "/api_v1/get_shinsei.php", plain(""));
    route(server, "/api_v1/get_max.php", plain(""));
    route(server, "/APN/regist.php", plain("ok"));
    for (const auto& [path, title] :
         std::vector<std::pair<std::string, std::string>>{{"/prof/index_ver3.php", "おすすめアプリ"},
                                                          {"/app_cm/300x250_disp_ver2.php", "お知らせ"},
                                                          {"/api_v1/review.php", "レビュー"},
                                                          {"/api_v1/toiawase.php", "お問い合わせ"},
                                                          {"/bv-friend", "公式アカウント"},
                                                          {"/bv-mirel", "ヨルテミア"}})
        route(
            server, path, [title](const httplib::Request&, State&) { return page(title); }, "text/html");

    route(server, "/ikou_ver2/get_savekey.php", [](const httplib::Request& req, State& s) {
        std::string key;
        // Drawn again while the key is in use. A key is compared with the saves held now, so one
        // that was cancelled or completed is free to come up again.
        do key = randomText(s, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789", 8);
        while (s.saves.count(key) != 0);
        const std::string id = randomText(s, "0123456789", 4);
        s.saves[key] = HeldSave{id, param(req, "bv_user_id"), "", false};
        return reply({{"res_stat", "ok"}, {"savekey", key}, {"rand_id", id}});
    });
    // Key and id must both match. The pointer leads into the map, so it may be used only under the
    // lock and not after the entry is erased.
    const auto held = [](const httplib::Request& req, State& s) -> HeldSave* {
        auto it = s.saves.find(param(req, "savekey"));
        return it != s.saves.end() && it->second.randId == param(req, "rand_id") ? &it->second : nullptr;
    };
    route(server, "/ikou_ver2/save_json.php", [held](const httplib::Request& req, State& s) {
        HeldSave* h = held(req, s);
        // An empty save is refused, so uploaded is set only together with a text.
        if (h == nullptr || param(req, "jsonStr").empty()) return reply({{"res_stat", "ng"}});
        h->jsonStr = param(req, "jsonStr");
        h->uploaded = true;
        return reply({{"res_stat", "ok"}, {"savekey", param(req, "savekey")}, {"rand_id", h->randId}});
    });
    route(server, "/ikou_ver2/save_can.php", [held](const httplib::Request& req, State& s) {
        if (held(req, s) == nullptr) return reply({{"res_stat", "ng"}});
        // Dropping the entry makes the key unknown, and later requests with it are answered ng.
        s.saves.erase(param(req, "savekey"));
        return reply({{"res_stat", "ok"}});
    });
    route(server, "/ikou_ver2/save_get.php", [held](const httplib::Request& req, State& s) {
        // The save stays in place, so it can be fetched again until it is completed or cancelled.
        HeldSave* h = held(req, s);
        if (h == nullptr || !h->uploaded) return reply({{"res_stat", "ng"}});
        return reply(
            {{"res_stat", "ok"}, {"savekey", param(req, "savekey")}, {"rand_id", h->randId}, {"jsonStr", h->jsonStr}});
    });
    // The receiver proves it wrote what was sent.
    route(server, "/ikou_ver2/save_check.php", [held](const httplib::Request& req, State& s) {
        HeldSave* h = held(req, s);
        // The whole text is compared after decoding, and a single differing byte gives ng. The
        // entry is kept either way.
        return reply({{"res_stat", h != nullptr && h->jsonStr == param(req, "jsonStr") ? "ok" : "ng"}});
    });
    route(server, "/ikou_ver2/save_comp.php", [held](const httplib::Request& req, State& s) {
        if (held(req, s) == nullptr) return reply({{"res_stat", "ng"}});
        // The last step: the transfer is used up and its key cannot import a second time.
        s.saves.erase(param(req, "savekey"));
        return reply({{"res_stat", "ok"}});
    });

    // Registered directly and not through the wrapper, so it is neither logged nor subject to
    // faults, and has to set tFields itself. With path=/api_v1/get_max.php and mode=ng that path
    // answers ng until mode=ok, or no mode, clears it. The path must equal a registered one
    // exactly.
    server.Get("/stand-in/fail", [](const httplib::Request& req, httplib::Response& res) {
        const Fields fields = fieldsOf(req, "");
        tFields = &fields;
        State& s = state();
        std::lock_guard<std::mutex> g(s.lock);
        const std::string mode = param(req, "mode");
        if (mode == "ok" || mode.empty())
            s.faults.erase(param(req, "path"));
        else
            s.faults[param(req, "path")] = mode;
        res.set_content("ok", "text/plain");
    });
    server.Get("/stand-in/requests", [](const httplib::Request&, httplib::Response& res) {
        State& s = state();
        std::lock_guard<std::mutex> g(s.lock);
        std::string out;
        // One line per request in the order they were logged; reading the list does not empty it.
        for (const std::string& line : s.requests) out += line + "\n";
        res.set_content(out, "text/plain");
    });
}
