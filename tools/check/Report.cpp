/*
 * Formats faults as single lines and collects them in the order they come, with the formatted text
 * as the key that drops repeats.
 */
#include "Report.h"

#include <fmt/core.h>

#include <algorithm>

namespace check {

std::string Fault::text() const {
    std::string out = line > 0 ? fmt::format("{}:{}: ", file, line) : file + ": ";
    if (!place.empty()) out += place + ": ";
    if (warning) out += "warning: ";
    out += message;
    if (source) out += fmt::format(" [{}:{}]", source->file, source->line);
    return out;
}

void Report::add(Fault f) {
    // The rule is not part of the text, so a fault found by two rules keeps the first one's name.
    if (f.rule.empty()) f.rule = rule;
    if (!seen_.insert(f.text()).second) return;
    faults_.push_back(std::move(f));
}

int Report::errorCount() const {
    return static_cast<int>(std::ranges::count_if(faults_, [](const Fault& f) { return !f.warning; }));
}

int Report::warningCount() const { return static_cast<int>(faults_.size()) - errorCount(); }

}  // namespace check
