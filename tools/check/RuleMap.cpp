// Map rules for each episode. The town's bake already proves that every warp arrives on
// free ground and that every tagged cell can be walked against with the gates of its own
// town section open; what it cannot know is what an episode needs of the town: its warp
// tags, its people's spots and talk tags (each tag on its own spot's cells), its events,
// blocking tags, photo spot, section-2 place and hint icons on the map, each of them inside
// the sections the episode opens, and every row of its table naming a member it has.
#include <fmt/core.h>

#include <map>
#include <set>

#include "Rules.h"
#include "Tables.h"
#include "game/EpisodeSpec.h"

namespace check {
namespace {

struct TownIndex {
    std::map<int, std::pair<int, int>> objects;  // object code -> first cell
    std::map<int, std::pair<int, int>> tags;     // event tag -> first cell
    std::map<int, std::set<int>> tagsOn;         // object code -> the tags its cells carry
};

TownIndex indexOf(const Package& pkg) {
    TownIndex t;
    const auto& rows = pkg.file("mapData.txt").rows;
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const std::string& c = rows[y][x];
            const std::pair<int, int> cell{static_cast<int>(x), static_cast<int>(y)};
            if (c.size() >= 9) t.objects.try_emplace(Tables::toInt(c.substr(6, 3)), cell);
            if (c.size() >= 16) t.tags.try_emplace(Tables::toInt(c.substr(10)), cell);
            if (c.size() >= 16) t.tagsOn[Tables::toInt(c.substr(6, 3))].insert(Tables::toInt(c.substr(10)));
        }
    return t;
}

int sectionOf(std::pair<int, int> cell) {
    const int area = Tables::checkActiveArea(cell.first, cell.second);
    return area <= 2 ? 1 : area <= 6 ? 2 : area <= 9 ? 3 : 4;
}

struct EpisodeMap {
    const Context& ctx;
    const Episode& e;
    const TownIndex& town;
    int open;  // highest town section the episode opens

    void bad(const std::string& key, const std::string& m) const {
        ctx.inEpisode("stageData.txt", e.row, e.tag(), key, m);
    }
    void need(const std::map<int, std::pair<int, int>>& where, int code, const std::string& what,
              const std::string& key) const {
        const auto it = where.find(code);
        if (it == where.end()) {
            bad(key, fmt::format("{} {} is nowhere on the map", what, code));
        } else if (sectionOf(it->second) > open) {
            bad(key, fmt::format("{} {} at ({}, {}) lies in town section {}, but restrictArea opens only up to {}",
                                 what, code, it->second.first, it->second.second, sectionOf(it->second), open));
        }
    }
};

}  // namespace

void checkMap(const Context& ctx) {
    const TownIndex town = indexOf(ctx.pkg);
    for (const Episode& e : ctx.pkg.episodes()) {
        const std::string tag = e.tag();
        const bool script = ctx.hasScript(tag);
        EpisodeMap m{ctx, e, town, std::max(1, e.number(19))};
        for (const auto& [col, key] : {std::pair{20, "warp1"}, std::pair{21, "warp2"}}) {
            const std::string w = e.cell(col);
            if (w == "none") continue;
            if (!ctx.pkg.rowByTag("warpData.txt", 1, w))
                m.bad(key, fmt::format("{} {} is not in warpData.txt", key, w));
        }
        if (!script) continue;
        if (e.number(14) == 0 && e.cell(21) == "none")
            m.bad("warp2", "section2Trigger 0 moves the player to warp2 at the clear, but warp2 is none");
        const int save = e.number(0);
        m.need(town.objects, 600 + save, "the photo spot", "no");
        m.need(town.tags, 500000 + save * 100 + 1, "the photo place tag", "no");
        if (e.number(14) == 1) m.need(town.tags, 400000 + e.number(13), "the section-2 place tag", "section2No");
        if (const Row* hint = ctx.pkg.rowByTag("hintData.txt", 1, tag))
            for (std::size_t c = 13; c < hint->size() && c < 19; ++c)
                if (const int code = Tables::toInt((*hint)[c]); code != 0)
                    m.need(town.objects, code, fmt::format("hint icon {}", static_cast<char>('A' + c - 13)), "hints");
        const EpisodeSpec* spec = ctx.specOf(tag);
        if (!spec) continue;
        for (std::size_t k = 0; k < spec->cast.size(); ++k) {
            const CastSpec& c = spec->cast[k];
            m.need(town.objects, c.spot, fmt::format("the spot of cast member {}", k + 1), "cast");
            if (c.talkMax > 0)
                m.need(town.tags, c.eventTag, fmt::format("the talk tag of cast member {}", k + 1), "cast");
            // The spot and the tag are one place of the town: the spot's cells carry the tag.
            if (const auto on = town.tagsOn.find(c.spot);
                c.eventTag != 0 && on != town.tagsOn.end() && !on->second.contains(c.eventTag))
                m.bad("field", fmt::format("cast member {}'s tag {} is not on its spot {}, whose cells carry {}", k + 1,
                                           c.eventTag, c.spot, *on->second.begin()));
        }
        for (std::size_t f = 0; f < spec->figures.size(); ++f)
            m.need(town.objects, spec->figures[f].spot, fmt::format("the spot of section-2 figure {}", f + 1), "cast");
        for (std::size_t i = 0; i < spec->events.size(); ++i)
            m.need(town.objects, spec->events[i].object, fmt::format("the object of stage event {}", i + 1), "no");
        for (const SolidTag& s : spec->solidTags) m.need(town.tags, s.tag, "the blocking tag", "field");
        // The rows that name a cast member, a figure or a stage event by its number.
        const int cast = static_cast<int>(spec->cast.size()), events = static_cast<int>(spec->events.size()),
                  figures = static_cast<int>(spec->figures.size());
        auto within = [&](int n, int most, const std::string& what) {
            if (n < 1 || n > most)
                m.bad("field", fmt::format("{} {} is not one of the episode's (1..{})", what, n, most));
        };
        for (const TalkRule& r : spec->talkRules) within(r.cast, cast, "the talk rule's cast member");
        for (const StepAction& a : spec->stepActions) {
            const bool event = a.op == StepAction::StartAlert || a.op == StepAction::StopAlert;
            within(a.arg, event ? events : cast,
                   event ? "the step action's stage event" : "the step action's cast member");
        }
        for (const ClearSwap& c : spec->clearSwaps) {
            within(c.cast, cast, "the clear swap's cast member");
            within(c.figure, figures, "the clear swap's section-2 figure");
        }
    }
}

}  // namespace check
