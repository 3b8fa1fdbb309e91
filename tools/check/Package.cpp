/*
 * Loads an app package into memory in the constructor and answers lookups on it afterwards. Each
 * text file is read whole and cut into rows of cells; the stage rows then become episodes and the
 * scenario sheet is sliced into groups and blocks, so both steps need the files loaded first. Rows
 * are addressed by their index in DataFile::rows, where row 0 is the header, and lineOf turns that
 * index into a line of the file. Tracing to the content tree is lazy: the first question about a
 * head or tag reads its source and caches the line numbers.
 */
#include "Package.h"

#include <yaml-cpp/yaml.h>

#include <fstream>
#include <sstream>

namespace check {

const char* const kDataFiles[9] = {"stageData.txt", "scenarioData.txt", "hintData.txt",  "mapData.txt",  "warpData.txt",
                                   "mobData.txt",   "itemData.txt",     "questData.txt", "colorData.txt"};

namespace {

// Episode::cell and label return this by reference when there is no cell, so it has to outlive the
// call.
const std::string kEmpty;
const std::string kPlus = "+";

std::optional<std::string> slurp(const fs::path& p) {
    // Binary mode lets carriage returns and a byte-order mark reach readFile unchanged.
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return std::move(ss).str();
}

Row splitTabs(const std::string& line) {
    Row cells;
    std::size_t from = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', from);
        // Empty cells are kept: "a\t\tb" gives three cells and "a\t" two. The result has at least
        // one cell, even for an empty line.
        cells.push_back(line.substr(from, tab == std::string::npos ? std::string::npos : tab - from));
        if (tab == std::string::npos) break;
        from = tab + 1;
    }
    return cells;
}

std::set<std::string> stems(const fs::path& dir, const std::string& extension) {
    std::set<std::string> out;
    std::error_code ec;
    // With the error code, a folder that cannot be opened yields no entries instead of an
    // exception, so the set stays empty. The extension is compared exactly, so "a.PNG" is not
    // taken for ".png".
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().extension() == extension) out.insert(e.path().stem().string());
    return out;
}

}  // namespace

// The "end" row is not part of the block: a label in row 5 closed in row 9 gives 8. An unclosed
// block gives -1, so a loop from row to last() does not run.
int Block::last() const { return endRow < 0 ? -1 : endRow - 1; }

const std::string& Episode::cell(int col) const {
    return col >= 0 && static_cast<std::size_t>(col) < cells.size() ? cells[static_cast<std::size_t>(col)] : kEmpty;
}

int Episode::number(int col) const {
    try {
        // stoi reads leading digits, so "12x" gives 12. Text without a number, an empty cell and a
        // value too large for an int all throw and become 0, which the caller cannot tell from a
        // real 0.
        return std::stoi(cell(col));
    } catch (const std::exception&) {
        return 0;
    }
}

std::vector<std::string> Episode::cast() const {
    std::vector<std::string> out(11);
    // Name k sits in column 2 + k, that is columns 3 to 12; a short row leaves empty names.
    for (int k = 1; k <= 10; ++k) out[static_cast<std::size_t>(k)] = cell(2 + k);
    return out;
}

Package::Package(fs::path appDir, fs::path content) : appDir_(std::move(appDir)), content_(std::move(content)) {
    for (const char* name : kDataFiles) readFile(name);
    // files_ is complete by now. References into it, here and in cutGroups, would dangle if a
    // later push_back moved the elements.
    const DataFile& stage = file("stageData.txt");
    for (std::size_t r = 1; r < stage.rows.size(); ++r) episodes_.push_back({static_cast<int>(r), stage.rows[r]});
    cutGroups();
    pictures_ = stems(appDir_ / "pictures", ".png");
    sounds_ = stems(appDir_ / "sound", ".ogg");
}

// The loader's normalisation: line ends of any kind, spaces and line ends trimmed from
// both ends of the text. Unlike the game's parser nothing is dropped, so that the rules
// see what the game would lose.
void Package::readFile(const std::string& name) {
    DataFile f;
    f.name = name;
    // A file that cannot be read is still stored, with present false, so that it can be found by
    // name.
    const auto text = slurp(appDir_ / "textfile" / name);
    if (text) {
        f.present = true;
        std::string s = *text;
        // Left in place, the mark would become part of the first cell.
        if (s.rfind("\xEF\xBB\xBF", 0) == 0) {
            f.bom = true;
            s.erase(0, 3);
        }
        int line = 1;
        std::string cur;
        std::vector<std::pair<std::string, int>> raw;
        // The loop runs one step past the text so that a last line without a line end is stored
        // too. A text that does end in one gives an extra empty entry, which the trimming below
        // removes.
        for (std::size_t i = 0; i <= s.size(); ++i) {
            if (i == s.size() || s[i] == '\r' || s[i] == '\n') {
                raw.emplace_back(cur, line);
                cur.clear();
                // A CR LF pair is one line end; counting both would double the line numbers.
                if (i < s.size() && s[i] == '\r' && i + 1 < s.size() && s[i + 1] == '\n') ++i;
                ++line;
            } else {
                cur += s[i];
            }
        }
        auto blank = [](const std::string& l) { return l.find_first_not_of(' ') == std::string::npos; };
        std::size_t first = 0, last = raw.size();
        while (first < last && blank(raw[first].first)) ++first;
        while (last > first && blank(raw[last - 1].first)) --last;
        for (std::size_t i = first; i < last; ++i) {
            // Only edge lines made of spaces were trimmed; between rows such a line is kept as a
            // row of one cell. Since lines are skipped here and at the top, a row's index does not
            // give its line, hence f.lines.
            if (raw[i].first.empty()) {
                f.blankLines.push_back(raw[i].second);
                continue;
            }
            f.rows.push_back(splitTabs(raw[i].first));
            f.lines.push_back(raw[i].second);
        }
    }
    files_.push_back(std::move(f));
}

const DataFile& Package::file(const std::string& name) const {
    for (const DataFile& f : files_)
        if (f.name == name) return f;
    static const DataFile none;
    return none;
}

int Package::lineOf(const std::string& name, int row) const {
    const DataFile& f = file(name);
    // 0 stands for no line, as real lines count from 1.
    return row >= 0 && static_cast<std::size_t>(row) < f.lines.size() ? f.lines[static_cast<std::size_t>(row)] : 0;
}

const Row* Package::rowByTag(const std::string& name, int tagColumn, const std::string& tag, int* rowNo) const {
    const DataFile& f = file(name);
    // The search starts below the header and the first match wins; rowNo is left untouched when
    // nothing matches.
    for (std::size_t r = 1; r < f.rows.size(); ++r)
        if (static_cast<std::size_t>(tagColumn) < f.rows[r].size() &&
            f.rows[r][static_cast<std::size_t>(tagColumn)] == tag) {
            if (rowNo) *rowNo = static_cast<int>(r);
            return &f.rows[r];
        }
    return nullptr;
}

const std::string& Package::label(const Group& g, int row) const {
    const DataFile& f = file("scenarioData.txt");
    if (row < 0 || static_cast<std::size_t>(row) >= f.rows.size()) return kEmpty;
    const Row& r = f.rows[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(g.column) < r.size() ? r[static_cast<std::size_t>(g.column)] : kEmpty;
}

Row Package::line(const Group& g, int row) const {
    const DataFile& f = file("scenarioData.txt");
    Row out(3, kPlus);
    if (row < 0 || static_cast<std::size_t>(row) >= f.rows.size()) return out;
    const Row& r = f.rows[static_cast<std::size_t>(row)];
    for (std::size_t i = 0; i < 3; ++i) {
        // A group at column 4 has its label there and these cells in 5, 6 and 7. A cell that
        // exists is copied even if empty; only an absent one stays "+".
        const std::size_t c = static_cast<std::size_t>(g.column) + 1 + i;
        if (c < r.size()) out[i] = r[c];
    }
    return out;
}

const Group* Package::group(const std::string& head) const {
    for (const Group& g : groups_)
        if (g.head == head) return &g;
    return nullptr;
}

// Groups by their head in the header row, every fourth column; blocks from a tag label
// to the next "end".
void Package::cutGroups() {
    const DataFile& f = file("scenarioData.txt");
    if (f.rows.empty()) return;
    const Row& header = f.rows[0];
    for (std::size_t c = 0; c < header.size(); c += 4) {
        Group g{header[c], static_cast<int>(c), {}};
        Block* open = nullptr;
        for (std::size_t r = 1; r < f.rows.size(); ++r) {
            const std::string& l = label(g, static_cast<int>(r));
            if (l == "end") {
                // An "end" with no open block is ignored. Labels "a", "+", "end" in rows 1 to 3
                // give one block with row 1 and endRow 3.
                if (open) open->endRow = static_cast<int>(r);
                open = nullptr;
            } else if (!open && l != "+" && !l.empty()) {
                // Within a block a label is a writer's note; outside one it opens a block.
                g.blocks.push_back({l, static_cast<int>(r), -1});
                // The pointer stays valid because blocks grows only while no block is open.
                open = &g.blocks.back();
            }
        }
        groups_.push_back(std::move(g));
    }
}

// The bake copies a group's source lines, notes and blank lines left out, one a sheet row.
void Package::traceScenario(const std::string& head) {
    // The entry is made before the file is read: scenarioSource relies on it being there, and an
    // unreadable source is not tried again.
    std::vector<int>& lines = scenarioLines_[head];
    const auto text = slurp(content_ / "episodes" / head / "scenario.tsv");
    if (!text) return;
    std::istringstream in(*text);
    std::string l;
    int n = 0;
    while (std::getline(in, l)) {
        ++n;
        // getline stops at LF only; a leftover CR would make a blank line look filled and shift
        // the rows after it.
        if (!l.empty() && l.back() == '\r') l.pop_back();
        if (l.empty() || l[0] == '#') continue;
        lines.push_back(n);
    }
}

std::optional<Source> Package::scenarioSource(const std::string& head, int row) const {
    if (content_.empty() || row < 1) return std::nullopt;
    // The cast only lets a const method call traceScenario, which changes nothing but the mutable
    // cache.
    if (!scenarioLines_.contains(head)) const_cast<Package*>(this)->traceScenario(head);
    const auto& lines = scenarioLines_.at(head);
    if (static_cast<std::size_t>(row) > lines.size()) return std::nullopt;
    return Source{(fs::path("content") / "episodes" / head / "scenario.tsv").string(),
                  lines[static_cast<std::size_t>(row - 1)]};
}

std::optional<Source> Package::episodeSource(const std::string& tag, const std::string& key) const {
    if (content_.empty() || tag.empty()) return std::nullopt;
    const fs::path file = content_ / "episodes" / tag / "episode.yaml";
    if (!episodeKeys_.contains(tag)) {
        auto& keys = episodeKeys_[tag];
        try {
            const YAML::Node y = YAML::LoadFile(file.string());
            // yaml-cpp counts lines from 0.
            for (const auto& kv : y) keys[kv.first.as<std::string>()] = kv.first.Mark().line + 1;
            // A speaker's colour row comes from its own line under "colors".
            if (const YAML::Node colors = y["colors"])
                for (const auto& kv : colors) keys["colors." + kv.first.as<std::string>()] = kv.first.Mark().line + 1;
        } catch (const YAML::Exception&) {
            return std::nullopt;
        }
    }
    const auto& keys = episodeKeys_.at(tag);
    const std::string rel = (fs::path("content") / "episodes" / tag / "episode.yaml").string();
    if (auto it = keys.find(key); it != keys.end()) return Source{rel, it->second};
    if (fs::exists(file)) return Source{rel, 1};
    return std::nullopt;
}

}  // namespace check
