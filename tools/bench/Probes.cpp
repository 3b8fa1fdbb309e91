/*
 * Runs the measurements one probe at a time and prints their figures as "key value" lines. Most
 * probes start the whole application through App, which wraps a host in a SteppedHost; two use a
 * bare SDL window as a baseline to compare with. Frame-driven probes step a virtual clock through
 * App::frame(), while the CPU and redraw probes run in real time, with timers that open the
 * screen, start the measurement and end the loop. Fields are shown by taking Main off the stage
 * for a while and putting it back afterwards.
 */
#include "Probes.h"

#include <SDL.h>
#include <fmt/core.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <vector>

#include "Field.h"
#include "Main.h"
#include "SteppedHost.h"
#include "Tables.h"
#include "game/GAME_BASE.h"
#include "lib/BitmapDataMaster.h"
#include "lib/Pro.h"
#include "runtime/Audio.h"
#include "runtime/Files.h"
#include "runtime/Renderer.h"
#include "runtime/Runtime.h"
#include "runtime/Stage.h"
#include "runtime/host/HeadlessHost.h"
#include "runtime/host/SdlHost.h"
#include "runtime/host/WindowShape.h"
#include "system/AppRunner.h"
#include "system/SceneController.h"

namespace bench {

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kEpisodesPlanned = 40;
constexpr int kStartX = 84, kStartY = 83;  // where the field puts the player at an episode's start
constexpr std::int64_t kFrameMs = 34;      // a little over one frame at 30 fps: one frame a step

// Works across processes because the steady clock on Linux is shared by the whole system and
// counts nanoseconds here. The result therefore includes the time to load the program.
double msSince(std::int64_t startNs, Clock::time_point t) { return (t.time_since_epoch().count() - startNs) / 1e6; }

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const auto i = static_cast<std::size_t>(std::min<double>(v.size() - 1, p * (v.size() - 1) + 0.5));
    return v[i];
}

// A memory figure of this process from /proc/self/status ("VmHWM:", "VmRSS:"), MiB.
double statusMiB(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string key;
    while (in >> key) {
        // The key includes its colon, as the file writes it. On other lines the rest is skipped,
        // so values are never taken for keys. A missing field or file gives 0.
        if (key == field) {
            double kb = 0;
            in >> kb;
            // The kernel reports kB: 51200 becomes 50 MiB.
            return kb / 1024;
        }
        in.ignore(1 << 12, '\n');
    }
    return 0;
}

// Peak resident memory of this process so far, MiB.
double peakMiB() { return statusMiB("VmHWM:"); }

// Resident memory of this process now, MiB.
double residentMiB() { return statusMiB("VmRSS:"); }

// The stretch a screen warms up over, and the one measured after it.
std::int64_t warmUpMs(const ProbeOptions& o) { return o.quick ? 1500 : 8000; }
std::int64_t measuredMs(const ProbeOptions& o) { return o.quick ? 1500 : 10000; }

// User and system time summed over all threads of the process, so a share worked out from it can
// exceed 100 percent of a core.
double cpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The application on a host of the probe's choosing, started as the program starts it,
// with a storage directory of its own.
struct App {
    std::filesystem::path storage;
    // Not owned: the runner takes over the host, so this pointer is valid only while the runner
    // lives.
    SteppedHost* host = nullptr;
    std::unique_ptr<AppRunner> runner;

    App(const ProbeOptions& o, std::unique_ptr<rt::Host> inner, bool stepped, bool draw, bool sound = false) {
        storage = std::filesystem::temp_directory_path() / fmt::format("mirel-bench-{}", ::getpid());
        // An earlier process with the same id may have left a directory behind; clearing it makes
        // the application start without saved data.
        std::filesystem::remove_all(storage);
        auto h = std::make_unique<SteppedHost>(std::move(inner), stepped);
        // The pointer is kept before the host is moved into the runner below.
        host = h.get();
        AppRunner::Options ao;
        ao.appDir = o.appDir;
        ao.storageDir = storage;
        ao.draw = draw;
        ao.warmPictures = true;  // as the program starts
        if (sound) ao.audio = rt::createAudio((o.appDir / "sound").string(), false);
        runner = std::make_unique<AppRunner>(std::move(h), std::move(ao));
        runner->start();
    }
    ~App() {
        // The application is shut down before its storage is deleted, so it can't write into a
        // directory that is already gone.
        runner.reset();
        std::error_code ec;
        std::filesystem::remove_all(storage, ec);
    }
    rt::Runtime& runtime() { return runner->runtime(); }

    // One frame on the stepped clock; returns the time of the tick that ran it.
    Clock::duration frame() {
        auto& r = runtime();
        const auto before = r.frameCount();
        host->advance(kFrameMs);
        const auto t0 = Clock::now();
        r.tick();
        const auto spent = Clock::now() - t0;
        // When the tick ran no frame, the clock is nudged a millisecond at a time until one does.
        // Eight tries bound the loop should the runtime stop producing frames.
        for (int i = 0; i < 8 && r.frameCount() == before; ++i) {
            host->advance(1);
            r.tick();
        }
        return spent;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // The title's first frames, until the town's pictures are decoded ahead as they are
    // before a player could reach a field; the frames it took.
    int settle() {
        int n = 0;
        const auto& bitmaps = runner->main().bitmapDataMaster;
        // Runs at least 30 frames, then goes on only while the town's pictures are still being
        // decoded, up to 600 frames. Without a bitmap master it stops at 30.
        for (; n < 30 || (bitmaps && !bitmaps->townWarm() && n < 600); ++n) frame();
        return n;
    }
};

std::unique_ptr<rt::Host> headless(bool draw) {
    rt::HeadlessHost::Options ho;
    ho.draw = draw;
    return std::make_unique<rt::HeadlessHost>(ho);
}

std::unique_ptr<rt::Host> window() { return std::make_unique<rt::SdlHost>(rt::SdlHost::Options{}); }

int stageCount() { return Main::getInstance()->_tables->getStageNum(); }

std::string episodesNote(int n, bool anyUnscripted) {
    std::string s = fmt::format("{} of {} episodes", n, kEpisodesPlanned);
    if (anyUnscripted) s += ", town without an episode script";
    return s;
}

// The field of `stageNo` in place of the screens, dashed along the street for `frames`
// frames; `each` sees the time of every frame.
struct FieldRun {
    bool scripted = false;
    Street street;
    int cells = 0;
};
FieldRun dashField(App& app, int stageNo, int frames, const std::function<void(Clock::duration)>& each = {}) {
    FieldRun run;
    Main& main = app.runner->main();
    auto& stage = app.runtime().stage();
    // Main leaves the stage so that the field is the only thing running on it; it goes back on at
    // the end, which also lets the next call start from the same state.
    main.removeFromParent();
    auto game = buildField(stageNo, &run.scripted);
    run.street = densestStreet(*main._tables);
    Dash dash(game, *main.pro, run.street);
    stage.addChild(game);
    {
        // The handle lives only in this block. The callback refers to the local dash, so it has to
        // be gone before the game is taken down below.
        rt::Handle h = app.runtime().onFrame([&dash] { dash.frame(); });
        for (int i = 0; i < frames; ++i) {
            // The tick inside app.frame() is what calls dash.frame(), so one pass here is one
            // frame of the walk.
            const auto t = app.frame();
            if (each) each(t);
        }
    }
    run.cells = dash.cellsWalked();
    game->_remove();
    game->removeFromParent();
    stage.addChild(app.runner->mainPtr());
    return run;
}

}  // namespace

int probeBareWindow(const ProbeOptions& o) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    // The window stays hidden until it has its final size and a renderer, so it never appears at
    // the provisional 100 by 100.
    SDL_Window* w =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 100, 100, SDL_WINDOW_HIDDEN);
    if (!w) return 1;
    SDL_Rect r{};
    // The usable bounds leave out desktop bars; if they can't be had, the full display size serves
    // instead.
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) SDL_GetDisplayBounds(0, &r);
    const auto size = rt::window::fitted({r.w, r.h}, 0, 0);
    SDL_SetWindowSize(w, size.width, size.height);
    SDL_Renderer* sdl = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl) sdl = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) return 1;
    SDL_ShowWindow(w);
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    SDL_RenderPresent(sdl);
    // The time is taken after the present call has returned, and covers everything since the
    // parent noted its clock.
    fmt::print("ms {:.1f}\nmib {:.1f}\n", msSince(o.startNs, Clock::now()), peakMiB());
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

int probeLaunch(const ProbeOptions& o) {
    // As the program starts: the window, sound, the package's clips and Main; then the loop
    // until a frame has been shown.
    App app(o, window(), false, true, true);
    auto& r = app.runtime();
    // Runs in real time until a frame has been shown, and gives up after 300 frames. The
    // one-millisecond delay keeps the wait from taking a whole core.
    while (!app.host->firstPresent() && r.frameCount() < 300) {
        r.tick();
        SDL_Delay(1);
    }
    if (!app.host->firstPresent()) return 1;
    // Uses the moment the host noted at the first present, so the delay in the loop above doesn't
    // add to the figure.
    fmt::print("ms {:.1f}\n", msSince(o.startNs, *app.host->firstPresent()));
    return 0;
}

int probeWalk(const ProbeOptions& o, bool draw) {
    // 1800 frames are a minute of walking at 30 fps, 150 are five seconds.
    const int frames = o.quick ? 150 : 1800;
    std::unique_ptr<App> app;
    if (draw)
        app = std::make_unique<App>(o, window(), true, true);
    else
        app = std::make_unique<App>(o, headless(false), true, false);
    app->settle();
    std::vector<double> times;
    const FieldRun run = dashField(*app, 1, frames, [&](Clock::duration d) { times.push_back(ms(d)); });
    fmt::print("p99 {:.3f}\nmax {:.3f}\n", percentile(times, 0.99), *std::max_element(times.begin(), times.end()));
    fmt::print("note {} frames, street ({},{})-({},{}) {} pieces, {} cells dashed{}\n", frames, run.street.from.x,
               run.street.from.y, run.street.to.x, run.street.to.y, run.street.pieces, run.cells,
               run.scripted ? "" : ", town without an episode script");
    // A player who never left the first cell would yield times of standing still, so that counts
    // as a failed measurement.
    return run.cells > 0 ? 0 : 1;
}

int probeFieldBuild(const ProbeOptions& o) {
    App app(o, headless(false), true, false);
    // The pictures are decoded ahead first; otherwise the first builds could be charged for that
    // work.
    const int settled = app.settle();
    double worst = 0;
    bool unscripted = false;
    const int n = stageCount();
    // Stages are numbered from 1, so the last number is included.
    for (int s = 1; s <= n; ++s) {
        bool scripted = false;
        const auto t0 = Clock::now();
        auto game = buildField(s, &scripted);
        game->setIni(kStartX, kStartY);
        // Placing the player counts as part of the build; the teardown below does not. Only the
        // slowest stage is kept.
        worst = std::max(worst, ms(Clock::now() - t0));
        unscripted |= !scripted;
        game->_remove();
    }
    fmt::print("ms {:.1f}\nnote {}, after {} frames of the title\n", worst, episodesNote(n, unscripted), settled);
    return n > 0 ? 0 : 1;
}

int probeMemory(const ProbeOptions& o) {
    App app(o, window(), true, true);
    app.settle();
    const int n = stageCount();
    const int frames = o.quick ? 60 : 900;
    bool unscripted = false;
    double pass[2] = {};
    // The peak of a process never falls, so the second figure is at least the first. Passes of 210
    // and 212 MiB mean that visiting the same stages again raised the peak by 2 MiB.
    for (double& peak : pass) {
        for (int s = 1; s <= n; ++s) {
            unscripted |= !dashField(app, s, frames).scripted;
            // Between two fields Main runs on the stage again for 30 frames.
            app.frames(30);
        }
        peak = peakMiB();
    }
    const double cached = static_cast<double>(app.runner->main().bitmapDataMaster->bytesHeld()) / (1 << 20);
    fmt::print("pass1 {:.1f}\npass2 {:.1f}\nnote {}, {:.1f} MiB of pictures cached\n", pass[0], pass[1],
               episodesNote(n, unscripted), cached);
    return 0;
}

int probeIdle(const ProbeOptions& o) {
    // The title's petals fall for ever, so the still screen is the episode select: reached
    // as a tap on the title reaches it, then left to settle until its page has shown.
    App app(o, window(), false, true);
    auto& r = app.runtime();
    Main& main = app.runner->main();
    const std::int64_t titleMs = o.quick ? 1000 : 2000, settleMs = o.quick ? 2500 : 5000,
                       windowMs = o.quick ? 1000 : 5000;
    double cpu0 = 0;
    int presents0 = 0;
    std::uint64_t changes0 = 0;
    Clock::time_point t0;
    std::string shown = "?";
    // The handles are kept in locals until the loop has ended. In a full run the select screen is
    // called up at 2 s, measuring starts at 7 s and the loop ends at 12 s.
    rt::Handle toSelect = r.setTimeout(titleMs, [&] { main.sceneController->toScene(SceneClass::SelectScene); });
    rt::Handle start = r.setTimeout(titleMs + settleMs, [&] {
        // Notes the scene the controller really targets at this moment, so the printed note shows
        // whether the intended screen was reached.
        if (const auto c = main.sceneController->targetSceneClass()) shown = sceneClassName(*c);
        cpu0 = cpuSeconds();
        presents0 = app.host->presents();
        changes0 = r.stage().changeCount();
        t0 = Clock::now();
    });
    rt::Handle stop = r.setTimeout(titleMs + settleMs + windowMs, [&] { r.exit(0); });
    r.run();
    // The real elapsed time is used, since timers may fire a little late. 0.25 s of CPU over 5 s
    // of wall time prints as 5.
    const double wall = ms(Clock::now() - t0) / 1000;
    fmt::print("cpu {:.2f}\nredraws {}\nnote {}, settled; {} stage changes over {:.1f} s\n",
               100 * (cpuSeconds() - cpu0) / wall, app.host->presents() - presents0, shown,
               r.stage().changeCount() - changes0, wall);
    return 0;
}

int probeBareRedraw(const ProbeOptions& o, bool still) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 100, 100, 0);
    if (!w) return 1;
    SDL_Rect r{};
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) SDL_GetDisplayBounds(0, &r);
    const auto size = rt::window::fitted({r.w, r.h}, 0, 0);
    SDL_SetWindowSize(w, size.width, size.height);
    SDL_Renderer* sdl = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
    if (!sdl) sdl = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!sdl) return 1;
    const Uint64 start = SDL_GetTicks64();
    const Uint64 from = start + static_cast<Uint64>(warmUpMs(o)), until = from + static_cast<Uint64>(measuredMs(o));
    double cpu0 = 0;
    bool measuring = false;
    for (int frame = 0;; ++frame) {
        SDL_Event e;
        // Events are drained and dropped, which keeps the window responsive to the desktop.
        while (SDL_PollEvent(&e)) {
        }
        const Uint64 now = SDL_GetTicks64();
        // The CPU reading is taken once, on the first pass after the warm-up, so the cost of
        // creating the window stays out of the figure.
        if (!measuring && now >= from) {
            measuring = true;
            cpu0 = cpuSeconds();
        }
        if (now >= until) break;
        // A still window is drawn on the first pass only, yet the loop keeps turning 30 times a
        // second, so the two variants differ just in the drawing.
        if (!still || frame == 0) {
            SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
            SDL_RenderClear(sdl);
            SDL_RenderPresent(sdl);
        }
        // Each deadline is counted from the start, not from the last frame, so rounding doesn't
        // add up: 33, 66, 100 ms.
        const Uint64 next = start + static_cast<Uint64>(frame + 1) * 1000 / 30;
        if (next > SDL_GetTicks64()) SDL_Delay(static_cast<Uint32>(next - SDL_GetTicks64()));
    }
    fmt::print("cpu {:.2f}\nmib {:.1f}\n", 100 * (cpuSeconds() - cpu0) / (measuredMs(o) / 1000.0), residentMiB());
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

int probeScreen(const ProbeOptions& o, const std::string& screen) {
    // The title as the game opens on it; the shop of the first episode, its first line
    // typed and the mark waiting for a tap; the first episode's map view with the player
    // standing at the start, or dashing along the densest street.
    App app(o, window(), false, true);
    auto& r = app.runtime();
    Main& main = app.runner->main();
    std::shared_ptr<GAME_BASE> game;
    std::unique_ptr<Dash> dash;
    rt::Handle loop;
    std::string note = screen;
    // The title is replaced one second in, so the new screen has the rest of the warm-up to
    // settle: half a second in a quick run, seven seconds in a full one. For "title" no branch
    // applies and the screen stays.
    rt::Handle open = r.setTimeout(1000, [&] {
        if (screen == "shop") {
            main.pro->setStageSelectNo(1);
            main.sceneController->toScene(SceneClass::GameScene);
        } else if (screen == "field" || screen == "walk") {
            bool scripted = false;
            main.removeFromParent();
            game = buildField(1, &scripted);
            r.stage().addChild(game);
            if (screen == "walk") {
                const Street street = densestStreet(*main._tables);
                dash = std::make_unique<Dash>(game, *main.pro, street);
                note = fmt::format("walk, street ({},{})-({},{}) {} pieces", street.from.x, street.from.y, street.to.x,
                                   street.to.y, street.pieces);
                // Dash::frame() already runs the game's loop, so the walk registers this callback
                // in place of the plain play_loop() below, not beside it.
                loop = r.onFrame([&] { dash->frame(); });
            } else {
                loop = r.onFrame([&] { game->play_loop(); });
            }
        }
    });
    double cpu0 = 0;
    int presents0 = 0;
    Clock::time_point t0;
    // The counters are read at the end of the warm-up, and the figures below are differences from
    // them, so start-up work isn't included.
    rt::Handle start = r.setTimeout(warmUpMs(o), [&] {
        if (screen == "shop")
            if (const auto c = main.sceneController->targetSceneClass()) note += ", " + sceneClassName(*c);
        cpu0 = cpuSeconds();
        presents0 = app.host->presents();
        t0 = Clock::now();
    });
    rt::Handle stop = r.setTimeout(warmUpMs(o) + measuredMs(o), [&] { r.exit(0); });
    r.run();
    const double wall = ms(Clock::now() - t0) / 1000;
    const double resident = residentMiB();
    std::string held;
    // Without a renderer the note simply lacks its memory figures.
    if (const rt::Renderer* renderer = r.renderer()) {
        const auto m = renderer->memory();
        const double pictures = static_cast<double>(main.bitmapDataMaster->bytesHeld()) / (1 << 20);
        held =
            fmt::format("; textures {:.1f} MiB, text {:.1f} MiB, frames {:.1f} MiB, decoded pictures {:.1f} MiB",
                        m.textures / double(1 << 20), m.text / double(1 << 20), m.frames / double(1 << 20), pictures);
    }
    fmt::print("cpu {:.2f}\nmib {:.1f}\nfps {:.1f}\nnote {}, {:.1f} frames shown a second{}\n",
               100 * (cpuSeconds() - cpu0) / wall, resident, (app.host->presents() - presents0) / wall, note,
               (app.host->presents() - presents0) / wall, held);
    // The order matters: the callback uses the dash and the game, so it goes first, then the dash,
    // which shares ownership of the game, then the game itself. Main returns to the stage before
    // App shuts down.
    loop = {};
    if (dash) dash.reset();
    if (game) {
        game->_remove();
        game->removeFromParent();
        r.stage().addChild(app.runner->mainPtr());
    }
    return 0;
}

int probeHeadless(const ProbeOptions& o) {
    // The playtester plays every episode through by its route, from an empty save to forty
    // clears, restarting the game as it goes; a quick run dashes each field instead.
    const auto t0 = Clock::now();
    // The full run hands the work to another program and starts no App here; the time includes
    // starting that program.
    if (!o.quick) {
        // Looked up beside the running executable, so the current directory doesn't matter.
        const auto playtester = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "mirel-playtest";
        // Wraps a path in single quotes for the shell. A quote inside closes the string, adds an
        // escaped quote and opens it again: it's becomes 'it'\''s'.
        const auto quoted = [](const std::string& t) {
            std::string q = "'";
            for (char c : t) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
            return q + "'";
        };
        const std::string cmd = fmt::format("{} --all --app-dir {} >/dev/null 2>&1", quoted(playtester.string()),
                                            quoted(o.appDir.string()));
        if (std::system(cmd.c_str()) != 0) return 1;
        fmt::print("s {:.2f}\nnote 40 episodes played through by their routes, no drawing\n",
                   ms(Clock::now() - t0) / 1000);
        return 0;
    }
    App app(o, headless(false), true, false);
    app.settle();
    const int n = stageCount();
    bool unscripted = false;
    // The |= operator evaluates its right side every time, so each field is dashed even after an
    // unscripted one was found; || would skip the rest.
    for (int s = 1; s <= n; ++s) unscripted |= !dashField(app, s, 150).scripted;
    fmt::print("s {:.2f}\nnote {}, fields dashed (quick)\n", ms(Clock::now() - t0) / 1000, episodesNote(n, unscripted));
    return 0;
}

}  // namespace bench
