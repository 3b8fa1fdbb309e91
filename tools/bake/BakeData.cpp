// The nine data files of textfile/, assembled from sources a writer edits:
//
//   content/episodes/order.txt          the episode tags in play order, one a line
//   content/episodes/<TAG>/episode.yaml  the episode's row of every table (see EpisodeRows)
//   content/episodes/<TAG>/scenario.tsv  its dialogue: label, direction, speaker, speech
//   content/episodes/BASE/scenario.tsv   the talks shared by all episodes
//   textfile/mapData.txt, warpData.txt, mobData.txt  the town's tables, as the town step
//                                        baked them from content/town/
//
// Every cell of the output is checked: no empty cell, no tab or line break inside one, no
// byte-order mark, the right number of columns. A fault names its source file and line.
#include <fmt/core.h>
#include <yaml-cpp/yaml.h>

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "Bake.h"
#include "game/EpisodeSpecYaml.h"

namespace {

using Row = std::vector<std::string>;

// Rows and origin run in parallel: each row pushed needs an origin pushed with it, because
// checkCells looks up the origin by row index. Only a table with no origins at all may go without.
struct Table {
    std::vector<Row> rows;
    std::vector<std::pair<std::string, int>> origin;  // source file and line of each row
};

// Collects the whole output in memory and reports faults as it goes. The tables start empty and
// are only appended to, so an object is good for one run.
class DataBake {
public:
    DataBake(const bake::Context& ctx, bake::Result& result) : ctx_(ctx), result_(result) {}

    void run();

private:
    void error(const bake::fs::path& file, int line, const std::string& message) {
        result_.errors.push_back(fmt::format("{}:{}: {}", file.string(), line, message));
    }
    std::optional<std::string> readFile(const bake::fs::path& p);
    std::vector<std::string> readOrder();
    void readEpisode(int index, const std::string& tag);
    void readScenario(const std::string& head, const bake::fs::path& file);
    void readTownTable(const char* name, int columns, bool header, Table& out);
    void checkCells(const Table& t, const char* outName);
    void write(const char* name, const std::string& text);
    std::string scenarioSheet();

    // Both are references, so the context and the result must outlive this object.
    const bake::Context& ctx_;
    bake::Result& result_;
    std::vector<bake::fs::path> inputs_;
    Table stage_, hint_, item_, quest_, color_, map_, warp_, mob_;
    // Filled in reading order, BASE first and then the episodes in play order. scenarioSheet lays
    // the groups out left to right in that same order.
    std::vector<std::pair<std::string, std::vector<Row>>> groups_;  // scenario column groups
    std::string fields_;                                            // the episodes' field tables, packed by tag
};

// Log colours that go with the name-plate colour numbers.
const std::map<int, std::string> kLogColor = {
    {1, "#d1385c"}, {2, "#2c71c9"}, {3, "#894fc5"}, {4, "#b97807"},  {5, "#2296a7"},
    {6, "#d5479d"}, {7, "#87a2a2"}, {9, "#5a4a3f"}, {10, "#8a6a2e"},
};

// Gives nullopt only when the file cannot be opened, so an empty file still comes back as empty
// text. Each caller words its own message for the missing file.
std::optional<std::string> DataBake::readFile(const bake::fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    inputs_.push_back(p);
    std::string s = std::move(ss).str();
    // The mark is reported and also cut off, so that it does not stick to the first cell or key
    // and cause a second, misleading fault.
    if (s.rfind("\xEF\xBB\xBF", 0) == 0) {
        error(p, 1, "byte-order mark at the start of the file");
        s.erase(0, 3);
    }
    return s;
}

// Takes \n, \r\n and a lone \r as line ends and keeps blank lines, so that callers can count lines
// as an editor does. "a\r\n\nb" gives "a", "" and "b"; a line end at the very end of the text adds
// no extra line.
std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(cur);
            cur.clear();
            // The pair counts as one break. Taken as two, it would put an empty line after each
            // real one and throw off the line numbers.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) lines.push_back(cur);
    return lines;
}

// n tabs give n + 1 cells, empty ones included: "a\t\tb" is "a", "" and "b". The column counts
// checked later rest on this.
Row splitTabs(const std::string& line) {
    Row cells;
    std::string cur;
    for (const char c : line) {
        if (c == '\t') {
            cells.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    cells.push_back(cur);
    return cells;
}

// Returns the tags in file order, and the place in this list becomes the episode's number in the
// hint, item and quest tables. Malformed and repeated tags are reported yet still returned, so
// their episodes are read and checked in the same run.
std::vector<std::string> DataBake::readOrder() {
    const bake::fs::path file = ctx_.content / "episodes" / "order.txt";
    std::vector<std::string> tags;
    const auto text = readFile(file);
    if (!text) {
        error(file, 0, "missing: the episode order");
        return tags;
    }
    std::set<std::string> seen;
    int line = 0;
    for (const std::string& raw : splitLines(*text)) {
        ++line;
        // Without a "#", find gives npos and substr keeps the whole line. Blanks are then dropped
        // wherever they stand, so "AB 1 # note" becomes "AB1".
        const std::string tag = raw.substr(0, raw.find('#'));
        std::string t;
        for (char c : tag)
            if (c != ' ' && c != '\t') t += c;
        if (t.empty()) continue;
        bool ok = true;
        for (char c : t) ok &= (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!ok) error(file, line, fmt::format("\"{}\" is not an upper-case episode tag", t));
        if (!seen.insert(t).second) error(file, line, fmt::format("\"{}\" is listed twice", t));
        tags.push_back(t);
    }
    return tags;
}

// An episode.yaml holds:
//   no: 39                   save number, 1..100, unique
//   title: ...               shown in the header
//   cast: [name, ...]        up to ten speaker names
//   section2No: 1            section2Trigger: 0 or 1
//   startDate / goalDate / afterDate: yyyymmdd
//   photoName, restrictArea (0..4), warp1, warp2, afterSound
//   hints: {icons: {A: 503, ...}, steps: ["A_text", ...]}   up to six icons, eight steps
//   items: [name, ...]       up to four
//   quest: [text, ...]       one to eight objectives
//   colors: {speaker: 1..10, ...}   name-plate colour numbers (log colour follows)
//   field: {cast: [...], ...}   the field's table (game/EpisodeSpecYaml.h), packed into
//                               fieldData.yaml by tag
void DataBake::readEpisode(int index, const std::string& tag) {
    const bake::fs::path file = ctx_.content / "episodes" / tag / "episode.yaml";
    const auto text = readFile(file);
    if (!text) {
        error(file, 0, "missing: every listed episode needs its episode.yaml");
        return;
    }
    YAML::Node y;
    try {
        // Only this parse is inside the try block. Marks in yaml-cpp count lines from 0, hence the
        // + 1 here and at every other mark.
        y = YAML::Load(*text);
    } catch (const YAML::Exception& e) {
        error(file, e.mark.line + 1, e.msg);
        return;
    }
    // An unknown key is a fault because a misspelt optional one would otherwise fall back to its
    // default unnoticed: "restrictarea" would leave the area at 0. A new key has to be added here
    // as well as read below.
    static const std::set<std::string> kKeys = {"no",        "title",    "cast",       "section2No", "section2Trigger",
                                                "startDate", "goalDate", "afterDate",  "photoName",  "restrictArea",
                                                "warp1",     "warp2",    "afterSound", "hints",      "items",
                                                "quest",     "colors",   "field"};
    for (const auto& kv : y) {
        const std::string key = kv.first.as<std::string>();
        if (!kKeys.count(key)) error(file, kv.first.Mark().line + 1, fmt::format("unknown key \"{}\"", key));
    }
    // Where the document starts; used for faults about keys that are absent and so have no line of
    // their own.
    const int line = y.Mark().line + 1;
    // A null fallback makes the key mandatory. After a fault it returns "none", so the row keeps
    // its width and the remaining keys are still checked.
    auto text_of = [&](const char* key, const char* fallback) -> std::string {
        const YAML::Node n = y[key];
        if (!n || n.IsNull()) {
            if (fallback) return fallback;
            error(file, line, fmt::format("\"{}\" is missing", key));
            return "none";
        }
        if (!n.IsScalar()) {
            error(file, n.Mark().line + 1, fmt::format("\"{}\" must be a single value", key));
            return "none";
        }
        return n.as<std::string>();
    };
    // The fallback covers only an absent key. One written with no value is defined but null, so
    // the conversion throws and it is reported as not being a whole number. An absent key without
    // a fallback ends in the same catch, reported at the document's first line.
    auto int_of = [&](const char* key, int lo, int hi, std::optional<int> fallback) -> int {
        const YAML::Node n = y[key];
        if (!n && fallback) return *fallback;
        try {
            const int v = n.as<int>();
            if (v < lo || v > hi) error(file, n.Mark().line + 1, fmt::format("\"{}\" must lie in {}..{}", key, lo, hi));
            return v;
        } catch (const YAML::Exception&) {
            error(file, n ? n.Mark().line + 1 : line, fmt::format("\"{}\" must be a whole number", key));
            return lo;
        }
    };
    // Checks the form alone: eight digits. A missing date is reported twice, since the "none" that
    // text_of returns is not eight digits either.
    auto date_of = [&](const char* key) {
        const std::string d = text_of(key, nullptr);
        bool ok = d.size() == 8;
        for (char c : d) ok &= c >= '0' && c <= '9';
        if (!ok) error(file, y[key] ? y[key].Mark().line + 1 : line, fmt::format("\"{}\" must be yyyymmdd", key));
        return d;
    };
    // An absent or null list counts as empty. One that is too long is reported and then cut, so
    // the counts written into the rows never exceed their columns.
    auto list_of = [&](const YAML::Node& n, std::size_t most, const char* what) {
        std::vector<std::string> out;
        if (!n || n.IsNull()) return out;
        if (!n.IsSequence()) {
            error(file, n.Mark().line + 1, fmt::format("\"{}\" must be a list", what));
            return out;
        }
        for (const auto& e : n) out.push_back(e.as<std::string>());
        if (out.size() > most) error(file, n.Mark().line + 1, fmt::format("\"{}\" holds at most {}", what, most));
        out.resize(std::min(out.size(), most));
        return out;
    };

    const std::string no = std::to_string(int_of("no", 1, 100, std::nullopt));
    const std::string title = text_of("title", nullptr);
    // The stage, hint, item and quest rows all point at the start of episode.yaml, so a cell fault
    // found later names the file but not the key's own line.
    const auto origin = std::make_pair(file.string(), line);

    // The pushes must follow the header row set up in run, 23 columns in all: 3 here, 10 for the
    // cast, then 10 single values. Nothing compares this row's width with the header's.
    Row stage{no, tag, title};
    auto cast = list_of(y["cast"], 10, "cast");
    for (std::size_t i = 0; i < 10; ++i) stage.push_back(i < cast.size() ? cast[i] : "ー");
    stage.push_back(std::to_string(int_of("section2No", 0, 9999, 0)));
    stage.push_back(std::to_string(int_of("section2Trigger", 0, 1, 0)));
    stage.push_back(date_of("startDate"));
    stage.push_back(date_of("goalDate"));
    stage.push_back(date_of("afterDate"));
    stage.push_back(text_of("photoName", nullptr));
    stage.push_back(std::to_string(int_of("restrictArea", 0, 4, 0)));
    stage.push_back(text_of("warp1", "none"));
    stage.push_back(text_of("warp2", "none"));
    stage.push_back(text_of("afterSound", "BGM_AFTER"));
    stage_.rows.push_back(stage);
    stage_.origin.push_back(origin);

    if (const YAML::Node field = y["field"]) {
        std::vector<std::string> faults;
        episodespec::read(field, faults);
        for (const std::string& f : faults) {
            const auto colon = f.find(':');
            error(file, std::stoi(f.substr(0, colon)), "field: " + f.substr(colon + 2));
        }
        // Appended even after faults; run stops before writing in that case, so the packed text of
        // a faulty field does not reach the output.
        fields_ += episodespec::pack(tag, field);
    }
    const YAML::Node hints = y["hints"];
    auto steps = list_of(hints ? hints["steps"] : YAML::Node(), 8, "hints.steps");
    // The step count is never below 1. An episode without hints gets count 1, icon count 0, eight
    // "none" steps and six "0" icons.
    Row hint{std::to_string(index), tag, title, std::to_string(std::max<std::size_t>(steps.size(), 1))};
    // The letter picks the slot, A the first and F the last. Icons {A: 503, C: 7} give "503", "0",
    // "7", "0", "0", "0" and a count of 2, so the count is the number of entries and not the last
    // slot in use.
    std::array<std::string, 6> icons{"0", "0", "0", "0", "0", "0"};
    int iconCount = 0;
    if (hints && hints["icons"]) {
        for (const auto& kv : hints["icons"]) {
            const std::string letter = kv.first.as<std::string>();
            if (letter.size() != 1 || letter[0] < 'A' || letter[0] > 'F') {
                error(file, kv.first.Mark().line + 1, "hint icons are named A to F");
                continue;
            }
            icons[static_cast<std::size_t>(letter[0] - 'A')] = kv.second.as<std::string>();
            ++iconCount;
        }
    }
    hint.push_back(std::to_string(iconCount));
    // A step needs its letter, the underscore and at least one byte of text: "A_x" passes, "A_"
    // and "G_x" do not. Unused steps become "none", as checkCells refuses empty cells.
    for (std::size_t i = 0; i < 8; ++i) {
        if (i < steps.size() && (steps[i].size() < 3 || steps[i][1] != '_' || steps[i][0] < 'A' || steps[i][0] > 'F'))
            error(file, hints["steps"].Mark().line + 1,
                  fmt::format("hint step {} must start with an icon letter A-F and \"_\"", i + 1));
        hint.push_back(i < steps.size() ? steps[i] : "none");
    }
    for (const std::string& icon : icons) hint.push_back(icon);
    hint_.rows.push_back(hint);
    hint_.origin.push_back(origin);

    auto items = list_of(y["items"], 4, "items");
    // Unlike the hint steps, the count here may be 0, with all four cells then "none".
    Row item{std::to_string(index), tag, title, std::to_string(items.size())};
    for (std::size_t i = 0; i < 4; ++i) item.push_back(i < items.size() ? items[i] : "none");
    item_.rows.push_back(item);
    item_.origin.push_back(origin);

    auto quest = list_of(y["quest"], 8, "quest");
    if (quest.empty()) error(file, line, "\"quest\" needs at least one objective");
    // This table has no title column, so its count stands third and not fourth.
    Row q{std::to_string(index), tag, std::to_string(quest.size())};
    for (std::size_t i = 0; i < 8; ++i) q.push_back(i < quest.size() ? quest[i] : "none");
    quest_.rows.push_back(q);
    quest_.origin.push_back(origin);

    if (const YAML::Node colors = y["colors"]) {
        for (const auto& kv : colors) {
            // Text that is not a number becomes 0. Like 8, 0 has no entry in kLogColor, so both
            // end in the fault below; that table alone decides which numbers are accepted.
            const int number = kv.second.as<int>(0);
            auto it = kLogColor.find(number);
            if (it == kLogColor.end()) {
                error(file, kv.second.Mark().line + 1, fmt::format("colour number {} has no log colour", number));
                continue;
            }
            color_.rows.push_back({tag, kv.first.as<std::string>(), std::to_string(number), it->second});
            // Colour rows are one per speaker, so each keeps the line of its own entry instead of
            // the episode's shared origin.
            color_.origin.push_back({file.string(), kv.first.Mark().line + 1});
        }
    }
    // Reached only once episode.yaml has been read and parsed, so faults in the dialogue stay
    // unreported until that file loads.
    readScenario(tag, ctx_.content / "episodes" / tag / "scenario.tsv");
}

// A scenario source: four tab-separated cells a line (label, direction, speaker, speech);
// lines starting with "#" are notes for the writer and blank lines are skipped. Every
// block opened by a label must be closed by a line labelled "end".
void DataBake::readScenario(const std::string& head, const bake::fs::path& file) {
    const auto text = readFile(file);
    if (!text) {
        error(file, 0, "missing: the dialogue source");
        return;
    }
    std::vector<Row> rows;
    bool open = false;
    std::set<std::string> labels;
    int line = 0;
    for (const std::string& raw : splitLines(*text)) {
        ++line;
        if (raw.empty() || raw[0] == '#') continue;
        Row cells = splitTabs(raw);
        // The faulty line is left out of the block tracking as well. If it was an "end", the block
        // stays open and the next label is reported too.
        if (cells.size() != 4) {
            error(file, line,
                  fmt::format("{} cells; a dialogue line has 4 (label, direction, speaker, speech)", cells.size()));
            continue;
        }
        // Has to come before the label test: "+" in the first cell is what marks a line as
        // continuing its block. Dialogue does not pass through checkCells, so this step is what
        // keeps empty cells out of the sheet.
        for (std::string& c : cells)
            if (c.empty()) c = "+";
        const std::string& label = cells[0];
        if (label == "end") {
            if (!open) error(file, line, "\"end\" with no block open");
            open = false;
        } else if (label != "+") {
            if (open) error(file, line, fmt::format("block \"{}\" starts before the last one ended", label));
            // The set is local to this call, so labels must be unique within one file, while BASE
            // and an episode may share one.
            if (!labels.insert(label).second) error(file, line, fmt::format("block \"{}\" defined twice", label));
            open = true;
        }
        rows.push_back(std::move(cells));
    }
    if (open) error(file, line, "the last block has no \"end\"");
    groups_.emplace_back(head, std::move(rows));
}

// Reads from the output tree, where run later writes the same table back. Passing 0 for columns
// leaves the width open; header set to false asks that all rows be as wide as the first. A header
// row, where there is one, is kept as an ordinary row.
void DataBake::readTownTable(const char* name, int columns, bool header, Table& out) {
    const bake::fs::path file = ctx_.out / "textfile" / (std::string(name) + ".txt");
    const auto text = readFile(file);
    if (!text) {
        error(file, 0, "missing: the town step bakes it from content/town/");
        return;
    }
    int line = 0;
    for (const std::string& raw : splitLines(*text)) {
        ++line;
        if (raw.empty()) {
            error(file, line, "empty line (it would end the table)");
            // Skipped lines are still counted, so the origins of later rows keep their true line
            // numbers.
            continue;
        }
        Row cells = splitTabs(raw);
        if (columns > 0 && static_cast<int>(cells.size()) != columns)
            error(file, line, fmt::format("{} cells; this table has {}", cells.size(), columns));
        out.rows.push_back(std::move(cells));
        out.origin.push_back({file.string(), line});
    }
    if (!header && !out.rows.empty()) {
        const std::size_t width = out.rows[0].size();
        for (std::size_t r = 0; r < out.rows.size(); ++r)
            if (out.rows[r].size() != width)
                error(file, out.origin[r].second, fmt::format("{} cells; row 0 has {}", out.rows[r].size(), width));
    }
}

// Looks for what would break the tab-separated form, since joinTable neither quotes nor escapes.
// It reports every bad cell instead of stopping at the first, with columns counted from 0.
void DataBake::checkCells(const Table& t, const char* outName) {
    for (std::size_t r = 0; r < t.rows.size(); ++r)
        for (std::size_t c = 0; c < t.rows[r].size(); ++c) {
            const std::string& cell = t.rows[r][c];
            const auto& [file, line] = t.origin.empty() ? std::make_pair(std::string(outName), 0) : t.origin[r];
            if (cell.empty()) error(file, line, fmt::format("{}: empty cell in column {}", outName, c));
            if (cell.find_first_of("\t\r\n") != std::string::npos)
                error(file, line, fmt::format("{}: a tab or line break inside column {}", outName, c));
        }
}

// Ends every row with \r\n, the last one too. splitLines takes this form apart again, so a town
// table that is read and written back stays the same on the next bake.
std::string joinTable(const std::vector<Row>& rows) {
    std::string out;
    for (const Row& r : rows) {
        for (std::size_t c = 0; c < r.size(); ++c) {
            if (c) out += '\t';
            out += r[c];
        }
        out += "\r\n";
    }
    return out;
}

// Puts the dialogue files side by side, four columns each, under one header row. With 3 rows in
// BASE and 5 in a single episode the sheet is 6 rows of 8 columns, and the last two BASE rows are
// filled with "+".
std::string DataBake::scenarioSheet() {
    std::size_t height = 0;
    for (const auto& [head, rows] : groups_) height = std::max(height, rows.size());
    std::vector<Row> sheet(height + 1);
    for (const auto& [head, rows] : groups_) {
        sheet[0].insert(sheet[0].end(), {head, "tag", "char", "speech"});
        // Runs to the common height for each group. Stopping at the group's own end would shift
        // the later groups' cells to the left in the lower rows.
        for (std::size_t r = 0; r < height; ++r) {
            if (r < rows.size())
                sheet[r + 1].insert(sheet[r + 1].end(), rows[r].begin(), rows[r].end());
            else
                sheet[r + 1].insert(sheet[r + 1].end(), {"+", "+", "+", "+"});
        }
    }
    return joinTable(sheet);
}

// Goes through writeIfChanged and leaves it to countWrite to enter the outcome in the result.
void DataBake::write(const char* name, const std::string& text) {
    const bake::fs::path out = ctx_.out / "textfile" / name;
    bake::countWrite(result_, out, bake::writeIfChanged(out, text));
}

// Reads everything first, then checks, then writes. One fault anywhere holds back all nine files,
// so the output keeps its earlier set instead of a mix of old and new.
void DataBake::run() {
    // A content tree without episodes and town (a test's picture fixture) has no data files.
    // The town's picture table alone is no town.
    if (!bake::fs::exists(ctx_.content / "episodes") && !bake::fs::exists(ctx_.content / "town" / "town.yaml")) return;
    // The town step reports its own faults; its tables are then missing or stale.
    if (!bake::fs::exists(ctx_.content / "town" / "town.yaml")) {
        error(ctx_.content / "town" / "town.yaml", 0, "missing: the town's source");
        return;
    }
    // The headers go in before any episode is read, as rows are only ever appended. Their order is
    // the contract for the pushes in readEpisode.
    stage_.rows.push_back({"no",         "tag",          "タイトル",        "charName1", "charName2", "charName3",
                           "charName4",  "charName5",    "charName6",       "charName7", "charName8", "charName9",
                           "charName10", "section2No",   "section2Trigger", "startDate", "goalDate",  "afterDate",
                           "photoName",  "restrictArea", "warp1",           "warp2",     "afterSound"});
    hint_.rows.push_back({"no", "tag", "タイトル", "stepNum", "iconNum", "step1", "step2", "step3", "step4", "step5",
                          "step6", "step7", "step8", "iconA", "iconB", "iconC", "iconD", "iconE", "iconF"});
    item_.rows.push_back({"no", "tag", "タイトル", "stepNum", "item1", "item2", "item3", "item4"});
    quest_.rows.push_back(
        {"no", "tag", "stepNum", "step0", "step1", "step2", "step3", "step4", "step5", "step6", "step7"});
    color_.rows.push_back({"ステージ", "名前", "吹き出しカラー", "ログカラー"});
    // Gives the header rows an origin too; without it each later row would be reported at the
    // place of the row after it.
    for (Table* t : {&stage_, &hint_, &item_, &quest_, &color_}) t->origin.push_back({"(header)", 0});

    // Read before the episodes so that the shared talks take the first four columns of the sheet.
    readScenario("BASE", ctx_.content / "episodes" / "BASE" / "scenario.tsv");
    const auto order = readOrder();
    std::set<std::string> saveNumbers;
    for (std::size_t i = 0; i < order.size(); ++i) {
        readEpisode(static_cast<int>(i + 1), order[i]);
        // The size is i + 2, header included, only if this episode and all before it added a row.
        // Without the test, back() after a failed episode would be the previous row, whose number
        // would look like a repeat. Once one episode fails the check stays off, but that failure
        // already stops the writing.
        if (stage_.rows.size() == i + 2 && !saveNumbers.insert(stage_.rows.back()[0]).second)
            error(stage_.origin.back().first, stage_.origin.back().second,
                  fmt::format("save number {} is used twice", stage_.rows.back()[0]));
    }
    readTownTable("mapData", 0, false, map_);
    readTownTable("warpData", 11, true, warp_);
    readTownTable("mobData", 6, true, mob_);

    // Serves both the check and the writing, so a table added here gets both. The dialogue and the
    // packed fields are not Tables and are written separately below.
    const std::pair<const char*, Table*> tables[] = {
        {"stageData.txt", &stage_}, {"hintData.txt", &hint_}, {"mapData.txt", &map_},     {"warpData.txt", &warp_},
        {"mobData.txt", &mob_},     {"itemData.txt", &item_}, {"questData.txt", &quest_}, {"colorData.txt", &color_},
    };
    for (const auto& [name, table] : tables) checkCells(*table, name);
    if (!result_.errors.empty()) return;

    std::error_code ec;
    bake::fs::create_directories(ctx_.out / "textfile", ec);
    for (const auto& [name, table] : tables) write(name, joinTable(table->rows));
    write("scenarioData.txt", scenarioSheet());
    // The packed fields joined in play order; an empty text if no episode has a "field" key.
    write("fieldData.yaml", fields_);
}

bake::Result bakeData(const bake::Context& ctx) {
    bake::Result r;
    DataBake(ctx, r).run();
    return r;
}

// This step reads the town tables from the output tree, so it must run after the step that bakes
// them.
const bake::Registrar kRegistrar{{"data files", 15, bakeData}};

}  // namespace
