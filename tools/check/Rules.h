#pragma once
// The checker's rules: each one reads the package and reports what it finds. They run in
// the order of the table in Rules.cpp, so that a new rule is one function and one entry.

#include <functional>
#include <string>
#include <vector>

#include "Package.h"
#include "Report.h"

struct EpisodeSpec;

namespace check {

// What a rule reads and where it reports.
struct Context {
    const Package& pkg;
    Report& report;
    // The table an episode's field script registered, or null.
    std::function<const EpisodeSpec*(const std::string& tag)> specOf;
    // Whether the episode's field script is registered at all.
    std::function<bool(const std::string& tag)> hasScript;

    // A fault in a row of a data file.
    void at(const std::string& file, int row, const std::string& place, const std::string& message,
            std::optional<Source> source = std::nullopt, bool warning = false) const;
    // A fault in a row of a scenario group.
    void inScenario(const Group& g, int row, const std::string& block, const std::string& message,
                    bool warning = false) const;
    // A fault in an episode's row of a table, traced to a key of its episode.yaml.
    void inEpisode(const std::string& file, int row, const std::string& tag, const std::string& key,
                   const std::string& message, bool warning = false) const;
};

// Every row of every block, with the player that plays it.
struct SpeechRow {
    const Group* group;
    const Block* block;
    int row;
    std::string direction, speaker, speech;
    bool story;  // played by the shop's dialogue player (scenario_1, 3 and 4 of an episode)
    // A field row that warps or clears ends the talk before its speaker and speech show.
    [[nodiscard]] bool unshown() const {
        return !story && (direction.find("warp") != std::string::npos || direction.find("clear") != std::string::npos);
    }
};
std::vector<SpeechRow> speechRows(const Package& pkg);
bool isStoryBlock(const std::string& head, const std::string& tag);
// The row after a field "select": its speech holds the two choices, not a line.
bool isChoiceRow(const std::vector<SpeechRow>& rows, std::size_t i);
// The sounds a direction plays ("playSE_CAT" plays SE_CAT).
std::vector<std::string> soundsOf(const std::string& direction);

// The talk tags the field can ask of an episode, and whether the list is complete (false
// when the script registered no table).
struct Talks {
    std::vector<std::string> required;  // asked for on every play
    std::vector<std::string> possible;  // asked for when the episode's rules say so
    bool known = false;
};
Talks talksOf(const Context& ctx, const Episode& e);

struct Rule {
    const char* name;
    void (*run)(const Context&);
};
const std::vector<Rule>& rules();

void checkFormats(const Context&);
void checkTags(const Context&);
void checkCommands(const Context&);
void checkSpeakers(const Context&);
void checkPictures(const Context&);
void checkSounds(const Context&);
void checkGlyphs(const Context&);
void checkLineFit(const Context&);
void checkMap(const Context&);
void checkTownPictures(const Context&);
void checkView(const Context&);
void checkQuest(const Context&);
void checkShopClients(const Context&);
void checkNamePlates(const Context&);

// Runs every rule; the package's fonts are registered first.
void runAll(const Context& ctx);

}  // namespace check
