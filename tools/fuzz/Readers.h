#pragma once
// The readers of what comes from outside the program, each behind one entry that takes
// raw bytes: the nine data files, a stored value as the save store reads it back, a
// server's form reply, a mediation status report and text mark-up. An entry walks every
// answer the reader gives and traps when a reader breaks one of its own promises (a
// round trip that loses data, a lookup that leaves its table), so that a fuzzer sees a
// broken promise as it sees a crash.

#include <cstddef>
#include <string_view>

namespace fuzz {

struct Target {
    const char* name;
    void (*run)(std::string_view input);
};

// The nine data files, split at NUL bytes in the order the game adds them.
void dataFiles(std::string_view input);
// A row of the save store: its type code, a NUL byte, its text.
void storedValue(std::string_view input);
// A server reply body as form pairs, and Base64 texts inside it.
void formReply(std::string_view input);
// A status report: its code, a NUL byte, its level text.
void statusText(std::string_view input);
// A text field's HTML subset.
void markup(std::string_view input);

inline constexpr Target kTargets[] = {
    {"data", dataFiles}, {"store", storedValue}, {"form", formReply}, {"status", statusText}, {"markup", markup},
};

}  // namespace fuzz
