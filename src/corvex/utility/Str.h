#pragma once
// Text helpers of the utility library: the trim that the data parser and the text
// inputs share, a left fill with zeros and a thousands separator.

#include <string>

class Str {
public:
    inline static const std::string VERSION = "1.0.0";

    // Removes trim characters (tab, LF, FF, CR, space, U+3000 and "|") at both ends;
    // with `all`, every run of them anywhere in the text.
    static std::string trim(const std::string& str, bool all = false);
    // The decimal text of `val` with "0" put in front up to `digit` characters; never cut.
    static std::string zeroPadding(double val, unsigned digit);
    // The decimal text of `val` with a comma between groups of three digits.
    static std::string numberFormat(double val);

    // The shortest decimal text that reads back as `val` ("7", "3.25", "-5").
    static std::string numberText(double val);

    Str() = delete;
};
