/*
 * Checks the text table parser, the zero-padded number format and the brightness tint of MyUtil.
 * The parser and format tests run tables of inputs and expected results, naming the failing case
 * in the message. The tint test applies several changes to one shape in turn, so its order
 * matters: each step must replace what the one before left.
 */
#include <gtest/gtest.h>

#include "common/MyUtil.h"
#include "runtime/Display.h"

namespace {

using Rows = MyUtil::Rows;

// Both index bases are 0 here, so rows and cells start at the front without filler.
Rows parse(const std::string& text) { return MyUtil::textFieldToArrayArray(text, "\t", 0, 0); }

}  // namespace

TEST(MyUtil, ParserEdgeCases) {
    struct Case {
        const char* name;
        std::string text;
        Rows rows;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"only trim characters", " \t\r\r|\xE3\x80\x80", {}},
        {"two rows", "a\tb\rc\td", {{"a", "b"}, {"c", "d"}}},
        {"blank line ends the table", "a\tb\r\rc\td", {{"a", "b"}}},
        {"empty cell ends the row", "a\t\tb", {{"a"}}},
        {"leading empty cell vanishes", "\ta\tb", {{"a", "b"}}},
        {"trailing spaces go", "a\tb  ", {{"a", "b"}}},
        {"inner spaces stay with their cell", "a  \tb", {{"a  ", "b"}}},
        {"line of blanks is a row without cells", "a\r \t \rb", {{"a"}, {}, {"b"}}},
        {"vertical bars trimmed at line ends", "x\r||a\tb |\ry", {{"x"}, {"a", "b"}, {"y"}}},
        {"leading blank lines trimmed with the text", "\r\ra\tb", {{"a", "b"}}},
        {"header is just the first row", "no\tname\r1\tTUTORIAL", {{"no", "name"}, {"1", "TUTORIAL"}}},
        {"byte-order mark is kept",
         "\xEF\xBB\xBF"
         "a",
         {{"\xEF\xBB\xBF"
           "a"}}},
    };
    for (const Case& c : cases) EXPECT_EQ(parse(c.text), c.rows) << c.name;
}

// Without explicit bases both indexes start at 1: slot 0 of the table is an empty row and slot 0
// of each row an empty string. Two rows thus give a size of 3.
TEST(MyUtil, ParserIndexBasesLeaveEmptySlots) {
    const Rows r = MyUtil::textFieldToArrayArray("a\tb\rc", "\t");
    ASSERT_EQ(r.size(), 3u);
    EXPECT_TRUE(r[0].empty());
    EXPECT_EQ(r[1], (std::vector<std::string>{"", "a", "b"}));
    EXPECT_EQ(r[2], (std::vector<std::string>{"", "c"}));
}

TEST(MyUtil, FormatZeroFillsAndCutsTheIntegerPart) {
    struct Case {
        double n;
        unsigned keta;
        const char* out;
    };
    // The width counts integer digits only. The sign and the fraction come on top, so 3.25 at
    // width 3 gives "003.25", while 123 at width 2 loses its leading digit.
    const Case cases[] = {
        {7, 2, "07"},
        {40, 2, "40"},
        {123, 2, "23"},
        {100, 2, "00"},
        {5, 3, "005"},
        {-5, 3, "-005"},
        {3.25, 3, "003.25"},
        {0, 2, "00"},
        {0, 3, "000"},
        {-7, 2, "-07"},
        {12, 25, "0000000000000000000000012"},
    };
    for (const Case& c : cases) EXPECT_EQ(MyUtil::formatZero(c.n, c.keta), c.out) << c.n << " @" << c.keta;
}

TEST(MyUtil, MeidoChangeReplacesTheTintAndKeepsOpacity) {
    rt::Shape s;
    s.setAlpha(0.4);
    // A positive value tints towards white: at 0.8 a channel of 100 becomes 100 * 0.2 + 204 = 224.
    MyUtil::meidoChange(s, 0.8);
    EXPECT_DOUBLE_EQ(s.colorTransform().redMultiplier, 1 - 0.8);
    EXPECT_DOUBLE_EQ(s.colorTransform().blueOffset, 255 * 0.8);
    EXPECT_DOUBLE_EQ(s.alpha(), 0.4);

    MyUtil::meidoChange(s, -1);  // black, not added to the earlier tint
    EXPECT_DOUBLE_EQ(s.colorTransform().greenMultiplier, 0);
    EXPECT_DOUBLE_EQ(s.colorTransform().greenOffset, 0);

    // Zero clears the tint. Comparing the whole transform also covers the channels not checked
    // singly above.
    MyUtil::meidoChange(s, 0);
    rt::ColorTransform neutral;
    neutral.alphaMultiplier = 0.4;
    EXPECT_EQ(s.colorTransform(), neutral);
}
