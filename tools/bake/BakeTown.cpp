// Reading town.yaml into the grid of cells, and the step that runs the whole town bake.
#include "TownBake.h"

namespace bake::townbake {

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
        // The parser's marks count lines from 0, so 1 is added to match what an editor shows.
        error(file, e.mark.line + 1, e.msg);
        return std::nullopt;
    }
}

// A returned cell lies on the map, and callers rely on that to index the grid without a check of
// their own. On failure the fault is already recorded, so callers just skip the entry.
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
        // as<int>() throws for text or fractions, which is how a well-shaped pair such as [3, a]
        // gets here.
        fault(lineOf(n), fmt::format("\"{}\" must be a cell [x, y] of whole numbers", what));
        return std::nullopt;
    }
}

// Both corners belong to the rectangle: [3, 4, 3, 4] is one cell and [3, 4, 5, 4] is three. That
// is why the loops over a Rect run with <=. Checking the two corners is enough to know that all
// cells between them are on the map.
std::optional<Rect> TownBake::rect(const YAML::Node& n, const char* what) {
    if (!n || !n.IsSequence() || n.size() != 4) {
        fault(n ? lineOf(n) : 0, fmt::format("\"{}\" must be a rectangle [x0, y0, x1, y1]", what));
        return std::nullopt;
    }
    try {
        Rect r{n[0].as<int>(), n[1].as<int>(), n[2].as<int>(), n[3].as<int>()};
        if (r.x1 < r.x0 || r.y1 < r.y0 || !inside(r.x0, r.y0) || !inside(r.x1, r.y1)) {
            fault(lineOf(n),
                  fmt::format("rectangle [{}, {}, {}, {}] is empty or leaves the map", r.x0, r.y0, r.x1, r.y1));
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

// The pointer leads into objects_, a std::map, whose entries stay where they are when others are
// added. It holds as long as the entry isn't erased; readKinds must have filled the table before
// the first call.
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
            // A missing "no" becomes -1, which is below both tables' lower limits, so the range
            // check below reports it too.
            k.no = v["no"].as<int>(-1);
            k.colour = v["colour"].as<std::string>(k.colour);
            k.round = v["shape"].as<std::string>("") == "round";
            if (k.no < lo || k.no > hi)
                fault(lineOf(kv.second),
                      fmt::format("\"{}\" needs a number \"no\" in {}..{}", kv.first.as<std::string>(), lo, hi));
            // The entry is stored even when its number is out of range, so later uses of the name
            // don't add "unknown" faults. The recorded fault already keeps run from writing
            // anything.
            out[kv.first.as<std::string>()] = k;
        }
    };
    table("chips", chips_, 0, 999);
    table("objects", objects_, 1, 499);
    // chips_ is walked in order of name, so if two chips share a number, the colour of the later
    // name stays.
    for (const auto& [name, k] : chips_) chipColour_[k.no] = k.colour;
}

// Each area names the rectangles it covers; every cell of them must be that area in the
// engine's own table, so the header's area label and the warps agree with the picture.
void TownBake::readAreas(const YAML::Node& y) {
    for (const YAML::Node& a : y["areas"]) {
        const std::string name = a["name"].as<std::string>("");
        // 0 stands for "not found", which is why the search through the names starts at 1 and runs
        // up to and including kAreaCount.
        int area = 0;
        for (int i = 1; i <= town::kAreaCount; ++i)
            if (name == town::kAreaNames[i]) area = i;
        if (area == 0) {
            fault(lineOf(a), fmt::format("unknown area \"{}\"", name));
            continue;
        }
        // An unknown chip is reported here but doesn't end the entry: the rectangles are still
        // compared with the engine's table, only without being painted.
        const auto chip = chipOf(a["chip"]);
        for (const YAML::Node& rn : a["rects"]) {
            const auto r = rect(rn, "rects");
            if (!r) continue;
            int wrong = 0;
            std::pair<int, int> first;
            for (int cy = r->y0; cy <= r->y1; ++cy)
                for (int cx = r->x0; cx <= r->x1; ++cx) {
                    // The post-increment counts each mismatch while keeping just the first cell.
                    // With 5 wrong cells, first is set when wrong goes from 0 to 1, and one fault
                    // names the 5 and that cell, instead of five faults.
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

// Paint runs before roads, and both after the areas, so each layer covers the chips beneath it:
// ground, area, paint, road. Within a list, a later entry covers an earlier one.
void TownBake::readGround(const YAML::Node& y) {
    for (const YAML::Node& p : y["paint"]) {
        const auto chip = chipOf(p["chip"]);
        const auto r = rect(p["rect"], "rect");
        // Chip and rectangle are both read before this test, so an entry with two mistakes gets
        // both reported in one run.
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
        // Empty until the first point is read, so a path of a single point paints nothing.
        std::optional<std::pair<int, int>> prev;
        for (const YAML::Node& pn : road["path"]) {
            const auto p = point(pn, "path");
            // Without this point the next leg has no start, so the road ends here; legs already
            // painted stay.
            if (!p) break;
            if (prev) {
                // A leg may change x or y but not both. Two equal points in a row pass and paint
                // one square of the road's width.
                if (prev->first != p->first && prev->second != p->second) {
                    fault(lineOf(pn), "a road turns only at right angles");
                    break;
                }
                // The extra width goes on both axes, so legs overlap at a bend and leave no notch.
                // From (10, 5) to (14, 5) at width 2, the leg covers x 10..15 and y 5..6; a next
                // leg down from (14, 5) covers x 14..15.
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

// The "open" list is applied after "solid", so a doorway can be cut into a block: solid [10, 10,
// 20, 20] with open [14, 20, 15, 20] leaves two free cells in the lowest row. Scenery and runs
// come later and can block such cells again.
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

// A cell holds one object, with 0 meaning none; the first one stays and a second is reported along
// with the line that placed the first. Spot codes are stored in the same field, so a spot can't
// share a cell with scenery. The walk code is left to the caller, and (x, y) must be on the map.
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
    // For a foot 3 wide and 2 high at (10, 20) this covers x 10..12 and y 19..20. A width or
    // height of 0 gives an empty loop, so nothing is blocked.
    for (int cy = y - h + 1; cy <= y; ++cy)
        for (int cx = x; cx < x + w; ++cx) {
            if (!inside(cx, cy)) {
                fault(line, fmt::format("the footprint leaves the map at ({}, {})", cx, cy));
                // Stops at the first cell outside, so an overhanging footprint gives one fault
                // rather than one per cell.
                return;
            }
            // Taking the larger code turns a free cell (0) solid (1) but doesn't lower a cell that
            // already has a higher code.
            at(cx, cy).walk = std::max(at(cx, cy).walk, 1);
        }
}

void TownBake::readScenery(const YAML::Node& y) {
    for (const YAML::Node& s : y["scenery"]) {
        // An episode's own prop is written by its number and drawn only in that episode.
        Kind prop;
        // A name can't be read as a number and becomes 0, which lies outside 500..699 and so goes
        // to the objects table by name. Other numbers are looked up there as text as well.
        const int number = s["obj"].as<int>(0);
        prop.no = number;
        // k may point at prop, which lives for this one pass of the loop, so the pointer must not
        // be kept beyond it. Such a prop has Kind's default colour and shape.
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
        // The shape covers the same cells as the footprint. With a foot of [0, 0] the object is
        // placed, but it blocks nothing and adds no shape.
        if (w > 0 && h > 0)
            shapes_.push_back({{p->first, p->second - h + 1, p->first + w - 1, p->second}, k->colour, k->round});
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
        // At least 1, because i % every below would otherwise divide by 0.
        const int every = std::max(1, run["every"].as<int>(1));
        const bool solid = run["solid"].as<bool>(false);
        // Each comparison pair gives -1, 0 or 1, so a run may be written in either direction. From
        // (5, 8) to (5, 2) dx is 0, dy is -1 and n is 6; with every = 3 the objects stand at y 8,
        // 5 and 2, with every = 4 only at 8 and 4.
        const int dx = (b->first > a->first) - (b->first < a->first),
                  dy = (b->second > a->second) - (b->second < a->second);
        const int n = std::max(std::abs(b->first - a->first), std::abs(b->second - a->second));
        for (int i = 0; i <= n; ++i) {
            // No bounds test is needed: both ends are on the map and the line between them is
            // straight.
            const int cx = a->first + dx * i, cy = a->second + dy * i;
            if (solid) at(cx, cy).walk = 1;
            if (i % every == 0) {
                placeObject(cx, cy, k->no, lineOf(run));
                at(cx, cy).walk = 1;
                shapes_.push_back({{cx, cy, cx, cy}, k->colour, k->round});
            }
        }
        // A solid run also adds one bar over its full length, beneath which the gaps between
        // objects would otherwise not show as blocked. The ends are sorted because the run may go
        // backwards and a Rect needs x0 <= x1 and y0 <= y1.
        if (solid)
            shapes_.push_back({{std::min(a->first, b->first), std::min(a->second, b->second),
                                std::max(a->first, b->first), std::max(a->second, b->second)},
                               k->colour,
                               false});
    }
}

// A cell carries one tag. A different tag is refused and the cell keeps its old tag and walk code,
// while the same tag may overlap itself. Unlike blockFoot, this sets the walk code outright, so it
// replaces what scenery or solids left there and must run after them.
void TownBake::tagCells(const Rect& r, int tag, int walk, int line) {
    for (int cy = r.y0; cy <= r.y1; ++cy)
        for (int cx = r.x0; cx <= r.x1; ++cx) {
            Cell& c = at(cx, cy);
            if (c.tag != 0 && c.tag != tag) {
                fault(line,
                      fmt::format("cell ({}, {}) already carries the tag {} (line {})", cx, cy, c.tag, c.tagLine));
                continue;
            }
            c.tag = tag;
            c.tagLine = line;
            c.walk = walk;
        }
}

std::string describeTag(int tag) { return std::to_string(tag); }

// The section isn't stored in the grid; it follows from the area the engine's table gives for the
// cell.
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
        // emplace leaves an existing entry alone and says so, which catches a repeated code before
        // its object is placed a second time.
        if (!spots_.emplace(code, *p).second) {
            fault(lineOf(s), fmt::format("spot {} is placed twice", code));
            continue;
        }
        placeObject(p->first, p->second, code, lineOf(s));
        if (const YAML::Node h = s["height"]) {
            const bool up = h.as<std::string>("") == "raised";
            if (up != town::raised(p->first, p->second))
                fault(lineOf(h), fmt::format("spot {} at ({}, {}) is meant to stand {} but the ground there is {}",
                                             code, p->first, p->second, up ? "raised" : "low", up ? "low" : "raised"));
        }
        const int tag = s["tag"].as<int>(0);
        // Without a tag the figure is only placed: its cell's walk code doesn't change and it adds
        // no target.
        if (tag == 0) continue;
        // Dividing by 10000 drops SSCC: 100203 gives 10 and passes, 110203 gives 11 and is
        // reported.
        if (code < 800 || tag / 10000 != 10) {
            fault(lineOf(s), fmt::format("spot {}: only a person's spot (800..999) carries a talk tag 10SSCC", code));
            continue;
        }
        // Cut off at the right and lower edges: on a map 64 wide, a spot at x = 63 tags one column
        // instead of two.
        const Rect r{p->first, p->second, std::min(p->first + 1, width_ - 1), std::min(p->second + 1, height_ - 1)};
        tagCells(r, tag, 9, lineOf(s));
        Target t{fmt::format("spot {} (tag {})", code, tag), {}, sectionAt(p->first, p->second), lineOf(s)};
        for (int cy = r.y0; cy <= r.y1; ++cy)
            for (int cx = r.x0; cx <= r.x1; ++cx) t.cells.emplace_back(cx, cy);
        // Targets are gathered here and in readEvents, and run calls checkTargets once both have
        // finished.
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
        // A missing tag was read as 0 and is reported here. Six digits are also what the divisions
        // below rely on to take the tag apart.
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
            // "obj" may be a number or a name from the objects table; a name reads as 0 and is
            // then looked up. If the object can't be placed, the cells are still tagged.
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
        // For 999901, tag / 10000 is 99 and tag / 100 % 100 is 99, so it adds no target; for
        // 990301 the second value is 3 and it does. The cells are tagged in both cases.
        if (kind == 99 && tag / 100 % 100 == 99) continue;  // gates are walked through, not sought
        // The whole target takes the section of its top-left cell.
        Target t{fmt::format("tag {}", describeTag(tag)), {}, sectionAt(r->x0, r->y0), lineOf(e)};
        for (int cy = r->y0; cy <= r->y1; ++cy)
            for (int cx = r->x0; cx <= r->x1; ++cx) t.cells.emplace_back(cx, cy);
        targets_.push_back(std::move(t));
    }
}

// Whether the player may stand on a cell when the gates of sections up to `openSection`
// stand open (the tutorial's gate counts as open). Walk-code-9 cells of people and events
// count as solid: they are what the player walks against.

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
    // Stays 0 when the pair was malformed, so one test below covers a wrong shape, a non-number
    // and a size that is too small.
    height_ = width_ ? size[1].as<int>(0) : 0;
    if (width_ < 8 || height_ < 8) {
        fault(size ? lineOf(size) : 1, "\"size\" must be [width, height] of at least 8 cells each");
        return;
    }
    // The grid must exist before anything calls at(), and width_ and height_ must be set before
    // point() or rect() can judge a cell.
    cells_.assign(static_cast<std::size_t>(width_ * height_), Cell{});
    // Comes first among the readers, because chipOf and kindOf look names up in the tables it
    // fills.
    readKinds(*y);
    if (const auto ground = chipOf((*y)["ground"]))
        for (Cell& c : cells_) c.chip = *ground;
    if (const auto s = point((*y)["start"], "start")) start_ = *s;
    // The outermost rows and columns are a border the player never reaches.
    for (int x = 0; x < width_; ++x) at(x, 0).walk = at(x, height_ - 1).walk = 1;
    for (int cy = 0; cy < height_; ++cy) at(0, cy).walk = at(width_ - 1, cy).walk = 1;
    // The order carries meaning: chips are painted from the broadest layer to the finest, solids
    // are opened before objects block cells, and tags come last so their walk codes stand.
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
    // Readers and checks go on after a fault so that one run reports as many as it can; nothing
    // has been written up to here, so a faulty town leaves the earlier output untouched.
    if (!result_.errors.empty()) return;

    std::error_code ec;
    fs::create_directories(ctx_.out / "textfile", ec);
    fs::create_directories(ctx_.out / "pictures", ec);
    // Cells are joined by tabs, with no tab before the first, and each row ends in CR LF, the last
    // one included.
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
    // The tables above are already written by now, so they are brought up to date even when the
    // picture is skipped.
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
    // Reached only after the image was both drawn and saved; the table files are counted by
    // writeText.
    ++result_.built;
}

}  // namespace bake::townbake

namespace {

using bake::townbake::TownBake;

// TownBake is handed r and reports into it, so r has to outlive the temporary.
bake::Result bakeTown(const bake::Context& ctx) {
    bake::Result r;
    TownBake(ctx, r).run();
    return r;
}

// Nothing calls bakeTown by name; constructing this object at program start is what hands it over.
const bake::Registrar kRegistrar{{"town", 12, bakeTown}};

}  // namespace
