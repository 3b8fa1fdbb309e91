// The quest rule: the header's quest steps follow the episode's errands. The header starts
// on its first line and moves on by one at the end of every field talk that carries
// "NEXTQUEST"; once on its last line it stays there. So an episode whose talks move it on
// more often than it has lines after the first shows a later line before its errand has
// come (a line the next errand belongs to is spent on an earlier one), and one whose talks
// move it on less often never shows its last lines.
#include <fmt/core.h>

#include "Rules.h"
#include "Tables.h"

namespace check {
namespace {

std::string times(int n) { return n == 1 ? "once" : n == 2 ? "twice" : fmt::format("{} times", n); }

}  // namespace

void checkQuest(const Context& ctx) {
    for (const Episode& e : ctx.pkg.episodes()) {
        const std::string tag = e.tag();
        const Group* g = ctx.pkg.group(tag);
        int row = 0;
        const Row* quest = ctx.pkg.rowByTag("questData.txt", 1, tag, &row);
        if (!g || !quest || quest->size() < 3 || !ctx.hasScript(tag)) continue;
        const int lines = Tables::toInt((*quest)[2]);
        if (lines <= 0) continue;                         // the formats rule reports the cell
        std::vector<std::pair<const Block*, int>> moves;  // the rows that move the header on
        for (const Block& b : g->blocks) {
            if (b.endRow < 0 || isStoryBlock(tag, b.tag) || b.tag == "scenario_2") continue;
            for (int r = b.row; r <= b.last(); ++r)
                if (ctx.pkg.line(*g, r)[0].find("NEXTQUEST") != std::string::npos) moves.emplace_back(&b, r);
        }
        const int n = static_cast<int>(moves.size());
        if (n > lines - 1) {
            std::string where;
            for (const auto& [b, r] : moves) where += (where.empty() ? "" : ", ") + b->tag;
            ctx.inScenario(*g, moves.front().second, "",
                           fmt::format("the talks move the quest header on {} ({}), but the quest has only {} lines: "
                                       "a later line shows before its errand",
                                       times(n), where, lines));
        } else if (n < lines - 1) {
            ctx.at("questData.txt", row, "episode " + tag,
                   fmt::format("the talks move the quest header on {}, so of its {} lines the last {} never show",
                               times(n), lines, lines - 1 - n));
        }
    }
}

}  // namespace check
