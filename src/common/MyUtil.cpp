// The data-file parser and the zero-filled number text (the parts the data tables use).
#include "common/MyUtil.h"

#include <charconv>
#include <cmath>

namespace {

// Tab, LF, FF, CR, space, the ideographic space and "|".
std::size_t trimLength(const std::string& s, std::size_t i, bool forward) {
    auto at = [&](std::size_t k) -> std::size_t {
        const char c = s[k];
        if (c == '\t' || c == '\n' || c == '\f' || c == '\r' || c == ' ' || c == '|') return 1;
        static const std::string ideo = "\u3000";
        if (forward && s.compare(k, 3, ideo) == 0) return 3;
        if (!forward && k >= 2 && s.compare(k - 2, 3, ideo) == 0) return 3;
        return 0;
    };
    return at(i);
}

std::string trim(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e) {
        const std::size_t n = trimLength(s, b, true);
        if (n == 0) break;
        b += n;
    }
    while (e > b) {
        const std::size_t n = trimLength(s, e - 1, false);
        if (n == 0) break;
        e -= n;
    }
    return s.substr(b, e - b);
}

std::vector<std::string> split(const std::string& s, const std::string& sep) {
    std::vector<std::string> out;
    if (sep.empty()) return {s};
    std::size_t start = 0;
    for (std::size_t at; (at = s.find(sep, start)) != std::string::npos; start = at + sep.size())
        out.push_back(s.substr(start, at - start));
    out.push_back(s.substr(start));
    return out;
}

}  // namespace

MyUtil::Rows MyUtil::textFieldToArrayArray(const std::string& text, const std::string& kugiri, int pos1, int pos2) {
    Rows rows(static_cast<std::size_t>(std::max(pos1, 0)));
    const std::string whole = trim(text);
    if (whole.empty()) return rows;
    for (const auto& line : split(whole, "\r")) {
        if (line.empty()) break;
        std::vector<std::string> row(static_cast<std::size_t>(std::max(pos2, 0)));
        for (auto& cell : split(trim(line), kugiri)) {
            if (cell.empty()) break;
            row.push_back(std::move(cell));
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string MyUtil::formatZero(double n, unsigned keta) {
    std::string sign;
    if (n < 0) {
        sign = "-";
        n = -n;
    }
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, n);
    std::string s = ec == std::errc{} ? std::string(buf, ptr) : "0";
    std::string intPart = s, frac;
    if (auto dot = s.find('.'); dot != std::string::npos) {
        intPart = s.substr(0, dot);
        frac = s.substr(dot);
    }
    const std::string padded = std::string(25, '0') + intPart;
    return sign + padded.substr(padded.size() - std::min<std::size_t>(keta, padded.size())) + frac;
}
