// Tags: every episode has its scenario group and its hint, item and quest rows; every block
// is closed; the blocks the story and the field ask for exist; no block is left unreachable.
#include <fmt/core.h>

#include <algorithm>
#include <set>

#include "Rules.h"

namespace check {
namespace {

bool hasBlock(const Group* g, const std::string& tag) {
    return g && std::ranges::any_of(g->blocks, [&](const Block& b) { return b.tag == tag; });
}

void checkBlocksClosed(const Context& ctx) {
    for (const Group& g : ctx.pkg.groups()) {
        std::set<std::string> seen;
        for (const Block& b : g.blocks) {
            if (b.endRow < 0) ctx.inScenario(g, b.row, b.tag, "the block is not closed by an \"end\" row");
            if (!seen.insert(b.tag).second)
                ctx.inScenario(g, b.row, b.tag, "a block of this tag stands above; this one is never read");
        }
    }
}

void checkEpisodeRows(const Context& ctx, const Episode& e) {
    const std::string tag = e.tag();
    const std::string place = "episode " + tag;
    if (!ctx.pkg.group(tag)) ctx.inEpisode("stageData.txt", e.row, tag, "tag", "no column group in scenarioData.txt");
    const std::pair<const char*, const char*> rows[] = {
        {"hintData.txt", "hints"}, {"itemData.txt", "items"}, {"questData.txt", "quest"}};
    for (const auto& [file, key] : rows)
        if (!ctx.pkg.rowByTag(file, 1, tag))
            ctx.inEpisode("stageData.txt", e.row, tag, key, fmt::format("no row in {}", file));
}

// Rows of the tables that name an episode the stage file lacks.
void checkStrayRows(const Context& ctx) {
    std::set<std::string> tags;
    for (const Episode& e : ctx.pkg.episodes()) tags.insert(e.tag());
    const std::pair<const char*, int> files[] = {
        {"hintData.txt", 1}, {"itemData.txt", 1}, {"questData.txt", 1}, {"colorData.txt", 0}};
    for (const auto& [file, col] : files) {
        const DataFile& d = ctx.pkg.file(file);
        for (std::size_t r = 1; r < d.rows.size(); ++r)
            if (static_cast<std::size_t>(col) < d.rows[r].size() &&
                !tags.contains(d.rows[r][static_cast<std::size_t>(col)]))
                ctx.at(file, static_cast<int>(r), "",
                       fmt::format("episode {} is not in stageData.txt", d.rows[r][static_cast<std::size_t>(col)]));
    }
    for (const Group& g : ctx.pkg.groups())
        if (g.head != "BASE" && !tags.contains(g.head))
            ctx.inScenario(g, 0, "", fmt::format("group {} names no episode of stageData.txt", g.head));
}

// The shared talks the town asks for: each passer-by's, and those of the gate events.
std::vector<std::string> baseTalks(const Package& pkg) {
    std::vector<std::string> out;
    const DataFile& mob = pkg.file("mobData.txt");
    for (std::size_t r = 1; r < mob.rows.size(); ++r)
        if (mob.rows[r].size() > 3 && mob.rows[r][3] != "0") out.push_back("base_mob_talk_" + mob.rows[r][1]);
    bool gate = false, tutorial = false;
    for (const Row& row : pkg.file("mapData.txt").rows)
        for (const std::string& c : row) {
            if (c.size() < 16) continue;
            const std::string tag = c.substr(10);
            gate = gate || tag == "999992" || tag == "999993" || tag == "999994";
            tutorial = tutorial || tag == "999999";
        }
    if (gate) out.push_back("base_talk_1");
    if (tutorial) out.push_back("base_tutorial");
    return out;
}

void checkEpisodeBlocks(const Context& ctx, const Episode& e) {
    const std::string tag = e.tag();
    const Group* g = ctx.pkg.group(tag);
    if (!g) return;
    const Talks talks = talksOf(ctx, e);
    const bool script = ctx.hasScript(tag);
    if (!hasBlock(g, "scenario_1")) ctx.inScenario(*g, 0, "", "no block scenario_1: the story cannot start");
    // Without its field script the episode cannot be entered past section 1; what only the
    // later sections need is then a warning.
    for (const char* s : {"scenario_2", "scenario_3", "scenario_4"})
        if (!hasBlock(g, s)) ctx.inScenario(*g, 0, "", fmt::format("no block {}", s), !script);
    for (const std::string& t : talks.required)
        if (t.rfind("scenario_", 0) != 0 && !hasBlock(g, t))
            ctx.inScenario(*g, 0, "", fmt::format("no block {}, which the field asks for", t));
    if (!script)
        ctx.inScenario(*g, 0, "", fmt::format("no field script GAME_{} is registered; its talks are not checked", tag),
                       true);
    else if (!talks.known)
        ctx.inScenario(*g, 0, "", fmt::format("GAME_{} registered no table; its talks are not checked", tag), true);
    if (!talks.known) return;
    std::set<std::string> asked(talks.required.begin(), talks.required.end());
    asked.insert(talks.possible.begin(), talks.possible.end());
    for (const char* s : {"scenario_1", "scenario_2", "scenario_3", "scenario_4"}) asked.insert(s);
    // An episode may give a shared talk its own block for that day.
    for (const std::string& t : baseTalks(ctx.pkg)) asked.insert(t);
    for (const Block& b : g->blocks)
        if (!asked.contains(b.tag))
            ctx.inScenario(*g, b.row, b.tag, "nothing in the episode's table asks for this block", true);
}

}  // namespace

void checkTags(const Context& ctx) {
    checkBlocksClosed(ctx);
    checkStrayRows(ctx);
    for (const Episode& e : ctx.pkg.episodes()) {
        checkEpisodeRows(ctx, e);
        checkEpisodeBlocks(ctx, e);
    }
    const Group* base = ctx.pkg.group("BASE");
    if (!base) return;
    const auto talks = baseTalks(ctx.pkg);
    // Until some episode's field can be entered, the town's talks are not yet needed.
    const bool field =
        std::ranges::any_of(ctx.pkg.episodes(), [&](const Episode& e) { return ctx.hasScript(e.tag()); });
    for (const std::string& t : talks)
        if (!hasBlock(base, t))
            ctx.inScenario(*base, 0, "", fmt::format("no block {}, which the town asks for", t), !field);
    for (const Block& b : base->blocks)
        if (std::ranges::find(talks, b.tag) == talks.end())
            ctx.inScenario(*base, b.row, b.tag, "no passer-by or town event asks for this block", true);
}

}  // namespace check
