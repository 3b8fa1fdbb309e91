// The nine formats: every file present, no byte-order mark, no empty line before the last
// row, every row as wide as its header, no empty cell, and numbers, dates and colours
// where the columns want them.
#include <fmt/core.h>

#include <regex>
#include <set>

#include "Rules.h"

namespace check {
namespace {

// What a cell must look like. Only Int uses the range of its Column. MapCell does not occur in the
// table of formats: checkFile makes such a column on the fly for each map cell.
enum class Kind { Int, Date, LogColour, MapCell };

struct Column {
    int col;
    Kind kind;
    // An Int has to state its range, because the defaults would let only 0 through.
    long lo = 0, hi = 0;  // an Int's range; lo > hi: any whole number
};

// What one data file must look like. cols lists only the columns whose content is restricted; the
// others just have to be there and not be empty.
struct Format {
    const char* file;
    int columns;  // 0: as wide as row 0
    std::vector<Column> cols;
};

constexpr long kAny = 1, kNone = 0;  // lo > hi

const std::vector<Format>& formats() {
    static const std::vector<Format> f = {
        {"stageData.txt",
         23,
         {{0, Kind::Int, 1, 100},
          {13, Kind::Int, 0, 9999},
          {14, Kind::Int, 0, 1},
          {15, Kind::Date},
          {16, Kind::Date},
          {17, Kind::Date},
          {19, Kind::Int, 0, 4}}},
        {"scenarioData.txt", 0, {}},
        {"hintData.txt",
         19,
         {{0, Kind::Int, kAny, kNone},
          {3, Kind::Int, 1, 8},
          {4, Kind::Int, 0, 6},
          {13, Kind::Int, 0, 999},
          {14, Kind::Int, 0, 999},
          {15, Kind::Int, 0, 999},
          {16, Kind::Int, 0, 999},
          {17, Kind::Int, 0, 999},
          {18, Kind::Int, 0, 999}}},
        {"mapData.txt", 0, {}},
        {"warpData.txt",
         11,
         {{0, Kind::Int, kAny, kNone},
          {4, Kind::Int, 1, 4},
          {5, Kind::Int, 0, 9999},
          {6, Kind::Int, 0, 9999},
          {7, Kind::Int, -96, 0},
          {8, Kind::Int, 0, 2},
          {9, Kind::Int, 1, 12}}},
        {"mobData.txt",
         6,
         {{0, Kind::Int, kAny, kNone},
          {1, Kind::Int, 0, 999},
          {3, Kind::Int, 0, 9999},
          {4, Kind::Int, 0, 999999},
          {5, Kind::Int, 0, 1}}},
        {"itemData.txt", 8, {{0, Kind::Int, kAny, kNone}, {3, Kind::Int, 0, 4}}},
        {"questData.txt", 11, {{0, Kind::Int, kAny, kNone}, {2, Kind::Int, 1, 8}}},
        {"colorData.txt", 4, {{2, Kind::Int, 1, 99}, {3, Kind::LogColour}}},
    };
    return f;
}

bool wholeNumber(const std::string& s, long& v) {
    static const std::regex re{"-?[0-9]+"};
    // The length limit keeps stol in range: nine characters reach 999999999 at most, which fits a
    // 32-bit long. A minus sign counts as one of the nine. On failure v is left as it was.
    if (!std::regex_match(s, re) || s.size() > 9) return false;
    v = std::stol(s);
    return true;
}

bool validDate(const std::string& s) {
    static const std::regex re{"[0-9]{8}"};
    if (!std::regex_match(s, re)) return false;
    // The pattern has ensured eight digits, so none of these conversions can throw.
    const int y = std::stoi(s.substr(0, 4)), m = std::stoi(s.substr(4, 2)), d = std::stoi(s.substr(6, 2));
    // February is given 29 days here; the leap year test below takes the day away again. 20230229
    // passes the table but fails there, while 20000229 is valid because 2000 divides by 400.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested before it is used as an index into kDays.
    if (m < 1 || m > 12 || d < 1 || d > kDays[m - 1]) return false;
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return !(m == 2 && d == 29 && !leap);
}

void checkCell(const Context& ctx, const Format& f, int row, const Column& c, const std::string& cell,
               const std::string& place) {
    const std::string where = fmt::format("column {}", c.col);
    long v = 0;
    switch (c.kind) {
        case Kind::Int:
            // wholeNumber also fills v for the range test that follows. With the range -96..0, a
            // cell "-100" is reported as outside, and "abc" as not a number. Where lo is above hi
            // the range test is skipped.
            if (!wholeNumber(cell, v))
                ctx.at(f.file, row, place, fmt::format("{} holds \"{}\", not a whole number", where, cell));
            else if (c.lo <= c.hi && (v < c.lo || v > c.hi))
                ctx.at(f.file, row, place, fmt::format("{} holds {}, outside {}..{}", where, v, c.lo, c.hi));
            break;
        case Kind::Date:
            if (!validDate(cell))
                ctx.at(f.file, row, place, fmt::format("{} holds \"{}\", not a yyyymmdd date", where, cell));
            break;
        case Kind::LogColour: {
            // regex_match has to cover the whole cell, so "#ff00aa" passes while "#FF00AA" and
            // "#ff00aa80" do not.
            static const std::regex re{"#[0-9a-f]{6}"};
            if (!std::regex_match(cell, re))
                ctx.at(f.file, row, place,
                       fmt::format("{} holds \"{}\", not # and six lower-case hex digits", where, cell));
            break;
        }
        case Kind::MapCell: {
            // Walk code, chip and object at fixed places; an event tag of six digits after them.
            static const std::regex re{"[0-9],[0-9]{3},[0-9]{3}(,[0-9]{6})?"};
            // "0,012,345" passes, with or without a tag such as ",123456" after it; "0,12,345"
            // fails because its second number has two digits.
            if (!std::regex_match(cell, re))
                ctx.at(f.file, row, place, fmt::format("cell {} is \"{}\", not walk,chip,object[,tag]", c.col, cell));
            break;
        }
    }
}

void checkFile(const Context& ctx, const Format& f) {
    const DataFile& d = ctx.pkg.file(f.file);
    // readFile stores absent files under their name too, so the path is right even for a missing
    // file.
    const std::string path = d.path();
    if (!d.present || d.rows.empty()) {
        ctx.at(path, 0, "", d.present ? "the file is empty" : "missing from the package");
        return;
    }
    // These two faults give the path and a real line of the file; the ones below give the file
    // name and a row index.
    if (d.bom) ctx.at(path, 1, "", "byte-order mark at the start of the file");
    for (int l : d.blankLines) ctx.at(path, l, "", "empty line: the game stops reading the file here");
    const bool map = std::string(f.file) == "mapData.txt";
    // Where the format sets no width, row 0 does, so a wrong first row shows up as faults in the
    // other rows.
    const std::size_t width = f.columns ? static_cast<std::size_t>(f.columns) : d.rows[0].size();
    // A map cell row reports its first few bad cells; one line a cell would drown the rest.
    for (std::size_t r = 0; r < d.rows.size(); ++r) {
        const Row& row = d.rows[r];
        const int rn = static_cast<int>(r);
        // The map has no header: its row 0 is not labelled as one, and its cells are checked like
        // those of any other row.
        const std::string place = r == 0 && !map ? "header row" : "";
        if (row.size() != width)
            ctx.at(f.file, rn, place,
                   fmt::format("{} cells; {} {}", row.size(), f.columns ? "the format has" : "row 0 has", width));
        int reported = 0;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (row[c].empty()) {
                ctx.at(f.file, rn, place,
                       fmt::format("empty cell in column {}: the game drops the rest of the row", c));
                // An empty cell gets this one fault only; both the map check and the column checks
                // pass over it.
                continue;
            }
            if (map && reported < 3) {
                // checkCell returns nothing, so a bad cell is recognised by the growing fault
                // list. After three in a row of the map, the remaining cells of that row are not
                // checked for their form.
                const std::size_t before = ctx.report.faults().size();
                checkCell(ctx, f, rn, {static_cast<int>(c), Kind::MapCell}, row[c], "");
                if (ctx.report.faults().size() != before) ++reported;
            }
        }
        // The column rules are for values, and row 0 holds headings.
        if (r == 0) continue;
        // A column beyond the end of a short row is skipped, as the width fault already covers it.
        for (const Column& c : f.cols)
            if (static_cast<std::size_t>(c.col) < row.size() && !row[static_cast<std::size_t>(c.col)].empty())
                checkCell(ctx, f, rn, c, row[static_cast<std::size_t>(c.col)], place);
    }
}

// The sheet's header: each group's head, then "tag", "char", "speech".
void checkScenarioHeader(const Context& ctx) {
    const DataFile& d = ctx.pkg.file("scenarioData.txt");
    if (d.rows.empty()) return;
    const Row& h = d.rows[0];
    if (h.size() % 4 != 0) ctx.at(d.name, 0, "header row", fmt::format("{} cells, not groups of four", h.size()));
    std::set<std::string> heads;
    // Only whole groups are looked at: with 10 cells these start at 0 and 4, and the two cells
    // left over are covered by the fault above.
    for (std::size_t c = 0; c + 3 < h.size(); c += 4) {
        if (h[c + 1] != "tag" || h[c + 2] != "char" || h[c + 3] != "speech")
            ctx.at(d.name, 0, "header row",
                   fmt::format("group {} at column {} is not headed \"tag\", \"char\", \"speech\"", h[c], c));
        // Package::group returns the first group with a head, so a second one of the same name
        // could not be reached by it.
        if (!heads.insert(h[c]).second) ctx.at(d.name, 0, "header row", fmt::format("group {} appears twice", h[c]));
    }
    if (!heads.contains("BASE")) ctx.at(d.name, 0, "header row", "no BASE group for the shared talks");
}

void checkStageUnique(const Context& ctx) {
    std::set<std::string> tags, numbers;
    // The tag starts with a letter and may go on with digits: "S1A" passes, "1S" and "S_1" do not.
    static const std::regex tagRe{"[A-Z][A-Z0-9]*"};
    for (const Episode& e : ctx.pkg.episodes()) {
        if (!std::regex_match(e.tag(), tagRe))
            ctx.inEpisode("stageData.txt", e.row, e.tag(), "tag",
                          fmt::format("tag \"{}\" is not an upper-case word", e.tag()));
        // Lookups by tag stop at the first match, so tags must differ. The fault is put on the
        // later row.
        if (!tags.insert(e.tag()).second)
            ctx.inEpisode("stageData.txt", e.row, e.tag(), "tag", fmt::format("tag {} is used twice", e.tag()));
        if (!numbers.insert(e.cell(0)).second)
            ctx.inEpisode("stageData.txt", e.row, e.tag(), "no",
                          fmt::format("save number {} is used twice", e.cell(0)));
    }
}

}  // namespace

// checkFile comes first and reports a file that is missing or empty; the two checks after it then
// find no rows and stay silent.
void checkFormats(const Context& ctx) {
    for (const Format& f : formats()) checkFile(ctx, f);
    checkScenarioHeader(ctx);
    checkStageUnique(ctx);
}

}  // namespace check
