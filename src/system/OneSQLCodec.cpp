// How store values become the text of the value column and come back. A list is
// each element's text followed by a line feed; a two-level list gives each inner
// list one line, every cell followed by a tab. There is no escaping: list texts
// hold neither tabs nor line feeds.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "system/OneSQL.h"

namespace {

using Type = TypedVector::Type;

// Read in both directions: getVectorPrefix turns a type into its code and getVectorClass turns the
// code back, so one entry here keeps writing and reading in step. Changing a code makes rows
// already stored under it unreadable as vectors.
const std::pair<const char*, Type> kVectorCodes[] = {
    {"I", Type::Int}, {"UI", Type::UInt}, {"N", Type::Number}, {"S", Type::Text}, {"B", Type::Bool},
};

// Null is not void: it stays in the list and is written as "null".
bool isVoidElement(const StoreValue& v) {
    if (v.isUndefined()) return true;
    if (v.isNumber() && std::isnan(v.asNumber())) return true;
    return v.isText() && v.asText() == "undefined";
}

StoreValue zeroOf(Type t) {
    if (t == Type::Text) return StoreValue(std::string());
    if (t == Type::Bool) return StoreValue(false);
    return StoreValue(0);
}

// Works in place, so the caller's own list is changed. Inner plain arrays are cleaned by
// recursion, and a void element becomes an empty text, keeping its position.
void scrubArray(StoreArray& a) {
    for (auto& e : a) {
        if (isVoidElement(e))
            e = StoreValue(std::string());
        else if (auto* inner = e.array())
            scrubArray(*inner);
    }
}

// A void element takes the zero of the vector's own type, so undefined in an Int vector becomes 0
// and in a Bool vector false. A nested vector holds no cells itself and only passes the work to
// its inner vectors.
void scrubVector(TypedVector& v) {
    for (auto& e : v.items) {
        if (v.nested) {
            if (auto* inner = std::get_if<TypedVector>(&e.variant())) scrubVector(*inner);
        } else if (isVoidElement(e)) {
            e = zeroOf(v.type);
        }
    }
}

// Matches the writer, which puts a separator after each piece and not between pieces. "a;b;" split
// at ';' gives a and b, and a lone ";" gives one empty piece, so empty elements survive.
std::vector<std::string> splitDroppingLast(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == sep) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    }
    return out;  // the piece after the last separator is dropped
}

// Plain arrays record no element type. Only the two boolean words are turned back; a number 5
// written to the list returns as the text "5".
StoreValue arrayCell(const std::string& s) {
    if (s == "true") return true;
    if (s == "false") return false;
    return s;
}

// Whole numbers wrap into 32 bits, as a store of 32-bit elements does.
double wrap32(double d, bool isSigned) {
    if (!std::isfinite(d)) return 0;
    const double t = std::trunc(d);
    // fmod keeps the sign of its input, so a negative remainder is lifted by 2^32 before the cast.
    // -1 becomes 4294967295, which is the unsigned result, and the signed cast reads the same bits
    // as -1 again.
    const double m = std::fmod(t, 4294967296.0);
    std::uint32_t u = static_cast<std::uint32_t>(static_cast<std::int64_t>(m < 0 ? m + 4294967296.0 : m));
    return isSigned ? static_cast<double>(static_cast<std::int32_t>(u)) : static_cast<double>(u);
}

// The vector's type decides how a cell is read, unlike arrayCell, which sees only the text. In a
// Bool vector four texts mean false ("false", empty, "null", "undefined") and everything else is
// true, even "0".
StoreValue vectorCell(const std::string& s, Type t) {
    switch (t) {
        case Type::Text:
            if (s == "null" || s == "undefined") return Null{};
            return s;
        case Type::Bool:
            return !(s == "false" || s.empty() || s == "null" || s == "undefined");
        case Type::Number:
            break;
        case Type::Int:
            return wrap32(OneSQL::decodeNumberText(s), true);
        case Type::UInt:
            return wrap32(OneSQL::decodeNumberText(s), false);
    }
    return OneSQL::decodeNumberText(s);
}

}  // namespace

double OneSQL::decodeNumberText(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    // Empty or blank text counts as zero, not as NaN.
    if (b == e) return 0;
    const char* first = s.data() + b;
    const char* last = s.data() + e;
    // from_chars accepts a leading minus but not a plus, so the plus is stepped over here.
    if (*first == '+') ++first;
    double d = 0;
    auto [ptr, ec] = std::from_chars(first, last, d);
    // The whole trimmed text has to be a number: "12px" stops at the p, ptr falls short of last,
    // and the result is NaN.
    if (ptr != last || (ec != std::errc{} && ec != std::errc::result_out_of_range)) return std::nan("");
    return d;
}

bool OneSQL::isArray(const StoreValue& v) { return v.isArray() || v.isVector(); }

// A nested vector doubles the V, so Int gives "VI" flat and "VVI" nested.
std::string OneSQL::getVectorPrefix(const TypedVector& v) {
    for (const auto& [code, type] : kVectorCodes)
        if (type == v.type) return std::string(v.nested ? "VV" : "V") + code;
    return "VI";
}

// The empty result for "A", "AA", "P" and unknown codes is what lets decodeRow use this as its
// test for vector rows.
std::optional<std::pair<TypedVector::Type, bool>> OneSQL::getVectorClass(const std::string& type) {
    for (const auto& [code, t] : kVectorCodes) {
        if (type == std::string("V") + code) return std::make_pair(t, false);
        if (type == std::string("VV") + code) return std::make_pair(t, true);
    }
    return std::nullopt;
}

std::string OneSQL::elementText(const StoreValue& v) {
    if (v.isNull()) return "null";
    if (v.isUndefined()) return "";
    return v.asText();  // numbers shortest, booleans "true"/"false", inner lists comma-joined
}

// Each cell is closed by a tab, the last one too, because splitDroppingLast discards whatever
// follows the final separator. An empty inner list gives an empty text.
std::string OneSQL::arrayTOcsv2(StoreArray& inner) {
    std::string out;
    for (const auto& cell : inner) out += elementText(cell) + '\t';
    return out;
}

// Returns the type code and the text, which must be stored together, since the text alone does not
// tell how to read it. The list is scrubbed in place first. [1, 2] gives "A" with 1 and 2 each on
// a line; [[1, 2], [3]] gives "AA" with a line holding 1, tab, 2, tab and a line holding 3, tab.
std::pair<std::string, std::string> OneSQL::arrayTOcsv(StoreValue& list) {
    std::string text;
    if (auto* tv = std::get_if<TypedVector>(&list.variant())) {
        scrubVector(*tv);
        for (auto& e : tv->items) {
            if (tv->nested) {
                if (const auto* inner = std::get_if<TypedVector>(&e.variant()))
                    for (const auto& cell : inner->items) text += elementText(cell) + '\t';
            } else {
                text += elementText(e);
            }
            text += '\n';
        }
        return {getVectorPrefix(*tv), text};
    }
    auto* arr = list.array();
    if (arr == nullptr) return {"A", ""};
    scrubArray(*arr);
    // Settled over the whole list before any text is written, because a single code covers all its
    // lines.
    bool twoLevel = false;
    for (const auto& e : *arr) twoLevel = twoLevel || isArray(e);
    for (auto& e : *arr) {
        auto* inner = twoLevel ? e.array() : nullptr;
        // A typed vector inside a plain array is written like any other inner list, so it reads
        // back as a plain array.
        auto* innerVec = twoLevel && !inner ? std::get_if<TypedVector>(&e.variant()) : nullptr;
        if (inner) {
            text += arrayTOcsv2(*inner);
        } else if (innerVec) {
            for (const auto& cell : innerVec->items) text += elementText(cell) + '\t';
        } else {
            text += elementText(e);
        }
        text += '\n';
    }
    return {twoLevel ? "AA" : "A", text};
}

StoreArray OneSQL::csvToArray(const std::string& csv, const std::string& type) {
    StoreArray out;
    // An empty text is an empty list, while a list holding one empty text was written as a single
    // line feed and comes back with its one element.
    if (csv.empty()) return out;
    for (const auto& line : splitDroppingLast(csv, '\n')) {
        if (type != "AA") {
            out.push_back(arrayCell(line));
            continue;
        }
        StoreArray inner;
        for (const auto& cell : splitDroppingLast(line, '\t')) inner.push_back(arrayCell(cell));
        out.emplace_back(std::move(inner));
    }
    return out;
}

TypedVector OneSQL::csvToVector(const std::string& csv, const std::string& type) {
    const auto cls = getVectorClass(type);
    // An unknown code is read as a flat Int vector, the same type that getVectorPrefix falls back
    // to.
    TypedVector out{cls ? cls->first : Type::Int, cls ? cls->second : false, {}};
    if (csv.empty()) return out;
    for (const auto& line : splitDroppingLast(csv, '\n')) {
        if (!out.nested) {
            out.items.push_back(vectorCell(line, out.type));
            continue;
        }
        TypedVector inner{out.type, false, {}};
        for (const auto& cell : splitDroppingLast(line, '\t')) inner.items.push_back(vectorCell(cell, out.type));
        out.items.emplace_back(std::move(inner));
    }
    return out;
}

StoreValue OneSQL::decodeRow(const StoreValue& value, const std::string& type) {
    // A NULL value in a list row becomes an empty text and so an empty list; only in a scalar row
    // does it stay null.
    const std::string text = value.isNull() ? std::string() : value.asText();
    if (type == "A" || type == "AA") return csvToArray(text, type);
    if (getVectorClass(type)) return csvToVector(text, type);
    // "P", and any code the store never writes, read as a scalar.
    if (value.isNull()) return Null{};
    if (text == "true") return true;
    if (text == "false") return false;
    // Scalar numbers are not turned back here: a saved 5 returns as "5". looseEqual bridges the
    // difference when flush compares.
    return text;
}

// Lets a value loaded as text match the same value set as a number: "5" equals 5, and true equals
// 1. Two texts are compared exactly, so "1.0" and "1" differ.
bool OneSQL::looseEqual(const StoreValue& a, const StoreValue& b) {
    if (a.isNullish() || b.isNullish()) return a.isNullish() && b.isNullish();
    if (a.isText() && b.isText()) return a.asText() == b.asText();
    if (a.isBool() && b.isBool()) return a.asBool() == b.asBool();
    // Otherwise both as numbers: a boolean is 1 or 0, a text reads as a number.
    auto num = [](const StoreValue& v) {
        if (v.isText()) return decodeNumberText(v.asText());
        return v.asNumber();
    };
    // A text that is no number becomes NaN, which equals nothing, so "abc" against 5 counts as
    // different.
    return num(a) == num(b);
}
