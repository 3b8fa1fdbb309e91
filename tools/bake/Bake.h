#pragma once
// The bake tool's steps. Each step turns one kind of source in content/ into its part of
// the app package, skips what is up to date, and reports each bad source as
// "file:line: message". Steps register themselves, so a new kind of content is one file.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace bake {

namespace fs = std::filesystem;

struct Context {
    fs::path content;  // the sources
    fs::path out;      // the app package
    int jobs = 1;      // worker threads a step may use
    bool verbose = false;
};

struct Result {
    int built = 0;                    // outputs written
    int skipped = 0;                  // outputs already up to date
    std::vector<std::string> errors;  // "file:line: message"
};

struct Step {
    std::string name;
    int order = 50;  // lower runs first
    std::function<Result(const Context&)> run;
};

// Registers a step at static-initialisation time: `static bake::Registrar r{{...}};`
struct Registrar {
    explicit Registrar(Step s);
};
std::vector<Step>& steps();

// True when `out` is missing or older than any of `inputs`.
bool outOfDate(const fs::path& out, const std::vector<fs::path>& inputs);
// Writes `text` to `out` unless the file already holds exactly that, so that an unchanged
// output keeps its time and what depends on it is not rebuilt.
enum class WriteOutcome { Written, Unchanged, Failed };
WriteOutcome writeIfChanged(const fs::path& out, const std::string& text);
// Counts the outcome into the result; a failure is an error naming the output.
void countWrite(Result& r, const fs::path& out, WriteOutcome w);

// Runs fn(i) for i in [0, n) on `jobs` threads.
void parallelFor(int n, int jobs, const std::function<void(int)>& fn);

}  // namespace bake
