#pragma once
// The row commands of the dialogue, in one table: the word each command is known by, what
// follows it, what it does, which players know it and how long the window waits before
// the row's text starts. The field's talk player, the shop's story player and the content
// checker all read a row's direction through `RowCommands::read`, so a new command is one
// new row here and its action in the player that knows it.
//
// A direction is a few flags and at most one command. The flags are words taken out of it
// first (the field's NEXTQUEST, LARGE, WARPNG, WARPOK and pullTag; the shop's LARGE). The
// command is the first row of the table, among those the player knows, whose word the rest
// contains; the order of the rows is therefore the order of the match ("charExchange" and
// "shExchange" come before "change", which both contain). The players act on what they
// read even when the rest does not have the command's form; the checker reports that.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rowcmd {

enum class Player { Field, Story };

enum class Op {
    CharExit,
    CharEnter,
    GetItem,
    UpdItem,
    UseItem,
    MissionStep,
    Warp,
    Clear,
    ShExchange,
    CharExchange,
    TaitenSection1,
    Change,
    OriginAct,
    Select,
    PushTag,
    PlaySE,
    Delay,
};

enum class Flag { NextQuest, Large, WarpNg, WarpOk, PullTag };

// How long a command holds the text back, in frames: `frames` plus ⌊perFps × fps⌋.
// `Always` waits every time, `WithVariant` only with the command's variant word ("late",
// "delay"), `Given` for the frames the row gives (present only with "delay" for the acts).
// `inputOff` also takes the window's taps away for the wait (the shop's player; the field's
// always does).
struct Wait {
    enum Kind { None, Always, WithVariant, Given };
    Kind kind = None;
    int frames = 0;
    double perFps = 0;
    bool inputOff = false;
};

struct Command {
    Op op;
    std::string_view word;
    std::string_view form;     // the whole command, flags taken out, as a regular expression
    std::string_view variant;  // a word that changes the command ("late", "delay"); empty: none
    std::string_view does;
    Wait field;  // kind None and `inField` false: the field does not know it
    Wait story;
    bool inField = false;
    bool inStory = false;
};

const std::vector<Command>& table();

struct Flagged {
    Flag flag;
    std::string_view word;
    Player player;
};
const std::vector<Flagged>& flags();

// A direction as a player reads it.
struct Read {
    const Command* command = nullptr;  // null: the row only shows its text
    std::vector<Flag> flags;           // in the order they were taken out
    std::string action;                // the direction without its flags
    std::string args;        // after the word: the sound name of PlaySE, the tag of Warp, the facings of Change
    std::string lateSound;   // CharExit, CharEnter: the sound ("SE_...") played when the text starts
    bool variant = false;    // the command's variant word was there (and is out of `args`)
    bool converted = false;  // GetItem, UseItem: "X", the episode's converted item
    int number = 0;          // the digits of the arguments as one number; 0 when none

    bool has(Flag f) const;
    Op op() const { return command->op; }
    // The frames the text waits for; none: it starts at once (unless a wait is running).
    std::optional<int> wait(Player p, int fps) const;
    // The action has its command's whole form (an empty action always has).
    bool wellFormed() const;
};

Read read(std::string_view direction, Player player);

}  // namespace rowcmd
