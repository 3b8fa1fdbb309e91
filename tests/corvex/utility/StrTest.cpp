/*
 * Checks the small text helpers and the random ranges at their edges. Str is tested with plain
 * values. Random is tested twice: the ...For functions take the draw as an argument, so both ends
 * can be hit exactly, and the last test draws through the runtime, which must exist first.
 */
#include <gtest/gtest.h>

#include "common/MyUtil.h"
#include "corvex/utility/Random.h"
#include "corvex/utility/Str.h"
#include "support/TestRuntime.h"

TEST(Str, TrimTakesExactlyTheListedCharactersAtBothEnds) {
    struct Case {
        std::string in, out;
    };
    // The literals are split after the hex escapes because an escape takes in every hex digit that
    // follows: "\xA0" directly before an a would read as one longer escape.
    const Case cases[] = {
        {"", ""},
        {" \t\r\n\f|", ""},
        {"|| a b ||", "a b"},
        {"\xE3\x80\x80"
         "あ"
         "\xE3\x80\x80",
         "あ"},  // U+3000 is trimmed
        {"\xC2\xA0"
         "a"
         "\xC2\xA0",
         "\xC2\xA0"
         "a"
         "\xC2\xA0"},  // U+00A0 is not
        {"\xEF\xBB\xBF"
         "a",
         "\xEF\xBB\xBF"
         "a"},                   // nor the byte-order mark
        {"a\r\r b", "a\r\r b"},  // inside stays
    };
    for (const Case& c : cases) EXPECT_EQ(Str::trim(c.in), c.out) << c.in;
    // With the second argument true the listed characters go from the inside as well.
    EXPECT_EQ(Str::trim(" a | b\t", true), "ab");
}

TEST(Str, ZeroPaddingFillsButNeverCutsAndNumberFormatGroups) {
    EXPECT_EQ(Str::zeroPadding(5, 3), "005");
    EXPECT_EQ(Str::zeroPadding(512, 2), "512");
    EXPECT_EQ(Str::zeroPadding(0, 3), "000");
    EXPECT_EQ(Str::numberFormat(1000000), "1,000,000");
    EXPECT_EQ(Str::numberFormat(999), "999");
    EXPECT_EQ(Str::numberFormat(1000), "1,000");
    // This value is beyond 32 bits, so the grouping has to work on the full double.
    EXPECT_EQ(Str::numberFormat(123456789012.0), "123,456,789,012");
    EXPECT_EQ(Str::numberFormat(0), "0");
}

// The results fit low + floor(draw * count), count being high - low + 1. For -10 to 10 and a draw
// of 0.5 that is -10 + floor(10.5) = 0. The full unsigned range has 4294967296 values, a count
// that 32 bits cannot hold.
TEST(Random, ClosedRangeCoversBothEndsWithoutOverflow) {
    EXPECT_EQ(Random::rangeFor(0.0, 5, 5), 5);
    EXPECT_EQ(Random::rangeFor(0.9999999, 5, 5), 5);
    EXPECT_EQ(Random::rangeFor(0.0, 1, 99999), 1);
    EXPECT_EQ(Random::rangeFor(0.9999999999, 1, 99999), 99999);
    EXPECT_EQ(Random::rangeFor(0.5, -10, 10), 0);
    EXPECT_EQ(Random::rangeUintFor(0.0, 1, 4294967295u), 1u);
    EXPECT_EQ(Random::rangeUintFor(0.99999999999, 1, 4294967295u), 4294967295u);
    EXPECT_EQ(Random::rangeUintFor(0.5, 0, 4294967295u), 2147483648u);
}

TEST(Random, DrawsFromTheRuntimeReachBothEnds) {
    TestRuntime app;
    bool low = false, high = false;
    // Stops as soon as both ends have been seen. With even draws, missing a given one of 1000
    // values 20000 times running is about a two in a billion chance.
    for (int i = 0; i < 20000 && !(low && high); ++i) {
        const int r = MyUtil::xGetRandom(1, 1000);
        ASSERT_GE(r, 1);
        ASSERT_LE(r, 1000);
        low |= r == 1;
        high |= r == 1000;
    }
    EXPECT_TRUE(low && high);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(Random::range(5, 5), 5);
}
