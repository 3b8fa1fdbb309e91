#pragma once
// A value of the save store's key-value `data`: undefined, null, a boolean, a number,
// a text, an array (of scalars, holes or one level of arrays) or a typed vector.
// Values read back after a restart are often texts; readers convert with the as*()
// helpers, which treat absent, "" and non-numbers as 0.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct Undefined {
    friend bool operator==(Undefined, Undefined) { return true; }
};
struct Null {
    friend bool operator==(Null, Null) { return true; }
};

class StoreValue;
using StoreArray = std::vector<StoreValue>;

// A list whose elements all have one type; `nested` marks a vector of such vectors.
struct TypedVector {
    enum class Type { Int, UInt, Number, Text, Bool } type = Type::Int;
    bool nested = false;
    std::vector<StoreValue> items;  // scalars of `type`, or TypedVectors when nested
    friend bool operator==(const TypedVector&, const TypedVector&);
};

class StoreValue {
public:
    using Variant = std::variant<Undefined, Null, bool, double, std::string, StoreArray, TypedVector>;

    StoreValue() = default;
    StoreValue(Null) : v_(Null{}) {}
    StoreValue(bool b) : v_(b) {}
    StoreValue(int n) : v_(static_cast<double>(n)) {}
    StoreValue(std::int64_t n) : v_(static_cast<double>(n)) {}
    StoreValue(double n) : v_(n) {}
    StoreValue(const char* s) : v_(std::string(s)) {}
    StoreValue(std::string s) : v_(std::move(s)) {}
    StoreValue(StoreArray a) : v_(std::move(a)) {}
    StoreValue(TypedVector t) : v_(std::move(t)) {}

    [[nodiscard]] const Variant& variant() const { return v_; }
    [[nodiscard]] Variant& variant() { return v_; }
    [[nodiscard]] bool isUndefined() const { return std::holds_alternative<Undefined>(v_); }
    [[nodiscard]] bool isNull() const { return std::holds_alternative<Null>(v_); }
    [[nodiscard]] bool isNullish() const { return isUndefined() || isNull(); }
    [[nodiscard]] bool isBool() const { return std::holds_alternative<bool>(v_); }
    [[nodiscard]] bool isNumber() const { return std::holds_alternative<double>(v_); }
    [[nodiscard]] bool isText() const { return std::holds_alternative<std::string>(v_); }
    [[nodiscard]] bool isArray() const { return std::holds_alternative<StoreArray>(v_); }
    [[nodiscard]] bool isVector() const { return std::holds_alternative<TypedVector>(v_); }

    // Conversions as the game's readers make them: an integer read of absent, "", a
    // non-number or a non-finite value is 0; numbers are cut toward zero.
    [[nodiscard]] std::int64_t asInt() const;
    [[nodiscard]] double asNumber() const;
    [[nodiscard]] std::string asText() const;  // numbers in their shortest form ("5", "0.5")
    [[nodiscard]] bool asBool() const;         // true, non-zero numbers, non-empty texts but "false"/"0"

    [[nodiscard]] const StoreArray* array() const { return std::get_if<StoreArray>(&v_); }
    [[nodiscard]] StoreArray* array() { return std::get_if<StoreArray>(&v_); }
    // Element i of an array (growing it with undefined holes when written past the end).
    StoreValue& at(std::size_t i);
    [[nodiscard]] StoreValue get(std::size_t i) const;  // undefined when absent

    friend bool operator==(const StoreValue&, const StoreValue&);

private:
    Variant v_;
};

// The store's `data`: text keys to values. A missing key reads as undefined.
class StoreData {
public:
    [[nodiscard]] StoreValue get(const std::string& key) const {
        auto it = map_.find(key);
        return it == map_.end() ? StoreValue{} : it->second;
    }
    StoreValue& operator[](const std::string& key) { return map_[key]; }
    void set(const std::string& key, StoreValue v) { map_[key] = std::move(v); }
    void erase(const std::string& key) { map_.erase(key); }
    [[nodiscard]] bool has(const std::string& key) const { return map_.count(key) != 0; }
    [[nodiscard]] const std::map<std::string, StoreValue>& all() const { return map_; }
    [[nodiscard]] std::map<std::string, StoreValue>& all() { return map_; }

private:
    std::map<std::string, StoreValue> map_;
};
