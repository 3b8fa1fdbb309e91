#pragma once
// What the playtester did and saw, a line each, for reading after a run: to a file when
// one is given, to standard error for faults always.

#include <fmt/core.h>

#include <fstream>
#include <memory>
#include <string>

namespace playtest {

class Transcript {
public:
    explicit Transcript(const std::string& file = {}) {
        if (!file.empty()) out_ = std::make_unique<std::ofstream>(file);
    }
    [[nodiscard]] bool ok() const { return !out_ || out_->good(); }

    template <typename... A>
    void note(std::uint64_t frame, fmt::format_string<A...> f, A&&... a) {
        if (out_) *out_ << fmt::format("{:7} ", frame) << fmt::format(f, std::forward<A>(a)...) << '\n' << std::flush;
    }
    template <typename... A>
    void fault(std::uint64_t frame, fmt::format_string<A...> f, A&&... a) {
        const std::string line = fmt::format(f, std::forward<A>(a)...);
        fmt::print(stderr, "mirel-playtest: frame {}: {}\n", frame, line);
        if (out_) *out_ << fmt::format("{:7} FAULT ", frame) << line << '\n' << std::flush;
        ++faults_;
    }
    [[nodiscard]] int faults() const { return faults_; }

private:
    std::unique_ptr<std::ofstream> out_;
    int faults_ = 0;
};

}  // namespace playtest
