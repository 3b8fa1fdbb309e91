/*
 * Trims text and turns numbers into decimal text, working on UTF-8 bytes without a locale. The two
 * measuring helpers tell trim how many bytes to drop at a position, since one trim character is
 * three bytes long. Padding and grouping both start from numberText, so they share its form for
 * zero, NaN and very large or small values.
 */
#include "corvex/utility/Str.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";  // U+3000

bool isAsciiTrim(char c) { return c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ' || c == '|'; }

// Length of the trim character starting at `pos`, or 0 when there is none.
std::size_t trimAt(std::string_view s, std::size_t pos) {
    // The caller guarantees pos < s.size(); nothing here checks it.
    if (isAsciiTrim(s[pos])) return 1;
    // substr shortens its result near the end of the text, so a cut-off sequence compares unequal
    // instead of reading past the end.
    if (s.substr(pos, kIdeographicSpace.size()) == kIdeographicSpace) return kIdeographicSpace.size();
    return 0;
}

// Length of the trim character ending just before `end`, or 0.
std::size_t trimBefore(std::string_view s, std::size_t end) {
    if (end == 0) return 0;
    if (isAsciiTrim(s[end - 1])) return 1;
    // The length check comes first because the unsigned subtraction would wrap for an end below 3.
    if (end >= kIdeographicSpace.size() &&
        s.substr(end - kIdeographicSpace.size(), kIdeographicSpace.size()) == kIdeographicSpace)
        return kIdeographicSpace.size();
    return 0;
}

}  // namespace

// With `all`, trim characters inside the text vanish without a replacement, so "a b" becomes "ab";
// otherwise inner ones stay and only the two ends move inwards.
std::string Str::trim(const std::string& str, bool all) {
    const std::string_view s = str;
    if (all) {
        std::string out;
        out.reserve(s.size());
        for (std::size_t i = 0; i < s.size();) {
            if (const std::size_t n = trimAt(s, i)) {
                i += n;
            } else {
                out += s[i++];
            }
        }
        return out;
    }
    std::size_t begin = 0, end = s.size();
    while (begin < end) {
        const std::size_t n = trimAt(s.substr(0, end), begin);
        if (n == 0) break;
        begin += n;
    }
    while (end > begin) {
        // The view starts at begin, so the backward scan cannot reach into what the forward scan
        // has already dropped.
        const std::size_t n = trimBefore(s.substr(begin), end - begin);
        if (n == 0) break;
        end -= n;
    }
    return std::string(s.substr(begin, end - begin));
}

std::string Str::numberText(double val) {
    if (val == 0) return "0";  // also for -0
    if (std::isnan(val)) return "NaN";
    if (std::isinf(val)) return val > 0 ? "Infinity" : "-Infinity";
    std::array<char, 64> buf{};
    // Plain digits within the range where the decimal text is short, as the data files write them.
    const double mag = std::abs(val);
    // Without a format, to_chars picks the shorter of fixed and scientific notation, so values
    // outside this range may carry an exponent.
    const auto res = mag >= 1e-7 && mag < 1e21
                         ? std::to_chars(buf.data(), buf.data() + buf.size(), val, std::chars_format::fixed)
                         : std::to_chars(buf.data(), buf.data() + buf.size(), val);
    // to_chars writes no terminating zero; res.ptr marks the end of the text.
    return std::string(buf.data(), res.ptr);
}

// 7 with digit 3 gives "007", while 1234 with digit 3 stays "1234".
std::string Str::zeroPadding(double val, unsigned digit) {
    std::string s = numberText(val);
    if (s.size() < digit) s.insert(0, digit - s.size(), '0');
    return s;
}

std::string Str::numberFormat(double val) {
    const std::string s = numberText(val);
    std::string out;
    out.reserve(s.size() + s.size() / 3);
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    for (std::size_t i = 0; i < s.size(); ++i) {
        out += s[i];
        if (!isDigit(s[i])) continue;
        std::size_t run = 0;  // digits after this one before the next non-digit
        while (i + 1 + run < s.size() && isDigit(s[i + 1 + run])) ++run;
        // A comma follows a digit when a positive multiple of three digits remains in its run: in
        // 1234567 the 1 has six after it and the 4 has three, giving 1,234,567.
        if (run > 0 && run % 3 == 0) out += ',';
    }
    return out;
}
