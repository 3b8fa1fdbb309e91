/*
 * Checks the text form that lists take in the store and the value that comes back from it. Each
 * table row goes through arrayTOcsv, and its text is then decoded by decodeRow under the type code
 * just produced, so a wrong code spoils the read as well. The later tests hand the decoder
 * written-out text, look at what encoding does to its argument, and compare single values. Nothing
 * here opens a database.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "system/OneSQL.h"

namespace {

using Type = TypedVector::Type;

StoreValue vec(Type t, std::vector<StoreValue> items, bool nested = false) {
    return TypedVector{t, nested, std::move(items)};
}

struct Encoding {
    const char* what;
    StoreValue written;
    std::string type, text;
    // Kept apart from written because a plain array loses types on the way: 1 comes back as "1"
    // and null as "null", while true stays a boolean. The typed vectors in the table keep their
    // element type.
    StoreValue readBack;
};

}  // namespace

TEST(StoreCodec, ListsWriteTheirTextAndReadBackAsTheStoreDoes) {
    // A newline ends each item and, one level down, a tab ends each inner item: {{1, 2}, {}} gives
    // "1\t2\t\n\n". Because these marks end items rather than separate them, an empty array ("")
    // differs from one empty text ("\n").
    const Encoding table[] = {
        {"empty array", StoreArray{}, "A", "", StoreArray{}},
        {"one empty text", StoreArray{""}, "A", "\n", StoreArray{""}},
        {"scalars", StoreArray{1, "a", true, Null{}}, "A", "1\na\ntrue\nnull\n", StoreArray{"1", "a", true, "null"}},
        {"hole and numbers", StoreArray{StoreValue{}, 2, 0}, "A", "\n2\n0\n", StoreArray{"", "2", "0"}},
        {"fractions and negatives", StoreArray{0.35, -1}, "A", "0.35\n-1\n", StoreArray{"0.35", "-1"}},
        {"the text undefined", StoreArray{"undefined"}, "A", "\n", StoreArray{""}},
        {"two levels", StoreArray{StoreArray{1, 2}, StoreArray{}}, "AA", "1\t2\t\n\n",
         StoreArray{StoreArray{"1", "2"}, StoreArray{}}},
        {"scalar among lists", StoreArray{StoreArray{1}, 5}, "AA", "1\t\n5\n",
         StoreArray{StoreArray{"1"}, StoreArray{}}},
        {"signed ints", vec(Type::Int, {3, -1}), "VI", "3\n-1\n", vec(Type::Int, {3, -1})},
        {"unsigned ints", vec(Type::UInt, {7}), "VUI", "7\n", vec(Type::UInt, {7})},
        {"numbers with NaN", vec(Type::Number, {1.5, std::nan("")}), "VN", "1.5\n0\n", vec(Type::Number, {1.5, 0})},
        {"texts with null", vec(Type::Text, {"x", Null{}}), "VS", "x\nnull\n", vec(Type::Text, {"x", Null{}})},
        {"booleans", vec(Type::Bool, {true, false}), "VB", "true\nfalse\n", vec(Type::Bool, {true, false})},
        {"empty vector of vectors", vec(Type::Int, {}, true), "VVI", "", vec(Type::Int, {}, true)},
        {"vector of vectors", vec(Type::Int, {vec(Type::Int, {1, 2}), vec(Type::Int, {})}, true), "VVI", "1\t2\t\n\n",
         vec(Type::Int, {vec(Type::Int, {1, 2}), vec(Type::Int, {})}, true)},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.what);
        // Encoding can change the list it is given, so a copy goes in and the const table stays as
        // it is.
        StoreValue v = c.written;
        const auto [type, text] = OneSQL::arrayTOcsv(v);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(OneSQL::decodeRow(text, type), c.readBack);
    }
}

TEST(StoreCodec, EncodingMendsTheCallersOwnList) {
    StoreValue a = StoreArray{StoreValue{}, std::nan(""), StoreArray{StoreValue{}}};
    OneSQL::arrayTOcsv(a);
    // Holes and NaN turn into empty texts, in the inner list too. In the Number vector below, NaN
    // turns into 0 instead.
    EXPECT_EQ(a, StoreValue(StoreArray{"", "", StoreArray{""}}));
    StoreValue n = vec(Type::Number, {std::nan("")});
    OneSQL::arrayTOcsv(n);
    EXPECT_EQ(n, vec(Type::Number, {0}));
}

TEST(StoreCodec, VectorCellsConvertByElementType) {
    // Int cells are cut toward zero and wrap at 32 bits: 4294967297 is 2^32 + 1 and gives 1.
    // Unreadable and empty cells give 0.
    EXPECT_EQ(OneSQL::csvToVector("1.9\n-1.9\n4294967297\nx\n\n", "VI"),
              std::get<TypedVector>(vec(Type::Int, {1, -1, 1, 0, 0}).variant()));
    EXPECT_EQ(OneSQL::csvToVector("-1\n", "VUI"), std::get<TypedVector>(vec(Type::UInt, {4294967295.0}).variant()));
    EXPECT_EQ(OneSQL::csvToVector("false\n\nnull\nyes\n", "VB"),
              std::get<TypedVector>(vec(Type::Bool, {false, false, false, true}).variant()));
    EXPECT_EQ(OneSQL::csvToVector("undefined\n", "VS"), std::get<TypedVector>(vec(Type::Text, {Null{}}).variant()));
    // Blanks around a number are accepted, but an unreadable cell gives NaN here, not the 0 of an
    // Int cell. NaN never equals itself, hence isnan.
    const TypedVector n = OneSQL::csvToVector(" 2 \nabc\n", "VN");
    EXPECT_EQ(n.items[0].asNumber(), 2);
    EXPECT_TRUE(std::isnan(n.items[1].asNumber()));
}

TEST(StoreCodec, ScalarsCompareLooselyAndPRowsReadBack) {
    EXPECT_TRUE(OneSQL::looseEqual(5, "5"));
    EXPECT_TRUE(OneSQL::looseEqual(0, ""));
    EXPECT_TRUE(OneSQL::looseEqual(true, "1"));
    // Two texts are compared as texts. A number against a text compares by value, with the empty
    // text as 0.
    EXPECT_FALSE(OneSQL::looseEqual("5", "5.0"));
    EXPECT_FALSE(OneSQL::looseEqual(5, "abc"));
    EXPECT_FALSE(OneSQL::looseEqual(std::nan(""), std::nan("")));
    EXPECT_EQ(OneSQL::decodeRow("true", "P"), StoreValue(true));
    // A number here would lose the leading zero, so the text is kept.
    EXPECT_EQ(OneSQL::decodeRow("0123", "P"), StoreValue("0123"));
    EXPECT_TRUE(OneSQL::decodeRow(Null{}, "P").isNull());
}
