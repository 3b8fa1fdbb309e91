// One fuzz target: MIREL_FUZZ_TARGET names which reader it feeds.
#include <cstdint>
#include <cstring>
#include <string_view>

#include "Readers.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The name is looked up on the first input only; later inputs reuse the function pointer.
    static const auto run = [] {
        for (const auto& t : fuzz::kTargets)
            if (std::strcmp(t.name, MIREL_FUZZ_TARGET) == 0) return t.run;
        return static_cast<void (*)(std::string_view)>(nullptr);
    }();
    // The view carries its size, so NUL bytes reach the reader.
    run(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
