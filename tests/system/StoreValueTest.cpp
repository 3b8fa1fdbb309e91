/*
 * Settles how a stored value reads as integer, number, text and boolean, how it grows when written
 * by index, and when two values are equal. The conversion test sends each table row through all
 * four readers, so a row shows where the readings of one value part. The other tests build small
 * values in place, and no store is needed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "system/StoreValue.h"

namespace {

// One value with the answer expected from each of the four readers.
struct Conversion {
    const char* what;
    StoreValue value;
    std::int64_t asInt;
    double asNumber;
    std::string asText;
    bool asBool;
};

// Used as an input and also as the number read from "1e999", which overflows a double.
const double inf = std::numeric_limits<double>::infinity();

}  // namespace

TEST(StoreValue, ConversionsAsTheReadersMakeThem) {
    // The integer reading is the one to watch. Infinity gives 0, but the finite 1e30 stops at the
    // int64 maximum. A text must be a number as a whole, apart from blanks around it: "3.9" gives
    // 3, yet "5x" gives 0. For booleans, "0", "false" and the empty text are false, while "abc" is
    // true.
    const Conversion table[] = {
        {"undefined", StoreValue{}, 0, 0, "", false},
        {"null", StoreValue(Null{}), 0, 0, "", false},
        {"true", StoreValue(true), 1, 1, "true", true},
        {"false", StoreValue(false), 0, 0, "false", false},
        {"integer", StoreValue(5), 5, 5, "5", true},
        {"fraction cut toward zero", StoreValue(2.75), 2, 2.75, "2.75", true},
        {"negative cut toward zero", StoreValue(-2.75), -2, -2.75, "-2.75", true},
        {"half", StoreValue(0.5), 0, 0.5, "0.5", true},
        {"minus zero", StoreValue(-0.0), 0, -0.0, "0", false},
        {"large integer", StoreValue(std::int64_t{1234567890123}), 1234567890123, 1234567890123.0, "1234567890123",
         true},
        {"infinity", StoreValue(inf), 0, inf, "Infinity", true},
        {"million", StoreValue(1000000), 1000000, 1e6, "1000000", true},
        {"too large for int64", StoreValue(1e30), std::numeric_limits<std::int64_t>::max(), 1e30, "1e+30", true},
        {"empty text", StoreValue(""), 0, 0, "", false},
        {"number text", StoreValue("12"), 12, 12, "12", true},
        {"leading zeros stay text", StoreValue("0123"), 123, 123, "0123", true},
        {"fraction text", StoreValue("3.9"), 3, 3.9, "3.9", true},
        {"blanks around a number", StoreValue(" 7\n"), 7, 7, " 7\n", true},
        {"plus sign", StoreValue("+4"), 4, 4, "+4", true},
        {"not a number", StoreValue("abc"), 0, 0, "abc", true},
        {"number then junk", StoreValue("5x"), 0, 0, "5x", true},
        {"text zero", StoreValue("0"), 0, 0, "0", false},
        {"text false", StoreValue("false"), 0, 0, "false", false},
        {"overflowing text", StoreValue("1e999"), 0, inf, "1e999", true},
        {"array", StoreValue(StoreArray{1, "a", StoreValue{}}), 0, 0, "1,a,", true},
        {"typed vector", StoreValue(TypedVector{TypedVector::Type::Int, false, {1, 2}}), 0, 0, "1,2", true},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.asInt(), c.asInt);
        // -0.0 equals 0.0 in this comparison, so the minus zero row does not check the sign.
        EXPECT_EQ(c.value.asNumber(), c.asNumber);
        EXPECT_EQ(c.value.asText(), c.asText);
        EXPECT_EQ(c.value.asBool(), c.asBool);
    }
    // NaN stands outside the table because its number reading would not equal itself. It is 0 as
    // an integer and false, though its text is "NaN".
    EXPECT_EQ(StoreValue(std::nan("")).asInt(), 0);
    EXPECT_FALSE(StoreValue(std::nan("")).asBool());
    EXPECT_EQ(StoreValue(std::nan("")).asText(), "NaN");
}

TEST(StoreValue, ArraysGrowWithHolesAndAnswerUndefinedPastTheEnd) {
    StoreValue v = StoreArray{};
    // Writing through at makes room: index 3 on an empty array gives four elements, with 0 to 2
    // undefined. Reading through get past the end only answers undefined.
    v.at(3) = "x";
    ASSERT_TRUE(v.isArray());
    ASSERT_EQ(v.array()->size(), 4u);
    EXPECT_TRUE(v.get(0).isUndefined());
    EXPECT_EQ(v.get(3), StoreValue("x"));
    EXPECT_TRUE(v.get(99).isUndefined());

    // Writing an element of a non-array makes it an array; reading one answers undefined.
    StoreValue n = 5;
    EXPECT_TRUE(n.get(0).isUndefined());
    n.at(1) = true;
    ASSERT_TRUE(n.isArray());
    EXPECT_EQ(n.array()->size(), 2u);

    // A typed vector grows with its type's default, not with holes.
    StoreValue tv = TypedVector{TypedVector::Type::Text, false, {}};
    tv.at(2) = "c";
    EXPECT_EQ(tv.get(0), StoreValue(""));
    EXPECT_EQ(tv.get(2), StoreValue("c"));
}

TEST(StoreValue, EqualityKeepsTypes) {
    // Integers and doubles of the same value are equal, but a number never matches its text here;
    // OneSQL::looseEqual is the comparison that lets 5 match "5".
    EXPECT_EQ(StoreValue(1), StoreValue(1.0));
    EXPECT_NE(StoreValue(1), StoreValue("1"));
    // Undefined and null give the same answers in all four readers, so equality is what tells them
    // apart.
    EXPECT_NE(StoreValue{}, StoreValue(Null{}));
    // The element type counts in the comparison, even when the items are the same.
    EXPECT_NE(StoreValue(TypedVector{TypedVector::Type::Int, false, {1}}),
              StoreValue(TypedVector{TypedVector::Type::UInt, false, {1}}));
    EXPECT_EQ(StoreValue(StoreArray{1, StoreArray{2}}), StoreValue(StoreArray{1, StoreArray{2}}));
    StoreData d;
    // A missing key answers undefined, not null, so it can be told from a stored null.
    EXPECT_TRUE(d.get("missing").isUndefined());
}
