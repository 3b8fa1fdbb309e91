#include "Routes.h"

#include <httplib.h>

#include <chrono>
#include <map>
#include <random>
#include <thread>

namespace {

struct HeldSave {
    std::string randId, userId, jsonStr;
    bool uploaded = false;
};

struct State {
    std::mutex lock;
    std::map<std::string, HeldSave> saves;  // by save key
    std::map<std::string, std::string> faults;  // path -> mode
    std::vector<std::string> requests;
    std::mt19937 rng{std::random_device{}()};
};

State& state() {
    static State s;
    return s;
}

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

std::string reply(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [k, v] : pairs) out += (out.empty() ? "" : "&") + encode(k) + "=" + encode(v);
    return out;
}

std::string randomText(State& s, const char* alphabet, int n) {
    const std::string a = alphabet;
    std::uniform_int_distribution<std::size_t> pick(0, a.size() - 1);
    std::string out;
    for (int i = 0; i < n; ++i) out += a[pick(s.rng)];
    return out;
}

std::string param(const httplib::Request& req, const char* name) {
    return req.has_param(name) ? req.get_param_value(name) : std::string();
}

using Handler = std::function<std::string(const httplib::Request&, State&)>;

// Records the request, applies a fault set for its path, else answers with the handler.
void route(httplib::Server& server, const std::string& path, Handler handler, const char* type = "text/plain") {
    const auto run = [path, handler, type](const httplib::Request& req, httplib::Response& res) {
        std::string mode;
        {
            State& s = state();
            std::lock_guard<std::mutex> g(s.lock);
            std::string line = req.method + " " + req.path;
            for (const auto& [k, v] : req.params) line += " " + k + "=" + (k == "jsonStr" ? "…" : v);
            s.requests.push_back(line);
            if (auto it = s.faults.find(path); it != s.faults.end()) mode = it->second;
        }
        if (mode == "hang") std::this_thread::sleep_for(std::chrono::seconds(8));
        if (mode == "status") {
            res.status = 500;
            res.set_content("error", "text/plain");
            return;
        }
        if (mode == "ng") {
            res.set_content(reply({{"res_stat", "ng"}}), "text/plain");
            return;
        }
        State& s = state();
        std::lock_guard<std::mutex> g(s.lock);
        res.set_content(handler(req, s), type);
    };
    server.Get(path, run);
    server.Post(path, run);
}

std::string page(const std::string& title) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>" + title + "</title></head><body><p>" + title +
           "</p></body></html>";
}

}  // namespace

void addRoutes(httplib::Server& server) {
    const auto plain = [](const char* text) { return [text](const httplib::Request&, State&) { return text; }; };

    route(server, "/install/mirel_install.php", plain("ok"));
    route(server, "/api_v1/send_event_ver2.php", plain("ok"));
    route(server, "/tenjin/get_tenjin_stat.php", plain("1"));
    route(server, "/api_v1/get_shinsei.php", plain(""));
    route(server, "/api_v1/get_max.php", plain(""));
    route(server, "/APN/regist.php", plain("ok"));
    for (const auto& [path, title] : std::vector<std::pair<std::string, std::string>>{
             {"/prof/index_ver3.php", "おすすめアプリ"},
             {"/app_cm/300x250_disp_ver2.php", "お知らせ"},
             {"/api_v1/review.php", "レビュー"},
             {"/api_v1/toiawase.php", "お問い合わせ"},
             {"/bv-friend", "公式アカウント"},
             {"/bv-mirel", "ヨルテミア"}})
        route(server, path, [title](const httplib::Request&, State&) { return page(title); }, "text/html");

    route(server, "/ikou_ver2/get_savekey.php", [](const httplib::Request& req, State& s) {
        std::string key;
        do key = randomText(s, "ABCDEFGHJKLMNPQRSTUVWXYZ23456789", 8);
        while (s.saves.count(key) != 0);
        const std::string id = randomText(s, "0123456789", 4);
        s.saves[key] = HeldSave{id, param(req, "bv_user_id"), "", false};
        return reply({{"res_stat", "ok"}, {"savekey", key}, {"rand_id", id}});
    });
    const auto held = [](const httplib::Request& req, State& s) -> HeldSave* {
        auto it = s.saves.find(param(req, "savekey"));
        return it != s.saves.end() && it->second.randId == param(req, "rand_id") ? &it->second : nullptr;
    };
    route(server, "/ikou_ver2/save_json.php", [held](const httplib::Request& req, State& s) {
        HeldSave* h = held(req, s);
        if (h == nullptr || param(req, "jsonStr").empty()) return reply({{"res_stat", "ng"}});
        h->jsonStr = param(req, "jsonStr");
        h->uploaded = true;
        return reply({{"res_stat", "ok"}, {"savekey", param(req, "savekey")}, {"rand_id", h->randId}});
    });
    route(server, "/ikou_ver2/save_can.php", [held](const httplib::Request& req, State& s) {
        if (held(req, s) == nullptr) return reply({{"res_stat", "ng"}});
        s.saves.erase(param(req, "savekey"));
        return reply({{"res_stat", "ok"}});
    });
    route(server, "/ikou_ver2/save_get.php", [held](const httplib::Request& req, State& s) {
        HeldSave* h = held(req, s);
        if (h == nullptr || !h->uploaded) return reply({{"res_stat", "ng"}});
        return reply({{"res_stat", "ok"}, {"savekey", param(req, "savekey")}, {"rand_id", h->randId},
                      {"jsonStr", h->jsonStr}});
    });
    // The receiver proves it wrote what was sent.
    route(server, "/ikou_ver2/save_check.php", [held](const httplib::Request& req, State& s) {
        HeldSave* h = held(req, s);
        return reply({{"res_stat", h != nullptr && h->jsonStr == param(req, "jsonStr") ? "ok" : "ng"}});
    });
    route(server, "/ikou_ver2/save_comp.php", [held](const httplib::Request& req, State& s) {
        if (held(req, s) == nullptr) return reply({{"res_stat", "ng"}});
        s.saves.erase(param(req, "savekey"));
        return reply({{"res_stat", "ok"}});
    });

    server.Get("/stand-in/fail", [](const httplib::Request& req, httplib::Response& res) {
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
        for (const std::string& line : s.requests) out += line + "\n";
        res.set_content(out, "text/plain");
    });
}
