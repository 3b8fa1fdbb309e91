// mirel-bake: turns the sources in content/ into the app package. Every registered
// step runs in order; a bad source fails the bake with its file and line.
#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <thread>

#include "Bake.h"

int main(int argc, char** argv) {
    CLI::App app{"Bakes content/ into the app package"};
    bake::Context ctx;
    std::string content, out;
    app.add_option("--content", content, "the content sources")->required();
    app.add_option("--out", out, "the app package directory")->required();
    app.add_option("--jobs", ctx.jobs, "worker threads");
    app.add_flag("--verbose", ctx.verbose, "list every output");
    // The macro returns from main itself on a bad command line or on --help, so nothing below runs
    // without both required paths.
    CLI11_PARSE(app, argc, argv);
    ctx.content = content;
    ctx.out = out;
    // hardware_concurrency() may return 0 when the count is unknown, hence the floor of one
    // worker. A --jobs of zero or less ends up here too.
    if (ctx.jobs < 1) ctx.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    auto steps = bake::steps();
    // Steps with an equal order keep the sequence in which bake::steps() listed them; a plain sort
    // could swap them.
    std::stable_sort(steps.begin(), steps.end(), [](auto& a, auto& b) { return a.order < b.order; });
    int failures = 0;
    for (const bake::Step& s : steps) {
        const auto t0 = std::chrono::steady_clock::now();
        const bake::Result r = s.run(ctx);
        const auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        for (const std::string& e : r.errors) fmt::print(stderr, "{}\n", e);
        // Errors are only counted here and the loop goes on, so one bake reports the faults of
        // later steps too. The count decides the exit status at the end.
        failures += static_cast<int>(r.errors.size());
        if (ctx.verbose)
            fmt::print("bake {}: {} built, {} up to date, {:.0f} ms\n", s.name, r.built, r.skipped, ms);
        else if (r.built > 0)
            fmt::print("bake {}: {} built, {} up to date\n", s.name, r.built, r.skipped);
    }
    if (failures > 0) {
        fmt::print(stderr, "bake: {} fault(s)\n", failures);
        return 1;
    }
    return 0;
}
