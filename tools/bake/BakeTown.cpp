// The town: content/town/town.yaml (ground, roads, walls, scenery, people's spots, tagged
// cells), warps.yaml and mobs.yaml become the map, warp and passer-by tables of textfile/
// and the top-down town picture. The data step reads the three tables from there.
//
// Besides its own formats the step checks what the field engine takes on trust: the area
// rectangles agree with the engine's area table, the ground never steps up or down except on
// the stairs, every warp arrives on free ground in its stated area and at the right height,
// and every tagged cell can be walked against from the start with only the gates of its own
// town section open.
#include <yaml-cpp/yaml.h>
#include <fmt/core.h>

#include <array>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include "Bake.h"
#include "SvgRaster.h"
#include "TownGeometry.h"

namespace {

namespace fs = bake::fs;
namespace town = bake::town;

constexpr int kPicturePixelsPerCell = 3;
constexpr int kPictureMargin = 12;  // cells of the map's edge that the town picture leaves out
constexpr int kMobRows = 50;
constexpr const char* kPictureName = "TOWN_MAP_BMP";

struct Rect {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    [[nodiscard]] bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct Kind {
    int no = 0;
    std::string colour = "#888888";
    bool round = false;
};

struct Cell {
    int walk = 0;
    int chip = 0;
    int obj = 0;
    int tag = 0;
    int objLine = 0;  // source line that put the object / the tag here
    int tagLine = 0;
};

// A tagged place that must be reachable: its cells and where it was written.
struct Target {
    std::string what;
    std::vector<std::pair<int, int>> cells;
    int section = 1;
    int line = 0;
};

// One picture shape, in cells.
struct Shape {
    Rect r;
    std::string colour;
    bool round = false;
};

class TownBake {
public:
    TownBake(const bake::Context& ctx, bake::Result& result) : ctx_(ctx), result_(result) {}
    void run();

private:
    void error(const fs::path& file, int line, const std::string& message) {
        result_.errors.push_back(fmt::format("{}:{}: {}", file.string(), line, message));
    }
    void fault(int line, const std::string& message) { error(townFile_, line, message); }
    static int lineOf(const YAML::Node& n) { return n.Mark().line + 1; }

    std::optional<YAML::Node> load(const fs::path& file);
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }
    Cell& at(int x, int y) { return cells_[static_cast<std::size_t>(y * width_ + x)]; }
    const Cell& at(int x, int y) const { return cells_[static_cast<std::size_t>(y * width_ + x)]; }

    std::optional<std::pair<int, int>> point(const YAML::Node& n, const char* what);
    std::optional<Rect> rect(const YAML::Node& n, const char* what);
    std::optional<int> chipOf(const YAML::Node& n);
    const Kind* kindOf(const YAML::Node& n);

    void readKinds(const YAML::Node& y);
    void readAreas(const YAML::Node& y);
    void readGround(const YAML::Node& y);
    void readSolid(const YAML::Node& y);
    void placeObject(int x, int y, int no, int line);
    void blockFoot(int x, int y, int w, int h, int line);
    void readScenery(const YAML::Node& y);
    void readRuns(const YAML::Node& y);
    void tagCells(const Rect& r, int tag, int walk, int line);
    void readSpots(const YAML::Node& y);
    void readEvents(const YAML::Node& y);

    bool passable(int x, int y, int openSection) const;
    bool standable(int x, int y, int openSection) const;
    std::vector<char> reachable(int openSection) const;
    void checkStart();
    void checkSteps();
    void checkTargets();
    void readWarps();
    void readMobs();

    std::string mapTable() const;
    std::string picture() const;
    void writeText(const fs::path& out, const std::string& text);

    const bake::Context& ctx_;
    bake::Result& result_;
    fs::path townFile_, warpFile_, mobFile_;
    int width_ = 0, height_ = 0;
    std::pair<int, int> start_{0, 0};
    std::map<std::string, Kind> chips_, objects_;
    std::map<int, std::string> chipColour_;
    std::vector<Cell> cells_;
    std::vector<Shape> shapes_;
    std::vector<Target> targets_;
    std::map<int, std::pair<int, int>> spots_;  // spot code -> cell
    std::vector<std::vector<std::string>> warpRows_, mobRows_;
};

std::optional<YAML::Node> TownBake::load(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error(file, 0, "missing: part of the town's source");
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    try {
        return YAML::Load(ss.str());
    } catch (const YAML::Exception& e) {
        error(file, e.mark.line + 1, e.msg);
        return std::nullopt;
    }
}

std::optional<std::pair<int, int>> TownBake::point(const YAML::Node& n, const char* what) {
    if (!n || !n.IsSequence() || n.size() != 2) {
        fault(n ? lineOf(n) : 0, fmt::format("\"{}\" must be a cell [x, y]", what));
        return std::nullopt;
    }
    try {
        const int x = n[0].as<int>(), y = n[1].as<int>();
        if (!inside(x, y)) {
            fault(lineOf(n), fmt::format("cell ({}, {}) lies outside the {} x {} map", x, y, width_, height_));
            return std::nullopt;
        }
        return std::make_pair(x, y);
    } catch (const YAML::Exception&) {
        fault(lineOf(n), fmt::format("\"{}\" must be a cell [x, y] of whole numbers", what));
        return std::nullopt;
    }
}

std::optional<Rect> TownBake::rect(const YAML::Node& n, const char* what) {
    if (!n || !n.IsSequence() || n.size() != 4) {
        fault(n ? lineOf(n) : 0, fmt::format("\"{}\" must be a rectangle [x0, y0, x1, y1]", what));
        return std::nullopt;
    }
    try {
        Rect r{n[0].as<int>(), n[1].as<int>(), n[2].as<int>(), n[3].as<int>()};
        if (r.x1 < r.x0 || r.y1 < r.y0 || !inside(r.x0, r.y0) || !inside(r.x1, r.y1)) {
            fault(lineOf(n), fmt::format("rectangle [{}, {}, {}, {}] is empty or leaves the map", r.x0, r.y0, r.x1,
                                         r.y1));
            return std::nullopt;
        }
        return r;
    } catch (const YAML::Exception&) {
        fault(lineOf(n), fmt::format("\"{}\" must hold whole numbers", what));
        return std::nullopt;
    }
}

std::optional<int> TownBake::chipOf(const YAML::Node& n) {
    const std::string name = n ? n.as<std::string>("") : "";
    const auto it = chips_.find(name);
    if (it == chips_.end()) {
        fault(n ? lineOf(n) : 0, fmt::format("unknown ground chip \"{}\"", name));
        return std::nullopt;
    }
    return it->second.no;
}

const Kind* TownBake::kindOf(const YAML::Node& n) {
    const std::string name = n ? n.as<std::string>("") : "";
    const auto it = objects_.find(name);
    if (it == objects_.end()) {
        fault(n ? lineOf(n) : 0, fmt::format("unknown object \"{}\"", name));
        return nullptr;
    }
    return &it->second;
}

void TownBake::readKinds(const YAML::Node& y) {
    auto table = [&](const char* key, std::map<std::string, Kind>& out, int lo, int hi) {
        for (const auto& kv : y[key]) {
            Kind k;
            const YAML::Node v = kv.second;
            k.no = v["no"].as<int>(-1);
            k.colour = v["colour"].as<std::string>(k.colour);
            k.round = v["shape"].as<std::string>("") == "round";
            if (k.no < lo || k.no > hi)
                fault(lineOf(kv.second), fmt::format("\"{}\" needs a number \"no\" in {}..{}",
                                                     kv.first.as<std::string>(), lo, hi));
            out[kv.first.as<std::string>()] = k;
        }
    };
    table("chips", chips_, 0, 999);
    table("objects", objects_, 1, 499);
    for (const auto& [name, k] : chips_) chipColour_[k.no] = k.colour;
}

// Each area names the rectangles it covers; every cell of them must be that area in the
// engine's own table, so the header's area label and the warps agree with the picture.
void TownBake::readAreas(const YAML::Node& y) {
    for (const YAML::Node& a : y["areas"]) {
        const std::string name = a["name"].as<std::string>("");
        int area = 0;
        for (int i = 1; i <= town::kAreaCount; ++i)
            if (name == town::kAreaNames[i]) area = i;
        if (area == 0) {
            fault(lineOf(a), fmt::format("unknown area \"{}\"", name));
            continue;
        }
        const auto chip = chipOf(a["chip"]);
        for (const YAML::Node& rn : a["rects"]) {
            const auto r = rect(rn, "rects");
            if (!r) continue;
            int wrong = 0;
            std::pair<int, int> first;
            for (int cy = r->y0; cy <= r->y1; ++cy)
                for (int cx = r->x0; cx <= r->x1; ++cx) {
                    if (town::areaOf(cx, cy) != area && wrong++ == 0) first = {cx, cy};
                    if (chip) at(cx, cy).chip = *chip;
                }
            if (wrong)
                fault(lineOf(rn), fmt::format("{} cells of this rectangle are not in {}, the first ({}, {}) is in {}",
                                              wrong, name, first.first, first.second,
                                              town::kAreaNames[town::areaOf(first.first, first.second)]));
        }
    }
}

void TownBake::readGround(const YAML::Node& y) {
    for (const YAML::Node& p : y["paint"]) {
        const auto chip = chipOf(p["chip"]);
        const auto r = rect(p["rect"], "rect");
        if (!chip || !r) continue;
        for (int cy = r->y0; cy <= r->y1; ++cy)
            for (int cx = r->x0; cx <= r->x1; ++cx) at(cx, cy).chip = *chip;
        if (p["solid"].as<bool>(false))
            for (int cy = r->y0; cy <= r->y1; ++cy)
                for (int cx = r->x0; cx <= r->x1; ++cx) at(cx, cy).walk = 1;
    }
    // A road is a polyline of axis-parallel legs, `width` cells wide to the right and below.
    for (const YAML::Node& road : y["roads"]) {
        const auto chip = chipOf(road["chip"]);
        const int w = road["width"].as<int>(2);
        std::optional<std::pair<int, int>> prev;
        for (const YAML::Node& pn : road["path"]) {
            const auto p = point(pn, "path");
            if (!p) break;
            if (prev) {
                if (prev->first != p->first && prev->second != p->second) {
                    fault(lineOf(pn), "a road turns only at right angles");
                    break;
                }
                const int x0 = std::min(prev->first, p->first), x1 = std::max(prev->first, p->first) + w - 1;
                const int y0 = std::min(prev->second, p->second), y1 = std::max(prev->second, p->second) + w - 1;
                for (int cy = y0; cy <= y1; ++cy)
                    for (int cx = x0; cx <= x1; ++cx)
                        if (inside(cx, cy) && chip) at(cx, cy).chip = *chip;
            }
            prev = p;
        }
    }
}

void TownBake::readSolid(const YAML::Node& y) {
    for (const YAML::Node& sn : y["solid"]) {
        const auto r = rect(sn, "solid");
        if (!r) continue;
        for (int cy = r->y0; cy <= r->y1; ++cy)
            for (int cx = r->x0; cx <= r->x1; ++cx) at(cx, cy).walk = 1;
    }
    for (const YAML::Node& on : y["open"]) {
        const auto r = rect(on, "open");
        if (!r) continue;
        for (int cy = r->y0; cy <= r->y1; ++cy)
            for (int cx = r->x0; cx <= r->x1; ++cx) at(cx, cy).walk = 0;
    }
}

void TownBake::placeObject(int x, int y, int no, int line) {
    Cell& c = at(x, y);
    if (c.obj != 0) {
        fault(line, fmt::format("cell ({}, {}) already holds object {} (line {})", x, y, c.obj, c.objLine));
        return;
    }
    c.obj = no;
    c.objLine = line;
}

// A footprint reaches from its cell to the right (x) and up the map (y), which is where a
// picture drawn above and behind the cell's point stands.
void TownBake::blockFoot(int x, int y, int w, int h, int line) {
    for (int cy = y - h + 1; cy <= y; ++cy)
        for (int cx = x; cx < x + w; ++cx) {
            if (!inside(cx, cy)) {
                fault(line, fmt::format("the footprint leaves the map at ({}, {})", cx, cy));
                return;
            }
            at(cx, cy).walk = std::max(at(cx, cy).walk, 1);
        }
}

void TownBake::readScenery(const YAML::Node& y) {
    for (const YAML::Node& s : y["scenery"]) {
        // An episode's own prop is written by its number and drawn only in that episode.
        Kind prop;
        const int number = s["obj"].as<int>(0);
        prop.no = number;
        const Kind* k = number >= 500 && number <= 699 ? &prop : kindOf(s["obj"]);
        const auto p = point(s["at"], "at");
        if (!k || !p) continue;
        int w = 1, h = 1;
        if (const YAML::Node f = s["foot"]) {
            w = f[0].as<int>(1);
            h = f[1].as<int>(1);
        }
        placeObject(p->first, p->second, k->no, lineOf(s));
        blockFoot(p->first, p->second, w, h, lineOf(s));
        if (w > 0 && h > 0) shapes_.push_back({{p->first, p->second - h + 1, p->first + w - 1, p->second}, k->colour,
                                               k->round});
    }
}

// A run: one kind every `every` cells along a straight line; with `solid` the whole line
// blocks (a fence, a hedge), without it only the cells that hold an object do.
void TownBake::readRuns(const YAML::Node& y) {
    for (const YAML::Node& run : y["runs"]) {
        const Kind* k = kindOf(run["obj"]);
        const auto a = point(run["from"], "from");
        const auto b = point(run["to"], "to");
        if (!k || !a || !b) continue;
        if (a->first != b->first && a->second != b->second) {
            fault(lineOf(run), "a run goes straight along x or y");
            continue;
        }
        const int every = std::max(1, run["every"].as<int>(1));
        const bool solid = run["solid"].as<bool>(false);
        const int dx = (b->first > a->first) - (b->first < a->first), dy = (b->second > a->second) - (b->second < a->second);
        const int n = std::max(std::abs(b->first - a->first), std::abs(b->second - a->second));
        for (int i = 0; i <= n; ++i) {
            const int cx = a->first + dx * i, cy = a->second + dy * i;
            if (solid) at(cx, cy).walk = 1;
            if (i % every == 0) {
                placeObject(cx, cy, k->no, lineOf(run));
                at(cx, cy).walk = 1;
                shapes_.push_back({{cx, cy, cx, cy}, k->colour, k->round});
            }
        }
        if (solid)
            shapes_.push_back({{std::min(a->first, b->first), std::min(a->second, b->second),
                                std::max(a->first, b->first), std::max(a->second, b->second)},
                               k->colour, false});
    }
}

void TownBake::tagCells(const Rect& r, int tag, int walk, int line) {
    for (int cy = r.y0; cy <= r.y1; ++cy)
        for (int cx = r.x0; cx <= r.x1; ++cx) {
            Cell& c = at(cx, cy);
            if (c.tag != 0 && c.tag != tag) {
                fault(line, fmt::format("cell ({}, {}) already carries the tag {} (line {})", cx, cy, c.tag, c.tagLine));
                continue;
            }
            c.tag = tag;
            c.tagLine = line;
            c.walk = walk;
        }
}

std::string describeTag(int tag) { return std::to_string(tag); }

int sectionAt(int x, int y) { return town::sectionOf(town::areaOf(x, y)); }

// A spot is where a figure stands: its code on its cell and, for a person one can talk to,
// the talk tag on the 2 x 2 cells from there (walk code 9, so the episode decides).
void TownBake::readSpots(const YAML::Node& y) {
    for (const YAML::Node& s : y["spots"]) {
        const int code = s["code"].as<int>(0);
        const auto p = point(s["at"], "at");
        if (code < 700 || code > 999) {
            fault(lineOf(s), fmt::format("spot code {} is not in 700..999", code));
            continue;
        }
        if (!p) continue;
        if (!spots_.emplace(code, *p).second) {
            fault(lineOf(s), fmt::format("spot {} is placed twice", code));
            continue;
        }
        placeObject(p->first, p->second, code, lineOf(s));
        if (const YAML::Node h = s["height"]) {
            const bool up = h.as<std::string>("") == "raised";
            if (up != town::raised(p->first, p->second))
                fault(lineOf(h), fmt::format("spot {} at ({}, {}) is meant to stand {} but the ground there is {}", code,
                                             p->first, p->second, up ? "raised" : "low", up ? "low" : "raised"));
        }
        const int tag = s["tag"].as<int>(0);
        if (tag == 0) continue;
        if (code < 800 || tag / 10000 != 10) {
            fault(lineOf(s), fmt::format("spot {}: only a person's spot (800..999) carries a talk tag 10SSCC", code));
            continue;
        }
        const Rect r{p->first, p->second, std::min(p->first + 1, width_ - 1), std::min(p->second + 1, height_ - 1)};
        tagCells(r, tag, 9, lineOf(s));
        Target t{fmt::format("spot {} (tag {})", code, tag), {}, sectionAt(p->first, p->second), lineOf(s)};
        for (int cy = r.y0; cy <= r.y1; ++cy)
            for (int cx = r.x0; cx <= r.x1; ++cx) t.cells.emplace_back(cx, cy);
        targets_.push_back(std::move(t));
    }
}

// Tagged cells: stage events, photo places, section-2 places and gates, optionally with the
// object that marks them.
void TownBake::readEvents(const YAML::Node& y) {
    for (const YAML::Node& e : y["events"]) {
        const int tag = e["tag"].as<int>(0);
        const int walk = e["walk"].as<int>(9);
        const auto r = rect(e["cells"], "cells");
        if (tag < 100000 || tag > 999999) {
            fault(lineOf(e), fmt::format("event tag {} is not six digits", tag));
            continue;
        }
        if (walk == 0) {
            fault(lineOf(e), fmt::format("tag {} on free cells would never be walked against", tag));
            continue;
        }
        if (!r) continue;
        if (const YAML::Node o = e["obj"]) {
            int no = o.as<int>(0);
            if (no == 0) {
                const Kind* k = kindOf(o);
                no = k ? k->no : 0;
            }
            const auto p = point(e["at"], "at");
            if (no > 0 && p) placeObject(p->first, p->second, no, lineOf(e));
        }
        tagCells(*r, tag, walk, lineOf(e));
        const int kind = tag / 10000;
        if (kind == 99 && tag / 100 % 100 == 99) continue;  // gates are walked through, not sought
        Target t{fmt::format("tag {}", describeTag(tag)), {}, sectionAt(r->x0, r->y0), lineOf(e)};
        for (int cy = r->y0; cy <= r->y1; ++cy)
            for (int cx = r->x0; cx <= r->x1; ++cx) t.cells.emplace_back(cx, cy);
        targets_.push_back(std::move(t));
    }
}

// Whether the player may stand on a cell when the gates of sections up to `openSection`
// stand open (the tutorial's gate counts as open). Walk-code-9 cells of people and events
// count as solid: they are what the player walks against.
bool TownBake::passable(int x, int y, int openSection) const {
    if (!inside(x, y) || x == 0 || y == 0 || x == width_ - 1 || y == height_ - 1) return false;
    const Cell& c = at(x, y);
    if (c.walk == 0) return true;
    if (c.walk != 9) return false;
    if (c.tag == 999999) return true;
    if (c.tag >= 999992 && c.tag <= 999994) return openSection >= c.tag - 999990;
    return c.tag / 10000 == 40;
}

bool TownBake::standable(int x, int y, int openSection) const {
    return passable(x, y, openSection) && passable(x + 1, y, openSection) && passable(x, y + 1, openSection) &&
           passable(x + 1, y + 1, openSection);
}

// Player cells reachable from the start, one byte a cell.
std::vector<char> TownBake::reachable(int openSection) const {
    std::vector<char> seen(cells_.size(), 0);
    std::deque<std::pair<int, int>> queue;
    if (standable(start_.first, start_.second, openSection)) {
        queue.push_back(start_);
        seen[static_cast<std::size_t>(start_.second * width_ + start_.first)] = 1;
    }
    static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, -1}, {0, 1}};
    while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        for (const auto& d : kSteps) {
            const int nx = x + d[0], ny = y + d[1];
            if (!inside(nx, ny) || seen[static_cast<std::size_t>(ny * width_ + nx)]) continue;
            if (!standable(nx, ny, openSection)) continue;
            seen[static_cast<std::size_t>(ny * width_ + nx)] = 1;
            queue.emplace_back(nx, ny);
        }
    }
    return seen;
}

void TownBake::checkStart() {
    if (!standable(start_.first, start_.second, 1))
        fault(0, fmt::format("the player's starting cells from ({}, {}) are not free", start_.first, start_.second));
}

// The figure's height changes only on the stairs, so two neighbouring places where the
// player can stand must both be low or both raised unless one of them is on a flight.
void TownBake::checkSteps() {
    int reported = 0;
    for (int y = 1; y + 2 < height_ && reported < 20; ++y)
        for (int x = 1; x + 2 < width_ && reported < 20; ++x) {
            if (!standable(x, y, 4)) continue;
            for (const auto& [nx, ny] : {std::make_pair(x + 1, y), std::make_pair(x, y + 1)}) {
                if (!standable(nx, ny, 4) || town::onStairs(x, y) || town::onStairs(nx, ny)) continue;
                if (town::raised(x, y) != town::raised(nx, ny)) {
                    fault(0, fmt::format("the ground steps {} between ({}, {}) and ({}, {}) with no stairs",
                                         town::raised(x, y) ? "down" : "up", x, y, nx, ny));
                    ++reported;
                }
            }
        }
}

// Every tagged place can be walked against: some reachable player cell probes one of its
// cells (the two cells ahead in any of the four directions).
void TownBake::checkTargets() {
    std::array<std::vector<char>, 5> reach;
    for (int s = 1; s <= 4; ++s) reach[static_cast<std::size_t>(s)] = reachable(s);
    for (const Target& t : targets_) {
        const auto& seen = reach[static_cast<std::size_t>(t.section)];
        auto from = [&](int px, int py) { return inside(px, py) && seen[static_cast<std::size_t>(py * width_ + px)]; };
        bool ok = false;
        for (const auto& [cx, cy] : t.cells) {
            // Player cells whose probes reach (cx, cy): right (x+2), left (x-1), up (y-1), down (y+2).
            ok = ok || from(cx - 2, cy) || from(cx - 2, cy - 1) || from(cx + 1, cy) || from(cx + 1, cy - 1) ||
                 from(cx, cy + 1) || from(cx - 1, cy + 1) || from(cx, cy - 2) || from(cx - 1, cy - 2);
            if (ok) break;
        }
        if (!ok)
            fault(t.line, fmt::format("{} cannot be walked against from the start with the gates of section {} open",
                                      t.what, t.section));
    }
}

// warps.yaml: a list; rows 1 to 12 are the twelve areas in area order.
//   - {tag: JINJA, name: 神社, detail: "...", at: [x, y], height: 0, area: JINJA, note: ...}
void TownBake::readWarps() {
    const auto y = load(warpFile_);
    if (!y) return;
    warpRows_.push_back({"no", "tag", "mapName", "detailName", "townNo", "cellX", "cellY", "playerZ", "heightStep",
                         "activeAreaNo", "comment"});
    const auto reach = reachable(4);
    std::set<std::string> tags;
    std::vector<std::pair<int, int>> areas;  // area and line of each row
    int row = 0;
    for (const YAML::Node& w : (*y)["warps"]) {
        ++row;
        const int line = lineOf(w);
        auto bad = [&](const std::string& m) { error(warpFile_, line, m); };
        const std::string tag = w["tag"].as<std::string>("");
        bool upper = !tag.empty();
        for (char c : tag) upper &= (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!upper) bad(fmt::format("warp tag \"{}\" must be an upper-case word", tag));
        if (!tags.insert(tag).second) bad(fmt::format("warp tag {} is used twice", tag));
        const YAML::Node cell = w["at"];
        int x = 0, cy = 0;
        if (cell && cell.IsSequence() && cell.size() == 2) {
            x = cell[0].as<int>(0);
            cy = cell[1].as<int>(0);
        }
        const int heightStep = w["height"].as<int>(0);
        const std::string areaName = w["area"].as<std::string>("");
        int area = 0;
        for (int i = 1; i <= town::kAreaCount; ++i)
            if (areaName == town::kAreaNames[i]) area = i;
        if (area == 0) bad(fmt::format("warp {}: unknown area \"{}\"", tag, areaName));
        areas.push_back({area, line});
        if (!inside(x, cy) || !standable(x, cy, 4)) {
            bad(fmt::format("warp {} arrives on a blocked cell at ({}, {})", tag, x, cy));
        } else {
            if (area && town::areaOf(x, cy) != area)
                bad(fmt::format("warp {} arrives at ({}, {}) in {}, not in {}", tag, x, cy,
                                town::kAreaNames[town::areaOf(x, cy)], areaName));
            if ((heightStep > 0) != town::raised(x, cy))
                bad(fmt::format("warp {} has height {} but ({}, {}) is {} ground", tag, heightStep, x, cy,
                                town::raised(x, cy) ? "raised" : "low"));
            if (!reach[static_cast<std::size_t>(cy * width_ + x)])
                bad(fmt::format("warp {} arrives at ({}, {}), which cannot be walked to from the start", tag, x, cy));
        }
        if (heightStep < 0 || heightStep > 2) bad(fmt::format("warp {}: height is 0, 1 or 2", tag));
        const std::string name = w["name"].as<std::string>("");
        if (name.empty()) bad(fmt::format("warp {} needs a name", tag));
        warpRows_.push_back({std::to_string(row), tag, name, w["detail"].as<std::string>("none"),
                             std::to_string(area ? town::sectionOf(area) : 0), std::to_string(x), std::to_string(cy),
                             heightStep == 1 ? "-96" : "0", std::to_string(heightStep), std::to_string(area),
                             w["note"].as<std::string>("none")});
    }
    // A full table opens with the twelve areas' own warps, in area order.
    if (areas.size() >= static_cast<std::size_t>(town::kAreaCount))
        for (int n = 1; n <= town::kAreaCount; ++n)
            if (areas[static_cast<std::size_t>(n - 1)].first != n)
                error(warpFile_, areas[static_cast<std::size_t>(n - 1)].second,
                      fmt::format("warp row {} must be the warp of area {}", n, town::kAreaNames[n]));
}

// mobs.yaml: up to fifty passers-by; each stands on a spot of town.yaml and is talked to
// through that spot's talk tag.
//   - {spot: 823, name: ..., bmp: 18}
void TownBake::readMobs() {
    const auto y = load(mobFile_);
    if (!y) return;
    mobRows_.push_back({"no", "positionNo", "name", "bmpNo", "eventNo", "talkNo"});
    std::set<int> used;
    for (const YAML::Node& m : (*y)["mobs"]) {
        const int line = lineOf(m);
        const int spot = m["spot"].as<int>(0), bmp = m["bmp"].as<int>(0);
        const std::string name = m["name"].as<std::string>("");
        const auto it = spots_.find(spot);
        int tag = 0;
        if (spot < 800 || it == spots_.end()) {
            error(mobFile_, line, fmt::format("passer-by spot {} is not a person's spot of the town", spot));
        } else {
            tag = at(it->second.first, it->second.second).tag;
            if (tag == 0) error(mobFile_, line, fmt::format("spot {} has no talk tag to talk through", spot));
        }
        if (!used.insert(spot).second) error(mobFile_, line, fmt::format("two passers-by stand on spot {}", spot));
        if (bmp <= 0) error(mobFile_, line, "a passer-by needs a picture number above 0");
        if (name.empty()) error(mobFile_, line, "a passer-by needs a name");
        mobRows_.push_back({std::to_string(mobRows_.size()), std::to_string(spot), name, std::to_string(bmp),
                            std::to_string(tag), "1"});
    }
    if (mobRows_.size() > kMobRows + 1) error(mobFile_, 0, fmt::format("at most {} passers-by", kMobRows));
    while (mobRows_.size() <= kMobRows) mobRows_.push_back({std::to_string(mobRows_.size()), "0", "none", "0", "0", "0"});
}

std::string TownBake::mapTable() const {
    std::string out;
    out.reserve(cells_.size() * 12);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Cell& c = at(x, y);
            if (x) out += '\t';
            out += fmt::format("{},{:03},{:03}", c.walk, c.chip, c.obj);
            if (c.tag) out += fmt::format(",{}", c.tag);
        }
        out += "\r\n";
    }
    return out;
}

// The town seen from above, for the town map and the hint map: ground by chip colour, then
// the scenery's footprints, then the tagged gates. It covers the map less its outer margin.
std::string TownBake::picture() const {
    const int s = kPicturePixelsPerCell;
    const int m = width_ > 4 * kPictureMargin && height_ > 4 * kPictureMargin ? kPictureMargin : 0;
    const int w = (width_ - 2 * m) * s, h = (height_ - 2 * m) * s;
    std::string svg = fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\">\n", w, h);
    svg += fmt::format("<g transform=\"translate({},{})\" shape-rendering=\"crispEdges\">\n", -m * s, -m * s);
    for (int y = m; y < height_ - m; ++y) {
        int x = m;
        while (x < width_ - m) {
            const int chip = at(x, y).chip;
            int end = x;
            while (end + 1 < width_ - m && at(end + 1, y).chip == chip) ++end;
            const auto it = chipColour_.find(chip);
            svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\"/>\n", x * s, y * s,
                               (end - x + 1) * s, s, it == chipColour_.end() ? "#8a8a7a" : it->second);
            x = end + 1;
        }
    }
    svg += "</g>\n";
    svg += fmt::format("<g transform=\"translate({},{})\" stroke=\"#3a2b35\" stroke-width=\"1\">\n", -m * s, -m * s);
    for (const Shape& sh : shapes_) {
        const double x0 = sh.r.x0 * s, y0 = sh.r.y0 * s;
        const double rw = (sh.r.x1 - sh.r.x0 + 1) * s, rh = (sh.r.y1 - sh.r.y0 + 1) * s;
        if (sh.round)
            svg += fmt::format("<ellipse cx=\"{}\" cy=\"{}\" rx=\"{}\" ry=\"{}\" fill=\"{}\"/>\n", x0 + rw / 2,
                               y0 + rh / 2, rw / 2 + 1, rh / 2 + 1, sh.colour);
        else
            svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\"/>\n", x0, y0, rw, rh,
                               sh.colour);
    }
    svg += "</g>\n</svg>\n";
    return svg;
}

void TownBake::writeText(const fs::path& out, const std::string& text) {
    bake::countWrite(result_, out, bake::writeIfChanged(out, text));
}

void TownBake::run() {
    townFile_ = ctx_.content / "town" / "town.yaml";
    warpFile_ = ctx_.content / "town" / "warps.yaml";
    mobFile_ = ctx_.content / "town" / "mobs.yaml";
    // A content tree without a town (a test's picture fixture) has no town tables.
    if (!fs::exists(townFile_)) return;
    const auto y = load(townFile_);
    if (!y) return;
    const YAML::Node size = (*y)["size"];
    width_ = size && size.IsSequence() && size.size() == 2 ? size[0].as<int>(0) : 0;
    height_ = width_ ? size[1].as<int>(0) : 0;
    if (width_ < 8 || height_ < 8) {
        fault(size ? lineOf(size) : 1, "\"size\" must be [width, height] of at least 8 cells each");
        return;
    }
    cells_.assign(static_cast<std::size_t>(width_ * height_), Cell{});
    readKinds(*y);
    if (const auto ground = chipOf((*y)["ground"]))
        for (Cell& c : cells_) c.chip = *ground;
    if (const auto s = point((*y)["start"], "start")) start_ = *s;
    // The outermost rows and columns are a border the player never reaches.
    for (int x = 0; x < width_; ++x) at(x, 0).walk = at(x, height_ - 1).walk = 1;
    for (int cy = 0; cy < height_; ++cy) at(0, cy).walk = at(width_ - 1, cy).walk = 1;
    readAreas(*y);
    readGround(*y);
    readSolid(*y);
    readScenery(*y);
    readRuns(*y);
    readSpots(*y);
    readEvents(*y);
    checkStart();
    checkSteps();
    checkTargets();
    readWarps();
    readMobs();
    if (!result_.errors.empty()) return;

    std::error_code ec;
    fs::create_directories(ctx_.out / "textfile", ec);
    fs::create_directories(ctx_.out / "pictures", ec);
    auto table = [](const std::vector<std::vector<std::string>>& rows) {
        std::string out;
        for (const auto& r : rows) {
            for (std::size_t c = 0; c < r.size(); ++c) out += (c ? "\t" : "") + r[c];
            out += "\r\n";
        }
        return out;
    };
    writeText(ctx_.out / "textfile" / "mapData.txt", mapTable());
    writeText(ctx_.out / "textfile" / "warpData.txt", table(warpRows_));
    writeText(ctx_.out / "textfile" / "mobData.txt", table(mobRows_));

    const fs::path png = ctx_.out / "pictures" / (std::string(kPictureName) + ".png");
    if (!bake::outOfDate(png, {townFile_})) {
        ++result_.skipped;
        return;
    }
    bake::SvgError svgError;
    const auto image = bake::renderSvg(picture(), townFile_, svgError);
    if (!image || !bake::writePng(*image, png)) {
        fault(svgError.line, "the town picture could not be drawn: " + svgError.message);
        return;
    }
    ++result_.built;
}

bake::Result bakeTown(const bake::Context& ctx) {
    bake::Result r;
    TownBake(ctx, r).run();
    return r;
}

const bake::Registrar kRegistrar{{"town", 12, bakeTown}};

}  // namespace
