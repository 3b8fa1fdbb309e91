#pragma once
// The stand-in server as a child process on loopback, stopped with the scope, and a
// loop that runs the runtime until a condition holds (bounded in real time).
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/TestRuntime.h"
#include "system/AppRunner.h"

namespace testsupport {

class StandInServer {
public:
    // `args`: the server's own options, e.g. {"--cert-name", "other.test"}.
    explicit StandInServer(std::vector<std::string> args = {}) {
        int out[2];
        if (pipe(out) != 0) return;
        std::vector<char*> argv{const_cast<char*>(MIREL_SERVER)};
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], 1);
            close(out[0]);
            execv(MIREL_SERVER, argv.data());
            _exit(127);
        }
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        std::string yaml;
        char line[512];
        for (int i = 0; i < 3 && f != nullptr && std::fgets(line, sizeof line, f) != nullptr; ++i) yaml += line;
        if (f != nullptr) std::fclose(f);
        settings = parseAppSettings(yaml, "stand-in");
    }
    ~StandInServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    AppSettings settings;
    [[nodiscard]] bool running() const { return pid_ > 0 && !settings.domain.empty(); }

private:
    pid_t pid_ = -1;
};

// Ticks the runtime a millisecond of virtual time at a time until `done` or 10 s of real time.
inline bool runUntil(TestRuntime& rt, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        rt.wait(1);
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    return true;
}

}  // namespace testsupport
