// mirel-playtest: plays the real game headless, by pointer events alone, and exits
// non-zero when it finds a fault.
#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>

#include "All.h"
#include "Driver.h"
#include "Episode.h"
#include "Monkey.h"
#include "Progress.h"
#include "Screens.h"
#include "Town.h"
#include "Transcript.h"
#include "Transfer.h"
#include "system/AppRunner.h"

namespace {

// A frame drawn by damage that differs from the whole redraw is one fault.
int inexactFaults(const playtest::Driver& d) {
    // Without compared frames nothing is printed, so runs that did not ask for the comparison stay
    // quiet. The count is returned either way, for the caller to add to its faults.
    if (d.framesCompared() > 0)
        fmt::print("mirel-playtest: {} frames drawn by damage compared with whole redraws, {} differ\n",
                   d.framesCompared(), d.framesInexact());
    return d.framesInexact();
}

}  // namespace

// The modes are independent and may be combined; they run in the order below and add to one fault
// count. Status 2 means that something asked for could not be run, 1 that faults were found, 0
// that there were none.
static int play(int argc, char** argv) {
    CLI::App app{"Plays the game on the headless host and reports what goes wrong."};
    std::string episode, dataDir, shots, transcript, town, screens, settingsFile, from = "fresh";
    // Defaults fixed at build time; parsing overwrites them only when the options are given.
    std::string appDir = MIREL_PLAYTEST_APP_DIR;
    std::string routesDir = MIREL_PLAYTEST_ROUTES_DIR;
    bool all = false, wander = false, transfer = false, exact = false;
    int monkey = 0;
    std::uint64_t seed = 1;
    app.add_option("--episode", episode, "play one episode through, by its tag");
    app.add_flag("--all", all, "play every episode in order");
    app.add_flag("--wander", wander, "talk, examine, choose and warp at random before following the route");
    app.add_option("--monkey", monkey, "random gestures and phone events for this many frames");
    app.add_option("--seed", seed, "seed of the random choices");
    app.add_option("--from", from, "the monkey's save: fresh, tutorial, all, or a number of episodes cleared");
    app.add_option("--data-dir", dataDir, "the player's data directory (default: a fresh temporary one)");
    app.add_option("--shots", shots, "write a screenshot at each step of the run here");
    app.add_option("--transcript", transcript, "write what was done and seen here, a line each");
    app.add_option("--town", town,
                   "write pictures of each field's map, of the twelve areas and of the whole town here");
    app.add_option("--screens", screens, "write pictures of every reachable screen at each display shape here");
    app.add_flag("--transfer", transfer,
                 "send a save through the server named by --settings and import it on a fresh device");
    app.add_option("--settings", settingsFile, "the game's settings file (the server to talk to)");
    app.add_flag("--exact", exact,
                 "compare every frame drawn by damage with a whole redraw (the episode and the monkey); "
                 "with --shots, the first that differ are written there");
    app.add_option("--app-dir", appDir, "the app package");
    app.add_option("--routes", routesDir, "where the episodes' routes are");
    // This macro returns from the function by itself for --help or a bad argument, with the status
    // the library chooses, so nothing below runs then.
    CLI11_PARSE(app, argc, argv);

    // Has to come before the route is loaded, since the chosen tag decides which file that is.
    if (wander && episode.empty()) episode = "TUTORIAL";
    playtest::Route route;
    if (!episode.empty()) {
        const auto file = std::filesystem::path(routesDir) / (episode + ".yaml");
        try {
            // Loaded before any game starts, so a mistyped tag ends the run at once. Here a
            // missing route is an error, unlike in the transfer, which plays on with an empty one.
            route = playtest::loadRoute(file);
        } catch (const std::exception& e) {
            fmt::print(stderr, "mirel-playtest: no route for {}: {}\n", episode, e.what());
            return 2;
        }
    }

    AppSettings settings;
    if (!settingsFile.empty()) {
        try {
            // Read whenever a file is given, although only the transfer below uses the result; an
            // unreadable file stops the other modes too.
            settings = loadAppSettings(settingsFile);
        } catch (const SettingsError& e) {
            fmt::print(stderr, "mirel-playtest: {}\n", e.what());
            return 2;
        }
    }

    playtest::Transcript log(transcript);
    // An empty name opens no file and passes this check; only a file that was asked for and could
    // not be opened fails it.
    if (!log.ok()) {
        fmt::print(stderr, "mirel-playtest: cannot write {}\n", transcript);
        return 2;
    }
    int faults = 0;
    // Set by each mode, so that a call without any can be told from one that found no faults.
    bool ran = false;
    if (!screens.empty()) {
        ran = true;
        faults += playtest::takeScreens(appDir, screens, log);
    }
    if (!episode.empty()) {
        ran = true;
        // The episode starts from its card: the save holds every episode before it cleared.
        const auto tags = playtest::episodeTags(appDir);
        // The position in the package gives the stage number, counted from 1: the tag at index 4
        // is stage 5. A route file alone is not enough, the package must hold the episode as well.
        const auto at = std::find(tags.begin(), tags.end(), episode);
        if (at == tags.end()) {
            fmt::print(stderr, "mirel-playtest: the package has no episode {}\n", episode);
            return 2;
        }
        playtest::EpisodeOptions o{
            .route = route, .stageNo = static_cast<int>(at - tags.begin()) + 1, .seed = seed, .shots = shots};
        // Every call builds a driver of its own, so two runs share nothing but the transcript and
        // what is passed in. The save is prepared through the callback, which captures by
        // reference and must not outlive this block.
        auto play = [&](const std::string& dir, const playtest::EpisodeOptions& with) {
            playtest::Driver d({.appDir = appDir,
                                .dataDir = dir,
                                .seed = seed,
                                .draw = !shots.empty(),
                                .exact = exact,
                                .mismatches = shots,
                                .prepare = [&](const std::filesystem::path& data) {
                                    playtest::clearEpisodesBefore(appDir, data, episode);
                                }});
            auto result = playtest::playEpisode(d, with, log);
            // Read while the driver still exists, as it keeps the count and goes away when the
            // lambda returns.
            result.faults += inexactFaults(d);
            return result;
        };
        if (wander) {
            // The plain road first, on a save of its own: what the quest header shows on it at
            // each mission step is the most it may show when the order of play is random.
            log.note(0, "the plain road, for the quest header's measure");
            // The empty directory name keeps this measuring run out of the player's data
            // directory. It must come before the random run, which takes its limits from the
            // result, and while o.wander is still false.
            const auto plain = play({}, o);
            faults += plain.faults;
            o.wander = true;
            o.questLimit = plain.questByStep;
            o.roadSteps = plain.roadSteps;
            o.roadStates = plain.roadStates;
            log.note(0, "the road after random talks, examinations, choices and warps");
        }
        // The run that was asked for, on the given data directory. After the measuring run it has
        // wander set and the limits filled in; otherwise it is the only one.
        faults += play(dataDir, o).faults;
    }
    if (!town.empty()) {
        ran = true;
        faults += playtest::drawTowns(appDir, town, log);
        faults += playtest::shootAreas(appDir, town, log);
    }
    if (all) {
        ran = true;
        faults += playtest::playAll({.appDir = appDir, .routesDir = routesDir, .dataDir = dataDir, .seed = seed}, log);
    }
    if (monkey > 0) {
        ran = true;
        std::function<void(const std::filesystem::path&)> save;
        try {
            // The text of --from is interpreted here and not by the option parser, so a bad value
            // shows up only when the monkey runs, as status 2.
            save = playtest::monkeySave(appDir, from);
        } catch (const std::exception& e) {
            fmt::print(stderr, "mirel-playtest: {}\n", e.what());
            return 2;
        }
        playtest::Driver d({.appDir = appDir,
                            .dataDir = dataDir,
                            .seed = seed,
                            .draw = !shots.empty(),
                            .exact = exact,
                            .mismatches = shots,
                            .prepare = save});
        faults += playtest::runMonkey(d, {.frames = monkey, .seed = seed, .shots = shots}, log);
        // Added after the run, because the driver counts differing frames while it plays.
        faults += inexactFaults(d);
    }
    if (transfer) {
        ran = true;
        // Without a server in the settings the transfer records a fault of its own, so that case
        // ends with status 1, not 2.
        faults += playtest::playTransfer(
            {.appDir = appDir, .routesDir = routesDir, .settings = settings, .shots = shots}, log);
    }
    if (!ran) {
        fmt::print(stderr, "mirel-playtest: nothing to do; see --help\n");
        return 2;
    }
    fmt::print("mirel-playtest: {} fault{}\n", faults, faults == 1 ? "" : "s");
    // The number of faults is not used as the status: systems that keep only 8 bits of it would
    // turn 256 faults into 0.
    return faults == 0 ? 0 : 1;
}

// A package the game cannot read (a damaged clip or data file) ends the run in one line.
int main(int argc, char** argv) {
    // Catching here also makes the stack unwind, so the destructors of drivers and temporary
    // directories run; with an uncaught exception that is not guaranteed.
    try {
        return play(argc, argv);
    } catch (const std::exception& e) {
        fmt::print(stderr, "mirel-playtest: stopped: {}\n", e.what());
        return 2;
    }
}
