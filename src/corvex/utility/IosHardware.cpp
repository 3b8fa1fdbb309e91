/*
 * Translates Apple model identifiers such as "iPhone14,5" into model names and tells from a name
 * whether the screen has a notch or a Dynamic Island. find looks in one table, built on first use
 * from a written-out list of iPhones and from iPad ranges that are expanded into single entries.
 * The two screen questions take the name that find returns, not the identifier, and depend on its
 * exact spelling.
 */
#include "corvex/utility/IosHardware.h"

#include <map>
#include <set>

namespace {

// One iPad model and the identifiers it covers: a single major number with an inclusive run of
// minor numbers. A model with just one identifier has the same first and last minor, as in the row
// with 1, 1, 1.
struct IpadRange {
    const char* model;
    int major;
    int minorFirst;
    int minorLast;
};

// iPads by model, newest first; a range covers every minor number from first to last.
constexpr IpadRange kIpads[] = {
    {"ipad_pro_12.9_6th", 14, 5, 6},
    {"ipad_pro_12.9_5th", 13, 8, 11},
    {"ipad_pro_12.9_4th", 8, 11, 12},
    {"ipad_pro_12.9_3rd", 8, 5, 8},
    {"ipad_pro_12.9_2nd", 7, 1, 2},
    {"ipad_pro_12.9_1st", 6, 7, 8},
    {"ipad_pro_11_4th", 14, 3, 4},
    {"ipad_pro_11_3rd", 13, 4, 7},
    {"ipad_pro_11_2nd", 8, 9, 10},
    {"ipad_pro_11_1st", 8, 1, 4},
    {"ipad_pro_10.5_1st", 7, 3, 4},
    {"ipad_pro_9.7_1st", 6, 3, 4},
    {"ipad_mini_6th", 14, 1, 2},
    {"ipad_mini_5th", 11, 1, 2},
    {"ipad_mini_4", 5, 1, 2},
    {"ipad_mini_3", 4, 7, 9},
    {"ipad_mini_2nd", 4, 4, 6},
    {"ipad_mini_1st", 2, 5, 7},
    {"ipad_air_5th", 13, 16, 17},
    {"ipad_air_4th", 13, 1, 2},
    {"ipad_air_3rd", 11, 3, 4},
    {"ipad_air_2", 5, 3, 4},
    {"ipad_air_1st", 4, 1, 3},
    {"ipad_10th", 13, 18, 19},
    {"ipad_9th", 12, 1, 2},
    {"ipad_8th", 11, 6, 7},
    {"ipad_7th", 7, 11, 12},
    {"ipad_6th", 7, 5, 6},
    {"ipad_5th", 6, 11, 12},
    {"ipad_4th", 3, 4, 6},
    {"ipad_3rd", 3, 1, 3},
    {"ipad_2", 2, 1, 4},
    {"ipad_1st", 1, 1, 1},
};

const std::map<std::string, std::string>& table() {
    // Built by the first caller and kept for the rest of the run, so the returned reference stays
    // valid.
    static const std::map<std::string, std::string> t = [] {
        // Several identifiers may share a name, as "iPhone11,4" and "iPhone11,6" do, but each
        // identifier may appear only once as a key.
        std::map<std::string, std::string> m = {
            {"iPhone15,3", "iphone_14_pro_max"}, {"iPhone15,2", "iphone_14_pro"},  {"iPhone14,8", "iphone_14_plus"},
            {"iPhone14,7", "iphone_14"},         {"iPhone14,6", "iphone_se_3rd"},  {"iPhone14,3", "iphone_13_pro_max"},
            {"iPhone14,2", "iphone_13_pro"},     {"iPhone14,4", "iphone_13_mini"}, {"iPhone14,5", "iphone_13"},
            {"iPhone13,4", "iphone_12_pro_max"}, {"iPhone13,3", "iphone_12_pro"},  {"iPhone13,1", "iphone_12_mini"},
            {"iPhone13,2", "iphone_12"},         {"iPhone12,8", "iphone_se_2nd"},  {"iPhone12,5", "iphone_11_pro_max"},
            {"iPhone12,3", "iphone_11_pro"},     {"iPhone12,1", "iphone_11"},      {"iPhone11,8", "iphone_xr"},
            {"iPhone11,4", "iphone_xs_max"},     {"iPhone11,6", "iphone_xs_max"},  {"iPhone11,2", "iphone_xs"},
            {"iPhone10,3", "iphone_x"},          {"iPhone10,6", "iphone_x"},       {"iPhone10,2", "iphone_8_plus"},
            {"iPhone10,5", "iphone_8_plus"},     {"iPhone10,1", "iphone_8"},       {"iPhone10,4", "iphone_8"},
            {"iPhone9,2", "iphone_7_plus"},      {"iPhone9,4", "iphone_7_plus"},   {"iPhone9,1", "iphone_7"},
            {"iPhone9,3", "iphone_7"},           {"iPhone8,4", "iphone_se"},       {"iPhone8,2", "iphone_6s_plus"},
            {"iPhone8,1", "iphone_6s"},          {"iPhone7,1", "iphone_6_plus"},   {"iPhone7,2", "iphone_6"},
            {"iPhone6,1", "iphone_5s"},          {"iPhone6,2", "iphone_5s"},       {"iPhone5,3", "iphone_5c"},
            {"iPhone5,4", "iphone_5c"},          {"iPhone5,1", "iphone_5"},        {"iPhone5,2", "iphone_5"},
            {"iPhone4,1", "iphone_4s"},          {"iPhone3,1", "iphone_4"},        {"iPhone3,2", "iphone_4"},
            {"iPhone3,3", "iphone_4"},           {"iPhone2,1", "iphone_3gs"},      {"iPhone1,2", "iphone_3g"},
        };
        // The row with major 8 and minors 1 to 4 becomes "iPad8,1", "iPad8,2", "iPad8,3" and
        // "iPad8,4". emplace leaves an existing key alone, so if a new row overlapped an earlier
        // one, the earlier model would silently keep the shared identifiers.
        for (const IpadRange& r : kIpads)
            for (int minor = r.minorFirst; minor <= r.minorLast; ++minor)
                m.emplace("iPad" + std::to_string(r.major) + "," + std::to_string(minor), r.model);
        return m;
    }();
    return t;
}

}  // namespace

// Only an exact match counts. "iPad13,3" lies between the ranges 1 to 2 and 4 to 7 of major 13, so
// it gives UNKNOWN, as does an empty text.
std::string IosHardware::find(const std::string& identifier) {
    const auto& t = table();
    const auto it = t.find(identifier);
    return it == t.end() ? UNKNOWN : it->second;
}

// A name that is not in the set gives false, so a new model needs an entry here as well as in the
// table.
bool IosHardware::hasNotch(const std::string& modelName) {
    static const std::set<std::string> notch = {
        "iphone_14_pro_max", "iphone_14_pro",  "iphone_14_plus",    "iphone_14",         "iphone_13_pro_max",
        "iphone_13_pro",     "iphone_13_mini", "iphone_13",         "iphone_12_pro_max", "iphone_12_pro",
        "iphone_12_mini",    "iphone_12",      "iphone_11_pro_max", "iphone_11_pro",     "iphone_11",
        "iphone_xr",         "iphone_xs_max",  "iphone_xs",         "iphone_x",
    };
    return notch.contains(modelName);
}

// Both names are in the notch set too, so for these models both questions answer true; a caller
// that treats them differently has to ask this one first.
bool IosHardware::hasDynamicIsland(const std::string& modelName) {
    return modelName == "iphone_14_pro_max" || modelName == "iphone_14_pro";
}
