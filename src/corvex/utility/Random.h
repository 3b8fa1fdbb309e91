#pragma once
// Random integers in a closed range, drawn from the runtime's random source.

#include <cstdint>
#include <string>

class Random {
public:
    inline static const std::string VERSION = "1.0.2";

    // A uniform int from `min` to `max`, both included (callers pass min <= max).
    static int range(int min, int max);
    // The same in unsigned 32-bit arithmetic; the width is formed without overflow.
    static std::uint32_t rangeUint(std::uint32_t min, std::uint32_t max);

    // The draws for a given uniform r in [0, 1), so that the arithmetic can be checked.
    static int rangeFor(double r, int min, int max);
    static std::uint32_t rangeUintFor(double r, std::uint32_t min, std::uint32_t max);

    Random() = delete;
};
