#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "system/StoreSupport.h"

namespace {

// Runs the saver, kills it after `ms`, and answers the last counter it reported.
std::int64_t runAndKill(const testsupport::StoreDir& d, int ms) {
    int out[2];
    if (::pipe(out) != 0) return -2;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        ::close(out[1]);
        const std::string store = (d.dir.path / "store").string(), app = (d.dir.path / "app").string();
        ::execl(MIREL_KILL_SAVER, MIREL_KILL_SAVER, store.c_str(), app.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(out[1]);
    std::string text;
    char buf[4096];
    // The delay counts from the moment the saver has opened its store.
    while (text.find("open\n") == std::string::npos) {
        const ssize_t k = ::read(out[0], buf, sizeof buf);
        if (k <= 0) break;
        text.append(buf, static_cast<std::size_t>(k));
    }
    std::this_thread::sleep_for(std::chrono::microseconds(ms * 1000));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    for (ssize_t k; (k = ::read(out[0], buf, sizeof buf)) > 0;) text.append(buf, static_cast<std::size_t>(k));
    ::close(out[0]);
    if (WIFEXITED(status)) return -1 - WEXITSTATUS(status);  // it ended on its own: a fault
    const auto end = text.find_last_of('\n');
    if (end == std::string::npos) return 0;
    const auto start = text.find_last_of('\n', end - 1);
    const std::string last = text.substr(start == std::string::npos ? 0 : start + 1, end);
    return last.rfind("open", 0) == 0 ? 0 : std::stoll(last);
}

}  // namespace

TEST(StoreKill, EveryKillLeavesTheLastFinishedSaveOrTheOneAfterIt) {
    testsupport::StoreDir d;
    d.config();  // makes the app directory
    std::mt19937 rng(20240317);
    std::int64_t previous = 0;
    for (int round = 0; round < 200; ++round) {
        const int ms = std::uniform_int_distribution<int>(2, 40)(rng);
        const std::int64_t reported = runAndKill(d, ms);
        ASSERT_GE(reported, 0) << "round " << round << ": the saver failed";
        const std::int64_t lastFinished = std::max(reported, previous);
        auto so = d.open();
        ASSERT_TRUE(d.shown->empty()) << "round " << round << ": " << d.shown->front().html;
        const std::int64_t n = so->data.get("counter").asInt();
        ASSERT_TRUE(n == lastFinished || n == lastFinished + 1)
            << "round " << round << ": found " << n << ", last finished " << lastFinished;
        if (n > 0) {
            // All keys of one flush arrive together.
            EXPECT_EQ(so->data.get("list"),
                      StoreValue(StoreArray{std::to_string(n), std::to_string(n + 1), std::to_string(n + 2)}));
            EXPECT_EQ(so->data.get("text"), StoreValue("round " + std::to_string(n)));
        }
        // The backup is always a whole database.
        EXPECT_LE(testsupport::rawRows(d.backup()).size(), 3u);
        previous = n;
    }
    EXPECT_GT(previous, 20);  // the saver got real work done between kills
}
