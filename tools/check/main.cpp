// mirel-check [APP_DIR]: checks the baked app package against the episode scripts and
// prints one line a fault. Exits 1 on any fault (and, with --strict, on any warning).
#include <fmt/core.h>
#include <CLI/CLI.hpp>

#include <cstdio>

#include "Check.h"

int main(int argc, char** argv) {
    CLI::App app{
        "Checks the content of the app package: formats, tags, row commands, speakers, pictures, "
        "sounds, glyphs, line fit and the map."};
    std::string appDir = "build/app", content;
    bool strict = false, quiet = false;
    app.add_option("APP_DIR", appDir, "the app package")->check(CLI::ExistingDirectory);
    app.add_option("--content", content, "the content sources, to name the source line of a fault")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--strict", strict, "warnings fail too");
    app.add_flag("--quiet", quiet, "print faults only, no summary");
    CLI11_PARSE(app, argc, argv);

    const check::Report report = check::checkPackage(appDir, content);
    for (const check::Fault& f : report.faults()) fmt::print("{}\n", f.text());
    std::fflush(stdout);
    if (!quiet) fmt::print(stderr, "mirel-check: {} faults, {} warnings\n", report.errorCount(), report.warningCount());
    return report.errorCount() > 0 || (strict && report.warningCount() > 0) ? 1 : 0;
}
