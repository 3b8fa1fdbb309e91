/*
 * Plays the package's episodes in order on one data directory, then checks the save from a newly
 * started game. playAll holds one Driver at a time and replaces it after a set number of episodes,
 * so progress passes between games through the save. A route that fails to load or an episode with
 * faults ends the run before checkSave is reached. Faults are written to the Transcript and also
 * counted for the return value.
 */
#include "All.h"

#include <fmt/core.h>

#include <memory>
#include <random>

#include "Driver.h"
#include "Episode.h"
#include "Main.h"
#include "Progress.h"
#include "Tables.h"
#include "lib/Pro.h"

namespace playtest {

namespace {

// A directory of its own for the run's save, gone at the end.
class ScratchDir {
public:
    explicit ScratchDir(std::uint64_t seed) {
        std::random_device rd;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            auto p = std::filesystem::temp_directory_path() / fmt::format("mirel-playtest-all-{}-{:08x}", seed, rd());
            // create_directory returns false when the name is already taken, so the loop draws
            // another one and never adopts a directory that it did not make.
            if (std::filesystem::create_directory(p)) path_ = p;
        }
        if (path_.empty()) throw std::runtime_error("cannot make a temporary data directory");
    }
    ~ScratchDir() {
        // The error code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same directory a second time, perhaps while the other object still
    // uses it.
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Reads the save back in a freshly started game: each episode cleared, each photo taken.
int checkSave(Driver& d, const std::vector<std::string>& tags, Transcript& log) {
    // The restarted game gets at most 600 frames to create its progress and tables; both are
    // tested again below because the loop may simply have run out.
    for (int i = 0; i < 600 && (!d.main().pro || !d.main()._tables); ++i) d.frame();
    d.frames(60);
    if (!d.main().pro || !d.main()._tables) {
        log.fault(d.frameCount(), "the restarted game has no progress to read");
        return 1;
    }
    Pro& pro = *d.main().pro;
    d.main()._tables->getStageNum();  // the progress is set up with the episode table
    int faults = 0, cleared = 0, photos = 0;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        // Stages count from 1, so tags[0] is stage 1, the same numbering that playAll passes to
        // playEpisode.
        const int stageNo = static_cast<int>(i) + 1;
        if (pro.getStageStep(stageNo) == Tables::STEP_CLEAR)
            ++cleared;
        else
            log.fault(d.frameCount(), "after the restart, {} is not cleared (step {})", tags[i],
                      pro.getStageStep(stageNo)),
                ++faults;
        if (pro.getPhotoStat(stageNo) > 0)
            ++photos;
        else
            log.fault(d.frameCount(), "after the restart, the photo of {} is not in the album", tags[i]), ++faults;
    }
    fmt::print("mirel-playtest: {} of {} episodes cleared, {} photos in the album\n", cleared, tags.size(), photos);
    return faults;
}

}  // namespace

int playAll(const AllOptions& o, Transcript& log) {
    const auto tags = episodeTags(o.appDir);
    // Declared before the game so that it is destroyed after it on every return: the directory
    // must outlast the game that writes there.
    std::unique_ptr<ScratchDir> scratch;
    std::filesystem::path data = o.dataDir;
    if (data.empty()) {
        scratch = std::make_unique<ScratchDir>(o.seed);
        data = scratch->path();
    }
    int faults = 0;
    std::unique_ptr<Driver> game;
    int inThisRun = 0;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        const std::string& tag = tags[i];
        Route route;
        try {
            route = loadRoute(o.routesDir / (tag + ".yaml"));
        } catch (const std::exception& e) {
            log.fault(0, "no route for {}: {}", tag, e.what());
            return faults + 1;
        }
        // With 3 episodes per run the restart comes before the fourth, the seventh and so on.
        if (game && inThisRun >= o.episodesPerRun) {
            log.note(game->frameCount(), "the game is quit and started again on the same save");
            // The old game must be gone before the next one opens the same save.
            game.reset();
        }
        if (!game) {
            // Adding the index gives each started game its own seed, while the same options still
            // repeat the same seeds.
            game = std::make_unique<Driver>(Driver::Options{.appDir = o.appDir, .dataDir = data, .seed = o.seed + i});
            inThisRun = 0;
        }
        log.note(game->frameCount(), "episode {}: {}", i + 1, tag);
        const EpisodeResult r =
            playEpisode(*game, {.route = route, .stageNo = static_cast<int>(i) + 1, .seed = o.seed + i}, log);
        ++inThisRun;
        faults += r.faults;
        if (r.faults > 0) {
            log.fault(game->frameCount(), "the run stops at {}", tag);
            return faults;
        }
    }
    // Closes the last game first, so that checkSave sees only what the save holds and nothing left
    // in memory.
    game.reset();
    Driver again({.appDir = o.appDir, .dataDir = data, .seed = o.seed});
    return faults + checkSave(again, tags, log);
}

}  // namespace playtest
