// Texts in form bodies and Base64 bytes, both ways.
#include <gtest/gtest.h>

#include "system/net/FormCodec.h"

// Each pair is checked in both directions. Text outside ASCII is escaped byte by byte, so "ヨル"
// becomes six escapes.
TEST(FormCodec, EncodesEverythingButUnreservedAndDecodesBack) {
    const std::pair<std::string, std::string> cases[] = {
        {"abcXYZ019-._~", "abcXYZ019-._~"},
        {"a+b/c=", "a%2Bb%2Fc%3D"},
        {"a b&c", "a%20b%26c"},
        {"ヨル", "%E3%83%A8%E3%83%AB"},
        {"", ""},
    };
    for (const auto& [plain, encoded] : cases) {
        EXPECT_EQ(net::percentEncode(plain), encoded) << plain;
        EXPECT_EQ(net::percentDecode(encoded), plain) << encoded;
    }
    // The second argument names characters to leave as they are, besides the unreserved ones.
    EXPECT_EQ(net::percentEncode("a@b*c+d/e", "@*+/"), "a@b*c+d/e");
    EXPECT_EQ(net::percentDecode("a+b%2bc%zz%4"), "a b+c%zz%4");  // "+" is a space; broken escapes stay
}

TEST(FormCodec, BodiesSplitIntoPairsWhateverTheyHold) {
    const net::FormFields fields{{"res_stat", "ok"}, {"jsonStr", "ab+/=="}, {"名前", "値 1"}};
    EXPECT_EQ(net::formDecode(net::formEncode(fields)), fields);
    EXPECT_EQ(net::formEncode({{"a", "1"}, {"b", ""}}), "a=1&b=");

    // A pair splits at its first "=", so "a==b" gives "a" and "=b". The empty piece between two
    // "&" is dropped, and a piece without "=" is a name with an empty value.
    const std::pair<std::string, net::FormFields> bodies[] = {
        {"", {}},
        {"res_stat=ok&savekey=AB12CD34", {{"res_stat", "ok"}, {"savekey", "AB12CD34"}}},
        {"<html>", {{"<html>", ""}}},
        {"a==b&&c=", {{"a", "=b"}, {"c", ""}}},
    };
    for (const auto& [body, pairs] : bodies) EXPECT_EQ(net::formDecode(body), pairs) << body;
}

// The vectors cover all three endings: two "=", one and none. An empty text decodes to empty
// bytes, which is not a refusal.
TEST(FormCodec, Base64MatchesTheStandardVectorsAndRefusesNonsense) {
    const std::pair<std::string, std::string> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {std::string("\xfb\xff\x00", 3), "+/8A"},
    };
    for (const auto& [bytes, text] : vectors) {
        EXPECT_EQ(net::base64Encode(bytes), text);
        EXPECT_EQ(net::base64Decode(text), bytes) << text;
    }
    // Every byte value once, zero included. 256 is 85 groups of three and one byte over, so the
    // text ends in "==".
    std::string all;
    for (int i = 0; i < 256; ++i) all += static_cast<char>(i);
    EXPECT_EQ(net::base64Decode(net::base64Encode(all)), all);
    EXPECT_EQ(net::base64Decode("Zm9v\nYmFy"), "foobar");
    // Base64 text survives a form body: "+", "/" and "=" are escaped both ways.
    EXPECT_EQ(net::formDecode(net::formEncode({{"j", "+/8A"}}))[0].second, "+/8A");
    // In turn: a foreign character, a lone character, data after the padding, too much padding,
    // and one character left over after a full group.
    for (const char* bad : {"Zm9v!", "Z", "Zg=a", "Zg===", "Zm9vY"}) EXPECT_FALSE(net::base64Decode(bad)) << bad;
}
