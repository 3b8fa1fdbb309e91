// The town's pictures: everything the field will ask the picture library for when it lays
// out the map. A ground chip, a piece of scenery, a standing event object, the fountain's
// spray, a passer-by or the phone box's caller with no picture would leave a hole or an invisible
// person in the field, which no other check sees, so each is reported with where the map
// places it. Object shadows may be missing (the piece then stands on bare ground); the cast of
// each episode is checked with the episode's other pictures.
#include <fmt/core.h>

#include <map>
#include <optional>

#include "Rules.h"
#include "Tables.h"
#include "mc/game/AnimTellBoxMC.h"
#include "mc/game/MapChipMC.h"
#include "mc/game/ObjectMC.h"

namespace check {
namespace {

struct Cell {
    int x = 0, y = 0;
};

// The pictures one object code of the map draws, whatever episode shows it.
std::vector<std::string> picturesOf(int code) {
    if (code == 491) return {"MAP_OBJECT_BMP_491", "MAP_OBJECT_BMP_4911"};  // basin and spray
    if (code == 492) return {"MAP_OBJECT_BMP_492"};
    if (code >= 500 && code <= 699 && !objecttable::isStandingEvent(code)) return {};  // a balloon mark
    const objecttable::DrawRule r = objecttable::drawRule(code);
    std::vector<std::string> out;
    if (r.standing) out.push_back(fmt::format("MAP_OBJECT_BMP_{}", r.standAlias));
    if (r.flat) out.push_back(fmt::format("MAP_OBJECT_BMP_{}", r.groundAlias));
    return out;
}

void needFigure(const Context& ctx, int bmp, const std::string& file, int row, const std::string& place,
                const std::string& who) {
    for (int w = 1; w <= 4; ++w)
        if (const std::string name = fmt::format("CHARACTER_BMP_{}_{}", bmp, w); !ctx.pkg.hasPicture(name)) {
            ctx.at(file, row, place,
                   fmt::format("{} has no figure {}: no cast row draws picture number {}", who, name, bmp));
            return;
        }
}

}  // namespace

void checkTownPictures(const Context& ctx) {
    const DataFile& map = ctx.pkg.file("mapData.txt");
    // Each missing picture once, at the first cell that asks for it and with the count of the others.
    std::map<std::string, std::pair<Cell, int>> missing;
    std::map<std::string, std::string> what;
    std::optional<Cell> phoneBox;
    auto ask = [&](const std::string& name, Cell c, const std::string& thing) {
        if (ctx.pkg.hasPicture(name)) return;
        auto [it, fresh] = missing.try_emplace(name, std::pair{c, 0});
        if (fresh) what[name] = thing;
        ++it->second.second;
    };
    for (std::size_t y = 0; y < map.rows.size(); ++y)
        for (std::size_t x = 0; x < map.rows[y].size(); ++x) {
            const std::string& c = map.rows[y][x];
            const Cell cell{static_cast<int>(x), static_cast<int>(y)};
            // The field reads one chip for each block of 6 x 6 cells, at its cell (1, 1).
            if (x % Tables::CHIP_SPACE == 1 && y % Tables::CHIP_SPACE == 1 && c.size() >= 5)
                if (const int chip = Tables::toInt(c.substr(2, 3)); chip != 0)
                    ask(fmt::format("MAP_CHIP_BMP_{}", MapChipMC::pictureOf(chip)), cell, fmt::format("chip {}", chip));
            if (c.size() < 9) continue;
            const int code = Tables::toInt(c.substr(6, 3));
            if (code == 492 && !phoneBox) phoneBox = cell;
            if (code == 0 || (code >= 700 && code <= 999)) continue;  // people are checked by their rows
            for (const std::string& p : picturesOf(code)) ask(p, cell, fmt::format("object {}", code));
        }
    for (const auto& [name, at] : missing) {
        const auto [cell, count] = at;
        const std::string others = count > 1 ? fmt::format(" (and {} more cells)", count - 1) : "";
        ctx.at("mapData.txt", cell.y, fmt::format("cell ({}, {})", cell.x, cell.y),
               fmt::format("{} has no picture {}{}", what[name], name, others));
    }

    for (const char* shared : {"MAP_SHADOW_BMP_CHARACTER", "MAP_SHADOW_BMP_SMALL", "FUKIDASHI_BMP_ALERT",
                               "FUKIDASHI_BMP_TALK", "FUKIDASHI_BMP_PHOTO"})
        if (!ctx.pkg.hasPicture(shared))
            ctx.at("pictures/" + std::string(shared) + ".png", 0, "", "missing: a picture every episode shows");

    const DataFile& mobs = ctx.pkg.file("mobData.txt");
    for (std::size_t r = 1; r < mobs.rows.size(); ++r) {
        const Row& row = mobs.rows[r];
        // The field leaves out a row with no picture (the table is padded with such rows).
        const int bmp = row.size() > Tables::MOB_BMP_NO ? Tables::toInt(row[Tables::MOB_BMP_NO]) : 0;
        if (bmp <= 0) continue;
        needFigure(ctx, bmp, "mobData.txt", static_cast<int>(r), "spot " + row[Tables::MOB_POS_NO],
                   "the passer-by " + (row.size() > 2 ? row[2] : std::string()));
    }
    if (phoneBox)
        for (int t = 1; t <= 3; ++t)
            needFigure(ctx, AnimTellBoxMC::PERSON_BMP_BASE + t, "mapData.txt", phoneBox->y,
                       fmt::format("cell ({}, {})", phoneBox->x, phoneBox->y),
                       fmt::format("the phone box's caller {}", t));
}

}  // namespace check
