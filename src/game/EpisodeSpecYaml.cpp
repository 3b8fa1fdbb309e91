/*
 * Reads an episode's field table from YAML into an EpisodeSpec and writes single conditions and
 * solid rules back as text. The helpers of one reader object fetch the values, put a default where
 * a key is absent, and add each problem they find to the caller's list of faults with its line
 * number. Most problems leave a default in place and the reading goes on, so one pass can report
 * several. A value whose shape makes the YAML library throw ends the block, and the caller gets an
 * empty table. Callers must therefore look at the faults, not only at the result.
 */
#include "game/EpisodeSpecYaml.h"

#include <yaml-cpp/yaml.h>

#include <functional>
#include <regex>

namespace episodespec {
namespace {

// Holds the caller's list by reference, so the const methods can still add to it, and the list
// must outlive the reader.
struct Reader {
    std::vector<std::string>& faults;

    void fault(const YAML::Node& at, const std::string& message) const {
        // The library counts lines from 0, so 1 is added to match what an editor shows.
        faults.push_back(std::to_string(at.Mark().line + 1) + ": " + message);
    }

    template <typename T>
    T scalar(const YAML::Node& n, const char* key, T fallback, const char* kind) const {
        const YAML::Node v = n[key];
        if (!v) return fallback;
        try {
            return v.as<T>();
        } catch (const YAML::Exception&) {
            fault(v, std::string("\"") + key + "\" is not " + kind);
            return fallback;
        }
    }
    int integer(const YAML::Node& n, const char* key, int fallback = 0) const {
        return scalar<int>(n, key, fallback, "a whole number");
    }
    bool flag(const YAML::Node& n, const char* key) const { return scalar<bool>(n, key, false, "true or false"); }
    // Unlike scalar, this records no fault: a list, a map or an empty value under the key simply
    // gives the fallback.
    std::string text(const YAML::Node& n, const char* key, const std::string& fallback = "") const {
        const YAML::Node v = n[key];
        return v && v.IsScalar() ? v.as<std::string>() : fallback;
    }
    // "" (a figure only): drawn as its picture stands, no turn.
    std::string facing(const YAML::Node& n, bool asDrawn = false) const {
        // An absent facing becomes "D" here and passes the test below. An empty string written out
        // is kept as "", which only a figure may have; in a cast row it is a fault and turns into
        // "D".
        std::string f = text(n, "facing", "D");
        if (f != "D" && f != "R" && f != "U" && f != "L" && !(asDrawn && f.empty())) {
            fault(n["facing"], "facing \"" + f + "\" is none of D, R, U, L");
            f = "D";
        }
        return f;
    }

    // An absent key and an unreadable condition both give "always", the second with a fault. The
    // text must match in full, single spaces included: "step >= 3" becomes StepAtLeast with 3,
    // while "step>=3" is a fault. condText writes the same wordings, so the two must change
    // together.
    Cond cond(const YAML::Node& n, const char* key) const {
        const YAML::Node v = n[key];
        if (!v) return Cond::always();
        const std::string s = v.as<std::string>();
        static const std::regex number{"(step =|step <|step >=|has item|lacks item) ([0-9]+)"};
        std::smatch m;
        if (s == "always") return Cond::always();
        if (s == "cleared") return Cond::cleared();
        if (s == "not cleared") return Cond::notCleared();
        if (std::regex_match(s, m, number)) {
            const int k = std::stoi(m[2].str());
            const std::string w = m[1].str();
            if (w == "step =") return Cond::stepIs(k);
            if (w == "step <") return Cond::stepBelow(k);
            if (w == "step >=") return Cond::stepAtLeast(k);
            if (w == "has item") return Cond::hasItem(k);
            // "lacks item" is the only wording of the pattern left at this point.
            return Cond::lacksItem(k);
        }
        fault(v, "\"" + s + "\" is no condition (always, step = N, step < N, step >= N, has item N, lacks item N, " +
                     "cleared, not cleared)");
        return Cond::always();
    }

    // An absent rule means never solid. "from step 4" blocks at step 4 and later, "until step 4"
    // at step 3 and earlier. solidText has to keep to these wordings.
    SolidRule solid(const YAML::Node& n) const {
        const YAML::Node v = n["solid"];
        if (!v) return {};
        const std::string s = v.as<std::string>();
        static const std::regex step{"(from step|until step) ([0-9]+)"};
        std::smatch m;
        if (s == "never") return {SolidRule::Never};
        if (s == "always") return {SolidRule::Always};
        if (s == "until clear") return {SolidRule::UntilClear};
        if (std::regex_match(s, m, step))
            return {m[1].str() == "from step" ? SolidRule::FromStep : SolidRule::UntilStep, std::stoi(m[2].str())};
        fault(v, "\"" + s + "\" is no solid rule (never, always, until clear, from step N, until step N)");
        return {};
    }

    // An absent list is empty without a fault. Rows keep their order, and a row with faults still
    // gets its entry, because other rows refer to cast members and events by position: a bad
    // second cast row must not turn the third into member 2.
    template <typename T>
    std::vector<T> list(const YAML::Node& field, const char* key,
                        const std::function<T(const YAML::Node&)>& one) const {
        std::vector<T> out;
        const YAML::Node v = field[key];
        if (!v) return out;
        if (!v.IsSequence()) {
            fault(v, std::string("\"") + key + "\" is not a list");
            return out;
        }
        for (const YAML::Node& row : v) out.push_back(one(row));
        return out;
    }

    // The entries here and in numbers are converted without a guard. One that does not convert
    // throws through list up to read, which gives up the whole block instead of putting in a
    // default.
    std::vector<std::string> names(const YAML::Node& field, const char* key) const {
        return list<std::string>(field, key, [](const YAML::Node& r) { return r.as<std::string>(); });
    }
    std::vector<int> numbers(const YAML::Node& field, const char* key) const {
        return list<int>(field, key, [](const YAML::Node& r) { return r.as<int>(); });
    }

    // Finds misspelt keys, which would otherwise go unnoticed since an absent key just takes its
    // default. It only reports; the caller goes on to read the row. A key added to a row's reader
    // must be added to its list of known keys too, or each use of it is a fault.
    void keys(const YAML::Node& row, std::initializer_list<const char*> known, const char* what) const {
        if (!row.IsMap()) {
            fault(row, std::string("a row of ") + what + " is not a map");
            return;
        }
        for (const auto& kv : row) {
            const std::string k = kv.first.as<std::string>();
            bool ok = false;
            for (const char* w : known) ok |= k == w;
            if (!ok) fault(kv.first, "unknown key \"" + k + "\" in " + what);
        }
    }
};

// A row without "op" starts an alert; so does one with an unknown word, but with a fault.
StepAction::Op stepOp(const Reader& r, const YAML::Node& row) {
    const std::string op = r.text(row, "op", "startAlert");
    if (op == "startAlert") return StepAction::StartAlert;
    if (op == "stopAlert") return StepAction::StopAlert;
    if (op == "showChar") return StepAction::ShowChar;
    if (op == "hideChar") return StepAction::HideChar;
    if (op == "removeChar") return StepAction::RemoveChar;
    r.fault(row["op"], "\"" + op + "\" is none of startAlert, stopAlert, showChar, hideChar, removeChar");
    return StepAction::StartAlert;
}

}  // namespace

namespace {

EpisodeSpec readBlock(const Reader& r, const YAML::Node& field) {
    EpisodeSpec s;
    r.keys(field,
           {"cast", "talkRules", "figures", "events", "items", "solidTags", "stepActions", "clearSwaps", "warpStepMax",
            "ownTalks", "ownExits", "playerBmp", "followUps", "mainMusic", "objectPictures", "talkTurns", "itemSets",
            "keepTransportTag", "hideQuest"},
           "field");
    s.cast = r.list<CastSpec>(field, "cast", [&](const YAML::Node& row) {
        r.keys(row, {"spot", "bmp", "eventTag", "talkMax", "turn", "solid", "facing", "hidden", "noBalloon"}, "cast");
        // The designated names must follow the order in which CastSpec declares its fields. The
        // turn needs its own fallback of -1, because 0 would be taken as a mission step.
        return CastSpec{.spot = r.integer(row, "spot"),
                        .bmp = r.integer(row, "bmp"),
                        .eventTag = r.integer(row, "eventTag"),
                        .talkMax = r.integer(row, "talkMax"),
                        .turn = r.integer(row, "turn", -1),
                        .solid = r.solid(row),
                        .facing = r.facing(row),
                        .hidden = r.flag(row, "hidden"),
                        .noBalloon = r.flag(row, "noBalloon")};
    });
    s.talkRules = r.list<TalkRule>(field, "talkRules", [&](const YAML::Node& row) {
        r.keys(row, {"cast", "state", "when", "use"}, "talkRules");
        // The values are matched to the fields by position, as in most rows below. Swapping two
        // whole-number fields in the struct would still compile and would mix up their values
        // here.
        return TalkRule{r.integer(row, "cast"), r.integer(row, "state"), r.cond(row, "when"), r.integer(row, "use")};
    });
    s.figures = r.list<FigureSpec>(field, "figures", [&](const YAML::Node& row) {
        r.keys(row, {"spot", "facing", "height"}, "figures");
        // Only figures may have an empty facing, hence the true.
        return FigureSpec{r.integer(row, "spot"), r.facing(row, true), r.integer(row, "height")};
    });
    // The extra figures are reported but stay in the list.
    if (s.figures.size() > 4) r.fault(field["figures"], "at most four section-2 figures");
    s.events = r.list<StageEventSpec>(field, "events", [&](const YAML::Node& row) {
        r.keys(row, {"object", "startStat", "gated", "talk", "when", "stopOnExamine"}, "events");
        return StageEventSpec{r.integer(row, "object"), r.integer(row, "startStat"), r.flag(row, "gated"),
                              r.text(row, "talk"),      r.cond(row, "when"),         r.flag(row, "stopOnExamine")};
    });
    s.items = r.integer(field, "items");
    s.solidTags = r.list<SolidTag>(field, "solidTags", [&](const YAML::Node& row) {
        r.keys(row, {"tag", "when", "autoEvent"}, "solidTags");
        return SolidTag{r.integer(row, "tag"), r.cond(row, "when"), r.flag(row, "autoEvent")};
    });
    s.stepActions = r.list<StepAction>(field, "stepActions", [&](const YAML::Node& row) {
        r.keys(row, {"step", "op", "arg"}, "stepActions");
        return StepAction{r.integer(row, "step"), stepOp(r, row), r.integer(row, "arg")};
    });
    s.clearSwaps = r.list<ClearSwap>(field, "clearSwaps", [&](const YAML::Node& row) {
        r.keys(row, {"cast", "figure", "removeField"}, "clearSwaps");
        // This flag is true when absent, while flag falls back to false, so the presence of the
        // key is tested first. A value that is neither true nor false is a fault and counts as
        // false.
        const bool remove = !row["removeField"] || r.flag(row, "removeField");
        return ClearSwap{r.integer(row, "cast"), r.integer(row, "figure"), remove};
    });
    s.warpStepMax = r.integer(field, "warpStepMax");
    s.ownTalks = r.names(field, "ownTalks");
    s.ownExits = r.numbers(field, "ownExits");
    s.playerBmp = r.integer(field, "playerBmp");
    s.followUps = r.list<FollowUp>(field, "followUps", [&](const YAML::Node& row) {
        r.keys(row, {"warpStep", "talk"}, "followUps");
        return FollowUp{r.integer(row, "warpStep"), r.text(row, "talk")};
    });
    s.mainMusic = r.flag(field, "mainMusic");
    s.objectPictures = r.list<ObjectPicture>(field, "objectPictures", [&](const YAML::Node& row) {
        r.keys(row, {"object", "picture"}, "objectPictures");
        return ObjectPicture{r.integer(row, "object"), r.integer(row, "picture")};
    });
    s.talkTurns = r.list<TalkTurn>(field, "talkTurns", [&](const YAML::Node& row) {
        r.keys(row, {"talk", "way"}, "talkTurns");
        return TalkTurn{r.text(row, "talk"), r.integer(row, "way", 1)};
    });
    s.itemSets = r.list<ItemSet>(field, "itemSets", [&](const YAML::Node& row) {
        r.keys(row, {"item", "fills"}, "itemSets");
        return ItemSet{r.integer(row, "item"), r.numbers(row, "fills")};
    });
    s.keepTransportTag = r.flag(field, "keepTransportTag");
    s.hideQuest = r.flag(field, "hideQuest");
    return s;
}

}  // namespace

// A missing field gives an empty table and no fault, so an episode may do without one. A field
// that is there but is not a map, even an empty one, is a fault.
EpisodeSpec read(const YAML::Node& field, std::vector<std::string>& faults) {
    const Reader r{faults};
    if (!field || !field.IsMap()) {
        if (field) r.fault(field, "\"field\" is not a map");
        return {};
    }
    // What was read before a throw is dropped with the block, but the faults noted up to then stay
    // in the list.
    try {
        return readBlock(r, field);
    } catch (const YAML::Exception& e) {
        // A value of the wrong shape (a list where a word belongs, say).
        faults.push_back(std::to_string(e.mark.line + 1) + ": " + e.msg);
        return {};
    }
}

// Wraps the field in a map with the tag as its only key. The newline at the end lets several such
// texts be joined into one map, the shape that readPacked takes.
std::string pack(const std::string& tag, const YAML::Node& field) {
    YAML::Emitter out;
    out << YAML::BeginMap << YAML::Key << tag << YAML::Value << field << YAML::EndMap;
    return std::string(out.c_str()) + "\n";
}

// Line numbers in the faults count through the whole packed text, and the messages do not name the
// tag.
std::map<std::string, EpisodeSpec> readPacked(const std::string& text, std::vector<std::string>& faults) {
    std::map<std::string, EpisodeSpec> out;
    YAML::Node all;
    try {
        all = YAML::Load(text);
    } catch (const YAML::Exception& e) {
        faults.push_back(std::to_string(e.mark.line + 1) + ": " + e.msg);
        return out;
    }
    // Empty text loads as a null node, so it ends here with no entries and no fault.
    if (!all.IsMap()) return out;
    // read catches the YAML errors of its own block, so a broken episode gets an empty table and
    // the others are still read. If a tag comes twice, the later entry replaces the earlier one.
    for (const auto& kv : all) out[kv.first.as<std::string>()] = read(kv.second, faults);
    return out;
}

// The reverse of Reader::cond: StepAtLeast with 3 gives "step >= 3", which reads back as the same
// condition. Kinds without a number leave the value out.
std::string condText(const Cond& c) {
    const std::string n = std::to_string(c.value);
    switch (c.kind) {
        case Cond::Always:
            return "always";
        case Cond::StepIs:
            return "step = " + n;
        case Cond::StepBelow:
            return "step < " + n;
        case Cond::StepAtLeast:
            return "step >= " + n;
        case Cond::HasItem:
            return "has item " + n;
        case Cond::LacksItem:
            return "lacks item " + n;
        case Cond::Cleared:
            return "cleared";
        case Cond::NotCleared:
            return "not cleared";
    }
    return "always";
}

// The reverse of Reader::solid: UntilStep with 4 gives "until step 4". The step is written only
// for the two kinds that use it.
std::string solidText(const SolidRule& s) {
    switch (s.kind) {
        case SolidRule::Never:
            return "never";
        case SolidRule::Always:
            return "always";
        case SolidRule::UntilClear:
            return "until clear";
        case SolidRule::FromStep:
            return "from step " + std::to_string(s.step);
        case SolidRule::UntilStep:
            return "until step " + std::to_string(s.step);
    }
    return "never";
}

}  // namespace episodespec
