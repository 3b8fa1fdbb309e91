/*
 * Turns one uniform real number in [0, 1) into an integer of a closed range; the drawing functions
 * fetch the number and leave the arithmetic to the deterministic pair.
 */
#include "corvex/utility/Random.h"

#include <algorithm>
#include <cmath>

#include "runtime/Runtime.h"

int Random::rangeFor(double r, int min, int max) {
    // Doubles keep INT_MIN to INT_MAX from overflowing; for 3 to 5 the width is 3, and r = 0.99
    // gives 3 + floor(2.97) = 5.
    const double width = static_cast<double>(max) - static_cast<double>(min) + 1.0;
    return static_cast<int>(static_cast<double>(min) + std::floor(r * width));
}

std::uint32_t Random::rangeUintFor(double r, std::uint32_t min, std::uint32_t max) {
    // The full 32-bit range has 2^32 values, one more than 32 bits can count.
    const std::uint64_t width = std::uint64_t{max} - std::uint64_t{min} + 1;
    const auto offset = static_cast<std::uint64_t>(std::floor(r * static_cast<double>(width)));
    return static_cast<std::uint32_t>(std::uint64_t{min} + std::min(offset, width - 1));
}

int Random::range(int min, int max) { return rangeFor(rt::runtime().random(), min, max); }

std::uint32_t Random::rangeUint(std::uint32_t min, std::uint32_t max) {
    return rangeUintFor(rt::runtime().random(), min, max);
}
