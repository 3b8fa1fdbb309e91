/*
 * Turns a direction string into a Read: read() takes the player's flags out, finds the first table
 * row whose word is left in the text, and splits what follows into arguments, variant and number.
 * Read::wait() then works out the text delay from that row, and Read::wellFormed() checks the text
 * against the row's pattern. The command and flag tables are static and constant, and a Read
 * points into the command table rather than copying the row.
 */
#include "mc/game/RowCommands.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>

namespace rowcmd {
namespace {

// Takes the first occurrence of `w` out of `s`; true when there was one.
bool eraseFirst(std::string& s, std::string_view w) {
    const auto at = s.find(w);
    if (at == std::string::npos) return false;
    s.erase(at, w.size());
    return true;
}

// Joins all the digits of `s` and skips other characters, so "12a3" gives 123. The limit is tested
// before each multiplication, which keeps the result at or below 1,000,000,009, inside a 32-bit
// int; "1234567890" stops at 123456789.
int digitsOf(std::string_view s) {
    int n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') continue;
        if (n > 100'000'000) break;
        n = n * 10 + (c - '0');
    }
    return n;
}

constexpr Wait none{};
constexpr Wait frames(int n, bool inputOff = false) { return {Wait::Always, n, 0, inputOff}; }
// `k` is in seconds: at 30 fps, 0.5 gives 15 frames and 1.5 gives 45. Input is off by default
// here, unlike in frames().
constexpr Wait perFps(double k, bool inputOff = true) { return {Wait::Always, 0, k, inputOff}; }
constexpr Wait withVariant(int n) { return {Wait::WithVariant, n, 0, false}; }
constexpr Wait given() { return {Wait::Given, 0, 0, false}; }

}  // namespace

// Matching is by substring, so a row must stand before any row whose word can appear in its own
// text. CharExit and CharEnter precede PlaySE because they may carry a "playSE_..." tail, and
// OriginAct, PushTag and PlaySE precede Delay because "delay" may follow them.
const std::vector<Command>& table() {
    using enum Op;
    // clang-format off
    static const std::vector<Command> rows = {
        {CharExit, "charExit", "charExit[0-9]{1,3}(playSE_[A-Z0-9_]+)?", "",
         "figure n leaves (a sound after it: played when the text starts)",
         perFps(0.5), perFps(1.5), true, true},
        {CharEnter, "charEnter", "charEnter[0-9]{1,3}(playSE_[A-Z0-9_]+)?", "",
         "figure n comes in (a sound after it: played when the text starts)",
         perFps(0.5), perFps(1.0), true, true},
        {GetItem, "kaiwa_get_item", "kaiwa_get_item([0-9]+|X)", "",
         "the player is given item n (X: the episode's converted item)", none, none, true, false},
        {UpdItem, "kaiwa_upd_item", "kaiwa_upd_item[0-9]+[0-9]", "",
         "item n (all digits but the last) takes the state of the last digit", frames(12), none, true, false},
        {UseItem, "kaiwa_use_item", "kaiwa_use_item([0-9]+|X)", "",
         "each item of the digits is used up (X: the episode's converted item)", frames(12), none, true, false},
        {MissionStep, "missionStep", "missionStep[0-9]+", "", "the mission step becomes n", none, none, true, false},
        {Warp, "warp", "warp[A-Z0-9_]+", "",
         "the talk ends and the field warps to the tag (STAY: the warp popup stays shut)", none, none, true, false},
        {Clear, "clear", "clear", "", "the talk ends and the field is cleared", none, none, true, false},
        {ShExchange, "shExchange", "shExchange[12]", "",
         "the keeper sits down (1) or stands up behind the counter (2)", none, perFps(1.0), false, true},
        {CharExchange, "charExchange", "charExchange", "", "the client and the keeper change places", none,
         perFps(1.0), false, true},
        {TaitenSection1, "taitenSection1", "taitenSection1", "", "the client leaves the shop for the past", none,
         perFps(1.0), false, true},
        {Change, "change", "(change[0-9][A-Za-z0-9])+", "late",
         "figure n (0: the player) turns to D, R, U or L; late: once the wait is over",
         withVariant(24), withVariant(24), true, true},
        {OriginAct, "originAct", "originAct(delay[0-9]+)?", "delay", "the episode's own act, then the frames given",
         given(), none, true, false},
        {Select, "select", "select", "", "the next row is a choice of two, split by @", frames(24), none, true, false},
        {PushTag, "pushTag", "pushTag(delay[0-9]+)?", "delay", "the transport tag is pushed, then the frames given",
         given(), none, true, false},
        {PlaySE, "playSE", "playSE_[A-Z0-9_]+(delay)?", "delay", "the sound SE_NAME plays; delay: the text waits",
         withVariant(36), withVariant(36), true, true},
        {Delay, "delay", "delay[0-9]+", "", "the text waits n frames", given(), given(), true, true},
    };
    // clang-format on
    return rows;
}

// read() goes through these rows in order and takes each word out at most once, so Read::flags
// follows this order and not the order in the text. LARGE has a row for each player because rows
// are filtered by player.
const std::vector<Flagged>& flags() {
    static const std::vector<Flagged> rows = {
        {Flag::NextQuest, "NEXTQUEST", Player::Field}, {Flag::Large, "LARGE", Player::Field},
        {Flag::WarpNg, "WARPNG", Player::Field},       {Flag::WarpOk, "WARPOK", Player::Field},
        {Flag::PullTag, "pullTag", Player::Field},     {Flag::Large, "LARGE", Player::Story},
    };
    return rows;
}

// Inside the member function `flags` is the Read's own list, not the table function of the same
// name.
bool Read::has(Flag f) const { return std::ranges::find(flags, f) != flags.end(); }

// An empty result and 0 differ: empty means the command asks for no wait, while "delay0" gives a
// wait of 0 frames.
std::optional<int> Read::wait(Player p, int fps) const {
    if (!command) return std::nullopt;
    const Wait& w = p == Player::Field ? command->field : command->story;
    switch (w.kind) {
        case Wait::None:
            return std::nullopt;
        case Wait::Always:
            return w.frames + static_cast<int>(std::floor(w.perFps * fps));
        case Wait::WithVariant:
            return variant ? std::optional<int>(w.frames) : std::nullopt;
        case Wait::Given:
            // The acts wait only when the row says "delay"; a plain pause always does.
            if (!command->variant.empty() && !variant) return std::nullopt;
            // `number` is filled only on the common path at the end of read(). Warp, Change and
            // PlaySE return before it and leave 0, so a command that uses Given must not return
            // early there.
            return number;
    }
    return std::nullopt;
}

bool Read::wellFormed() const {
    if (!command) return action.empty();
    // Each pattern is compiled the first time its op is checked and then reused. The op is the
    // key, so two rows with the same op would share the first one's pattern.
    static std::map<Op, std::regex> compiled;
    auto it = compiled.find(command->op);
    if (it == compiled.end()) it = compiled.emplace(command->op, std::regex(std::string(command->form))).first;
    std::string whole = action;
    // The pattern of Change describes only the repeated turns, so "change1Rlate" is matched as
    // "change1R".
    if (command->op == Op::Change) eraseFirst(whole, "late");
    return std::regex_match(whole, it->second);
}

Read read(std::string_view direction, Player player) {
    Read r;
    r.action = std::string(direction);
    // Flags go first so that the command search and the pattern check see only the command's text.
    for (const Flagged& f : flags())
        if (f.player == player && eraseFirst(r.action, f.word)) r.flags.push_back(f.flag);
    for (const Command& c : table()) {
        if (!(player == Player::Field ? c.inField : c.inStory)) continue;
        if (r.action.find(c.word) == std::string::npos) continue;
        r.command = &c;
        break;
    }
    // Without a command the leftover text stays in `action`, where wellFormed() accepts it only if
    // it is empty.
    if (!r.command) return r;

    std::string rest = r.action;
    switch (r.command->op) {
        case Op::CharExit:
        case Op::CharEnter:
            // "charExit2playSE_DOOR3" gives the late sound "SE_DOOR3" and leaves "charExit2". The
            // tail has to be cut before the digits are read, or the figure would come out as 23.
            if (const auto tail = rest.find("playSE"); tail != std::string::npos) {
                r.lateSound = rest.substr(tail + 4);  // "SE_..."
                rest.erase(tail);
            }
            break;
        case Op::Warp:
            rest = rest.substr(rest.find("warp") + 4);
            r.args = rest;
            return r;
        // The word "change" stays in `args` because it separates several turns:
        // "change1Rchange2Llate" gives "change1Rchange2L" with `variant` set.
        case Op::Change:
            r.variant = eraseFirst(rest, "late");
            r.args = rest;
            return r;
        case Op::PlaySE:
            // Only "play" is removed, since "SE_" belongs to the sound's name: "playSE_BELLdelay"
            // becomes "SE_BELL" with `variant` set.
            eraseFirst(rest, "play");
            r.variant = eraseFirst(rest, "delay");
            r.args = rest;
            return r;
        default:
            break;
    }
    const auto at = rest.find(r.command->word);
    rest.erase(0, at + r.command->word.size());
    // "originActdelay12" is "delay12" at this point; taking the word out leaves "12", which
    // becomes the number.
    if (!r.command->variant.empty()) r.variant = eraseFirst(rest, r.command->variant);
    r.converted = rest.starts_with("X");
    r.args = rest;
    // The digits are always read as one number. For UpdItem, "123" stays 123 and the split into
    // item 12 and state 3 is left to the player; for UseItem the separate digits are in `args`.
    r.number = digitsOf(rest);
    return r;
}

}  // namespace rowcmd
