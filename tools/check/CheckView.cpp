// The view rule: every figure a field talk speaks through, and every figure of the closing
// scene, stands whole inside the field's view from where the player stands at that moment.
//
// The map view keeps the player's cell point at (INI_VIEW_X, INI_VIEW_Y) of the stage, so a
// piece's place on the screen follows from its cell and the player's alone. The smallest
// display shows the stage and nothing more; the header covers its top, the footer its
// bottom, and during a walk-up talk the quest plate hangs under the header as well.
//
// Where the player stands: in the closing scene, on the cell of the clear's warp (warp2);
// in a talk with a cast member, on the cell of that member's talk tag nearest its spot.
#include <fmt/core.h>

#include <cstdlib>
#include <map>
#include <optional>

#include "Rules.h"
#include "Tables.h"
#include "game/EpisodeSpec.h"
#include "game/GAME_BASE.h"
#include "mc/game/MapGeometry.h"

namespace check {
namespace {

constexpr double kViewLeft = 0, kViewRight = 640;
constexpr double kHeaderBottom = 80;  // the header band on the stage
constexpr double kQuestBottom = 144;  // the quest plate under it, shown while walking
constexpr double kFooterTop = 1040;
// A figure's body around its feet: the 88 x 124 frame less its empty margins.
constexpr double kBodyHalfWidth = 28, kBodyHeight = 108, kBodyBelow = 2;

struct Place {
    MapCell cell;
    double lift = 0;  // the figure drawn this far down (negative: up)
};

struct TownCells {
    std::map<int, MapCell> objects;                // object code -> first cell
    std::map<int, std::vector<MapCell>> tagCells;  // event tag -> every cell
};

TownCells cellsOf(const Package& pkg) {
    TownCells t;
    const auto& rows = pkg.file("mapData.txt").rows;
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            const std::string& c = rows[y][x];
            const MapCell cell{static_cast<int>(x), static_cast<int>(y)};
            if (c.size() >= 9) t.objects.try_emplace(Tables::toInt(c.substr(6, 3)), cell);
            if (c.size() >= 16) t.tagCells[Tables::toInt(c.substr(10))].push_back(cell);
        }
    return t;
}

// The lift a cast member's figure is drawn with on its spot (CharacterMC::changeChar).
double castLift(int spot, MapCell c) {
    double lift = 0;
    if (spot == 808) lift += 8;
    if (spot == 903 || spot == 905) lift -= 96;
    if (Tables::checkHeight96(c.x, c.y)) lift -= 96;
    return lift;
}

struct Shown {
    double left, top, right, bottom;
};

Shown bodyOf(const Place& player, const Place& figure) {
    const ViewPoint p = mapgeo::toView(player.cell), f = mapgeo::toView(figure.cell);
    const double x = GAME_BASE::INI_VIEW_X + f.x - p.x + mapgeo::FIGURE_X;
    const double y = GAME_BASE::INI_VIEW_Y + f.y - p.y + figure.lift;
    return {x - kBodyHalfWidth, y - kBodyHeight, x + kBodyHalfWidth, y + kBodyBelow};
}

// How the body misses the view, or nothing when it stands whole inside.
std::optional<std::string> missOf(const Shown& b, double top) {
    std::string m;
    auto add = [&](const char* side, double px) {
        if (px > 0) m += fmt::format("{}{} px past the {}", m.empty() ? "" : ", ", static_cast<int>(px), side);
    };
    add("left edge", kViewLeft - b.left);
    add("right edge", b.right - kViewRight);
    add(top == kHeaderBottom ? "header" : "quest plate", top - b.top);
    add("footer", b.bottom - kFooterTop);
    if (m.empty()) return std::nullopt;
    return m;
}

struct EpisodeView {
    const Context& ctx;
    const Episode& e;
    const EpisodeSpec& spec;
    const TownCells& town;
    std::vector<std::string> names;  // cast names, index 1 on

    // Cast index of a speaker name; 0 when it is no cast member.
    [[nodiscard]] int castOf(const std::string& speaker) const {
        for (std::size_t k = 1; k < names.size() && k <= spec.cast.size(); ++k)
            if (names[k] == speaker && speaker != "ー") return static_cast<int>(k);
        return 0;
    }
    [[nodiscard]] std::optional<Place> castPlace(int k) const {
        const int spot = spec.cast[static_cast<std::size_t>(k - 1)].spot;
        const auto it = town.objects.find(spot);
        if (it == town.objects.end()) return std::nullopt;  // the map rule reports it
        return Place{it->second, castLift(spot, it->second)};
    }
    [[nodiscard]] std::optional<Place> figurePlace(int f) const {
        const FigureSpec& fs = spec.figures[static_cast<std::size_t>(f - 1)];
        const auto it = town.objects.find(fs.spot);
        if (it == town.objects.end()) return std::nullopt;
        return Place{it->second, static_cast<double>(fs.height)};
    }
    // Who answers to cast slot k once the clear has rearranged the field: the section-2
    // figure that takes the slot, else the field figure itself.
    [[nodiscard]] std::optional<Place> closingPlace(int k, std::string* what) const {
        for (const ClearSwap& s : spec.clearSwaps)
            if (s.cast == k && s.figure >= 1 && s.figure <= static_cast<int>(spec.figures.size())) {
                *what = fmt::format("section-2 figure {} ({})", s.figure, names[static_cast<std::size_t>(k)]);
                return figurePlace(s.figure);
            }
        if (k <= static_cast<int>(spec.figures.size())) {
            *what = fmt::format("section-2 figure {} ({})", k, names[static_cast<std::size_t>(k)]);
            return figurePlace(k);
        }
        *what = fmt::format("cast member {} ({})", k, names[static_cast<std::size_t>(k)]);
        return castPlace(k);
    }

    void fault(const Group& g, int row, const std::string& block, const std::string& m) const {
        ctx.inScenario(g, row, block, m);
    }

    // Where the closing scene finds the player: on the clear's warp, or, when the scene waits
    // for the player to step onto its place, on the first cell of that place.
    [[nodiscard]] std::optional<std::pair<Place, std::string>> closingStand() const {
        if (e.number(Tables::STAGE_SECTIO2_TRIGGER) == 1) {
            const auto it = town.tagCells.find(400000 + e.number(Tables::STAGE_SECTION2_NO));
            if (it == town.tagCells.end()) return std::nullopt;
            return std::pair{Place{it->second.front()}, std::string("the section-2 place")};
        }
        const std::string warp = e.cell(Tables::STAGE_WARP_2);
        const Row* w = ctx.pkg.rowByTag("warpData.txt", Tables::WARP_TAG, warp);
        if (!w || w->size() <= Tables::WARP_CELL_Y) return std::nullopt;  // the map rule reports it
        return std::pair{Place{{Tables::toInt((*w)[Tables::WARP_CELL_X]), Tables::toInt((*w)[Tables::WARP_CELL_Y])}},
                         "the clear's warp " + warp};
    }

    void closingScene(const Group& g, const Block& b) const {
        const auto stand = closingStand();
        if (!stand) return;
        const Place player = stand->first;
        const std::string& warp = stand->second;
        std::map<std::string, bool> seen;
        auto need = [&](const std::optional<Place>& at, const std::string& what) {
            if (!at || seen[what]) return;
            seen[what] = true;
            if (const auto miss = missOf(bodyOf(player, *at), kHeaderBottom))
                fault(g, b.row, b.tag,
                      fmt::format("{} at ({}, {}) is out of view from {} at ({}, {}): {}", what, at->cell.x, at->cell.y,
                                  warp, player.cell.x, player.cell.y, *miss));
        };
        for (std::size_t f = 1; f <= spec.figures.size(); ++f)
            need(figurePlace(static_cast<int>(f)), fmt::format("section-2 figure {}", f));
        for (int r = b.row; r <= b.last(); ++r) {
            const int k = castOf(ctx.pkg.line(g, r)[1]);
            if (k == 0) continue;
            std::string what;
            const auto at = closingPlace(k, &what);
            if (what.starts_with("section-2")) continue;  // checked above
            need(at, what);
        }
    }

    void fieldTalk(const Group& g, const Block& b, int partner) const {
        const CastSpec& c = spec.cast[static_cast<std::size_t>(partner - 1)];
        const auto spot = castPlace(partner);
        const auto tags = town.tagCells.find(c.eventTag);
        if (!spot || tags == town.tagCells.end()) return;
        const MapCell* best = nullptr;
        for (const MapCell& t : tags->second)
            if (!best || std::abs(t.x - spot->cell.x) + std::abs(t.y - spot->cell.y) <
                             std::abs(best->x - spot->cell.x) + std::abs(best->y - spot->cell.y))
                best = &t;
        const Place player{*best};
        std::map<int, bool> seen;
        for (int r = b.row; r <= b.last(); ++r) {
            const int k = castOf(ctx.pkg.line(g, r)[1]);
            if (k == 0 || seen[k]) continue;
            seen[k] = true;
            const auto at = castPlace(k);
            if (!at) continue;
            if (const auto miss = missOf(bodyOf(player, *at), kQuestBottom))
                fault(g, r, b.tag,
                      fmt::format("cast member {} ({}) at ({}, {}) is out of view from the talk's place ({}, {}): {}",
                                  k, names[static_cast<std::size_t>(k)], at->cell.x, at->cell.y, player.cell.x,
                                  player.cell.y, *miss));
        }
    }
};

// The cast member a field talk tag belongs to ("talk_3_2" -> 3); 0 for other tags.
int partnerOf(const std::string& tag) {
    if (!tag.starts_with("talk_")) return 0;
    const std::string rest = tag.substr(5);
    const auto bar = rest.find('_');
    if (bar == std::string::npos || bar == 0) return 0;
    for (std::size_t i = 0; i < rest.size(); ++i)
        if (i != bar && (rest[i] < '0' || rest[i] > '9')) return 0;
    return std::atoi(rest.substr(0, bar).c_str());
}

}  // namespace

void checkView(const Context& ctx) {
    const TownCells town = cellsOf(ctx.pkg);
    for (const Episode& e : ctx.pkg.episodes()) {
        const EpisodeSpec* spec = ctx.specOf(e.tag());
        const Group* g = ctx.pkg.group(e.tag());
        if (!spec || !g) continue;
        const EpisodeView v{ctx, e, *spec, town, e.cast()};
        for (const Block& b : g->blocks) {
            if (b.endRow < 0) continue;
            if (b.tag == "scenario_2") {
                v.closingScene(*g, b);
            } else if (const int k = partnerOf(b.tag); k >= 1 && k <= static_cast<int>(spec->cast.size())) {
                v.fieldTalk(*g, b, k);
            }
        }
    }
}

}  // namespace check
