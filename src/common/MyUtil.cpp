/*
 * Small stateless helpers for table text, zero-filled numbers, random integers and colour tints;
 * they keep nothing between calls.
 */
#include "common/MyUtil.h"

#include <algorithm>

#include "corvex/utility/Random.h"
#include "corvex/utility/Str.h"
#include "runtime/Display.h"

namespace {

std::vector<std::string> split(const std::string& text, const std::string& sep) {
    std::vector<std::string> parts;
    // An empty separator would be found at once without moving start, and the loop below would
    // never end.
    if (sep.empty()) {
        parts.push_back(text);
        return parts;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(sep, start);
        if (at == std::string::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        // Empty parts are kept, so "a,,b" split at "," gives "a", "" and "b"; the table parser
        // needs them to see where to stop.
        parts.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

}  // namespace

MyUtil::Rows MyUtil::textFieldToArrayArray(const std::string& text, const std::string& kugiri, int pos1, int pos2) {
    // With both positions at 1, the rows "a,b" and "c" split at "," become {}, {"", "a", "b"} and
    // {"", "c"}. Empty text still gives the filler rows, and a negative position counts as 0.
    Rows rows(static_cast<std::size_t>(std::max(pos1, 0)));
    const std::string whole = Str::trim(text);
    if (whole.empty()) return rows;
    for (const std::string& line : split(whole, "\r")) {
        if (line.empty()) break;  // a blank line ends the table
        std::vector<std::string> row(static_cast<std::size_t>(std::max(pos2, 0)));
        for (std::string& cell : split(Str::trim(line), kugiri)) {
            if (cell.empty()) break;  // so does an empty cell its row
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
    const std::string text = Str::numberText(n);
    const std::size_t dot = text.find('.');
    const std::string integer = text.substr(0, dot);
    // With keta 3, 7 gives "007" and 1234 gives "234"; -2.5 with keta 2 gives "-02.5", as sign and
    // fraction are not counted. The 25 zeros limit the filling for a larger keta.
    std::string filled = std::string(25, '0') + integer;
    filled = filled.substr(filled.size() - std::min<std::size_t>(keta, filled.size()));
    if (dot == std::string::npos) return sign + filled;
    return sign + filled + text.substr(dot);
}

int MyUtil::xGetRandom(int nMin, int nMax) { return Random::range(nMin, nMax); }

rt::ColorTransform MyUtil::meidoTransform(double lightness) {
    rt::ColorTransform ct;
    // Meant for -1 to 1. At -0.4 a channel of 200 becomes 120; at 0.4 it becomes 120 + 102 = 222.
    if (lightness < 0) {
        ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 + lightness;
    } else {
        ct.redMultiplier = ct.greenMultiplier = ct.blueMultiplier = 1 - lightness;
        ct.redOffset = ct.greenOffset = ct.blueOffset = 255 * lightness;
    }
    return ct;
}

void MyUtil::meidoChange(rt::DisplayObject& obj, double lightness) {
    // Read before the transform is replaced, since the new one carries its own alpha multiplier.
    // The old colours are not read, so repeated tints do not add up.
    const double opacity = obj.alpha();
    rt::ColorTransform ct = meidoTransform(lightness);
    ct.alphaMultiplier = opacity;
    obj.setColorTransform(ct);
}
