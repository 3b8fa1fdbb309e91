// mirel-fuzz-replay DIR: feeds every file of DIR/<reader>/ to that reader, the inputs the
// fuzzers once broke a reader with. A reader that breaks again ends the run.
#include <fmt/core.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "Readers.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fmt::print(stderr, "usage: mirel-fuzz-replay DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    int fed = 0;
    for (const auto& t : fuzz::kTargets) {
        if (!std::filesystem::is_directory(dir / t.name)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir / t.name)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            fmt::print("{}: {}\n", t.name, entry.path().filename().string());
            t.run(input);
            ++fed;
        }
    }
    if (fed == 0) {
        fmt::print(stderr, "mirel-fuzz-replay: no inputs under {}\n", dir.string());
        return 1;
    }
    fmt::print("mirel-fuzz-replay: {} inputs read\n", fed);
    return 0;
}
