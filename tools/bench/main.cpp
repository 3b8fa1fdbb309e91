// mirel-bench: one row for each of the game's budgets, with what was measured beside the
// budget. Each row runs in a process of its own; the window rows run under the display in
// DISPLAY, or a virtual one started here. Exits non-zero when a budget is missed, or when
// a row could not run. --quick runs short versions and judges nothing.
#include <fmt/core.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "BuildTimes.h"
#include "Probes.h"
#include "runtime/Files.h"

namespace fs = std::filesystem;

namespace {

using Values = std::map<std::string, std::string>;

// Set by --verbose in the parent and read by runProbe; otherwise a probe's stderr goes to
// /dev/null.
bool verbose = false;  // the probes' own log lines pass through

// The link is resolved here, in the parent: read by the shell that popen starts, /proc/self/exe
// would name the shell.
fs::path self() { return fs::read_symlink("/proc/self/exe"); }

// Wraps a string in single quotes for the shell. An inner quote closes the text, adds an escaped
// quote and opens it again, so it's becomes 'it'\''s'.
std::string quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs one probe in a process of its own; its "key value" lines, or nothing when it failed.
std::optional<Values> runProbe(const std::string& name, const bench::ProbeOptions& o) {
    // Read before popen, so the time the shell and the new process take to start counts too. The
    // steady clock runs on across processes on one machine, so the probe can compare its own
    // reading with this one.
    const auto start = std::chrono::steady_clock::now().time_since_epoch().count();
    // With exec the probe takes the shell's place, so the status pclose returns is the probe's
    // own. The probe name goes in unquoted and must stay free of shell characters.
    std::string cmd =
        fmt::format("exec {} --probe {} --app-dir {} --start-ns {}{}{}", quoted(self()), name,
                    quoted(o.appDir.string()), start, o.quick ? " --quick" : "", verbose ? "" : " 2>/dev/null");
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return std::nullopt;
    std::string out;
    char buf[512];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    // Non-zero covers an error code, death by a signal and a failed pclose; lines printed before
    // the failure are then thrown away.
    const int status = ::pclose(p);
    if (status != 0) return std::nullopt;
    Values v;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        // Splits at the first space only, so a value may hold spaces itself, as a note does. "p99
        // 0.412" gives p99 the value 0.412; a line without a space is dropped, and a repeated key
        // keeps its last value.
        const auto sp = line.find(' ');
        if (sp != std::string::npos) v[line.substr(0, sp)] = line.substr(sp + 1);
    }
    return v;
}

// A missing key and text that is no number both read as 0, so a caller that must tell them from a
// real zero looks for the key first, as median does.
double num(const Values& v, const std::string& key) {
    auto it = v.find(key);
    return it == v.end() ? 0 : std::atof(it->second.c_str());
}

// The probe's optional remark in brackets, ready to follow a figure; empty when it sent none.
std::string note(const Values& v) {
    auto it = v.find("note");
    return it == v.end() ? "" : " (" + it->second + ")";
}

// The median of `runs` runs of a probe's value; nothing when a run failed.
std::optional<double> median(const std::string& probe, const std::string& key, int runs, const bench::ProbeOptions& o) {
    std::vector<double> xs;
    for (int i = 0; i < runs; ++i) {
        auto v = runProbe(probe, o);
        // One failed run gives up the whole median at once, without starting the rest.
        if (!v || !v->contains(key)) return std::nullopt;
        xs.push_back(num(*v, key));
    }
    std::sort(xs.begin(), xs.end());
    // Five sorted runs give index 2, the middle one, and a single run gives index 0; an even count
    // takes the upper of the two middle values. With no runs there would be nothing to index, so
    // runs must be at least 1.
    return xs[xs.size() / 2];
}

// A display for the window rows: DISPLAY as given, else a virtual one of our own.
struct Display {
    // The process id of the server started here; 0 means there is none to stop, as when DISPLAY
    // was given.
    pid_t xvfb = 0;
    bool available = false;
    std::string reason;

    Display() {
        // An empty DISPLAY counts as unset.
        if (const char* d = std::getenv("DISPLAY"); d && *d) {
            available = true;
            return;
        }
        // The process id picks a number from 100 to 499, so that benches run side by side seldom
        // ask for the same one: process 12345 gets display :445.
        const int n = 100 + ::getpid() % 400;
        const std::string name = fmt::format(":{}", n);
        xvfb = ::fork();
        if (xvfb == 0) {
            // From here to _Exit is the child. The server's output is silenced so that it cannot
            // land among the table's rows.
            std::freopen("/dev/null", "w", stderr);
            std::freopen("/dev/null", "w", stdout);
            ::execlp("Xvfb", "Xvfb", name.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
                     static_cast<char*>(nullptr));
            // Reached only when Xvfb could not be executed. _Exit leaves at once, without running
            // the exit handlers or flushing the buffers copied from the parent.
            std::_Exit(127);
        }
        // Waits for at most 100 rounds of 50 ms, about five seconds; a failed fork leaves -1 and
        // skips the loop.
        for (int i = 0; i < 100 && xvfb > 0; ++i) {
            // The server's socket shows that it has come up. DISPLAY is then set in this process,
            // from which every later probe inherits it.
            if (fs::exists(fmt::format("/tmp/.X11-unix/X{}", n))) {
                ::setenv("DISPLAY", name.c_str(), 1);
                available = true;
                return;
            }
            int status = 0;
            // WNOHANG only polls: a server that has already exited, say because Xvfb is not
            // installed, ends the wait early.
            if (::waitpid(xvfb, &status, WNOHANG) == xvfb) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        reason = "no display: DISPLAY unset and no virtual display could start";
        stop();
    }
    ~Display() { stop(); }
    // Asks the server to end and waits, so no zombie is left. Clearing the id makes a second call
    // do nothing, which matters when the constructor has stopped the server and the destructor
    // runs later.
    void stop() {
        if (xvfb > 0) {
            ::kill(xvfb, SIGTERM);
            ::waitpid(xvfb, nullptr, 0);
            xvfb = 0;
        }
    }
};

// Prints each row as it is measured and remembers what decides the exit code. runAll fills quick
// and only by position, so these two must stay the first members, in this order.
struct Table {
    bool quick = false;
    std::string only;  // when set, only the rows whose name holds it
    // A plain, case-sensitive substring test: --only p99 picks both the frame logic row and the
    // frame drawing row.
    [[nodiscard]] bool wanted(const std::string& name) const {
        return only.empty() || name.find(only) != std::string::npos;
    }
    // Once set, these stay set. A row missed its budget, or its probe failed; unmeasured touches
    // neither, so a row skipped for want of a display does not fail the run.
    bool missed = false, failed = false;

    void row(const std::string& name, const std::string& measured, const std::string& budget, bool ok) {
        const char* verdict = quick ? "not judged" : ok ? "ok" : "MISSED";
        if (!ok && !quick) missed = true;
        fmt::print("{:<44} | {:<60} | {:<28} | {}\n", name, measured, budget, verdict);
        // Flushed row by row, so that progress shows even when the output goes to a pipe or a
        // file.
        std::fflush(stdout);
    }
    void unmeasured(const std::string& name, const std::string& why, const std::string& budget) {
        fmt::print("{:<44} | {:<60} | {:<28} | {}\n", name, "not measured: " + why, budget, "—");
        std::fflush(stdout);
    }
    void broken(const std::string& name, const std::string& budget) {
        // Set under --quick as well: short runs judge no budget, but a probe that fails still
        // makes the exit code non-zero.
        failed = true;
        fmt::print("{:<44} | {:<60} | {:<28} | {}\n", name, "FAILED: the probe did not run", budget, "—");
        std::fflush(stdout);
    }
};

int runAll(const bench::ProbeOptions& o, bool build, const fs::path& sourceDir, const std::string& only) {
    // Lives until runAll returns, so a virtual server outlasts all the probes that draw on it.
    Display display;
    // A video driver forced from outside could keep SDL off this display, so it is cleared. The
    // dummy audio driver set next yields to one the caller has already chosen. The probes inherit
    // both.
    if (display.available) ::unsetenv("SDL_VIDEODRIVER");
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Table t{o.quick, only};
    // Timings move with whatever else the machine runs; the load says how busy it was.
    std::string load = rt::files::readText("/proc/loadavg").value_or("?");
    // Keeps the first figure, the one-minute average; the "?" fallback has no space and passes
    // through whole.
    fmt::print("{} cores, load average {}\n", std::thread::hardware_concurrency(), load.substr(0, load.find(' ')));
    fmt::print("{:<44} | {:<60} | {:<28} | {}\n", "budget", "measured", "budget", "verdict");

    const char* launch = "launch to first frame";
    // The empty branch drops an unwanted row before any probe starts. The row blocks below share
    // this chain, so each wanted row prints one line: unmeasured, broken or judged.
    if (!t.wanted(launch)) {
    } else if (!display.available)
        t.unmeasured(launch, display.reason, "1.5 x a bare SDL window");
    else {
        const int runs = o.quick ? 1 : 5;
        // The bare window sets the limit on the same machine: a median of 120 ms allows the game
        // 180 ms.
        auto bare = median("bare-window", "ms", runs, o);
        auto game = median("launch", "ms", runs, o);
        if (!bare || !game)
            t.broken(launch, "1.5 x a bare SDL window");
        else
            t.row(launch, fmt::format("{:.0f} ms (bare SDL window {:.0f} ms, median of {})", *game, *bare, runs),
                  fmt::format("1.5 x bare = {:.0f} ms", 1.5 * *bare), *game <= 1.5 * *bare);
    }

    const char* logic = "frame logic, dashing the densest street, p99";
    // Needs no display, so it is measured even where the window rows are not. Only p99 is judged;
    // the maximum is just shown.
    if (!t.wanted(logic)) {
    } else if (auto v = runProbe("walk-logic", o))
        t.row(logic, fmt::format("{:.3f} ms, max {:.3f} ms{}", num(*v, "p99"), num(*v, "max"), note(*v)), "1 ms",
              num(*v, "p99") <= 1.0);
    else
        t.broken(logic, "1 ms");

    // Both limits must hold: a p99 of 6 ms with one frame of 40 ms is a miss.
    const char* drawn = "frame with drawing, same walk, p99 / max";
    if (!t.wanted(drawn)) {
    } else if (!display.available)
        t.unmeasured(drawn, display.reason, "8 ms; never over 33 ms");
    else if (auto v = runProbe("walk-draw", o))
        t.row(drawn, fmt::format("{:.2f} ms, max {:.2f} ms{}", num(*v, "p99"), num(*v, "max"), note(*v)),
              "8 ms; never over 33 ms", num(*v, "p99") <= 8.0 && num(*v, "max") <= 33.0);
    else
        t.broken(drawn, "8 ms; never over 33 ms");

    const char* field = "building an episode's field";
    if (!t.wanted(field)) {
    } else if (auto v = runProbe("field-build", o))
        t.row(field, fmt::format("{:.1f} ms, slowest{}", num(*v, "ms"), note(*v)), "100 ms", num(*v, "ms") <= 100);
    else
        t.broken(field, "100 ms");

    const char* memory = "peak memory, all episodes, real window";
    if (!t.wanted(memory)) {
    } else if (!display.available)
        t.unmeasured(memory, display.reason, "250 MiB; 2nd pass adds < 2 %");
    else if (auto v = runProbe("memory", o)) {
        const double p1 = num(*v, "pass1"), p2 = num(*v, "pass2");
        // Growth of the second pass over the first, in percent: 200 MiB then 203 MiB is 1.5 %. A
        // first pass of 0 counts as no growth, which avoids dividing by zero. The second pass is
        // also the figure held to 250 MiB.
        const double growth = p1 > 0 ? 100 * (p2 - p1) / p1 : 0;
        // Shown only for comparison: if this probe fails, its text is left out and the row is
        // still judged.
        const auto bare = runProbe("bare-window", o);
        const std::string beside = bare ? fmt::format(", bare SDL window {:.1f} MiB", num(*bare, "mib")) : "";
        t.row(memory, fmt::format("{:.1f} MiB, 2nd pass +{:.2f} %{}{}", p2, growth, beside, note(*v)),
              "250 MiB; 2nd pass adds < 2 %", p2 <= 250 && growth < 2);
    } else
        t.broken(memory, "250 MiB; 2nd pass adds < 2 %");

    // A single redraw misses this budget, however little of the core it took.
    const char* idle = "a screen on which nothing moves";
    if (!t.wanted(idle)) {
    } else if (!display.available)
        t.unmeasured(idle, display.reason, "not redrawn; < 3 % of a core");
    else if (auto v = runProbe("idle", o))
        t.row(idle, fmt::format("{} redraws, {:.2f} % of a core{}", v->at("redraws"), num(*v, "cpu"), note(*v)),
              "not redrawn; < 3 % of a core", num(*v, "redraws") == 0 && num(*v, "cpu") < 3);
    else
        t.broken(idle, "not redrawn; < 3 % of a core");

    // Screens that keep moving, each beside a bare window redrawn at 30 fps measured just
    // before it: drawing only what changed keeps them near the cost of presenting a frame.
    struct Screen {
        const char* row;
        const char* probe;
        double times;  // of the bare redraw
    };
    // The probe names must keep their "screen-" prefix: main cuts it off and hands the rest to
    // probeScreen.
    constexpr Screen kScreens[] = {
        {"the title, CPU", "screen-title", 2},
        {"the shop waiting for a tap, CPU", "screen-shop", 2},
        {"the field, standing, CPU", "screen-field", 2},
        {"the field, walking the densest street, CPU", "screen-walk", 4},
    };
    for (const Screen& sc : kScreens) {
        if (!t.wanted(sc.row)) continue;
        const std::string budget = fmt::format("{:.0f} x a bare redraw at 30 fps", sc.times);
        if (!display.available) {
            t.unmeasured(sc.row, display.reason, budget);
            continue;
        }
        const auto bare = runProbe("bare-redraw", o);
        const auto v = runProbe(sc.probe, o);
        if (!bare || !v) {
            t.broken(sc.row, budget);
            continue;
        }
        // The limit follows the machine: a bare redraw at 2.5 % of a core with a factor of 4
        // allows 10.0 %.
        const double cpu = num(*v, "cpu"), base = num(*bare, "cpu");
        t.row(sc.row,
              fmt::format("{:.1f} % of a core, {:.0f} MiB (bare {:.1f} %, {:.0f} MiB){}", cpu, num(*v, "mib"), base,
                          num(*bare, "mib"), note(*v)),
              fmt::format("{} = {:.1f} %", budget, sc.times * base), cpu <= sc.times * base);
    }

    const char* all = "all episodes headless, without drawing";
    if (!t.wanted(all)) {
    } else if (auto v = runProbe("headless", o))
        t.row(all, fmt::format("{:.2f} s{}", num(*v, "s"), note(*v)), "60 s", num(*v, "s") <= 60);
    else
        t.broken(all, "60 s");

    const char* builds = "clean build and bake; rebuild after one story";
    if (!t.wanted(builds)) {
    } else if (!build)
        t.unmeasured(builds, o.quick ? "skipped with --quick" : "skipped with --no-build", "5 min; 5 s");
    else if (auto b = bench::measureBuilds(sourceDir))
        t.row(builds, fmt::format("{:.0f} s; {:.1f} s ({} jobs)", b->cleanSeconds, b->rebuildSeconds, b->jobs),
              "5 min; 5 s", b->cleanSeconds <= 300 && b->rebuildSeconds <= 5);
    else
        t.broken(builds, "5 min; 5 s");

    return t.failed || t.missed ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"mirel-bench: the game's budgets, measured"};
    bench::ProbeOptions o;
    // Both directories default to paths fixed at compile time; --app-dir and --source-dir replace
    // them.
    o.appDir = MIREL_BENCH_APP_DIR;
    std::string probe, only;
    bool noBuild = false;
    fs::path sourceDir = MIREL_BENCH_SOURCE_DIR;
    app.add_flag("--quick", o.quick, "short runs, no build row, nothing judged");
    app.add_flag("--no-build", noBuild, "leave out the clean build and rebuild row");
    app.add_flag("--verbose", verbose, "show the probes' log lines");
    app.add_option("--only", only, "run only the rows whose name holds this text");
    app.add_option("--app-dir", o.appDir, "the app package");
    app.add_option("--source-dir", sourceDir, "the sources the build row copies and builds");
    // The empty group hides this option and the next from --help; runProbe passes them to the
    // child.
    app.add_option("--probe", probe, "run one probe in this process")->group("");
    app.add_option("--start-ns", o.startNs, "the steady clock when the probe was started")->group("");
    CLI11_PARSE(app, argc, argv);

    // Without --probe this is the parent, which runs the table; with it, the process is one probe
    // and prints that probe's values.
    if (probe.empty()) return runAll(o, !o.quick && !noBuild, sourceDir, only);
    // The probe's return value becomes the exit status, and runProbe takes anything but 0 as a
    // failure; an exception is turned into 1 for the same reason.
    try {
        if (probe == "bare-window") return bench::probeBareWindow(o);
        if (probe == "launch") return bench::probeLaunch(o);
        if (probe == "walk-logic") return bench::probeWalk(o, false);
        if (probe == "walk-draw") return bench::probeWalk(o, true);
        if (probe == "field-build") return bench::probeFieldBuild(o);
        if (probe == "memory") return bench::probeMemory(o);
        if (probe == "idle") return bench::probeIdle(o);
        if (probe == "headless") return bench::probeHeadless(o);
        if (probe == "bare-redraw") return bench::probeBareRedraw(o, false);
        if (probe == "bare-still") return bench::probeBareRedraw(o, true);
        if (probe.starts_with("screen-")) return bench::probeScreen(o, probe.substr(7));
    } catch (const std::exception& e) {
        fmt::print(stderr, "mirel-bench: {}: {}\n", probe, e.what());
        return 1;
    }
    fmt::print(stderr, "mirel-bench: no probe named {}\n", probe);
    return 2;
}
