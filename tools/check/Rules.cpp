/*
 * Runs a fixed table of rules over one package and gives them shared ways to report. For each
 * table entry, runAll puts the rule's name into the report and then calls its function with the
 * same Context. inScenario and inEpisode build a place and look up a source, then pass through
 * Context::at, which settles file name and line and adds the fault. speechRows and talksOf turn
 * the package and the registered episode tables into flat lists that a rule can walk.
 */
#include "Rules.h"

#include "game/EpisodeSpec.h"
#include "runtime/Text.h"

namespace check {

const std::vector<Rule>& rules() {
    static const std::vector<Rule> r = {
        {"formats", checkFormats},
        {"tags", checkTags},
        {"commands", checkCommands},
        {"speakers", checkSpeakers},
        {"pictures", checkPictures},
        {"sounds", checkSounds},
        {"glyphs", checkGlyphs},
        {"line fit", checkLineFit},
        {"map", checkMap},
        {"town pictures", checkTownPictures},
        {"view", checkView},
        {"quest", checkQuest},
        {"shop clients", checkShopClients},
        {"name plates", checkNamePlates},
    };
    return r;
}

void runAll(const Context& ctx) {
    // Registered before the loop because glyphs and line fit measure with these fonts. A failure
    // adds one fault and the rules still run.
    if (!rt::Fonts::registerPackageFonts(ctx.pkg.appDir().string()))
        ctx.at("fonts", 0, "", "the package lacks its fonts; glyphs and line fit cannot be measured");
    for (const Rule& r : rules()) {
        ctx.report.rule = r.name;
        r.run(ctx);
    }
}

void Context::at(const std::string& file, int row, const std::string& place, const std::string& message,
                 std::optional<Source> source, bool warning) const {
    // A name with a dot and no slash is a data file: "scenarioData.txt" becomes
    // "textfile/scenarioData.txt" and its row is turned into a line. A name such as "fonts", or a
    // path with a slash, is kept and its row is taken as the line itself.
    const bool data = file.find('.') != std::string::npos && file.find('/') == std::string::npos;
    Fault f;
    f.file = data ? "textfile/" + file : file;
    f.line = data ? pkg.lineOf(file, row) : row;
    f.place = place;
    f.message = message;
    f.source = std::move(source);
    f.warning = warning;
    report.add(std::move(f));
}

void Context::inScenario(const Group& g, int row, const std::string& block, const std::string& message,
                         bool warning) const {
    std::string place = "group " + g.head;
    if (!block.empty()) place += ", block " + block;
    at("scenarioData.txt", row, place, message, pkg.scenarioSource(g.head, row), warning);
}

void Context::inEpisode(const std::string& file, int row, const std::string& tag, const std::string& key,
                        const std::string& message, bool warning) const {
    at(file, row, "episode " + tag, message, pkg.episodeSource(tag, key), warning);
}

bool isStoryBlock(const std::string& head, const std::string& tag) {
    // scenario_2 is left out: talksOf lists it among the talks the field asks for.
    return head != "BASE" && (tag == "scenario_1" || tag == "scenario_3" || tag == "scenario_4");
}

std::vector<SpeechRow> speechRows(const Package& pkg) {
    std::vector<SpeechRow> out;
    for (const Group& g : pkg.groups())
        for (const Block& b : g.blocks) {
            if (b.endRow < 0) continue;  // the tags rule reports it; its extent is unknown
            for (int r = b.row; r <= b.last(); ++r) {
                Row l = pkg.line(g, r);
                // The row keeps pointers to its group and block, so it must not outlive them.
                out.push_back({&g, &b, r, l[0], l[1], l[2], isStoryBlock(g.head, b.tag)});
            }
        }
    return out;
}

Talks talksOf(const Context& ctx, const Episode& e) {
    Talks t;
    const std::string tag = e.tag();
    // Without a script both lists stay empty and known stays false.
    if (!ctx.hasScript(tag)) return t;
    t.required = {"talk_opening", "scenario_2"};
    if (e.number(14) == 1) t.required.push_back("talk_sure");
    t.possible = {"talk_fill"};
    const EpisodeSpec* spec = ctx.specOf(tag);
    // Without a table the fixed names are still returned, but known stays false to mark the list
    // as incomplete.
    if (!spec) return t;
    t.known = true;
    for (std::size_t k = 0; k < spec->cast.size(); ++k) {
        const CastSpec& c = spec->cast[k];
        // Cast and talk numbers both count from 1: the first cast entry with talkMax 2 gives
        // talk_1_1 and talk_1_2, and talkMax 0 gives none.
        for (int s = 1; s <= c.talkMax; ++s)
            t.required.push_back("talk_" + std::to_string(k + 1) + "_" + std::to_string(s));
    }
    // These rules carry their own cast number, so nothing is added to it. A name already in the
    // list is added again.
    for (const TalkRule& r : spec->talkRules)
        t.required.push_back("talk_" + std::to_string(r.cast) + "_" + std::to_string(r.use));
    for (const StageEventSpec& ev : spec->events)
        if (!ev.talk.empty()) t.required.push_back(ev.talk);
    for (const std::string& name : spec->ownTalks) t.required.push_back(name);
    for (int n = 1; n <= spec->items; ++n) t.possible.push_back("talk_get_" + std::to_string(n));
    return t;
}

}  // namespace check
