#include "system/StoreValue.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }

// A text as a number the way a save's reader expects: surrounding blanks are ignored,
// "" and anything that is not wholly a decimal number is 0.
double parseNumber(const std::string& s) {
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    if (b == e) return 0;
    const char* first = s.data() + b;
    const char* last = s.data() + e;
    if (*first == '+') ++first;  // from_chars takes a minus sign only
    double out = 0;
    auto [ptr, ec] = std::from_chars(first, last, out);
    if (ptr != last) return 0;
    if (ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: its sign and size still say which way it went.
        const bool negative = *first == '-';
        const bool tiny = std::strtod(std::string(first, last).c_str(), nullptr) == 0.0;
        if (tiny) return 0;
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    }
    if (ec != std::errc{}) return 0;
    return out;
}

std::string numberText(double n) {
    if (std::isnan(n)) return "NaN";
    if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
    if (n == 0) return "0";  // also for -0
    char buf[64];
    // Whole numbers are written out in full ("1000000", not "1e+06").
    const bool whole = std::trunc(n) == n && std::fabs(n) < 1e21;
    auto [ptr, ec] = whole ? std::to_chars(buf, buf + sizeof buf, n, std::chars_format::fixed)
                           : std::to_chars(buf, buf + sizeof buf, n);
    if (ec != std::errc{}) return "0";
    return std::string(buf, ptr);
}

StoreValue defaultOf(TypedVector::Type t) {
    switch (t) {
        case TypedVector::Type::Text:
            return StoreValue(std::string());
        case TypedVector::Type::Bool:
            return StoreValue(false);
        default:
            return StoreValue(0);
    }
}

}  // namespace

double StoreValue::asNumber() const {
    if (const auto* d = std::get_if<double>(&v_)) return *d;
    if (const auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    if (const auto* s = std::get_if<std::string>(&v_)) return parseNumber(*s);
    return 0;
}

std::int64_t StoreValue::asInt() const {
    const double d = asNumber();
    if (!std::isfinite(d)) return 0;
    // Clamp before the cast: a value beyond int64 would be undefined behaviour.
    constexpr double lim = 9223372036854774784.0;  // largest double below 2^63
    if (d >= lim) return std::numeric_limits<std::int64_t>::max();
    if (d <= -lim) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(std::trunc(d));
}

std::string StoreValue::asText() const {
    if (const auto* s = std::get_if<std::string>(&v_)) return *s;
    if (const auto* d = std::get_if<double>(&v_)) return numberText(*d);
    if (const auto* b = std::get_if<bool>(&v_)) return *b ? "true" : "false";
    const std::vector<StoreValue>* items = nullptr;
    if (const auto* a = std::get_if<StoreArray>(&v_)) items = a;
    if (const auto* t = std::get_if<TypedVector>(&v_)) items = &t->items;
    if (items == nullptr) return {};  // undefined and null
    std::string out;
    for (std::size_t i = 0; i < items->size(); ++i) {
        if (i) out += ',';
        out += (*items)[i].asText();
    }
    return out;
}

bool StoreValue::asBool() const {
    if (const auto* b = std::get_if<bool>(&v_)) return *b;
    if (const auto* d = std::get_if<double>(&v_)) return *d != 0 && !std::isnan(*d);
    if (const auto* s = std::get_if<std::string>(&v_)) return !s->empty() && *s != "false" && *s != "0";
    return isArray() || isVector();
}

StoreValue& StoreValue::at(std::size_t i) {
    if (auto* t = std::get_if<TypedVector>(&v_)) {
        if (t->items.size() <= i) {
            const StoreValue fill = t->nested ? StoreValue(TypedVector{t->type, false, {}}) : defaultOf(t->type);
            t->items.resize(i + 1, fill);
        }
        return t->items[i];
    }
    if (!isArray()) v_ = StoreArray{};
    auto& a = std::get<StoreArray>(v_);
    if (a.size() <= i) a.resize(i + 1);
    return a[i];
}

StoreValue StoreValue::get(std::size_t i) const {
    if (const auto* a = std::get_if<StoreArray>(&v_)) return i < a->size() ? (*a)[i] : StoreValue{};
    if (const auto* t = std::get_if<TypedVector>(&v_)) return i < t->items.size() ? t->items[i] : StoreValue{};
    return {};
}

bool operator==(const StoreValue& a, const StoreValue& b) { return a.v_ == b.v_; }

bool operator==(const TypedVector& a, const TypedVector& b) {
    return a.type == b.type && a.nested == b.nested && a.items == b.items;
}
