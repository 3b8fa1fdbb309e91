// Row commands and speakers. A stage direction must be one that its player knows: the
// shop's player reads scenario_1, 3 and 4, the field's player its talks and scenario_2,
// each with its own set. The commands are the players' own table (RowCommands.h): a
// direction is read as its player reads it, and what is left once the flags are out must
// have the whole form of the command it names.
#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "Rules.h"
#include "game/EpisodeSpec.h"
#include "mc/game/RowCommands.h"

namespace check {
namespace {

// Counts the episode's items and figures know of, for the range checks; -1 when unknown.
struct Limits {
    int items = -1;
    int cast = -1;
    int figures = -1;
    std::vector<int> ownExits;  // closing-scene exits the script answers itself
};

Limits limitsOf(const Context& ctx, const std::string& head) {
    Limits l;
    if (head == "BASE") return l;
    if (const EpisodeSpec* s = ctx.specOf(head)) {
        l.items = s->items;
        l.cast = static_cast<int>(s->cast.size());
        l.figures = static_cast<int>(s->figures.size());
        l.ownExits = s->ownExits;
        return l;
    }
    if (const Row* item = ctx.pkg.rowByTag("itemData.txt", 1, head)) {
        l.items = 0;
        for (std::size_t c = 4; c < item->size() && c < 8; ++c) l.items += (*item)[c] != "none";
    }
    return l;
}

struct Checker {
    const Context& ctx;
    const SpeechRow& r;
    const Limits& lim;
    std::set<std::string> warps;

    void bad(const std::string& m) const { ctx.inScenario(*r.group, r.row, r.block->tag, m); }

    void figures(const std::string& digits, int most, const char* what) const {
        for (char c : digits)
            if (c == '0' || (most >= 0 && c - '0' > most))
                bad(fmt::format("\"{}\": {} {} is not one of the episode's {} (1..{})", r.direction, what, c, what,
                                std::max(most, 0)));
    }
    void item(int n) const {
        if (n < 1 || (lim.items >= 0 && n > lim.items))
            bad(fmt::format("\"{}\": item {} is not one of the episode's items (1..{})", r.direction, n,
                            std::max(lim.items, 0)));
    }
    void facings(std::string s, const std::string& letters, int most) const {
        static const std::regex one{"change([0-9])(.)"};
        std::smatch m;
        while (std::regex_search(s, m, one)) {
            const int c = m[1].str()[0] - '0';
            if (letters.find(m[2].str()) == std::string::npos)
                bad(fmt::format("\"{}\": facing \"{}\" is none of {}", r.direction, m[2].str(), letters));
            if (c > 0 && most >= 0 && c > most)
                bad(fmt::format("\"{}\": figure {} is not one of the episode's (1..{})", r.direction, c, most));
            s = m.suffix();
        }
    }

    void story(const std::string& direction) const {
        const rowcmd::Read read = rowcmd::read(direction, rowcmd::Player::Story);
        // In the first section the keeper walks in by herself and sits through shExchange1;
        // "charEnter" there would bring the seated keeper in beside the standing one.
        if (r.block->tag == "scenario_1" && r.group->head != "FINAL" && read.action.starts_with("charEnter")) {
            bad(
                fmt::format("\"{}\" in scenario_1 shows the seated keeper beside the entering one; the keeper "
                            "sits through shExchange1",
                            r.direction));
            return;
        }
        if (!read.wellFormed()) {
            bad(fmt::format("\"{}\" is no stage direction of the story", r.direction));
            return;
        }
        if (read.command && read.op() == rowcmd::Op::Change) facings(read.args, "DRUL1234", 5);
    }

    void field(const std::string& direction) const {
        using rowcmd::Op;
        const rowcmd::Read read = rowcmd::read(direction, rowcmd::Player::Field);
        const bool closing = r.block->tag == "scenario_2";
        if (!read.wellFormed()) {
            bad(fmt::format("\"{}\" is no stage direction of the field", r.direction));
            return;
        }
        if (!read.command) return;
        switch (read.op()) {
            case Op::CharExit:
            case Op::CharEnter:
                if (closing && read.op() == Op::CharExit &&
                    std::ranges::find(lim.ownExits, read.number) != lim.ownExits.end())
                    return;
                figures(std::to_string(read.number), closing ? lim.figures : lim.cast,
                        closing ? "section-2 figures" : "cast members");
                break;
            case Op::GetItem:
                if (!read.converted) item(read.number);
                break;
            case Op::UseItem:
                if (!read.converted)
                    for (char c : read.args) item(c - '0');
                break;
            case Op::UpdItem:
                item(read.number / 10);
                item(read.number % 10);
                break;
            case Op::Warp:
                if (read.args != "STAY" && !warps.contains(read.args))
                    bad(fmt::format("\"{}\": warp tag {} is not in warpData.txt", r.direction, read.args));
                break;
            case Op::Change:
                facings(read.args, "DRULX", closing ? lim.figures : lim.cast);
                break;
            default:
                break;
        }
    }
};

std::set<std::string> warpTags(const Package& pkg) {
    std::set<std::string> out;
    const DataFile& w = pkg.file("warpData.txt");
    for (std::size_t r = 1; r < w.rows.size(); ++r)
        if (w.rows[r].size() > 1) out.insert(w.rows[r][1]);
    return out;
}

}  // namespace

bool isChoiceRow(const std::vector<SpeechRow>& rows, std::size_t i) {
    return i > 0 && rows[i - 1].block == rows[i].block && rows[i - 1].direction.find("select") != std::string::npos &&
           !rows[i - 1].story;
}

std::vector<std::string> soundsOf(const std::string& direction) {
    static const std::regex re{"play(SE_[A-Z0-9_]+)"};
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(direction.begin(), direction.end(), re); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str());
    return out;
}

void checkCommands(const Context& ctx) {
    const auto rows = speechRows(ctx.pkg);
    const auto warps = warpTags(ctx.pkg);
    std::map<std::string, Limits> limits;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SpeechRow& r = rows[i];
        if (!limits.contains(r.group->head)) limits[r.group->head] = limitsOf(ctx, r.group->head);
        Checker c{ctx, r, limits[r.group->head], warps};
        if (isChoiceRow(rows, i)) {
            if (r.speech.find('@') == std::string::npos)
                c.bad("the row after \"select\" holds the two choices split by \"@\"");
            continue;
        }
        if (r.direction == "+") continue;
        if (r.story)
            c.story(r.direction);
        else
            c.field(r.direction);
        if (!r.story && r.direction.find("select") != std::string::npos &&
            (i + 1 >= rows.size() || rows[i + 1].block != r.block))
            c.bad("\"select\" on the last row: the choice row is missing");
    }
}

// A speaker is the episode's cast, the keeper, narration, the coated traveller, or a name
// the episode gives a colour (the client in the shop); every one but the keeper and
// narration has a colour row. The shared talks speak as the passers-by.
void checkSpeakers(const Context& ctx) {
    std::map<std::string, std::set<std::string>> colours;
    const DataFile& colour = ctx.pkg.file("colorData.txt");
    for (std::size_t r = 1; r < colour.rows.size(); ++r)
        if (colour.rows[r].size() > 1) colours[colour.rows[r][0]].insert(colour.rows[r][1]);
    std::set<std::string> passers;
    std::map<std::string, std::string> standsOn;  // passer-by by the block of their spot
    const DataFile& mob = ctx.pkg.file("mobData.txt");
    for (std::size_t r = 1; r < mob.rows.size(); ++r)
        if (mob.rows[r].size() > 2 && mob.rows[r][2] != "none") {
            passers.insert(mob.rows[r][2]);
            standsOn["base_mob_talk_" + mob.rows[r][1]] = mob.rows[r][2];
        }
    std::map<std::string, std::set<std::string>> cast;
    for (const Episode& e : ctx.pkg.episodes())
        for (const std::string& n : e.cast())
            if (!n.empty() && n != "ー") cast[e.tag()].insert(n);

    static const std::set<std::string> kFixed = {"店主", "幼い少年", "none"};
    const auto rows = speechRows(ctx.pkg);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SpeechRow& r = rows[i];
        if (isChoiceRow(rows, i) || r.unshown() || kFixed.contains(r.speaker)) continue;
        std::string shown = r.speaker;
        std::erase_if(shown, [](char c) { return c >= '0' && c <= '9'; });
        const std::string& head = r.group->head;
        // A passer-by's block, shared or an episode's own for that day, speaks as the passer-by.
        if (head == "BASE" || standsOn.contains(r.block->tag)) {
            if (!passers.contains(r.speaker) && !passers.contains(shown) && r.speaker != "旅人") {
                ctx.inScenario(*r.group, r.row, r.block->tag,
                               fmt::format("speaker \"{}\" is no passer-by of mobData.txt", r.speaker));
                continue;
            }
            // A passer-by's own talk is theirs alone: another passer-by's name on it is a
            // block copied from a neighbour and left unrenamed.
            const auto own = standsOn.find(r.block->tag);
            if (own != standsOn.end() && r.speaker != "旅人" && r.speaker != own->second && shown != own->second)
                ctx.inScenario(
                    *r.group, r.row, r.block->tag,
                    fmt::format("speaker \"{}\" is not the passer-by of this spot, {}", r.speaker, own->second));
            continue;
        }
        const auto& named = colours[head];
        const bool coloured = named.contains(r.speaker) || named.contains(shown);
        if (!cast[head].contains(r.speaker) && r.speaker != "旅人" && !coloured) {
            ctx.inScenario(*r.group, r.row, r.block->tag,
                           fmt::format("speaker \"{}\" is not in the cast of {}", r.speaker, head));
            continue;
        }
        if (!coloured)
            ctx.inScenario(*r.group, r.row, r.block->tag,
                           fmt::format("speaker \"{}\" has no row in colorData.txt", shown));
    }
}

}  // namespace check
