/*
 * Plays the game with weighted random gestures and phone events, and counts what goes wrong. One
 * function turns a word or number into a callback that writes the starting save; the other runs
 * the loop on a driver that is already going. Each pass draws a move, carries it out, lets some
 * frames run, then checks the progress and compares a print of the screen with the last one. All
 * random choices come from one seeded generator, so adding or dropping a draw shifts every later
 * move of a run.
 */
#include "Monkey.h"

#include <charconv>
#include <random>
#include <stdexcept>

#include "Progress.h"
#include "Tables.h"
#include "Watch.h"
#include "lib/Pro.h"
#include "runtime/Stage.h"

namespace playtest {

namespace {

// A new kind needs a weight, a name for the log and a case in the run's switch.
enum class Move { TapTarget, TapAnywhere, Swipe, DoubleTap, Wait, Suspend, Absence, Resize };

// Weights of the moves, out of 1000: mostly taps on what is offered.
constexpr std::pair<Move, int> kMoves[] = {
    {Move::TapTarget, 560}, {Move::TapAnywhere, 150}, {Move::Swipe, 120}, {Move::DoubleTap, 60},
    {Move::Wait, 80},       {Move::Suspend, 12},      {Move::Absence, 6}, {Move::Resize, 12},
};
// Long absences: a break, an evening, a weekend away.
constexpr int kAbsenceMinutes[] = {20, 3 * 60, 2 * 24 * 60};
constexpr rt::PixelSize kShapes[] = {{640, 1120}, {640, 1270}, {840, 1120}, {480, 840}};

const char* nameOf(Move m) {
    switch (m) {
        case Move::TapTarget:
            return "tap";
        case Move::TapAnywhere:
            return "tap anywhere";
        case Move::Swipe:
            return "swipe";
        case Move::DoubleTap:
            return "double tap";
        case Move::Wait:
            return "wait";
        case Move::Suspend:
            return "suspend";
        case Move::Absence:
            return "absence";
        case Move::Resize:
            return "resize";
    }
    // With no default in the switch, a compiler can warn when a new move has no name.
    return "?";
}

}  // namespace

std::function<void(const std::filesystem::path&)> monkeySave(const std::filesystem::path& appDir,
                                                             const std::string& from) {
    // An empty function means no save to write, so the caller must test it before calling.
    if (from == "fresh") return {};
    if (from == "tutorial")
        return [appDir](const std::filesystem::path& data) {
            writeProgress(appDir, data, 0, [](Pro& pro) {
                // Steps are raised one by one from the stage's present step, not set in one jump;
                // a stage already there is left alone.
                for (int step = pro.getStageStep(1) + 1; step <= Tables::STEP_NAZOTOKI; ++step)
                    pro.changeStageStep(1, step);
            });
        };
    int cleared = 0;
    if (from == "all") {
        cleared = static_cast<int>(episodeTags(appDir).size());
    } else {
        const auto [end, ec] = std::from_chars(from.data(), from.data() + from.size(), cleared);
        // The whole text must be a number: "12x" stops before the end and "-1" parses but is
        // negative, so both throw here, before any callback exists.
        if (ec != std::errc{} || end != from.data() + from.size() || cleared < 0)
            throw std::invalid_argument(
                "a monkey starts from fresh, tutorial, all or a number of episodes cleared, not " + from);
    }
    return [appDir, cleared](const std::filesystem::path& data) { writeProgress(appDir, data, cleared); };
}

int runMonkey(Driver& d, const MonkeyOptions& o, Transcript& log) {
    // The standard fixes this generator's output but not that of the distributions, so a seed may
    // play differently with another standard library.
    std::mt19937_64 rng(o.seed);
    auto uniform = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    // Gives 0 to n - 1; n must be at least 1.
    auto pick = [&](int n) { return static_cast<int>(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    auto anywhere = [&] {
        const rt::Rect v = d.visibleArea();
        return rt::Point{uniform(v.x + 4, v.x + v.width - 4), uniform(v.y + 4, v.y + v.height - 4)};
    };

    ProgressWatch progress;
    int faults = 0;
    std::uint64_t lastPrint = 0;
    std::int64_t unchangedSince = d.nowMs();
    bool stuckReported = false;
    // Counted before the opening 30 frames, which are therefore part of the run. The limit is
    // tested only between moves, so the last one may overrun it.
    const std::uint64_t end = d.frameCount() + static_cast<std::uint64_t>(o.frames);
    d.frames(30);

    while (d.frameCount() < end) {
        int roll = pick(1000);
        Move move = Move::Wait;
        // Walks the weights until the roll falls inside one: 700 is past 560, leaving 140, which
        // is under 150, so the move is a tap anywhere.
        for (const auto& [m, w] : kMoves) {
            if (roll < w) {
                move = m;
                break;
            }
            roll -= w;
        }
        const auto offered = d.targets();
        // Picking from an empty list would have no valid range.
        if (move == Move::TapTarget && offered.empty()) move = Move::TapAnywhere;
        switch (move) {
            case Move::TapTarget: {
                const Target& t = offered[static_cast<std::size_t>(pick(static_cast<int>(offered.size())))];
                log.note(d.frameCount(), "tap {} at {:.0f},{:.0f}", t.name.empty() ? "(unnamed)" : t.name, t.point.x,
                         t.point.y);
                d.tap(t);
                break;
            }
            case Move::TapAnywhere: {
                const rt::Point p = anywhere();
                log.note(d.frameCount(), "tap anywhere at {:.0f},{:.0f}", p.x, p.y);
                d.tapAt(p);
                break;
            }
            case Move::Swipe: {
                const rt::Point a = anywhere(), b = anywhere();
                log.note(d.frameCount(), "swipe {:.0f},{:.0f} to {:.0f},{:.0f}", a.x, a.y, b.x, b.y);
                d.swipe(a, b, 150 + pick(400));
                break;
            }
            case Move::DoubleTap: {
                // Goes to the first target rather than a random one.
                const rt::Point p = offered.empty() ? anywhere() : offered[0].point;
                log.note(d.frameCount(), "double tap at {:.0f},{:.0f}", p.x, p.y);
                d.doubleTapAt(p);
                break;
            }
            case Move::Wait:
                d.frames(5 + pick(40));
                break;
            case Move::Suspend:
                log.note(d.frameCount(), "suspend");
                d.suspend();
                d.waitMs(200 + pick(3000));
                d.resume();
                break;
            case Move::Absence: {
                const int minutes = kAbsenceMinutes[pick(std::size(kAbsenceMinutes))];
                log.note(d.frameCount(), "absence of {} minutes", minutes);
                d.absence(minutes * 60 * 1000LL);
                break;
            }
            case Move::Resize: {
                const rt::PixelSize s = kShapes[pick(std::size(kShapes))];
                log.note(d.frameCount(), "resize to {}x{}", s.width, s.height);
                d.resize(s);
                break;
            }
        }
        // One to twelve frames pass after every move, so the game can react before the checks.
        d.frames(1 + pick(12));
        if (move != Move::Wait) log.note(d.frameCount(), "{} done", nameOf(move));

        faults += progress.check(d, log);
        const std::uint64_t print = screenPrint(d);
        if (print != lastPrint) {
            lastPrint = print;
            // Any change restarts the clock and allows a new report, so one unchanged stretch
            // counts as a single fault however long it lasts.
            unchangedSince = d.nowMs();
            stuckReported = false;
        } else if (!stuckReported && d.nowMs() - unchangedSince > o.stuckSeconds * 1000LL) {
            std::string names;
            // Asked afresh, since the earlier list dates from before the move.
            for (const Target& t : d.targets()) names += (names.empty() ? "" : " ") + (t.name.empty() ? "?" : t.name);
            log.fault(d.frameCount(), "the screen did not change for {} s of tapping ({}; offering {}): {}",
                      o.stuckSeconds, d.sceneClass() ? sceneClassName(*d.sceneClass()) : "no scene", names,
                      shownText(d, 400));
            if (!o.shots.empty()) d.screenshot(o.shots / fmt::format("stuck-{}.png", d.frameCount()));
            stuckReported = true;
            ++faults;
        }
    }
    return faults;
}

}  // namespace playtest
