#pragma once
// The declarative part of an episode's field: who stands where, what they say in which
// state, which cells block, what the stage events do and how the field changes at the
// clear. GAME_BASE reads one of these tables while it builds the field and whenever its
// default rules need the episode's own facts; an episode script adds overrides only for
// what no table row can say (counters, choices, forced warps, chases).
//
// Every list below starts at index 1 in the game's own numbering: the first row of
// `cast` is cast member 1, the first row of `events` stage event 1, and so on.

#include <string>
#include <vector>

// A condition on the episode's progress.
struct Cond {
    enum Kind { Always, StepIs, StepBelow, StepAtLeast, HasItem, LacksItem, Cleared, NotCleared };
    Kind kind = Always;
    int value = 0;

    static Cond always() { return {Always, 0}; }
    static Cond stepIs(int s) { return {StepIs, s}; }
    static Cond stepBelow(int s) { return {StepBelow, s}; }
    static Cond stepAtLeast(int s) { return {StepAtLeast, s}; }
    static Cond hasItem(int n) { return {HasItem, n}; }
    static Cond lacksItem(int n) { return {LacksItem, n}; }
    static Cond cleared() { return {Cleared, 0}; }
    static Cond notCleared() { return {NotCleared, 0}; }
};

// When a cast member's cells block the player (their walk code is 9).
struct SolidRule {
    enum Kind { Never, Always, UntilClear, FromStep, UntilStep };
    Kind kind = Never;
    int step = 0;  // for FromStep (missionStep >= step) and UntilStep (missionStep < step)
};

struct CastSpec {
    int spot = 0;      // map object code 800..999 of the spot
    int bmp = 0;       // character picture number
    int eventTag = 0;  // 10SSCC on the cells beside the spot
    int talkMax = 0;   // last talk state; 0: never a talk target
    int turn = -1;     // the turn rule's mission step; -1: none
    SolidRule solid;
    std::string facing = "D";  // start facing: D, R, U, L
    bool hidden = false;       // hidden at start (changeVisibleChar false)
    bool noBalloon = false;    // talk balloon removed at start
};

// An adjustment of the talk-state convention: when cast member `cast` has the state
// `state` after the +1 and the cap, and `when` holds, the state `use` is taken instead.
struct TalkRule {
    int cast = 0;
    int state = 0;
    Cond when;
    int use = 0;
};

// A section-2 figure: its spot (700..799) and how changeCharSection2 first draws it.
struct FigureSpec {
    int spot = 0;
    std::string facing = "D";
    int height = 0;  // -96 on the raised ground
};

struct StageEventSpec {
    int object = 0;              // map object code of the event (or of a plain object)
    int startStat = 0;           // 0 on, 1 off
    bool gated = false;          // checkIventStat answers the event's state (raised only while on)
    std::string talk;            // queued when examined while on and `when` holds; empty: none
    Cond when;                   // condition for the talk
    bool stopOnExamine = false;  // the alert closes once the talk is queued
};

// One of the episode's own walk-code-9 tags (usually a stage-event cell): solid while
// `when` holds; with `autoEvent`, bumping into it runs its stage event without the button.
struct SolidTag {
    int tag = 0;
    Cond when;
    bool autoEvent = false;
};

// Done when the scenario sets the mission step to `step`.
struct StepAction {
    enum Op { StartAlert, StopAlert, ShowChar, HideChar, RemoveChar };
    int step = 0;
    Op op = StartAlert;
    int arg = 0;  // stage-event index or cast index
};

// The clear swap: section-2 figure `figure` takes cast slot `cast` and is shown; with
// `removeField` the field figure of that slot goes first.
struct ClearSwap {
    int cast = 0;
    int figure = 0;
    bool removeField = true;
};

// The talk that follows a forced warp made at warp step `warpStep` (0: at any step).
struct FollowUp {
    int warpStep = 0;
    std::string talk;
};

// A map object this episode draws with another picture (0: none at all).
struct ObjectPicture {
    int object = 0;
    int picture = 0;
};

// After the first row of the talk `talk`, the player turns to way `way` (1 down .. 4 left).
struct TalkTurn {
    std::string talk;
    int way = 1;
};

// Getting item `item` fills every item slot at once, slot i with item `fills[i - 1]`.
struct ItemSet {
    int item = 0;
    std::vector<int> fills;
};

struct EpisodeSpec {
    std::vector<CastSpec> cast;
    std::vector<TalkRule> talkRules;
    std::vector<FigureSpec> figures;     // at most four
    std::vector<StageEventSpec> events;  // the photo spot is added after them
    int items = 0;
    std::vector<SolidTag> solidTags;
    std::vector<StepAction> stepActions;
    std::vector<ClearSwap> clearSwaps;
    int warpStepMax = 0;
    // Talks that only the episode's own overrides queue (a stage event it answers itself),
    // named here so that whoever reads the table knows every talk the field may ask for.
    std::vector<std::string> ownTalks;
    // Exit targets of the closing scene beyond the section-2 figures, which the episode's own
    // charExitSection2 answers (a group of field figures leaving together).
    std::vector<int> ownExits;
    // The player's figure by picture number; 0: the traveller in the grey coat.
    int playerBmp = 0;

    // What the field scene and its pieces do differently in this episode.
    std::vector<FollowUp> followUps;
    bool mainMusic = false;  // the main tune fades in as the field opens and out at the hand-over
    std::vector<ObjectPicture> objectPictures;
    std::vector<TalkTurn> talkTurns;
    std::vector<ItemSet> itemSets;
    bool keepTransportTag = false;  // the filler talk leaves the transport tag where it is
    bool hideQuest = false;         // the header shows no quest line
};

// The table of the episode, as the package gives it (GAME_BASE::episodeSpec), or null.
const EpisodeSpec* fieldSpecOf(const std::string& tag);
