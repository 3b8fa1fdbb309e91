// The town's object table: which picture each object number shows, and where.
// Offsets are from the cell's point to the picture's top-left corner; negative y is up.

#include <algorithm>
#include <array>
#include <initializer_list>
#include <unordered_map>

#include "mc/game/ObjectMC.h"

namespace objecttable {
namespace {

// Numbers that share one offset share a row. The list is only a view of an array that lives as
// long as the table; a copied Entry doesn't own its numbers.
struct Entry {
    std::initializer_list<int> numbers;
    double x, y;
};
// The s pair places the standing picture and the g pair the shadow: 503 stands at (-12, -102) with
// its shadow at (-8, -16).
struct EventEntry {
    std::initializer_list<int> numbers;
    double sx, sy, gx, gy;
};

// Standing pieces sorted by depth against the player.
const Entry kSorted[] = {
    {{3}, -176, -166},
    {{4}, -274, -226},
    {{5}, -58, -160},
    {{6}, -168, -280},
    {{9}, -480, -532},
    {{11}, -24, -102},
    {{12}, -576, -420},
    {{17}, -58, -146},
    {{21, 23}, -53, -82},
    {{33}, -10, -82},
    {{24}, -136, -214},
    {{29, 30}, -48, -136},
    {{101}, -88, -206},
    {{102, 104}, -82, -194},
    {{105}, -140, -276},
    {{106}, -382, -384},
    {{107}, -48, -150},
    {{108}, -48, -146},
    {{109}, -56, -162},
    {{110}, -326, -466},
    {{111}, -549, -354},
    {{117, 120, 122}, -44, -122},
    {{118}, -68, -98},
    {{119}, -52, -100},
    {{123}, -24, -110},
    {{124}, -16, -112},
    {{125}, -96, -262},
    {{126}, -196, -242},
    {{132}, -1868, -634},
    {{133}, -88, -170},
    {{134}, -44, -150},
    {{138}, -48, -94},
    {{139}, -166, -320},
    {{140, 203}, -102, -222},
    {{141}, -150, -262},
    {{142, 198, 200}, -182, -176},
    {{143}, -94, -182},
    {{144}, -190, -240},
    {{146}, -395, -721},
    {{165}, -244, -314},
    {{166}, -326, -288},
    {{167}, -292, -322},
    {{168}, -224, -198},
    {{169}, -260, -324},
    {{171}, -154, -314},
    {{176}, 0, -64},
    {{178}, -4, -66},
    {{180}, -12, -86},
    {{182, 185}, -20, -70},
    {{184}, -46, -86},
    {{191}, -170, -334},
    {{192}, -300, -302},
    {{216}, -288, -284},
    {{217}, -326, -298},
    {{218}, -56, -164},
    {{220}, -130, -384},
    {{222, 223, 224}, -34, -128},
    {{227, 229}, -118, -372},
    {{228}, -344, -262},
    {{235}, -154, -308},
    {{236}, -310, -286},
    {{238}, -154, -252},
    {{240}, -123, -293},
    {{243}, -276, -272},
    {{244}, -300, -268},
    {{245}, -236, -266},
    {{248}, -169, -156},
    {{249}, -240, -220},
    {{251}, -92, -160},
    {{253}, -137, -105},
    {{254}, -72, -184},
    {{255}, -266, -272},
    {{256}, -118, -312},
    {{258}, -94, -258},
    {{262}, -80, -126},
    {{263}, -44, -102},
    {{264}, -106, -186},
    {{265, 268}, -96, -206},
    {{266, 267}, -62, -116},
    {{269, 270, 271}, -62, -124},
    {{274}, -170, -272},
    {{277}, -136, -282},
    {{279}, -116, -132},
    {{280, 281}, -38, -116},
    {{285}, -170, -184},
    {{286}, -232, -206},
};

// Standing pieces that the player is never sorted against.
const Entry kUnsorted[] = {
    {{14}, -58, -160},   {{18}, -168, -280},    {{103, 241}, -180, -160}, {{127, 128}, -364, -252},
    {{129}, -556, -156}, {{145}, -490, -430},   {{148}, -62, -90},        {{151}, -34, -146},
    {{153}, -96, -161},  {{155}, -34, -134},    {{157, 161}, -34, -160},  {{159}, -3, -148},
    {{163}, -3, -145},   {{172}, 0, -43},       {{173}, -194, -46},       {{174}, -304, 6},
    {{175}, -262, -116}, {{186}, -95, -394},    {{188}, -190, -488},      {{189}, -382, -456},
    {{194}, -28, -290},  {{202}, -102, -222},   {{205}, -160, -266},      {{207}, -270, -268},
    {{213}, -568, -878}, {{242}, 48, -118},     {{260}, -324, -146},      {{272}, -108, -268},
    {{273}, -216, -262}, {{282, 283}, 4, -134}, {{284}, -218, -244},      {{287}, -56, -162},
};

// Flat objects: shadow and picture on the ground piece at the same offset.
const Entry kFlat[] = {
    {{1}, -9, -85},     {{2}, 0, -53},        {{7, 8}, -14, -66},   {{10}, -806, -138},   {{13}, -168, -280},
    {{15}, -58, -160},  {{16}, -274, -226},   {{19}, -24, -102},    {{20}, -42, -99},     {{22}, -26, -106},
    {{25}, -226, -32},  {{26}, -215, -37},    {{27}, -546, -32},    {{31, 32}, -53, -82}, {{115}, -160, -256},
    {{116}, -274, -72}, {{130}, -748, -1226}, {{131}, -1356, -922}, {{135}, -218, -528},  {{137}, -116, -132},
    {{149}, -50, -74},  {{152}, -34, -146},   {{170}, -128, -138},  {{193}, -94, -108},   {{231}, -80, -292},
    {{247}, -98, -220}, {{275}, -158, -312},
};

// Event objects with a picture: standing offset, then the shadow's.
const EventEntry kEvents[] = {
    {{503}, -12, -102, -8, -16},
    {{505}, 38, -30, 38, -10},
    {{506, 508}, 44, -22, 38, -10},
    {{507}, 31, -83, 30, -24},
    {{509}, -208, -192, 0, 0},
    {{510}, 32, -32, 22, -27},
    {{511}, 30, -38, 0, 0},
    {{512, 513}, 20, -112, 16, -28},
    {{518, 519}, 22, -96, 16, -28},
    {{522}, -62, -124, -62, -124},
    {{526, 527}, -22, -82, -28, -28},
    {{528}, -16, -68, -16, -68},
    {{530}, 42, -20, 34, -14},
    {{531}, 0, -42, 0, -42},
    {{532}, 10, -48, 10, -48},
    {{533}, 34, -66, 48, -22},
    {{534}, 38, -38, 50, -4},
    {{535}, 0, 0, 0, 0},
    {{536}, 16, -176, 6, -116},
    {{537}, -10, -54, 0, -12},
    // shadows of the animated pieces
    {{491}, 0, 0, 16, -154},
    {{492}, 0, 0, -72, -273},
};

// Flattens the four tables into one map on the first call, so each later lookup is a single
// search. A number written twice would keep the entry stored last.
const std::unordered_map<int, Placement>& placements() {
    static const auto table = [] {
        std::unordered_map<int, Placement> t;
        // The one offset serves both pieces, so the standing picture and its shadow start from the
        // same top-left corner.
        for (const auto& e : kSorted)
            for (int n : e.numbers) t[n] = {true, {e.x, e.y}, {e.x, e.y}, false};
        // The last value sets unsorted, which makes ObjectMC switch depth sorting off again for
        // the standing piece.
        for (const auto& e : kUnsorted)
            for (int n : e.numbers) t[n] = {true, {e.x, e.y}, {e.x, e.y}, true};
        // No unsorted mark is needed here: these numbers have no standing piece, and ObjectMC
        // leaves ground pieces unsorted anyway.
        for (const auto& e : kFlat)
            for (int n : e.numbers) t[n] = {true, {e.x, e.y}, {e.x, e.y}, false};
        for (const auto& e : kEvents)
            for (int n : e.numbers) t[n] = {true, {e.sx, e.sy}, {e.gx, e.gy}, false};
        return t;
    }();
    return table;
}

// Flat objects that use their own picture. Together with the keys of flatAlias these are exactly
// the numbers in kFlat, so a new flat object needs its offset there and an entry here or in
// flatAlias. Without the latter, drawRule would treat it as a standing object.
constexpr std::array kFlatOwn = {1, 2, 7, 8, 10, 20, 22, 25, 27, 115, 116, 130, 131, 135, 137, 170, 193, 231, 247, 275};

}  // namespace

// Tries the lists from top to bottom and the first match decides, so a number belongs in one of
// them only. The aliases change pictures, not positions: placement is still asked with the
// original number.
DrawRule drawRule(int n) {
    // The default for every number not listed below: it stands, shows its own picture, casts its
    // own shadow and has no area limit. Numbers unknown to the tables get this too.
    DrawRule r{true, false, n, n, 0};
    if (std::ranges::find(kFlatOwn, n) != kFlatOwn.end()) return {false, true, n, n, 0};
    // Flat objects that borrow both shadow and picture. 13 lies on the ground with the pictures of
    // 6, and 26 takes those of 25 but keeps its own offset, (-215, -37) instead of (-226, -32).
    static const std::unordered_map<int, int> flatAlias = {{13, 6},  {15, 5},  {16, 4},    {19, 11},  {26, 25},
                                                           {31, 21}, {32, 23}, {149, 148}, {152, 151}};
    if (auto it = flatAlias.find(n); it != flatAlias.end()) return {false, true, it->second, it->second, 0};
    // Standing objects that borrow picture and shadow but follow their own table row. 14 looks
    // like 5 at the same offset, yet it is in kUnsorted while 5 is depth sorted. 284 shows 240 at
    // (-218, -244) instead of (-123, -293).
    static const std::unordered_map<int, int> bothAlias = {{14, 5},    {18, 6},    {248, 247}, {284, 240},
                                                           {286, 142}, {527, 526}, {532, 531}};
    if (auto it = bothAlias.find(n); it != bothAlias.end()) return {true, false, it->second, it->second, 0};
    // Standing objects with their own picture and a borrowed shadow: 223 shows picture 223 over
    // the shadow of 222. Each pair shares a row in kSorted, which keeps the borrowed shadow in the
    // right place; moving one number to another offset would shift its shadow as well.
    static const std::unordered_map<int, int> shadowAlias = {
        {223, 222}, {224, 222}, {229, 227}, {267, 266}, {268, 265}};
    if (auto it = shadowAlias.find(n); it != shadowAlias.end()) return {true, false, n, it->second, 0};
    // Objects that vanish as the restricted-area number rises. 280 and 281 look the same, but in
    // area 2 the first is gone while the second stays until 4. 282 and 283 work alike, with limits
    // 3 and 4.
    switch (n) {
        case 280:
            return {true, false, 280, 280, 2};
        case 281:
            return {true, false, 280, 280, 4};
        case 282:
            return {true, false, 282, 282, 3};
        case 283:
            return {true, false, 282, 282, 4};
        default:
            return r;
    }
}

Placement placement(int n) {
    const auto& t = placements();
    auto it = t.find(n);
    // An unnamed number gives named = false, which tells ObjectMC to skip the table offset; a
    // named one at (0, 0), such as 535, is still applied.
    return it == t.end() ? Placement{} : it->second;
}

// Lists the numbers of kEvents except 491 and 492, so a new standing event belongs in both places.
// drawRule doesn't consult this list: it returns standing = true for 504 as well, so a caller that
// must tell the two kinds apart has to ask here.
bool isStandingEvent(int n) {
    static constexpr std::array kStanding = {503, 505, 506, 507, 508, 509, 510, 511, 512, 513, 518, 519,
                                             522, 526, 527, 528, 530, 531, 532, 533, 534, 535, 536, 537};
    return std::ranges::find(kStanding, n) != kStanding.end();
}

}  // namespace objecttable
