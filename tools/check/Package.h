#pragma once
// The app package as the checker reads it: the nine data files kept cell for cell (also
// the cells the game's parser would drop), the scenario sheet cut into its column groups
// and blocks, the episodes of the stage file, and the names of the pictures and sounds.
// Where a content tree is given, rows of the dialogue sheet and the episode tables are
// traced back to the source line they were baked from.

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace check {

namespace fs = std::filesystem;

using Row = std::vector<std::string>;

struct DataFile {
    std::string name;  // "stageData.txt"
    bool present = false;
    bool bom = false;
    std::vector<Row> rows;        // every line, split at every tab
    std::vector<int> lines;       // 1-based line of each row
    std::vector<int> blankLines;  // empty lines between rows (the game would stop there)
    [[nodiscard]] std::string path() const { return "textfile/" + name; }
};

// One block of a scenario group: its tag row and the rows down to its "end".
struct Block {
    std::string tag;
    int row = 0;                     // sheet row of the label
    int endRow = -1;                 // sheet row labelled "end"; -1 when none closes it
    [[nodiscard]] int last() const;  // last sheet row of the block's lines
};

struct Group {
    std::string head;  // "BASE" or an episode tag
    int column = 0;    // label column
    std::vector<Block> blocks;
};

struct Episode {
    int row = 0;  // stage number
    Row cells;    // the stage file's row (23 cells, or fewer in a broken file)
    [[nodiscard]] const std::string& cell(int col) const;
    [[nodiscard]] int number(int col) const;
    [[nodiscard]] std::string tag() const { return cell(1); }
    [[nodiscard]] std::vector<std::string> cast() const;  // names 1..10 ("ー" kept), index 0 unused
};

// Where a packaged row came from.
struct Source {
    std::string file;
    int line = 0;
};

class Package {
public:
    // Reads the package; `content` may be empty (no tracing to sources).
    Package(fs::path appDir, fs::path content);

    [[nodiscard]] const fs::path& appDir() const { return appDir_; }
    [[nodiscard]] const DataFile& file(const std::string& name) const;
    [[nodiscard]] const std::vector<DataFile>& files() const { return files_; }

    [[nodiscard]] const std::vector<Episode>& episodes() const { return episodes_; }
    [[nodiscard]] const std::vector<Group>& groups() const { return groups_; }
    [[nodiscard]] const Group* group(const std::string& head) const;
    // The three cells after a block row's label: direction, speaker, speech ("+" when short).
    [[nodiscard]] Row line(const Group& g, int row) const;
    [[nodiscard]] const std::string& label(const Group& g, int row) const;

    // A row of a table found by its tag column; null when none.
    [[nodiscard]] const Row* rowByTag(const std::string& file, int tagColumn, const std::string& tag,
                                      int* rowNo = nullptr) const;
    [[nodiscard]] int lineOf(const std::string& file, int row) const;

    [[nodiscard]] bool hasPicture(const std::string& name) const { return pictures_.contains(name); }
    [[nodiscard]] bool hasSound(const std::string& name) const { return sounds_.contains(name); }

    // Source of a dialogue sheet row of a group, or of an episode's key in its episode.yaml.
    [[nodiscard]] std::optional<Source> scenarioSource(const std::string& head, int row) const;
    [[nodiscard]] std::optional<Source> episodeSource(const std::string& tag, const std::string& key) const;

private:
    void readFile(const std::string& name);
    void cutGroups();
    void traceScenario(const std::string& head);

    fs::path appDir_, content_;
    std::vector<DataFile> files_;
    std::vector<Episode> episodes_;
    std::vector<Group> groups_;
    std::set<std::string> pictures_, sounds_;
    mutable std::map<std::string, std::vector<int>> scenarioLines_;  // head -> source line of sheet row r (index r-1)
    mutable std::map<std::string, std::map<std::string, int>> episodeKeys_;  // tag -> key -> line
};

// Every data file, in the order the game adds them.
extern const char* const kDataFiles[9];

}  // namespace check
