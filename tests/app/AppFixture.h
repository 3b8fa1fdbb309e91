#pragma once
// The game's framework on the headless host with a virtual clock: a runtime (and, for
// the whole-app tests, the real start-up through AppRunner), stepped frame by frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Main.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "runtime/host/HeadlessHost.h"
#include "support/TempDir.h"
#include "system/AppRunner.h"

namespace apptest {

inline rt::HeadlessHost::Options quietHost() {
    rt::HeadlessHost::Options o;
    o.draw = false;
    return o;
}

// Moves the virtual clock until the runtime has run one more frame.
inline void stepFrame(rt::Runtime& r, rt::HeadlessHost& host) {
    const auto before = r.frameCount();
    for (int ms = 0; ms < 1000 && r.frameCount() == before; ++ms) {
        host.advanceClock(1);
        r.tick();
    }
}

inline void stepFrames(rt::Runtime& r, rt::HeadlessHost& host, int n) {
    for (int i = 0; i < n; ++i) stepFrame(r, host);
}

// The baked app package with a small set of data files of its own, so that start-up
// does not depend on the episodes' content: three episodes (save numbers 1 to 3) unless
// asked for another count.
struct FixturePackage {
    testsupport::TempDir dir{"-package"};
    explicit FixturePackage(int episodes = 3) {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(MIREL_TEST_APP_DIR))
            if (entry.path().filename() != "textfile")
                fs::create_symlink(entry.path(), dir.path / entry.path().filename());
        fs::create_directories(dir.path / "textfile");
        for (const char* f : {"stageData.txt", "scenarioData.txt", "hintData.txt", "mapData.txt", "warpData.txt",
                              "mobData.txt", "itemData.txt", "questData.txt", "colorData.txt"})
            std::ofstream(dir.path / "textfile" / f) << "no\n";
        std::ofstream stages(dir.path / "textfile" / "stageData.txt");
        stages << row("no");
        for (int i = 1; i <= episodes; ++i) stages << row(std::to_string(i));
    }
    // One row of the episode table: 23 cells, none empty; an episode has a tag, a name,
    // a past day and a photo name.
    static std::string row(const std::string& first) {
        const bool header = first == "no";
        std::string r = first;
        for (int i = 1; i < 23; ++i) {
            r += "\t";
            if (i == 1)
                r += "EP" + first;
            else if (i == 2 && !header)
                r += "春の忘れもの" + first;
            else if (i == 16 && !header)
                r += "198003" + std::string(first.size() < 2 ? "1" : "") + first;
            else if (i == 18 && !header)
                r += "夜桜の写真" + first;
            else
                r += "+";
        }
        return r + "\n";
    }
};

// The whole game, started as the program starts it.
struct HeadlessApp {
    FixturePackage package;
    testsupport::TempDir storage{"-app"};
    rt::HeadlessHost* host = nullptr;
    std::unique_ptr<AppRunner> runner;

    // `prepare` may change the package's data files before start-up reads them.
    explicit HeadlessApp(rt::HeadlessHost::Options o = quietHost(), int episodes = 3,
                         const std::function<void(FixturePackage&)>& prepare = {}, AppSettings settings = {})
        : package(episodes) {
        if (prepare) prepare(package);
        auto h = std::make_unique<rt::HeadlessHost>(o);
        host = h.get();
        AppRunner::Options ao;
        ao.appDir = package.dir.path;
        ao.storageDir = storage.path;
        ao.draw = o.draw;
        ao.settings = std::move(settings);
        runner = std::make_unique<AppRunner>(std::move(h), std::move(ao));
        runner->start();
    }
    ~HeadlessApp() { runner.reset(); }

    rt::Runtime& runtime() { return runner->runtime(); }
    Main& main() { return runner->main(); }
    void frames(int n) { stepFrames(runtime(), *host, n); }
};

// Lines written to standard error while the object lives.
struct StderrCapture {
    StderrCapture() { ::testing::internal::CaptureStderr(); }
    std::string take() { return ::testing::internal::GetCapturedStderr(); }
};

}  // namespace apptest
