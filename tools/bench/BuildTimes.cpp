/*
 * Copies the source tree into a temporary directory named after the process id and times two runs
 * of the same build command there. The first timing also covers the configure step; the second
 * follows a one-character edit and reuses the build directory, so it measures only the work the
 * edit brings about. A failed command or a missing story ends the measurement with nullopt instead
 * of a partial result.
 */
#include "BuildTimes.h"

#include <fmt/core.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "runtime/Files.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

// Success means exit status zero. The redirect is appended to the text, so it covers one command,
// not a chain.
bool sh(const std::string& cmd) { return std::system((cmd + " >/dev/null 2>&1").c_str()) == 0; }

double seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

std::optional<BuildTimes> measureBuilds(const fs::path& sourceDir) {
    const fs::path work = fs::temp_directory_path() / fmt::format("mirel-bench-build-{}", ::getpid());
    const fs::path src = work / "src", out = work / "build";
    std::error_code ec;
    fs::remove_all(work, ec);
    fs::create_directories(src);
    // The tracked sources only: what a fresh checkout holds.
    for (const char* part : {"CMakeLists.txt", "cmake", "src", "tools", "tests", "content", "scripts"})
        fs::copy(sourceDir / part, src / part, fs::copy_options::recursive, ec);
    const fs::path story = src / "content" / "episodes" / "TUTORIAL" / "scenario.tsv";
    if (ec || !fs::exists(story)) return std::nullopt;

    BuildTimes t;
    t.jobs = std::thread::hardware_concurrency();
    const std::string build = fmt::format("cmake --build '{}' --parallel {}", out.string(), t.jobs);
    auto t0 = std::chrono::steady_clock::now();
    if (!sh(fmt::format("cmake -S '{}' -B '{}' -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo", src.string(),
                        out.string())) ||
        !sh(build))
        return std::nullopt;
    t.cleanSeconds = seconds(std::chrono::steady_clock::now() - t0);

    // One line of the story changed, as a writer would change it.
    auto text = rt::files::readText(story);
    if (!text) return std::nullopt;
    // Both marks take three bytes in UTF-8, so the edit changes the content of the file but not
    // its length.
    const auto at = text->find("。");
    if (at == std::string::npos) return std::nullopt;
    text->replace(at, std::string("。").size(), "！");
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // a later modification time than the bake's
    if (!rt::files::writeText(story, *text)) return std::nullopt;
    // The clock restarts after the sleep and the write, so neither counts as rebuild time.
    t0 = std::chrono::steady_clock::now();
    if (!sh(build)) return std::nullopt;
    t.rebuildSeconds = seconds(std::chrono::steady_clock::now() - t0);

    fs::remove_all(work, ec);
    return t;
}

}  // namespace bench
