/*
 * Holds the registry of bake steps and the helpers they share. Registrars fill the list; a step
 * can then test file times, spread its work over threads, write its texts and add each outcome to
 * its result.
 */
#include "Bake.h"

#include <atomic>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

namespace bake {

std::vector<Step>& steps() {
    // Built on first use, so a registrar in any source file finds it ready, whatever the order of
    // static initialisation.
    static std::vector<Step> all;
    return all;
}

Registrar::Registrar(Step s) { steps().push_back(std::move(s)); }

bool outOfDate(const fs::path& out, const std::vector<fs::path>& inputs) {
    std::error_code ec;
    if (!fs::exists(out, ec)) return true;
    const auto outTime = fs::last_write_time(out, ec);
    if (ec) return true;
    for (const fs::path& in : inputs) {
        const auto t = fs::last_write_time(in, ec);
        // Equal times count as up to date. An unreadable input counts as changed, so the step runs
        // and meets it.
        if (ec || t > outTime) return true;
    }
    return false;
}

WriteOutcome writeIfChanged(const fs::path& out, const std::string& text) {
    {
        // The inner block closes the reader before the same file is truncated.
        std::ifstream existing(out, std::ios::binary);
        if (existing) {
            std::ostringstream old;
            old << existing.rdbuf();
            if (old.str() == text) return WriteOutcome::Unchanged;
        }
    }
    std::ofstream f(out, std::ios::binary | std::ios::trunc);
    f << text;
    return f ? WriteOutcome::Written : WriteOutcome::Failed;
}

void countWrite(Result& r, const fs::path& out, WriteOutcome w) {
    switch (w) {
        case WriteOutcome::Written:
            ++r.built;
            break;
        case WriteOutcome::Unchanged:
            ++r.skipped;
            break;
        case WriteOutcome::Failed:
            r.errors.push_back(out.string() + ":0: cannot write");
            break;
    }
}

void parallelFor(int n, int jobs, const std::function<void(int)>& fn) {
    if (n <= 0) return;
    // Between 1 and n: 8 jobs for 3 items give 3 threads, 0 jobs give 1.
    const int workers = std::max(1, std::min(jobs, n));
    std::atomic<int> next{0};
    std::vector<std::thread> pool;
    pool.reserve(static_cast<std::size_t>(workers));
    for (int w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            // The atomic increment hands each index to one thread, in no fixed finishing order, so
            // fn must bear concurrent calls.
            for (int i = next++; i < n; i = next++) fn(i);
        });
    for (auto& t : pool) t.join();
}

}  // namespace bake
