// The warp and passer-by tables, and what the town step writes: the map table and the
// picture of the town from above.
#include "TownBake.h"

namespace bake::townbake {

// Turns each entry into a row of warpRows_ and checks it against the finished map. The cells and
// start_ must be filled before this runs, as reachable and standable read them. A faulty entry is
// reported but still gets its row, so the numbers keep matching the positions in the list.
void TownBake::readWarps() {
    const auto y = load(warpFile_);
    if (!y) return;
    // The header fixes the column order, which the push_back at the end of the loop must follow.
    warpRows_.push_back({"no", "tag", "mapName", "detailName", "townNo", "cellX", "cellY", "playerZ", "heightStep",
                         "activeAreaNo", "comment"});
    // Section 4 opens the gates of every section, because passable compares it with tag - 999990,
    // which is 2 to 4 for the gate tags.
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
        // A missing or malformed `at` leaves (0, 0). That is a border cell, which passable
        // refuses, so the entry is reported as blocked further down.
        if (cell && cell.IsSequence() && cell.size() == 2) {
            x = cell[0].as<int>(0);
            cy = cell[1].as<int>(0);
        }
        const int heightStep = w["height"].as<int>(0);
        const std::string areaName = w["area"].as<std::string>("");
        int area = 0;
        // Starts at 1 because slot 0 of the names is an empty string; area 0 means that no name
        // matched.
        for (int i = 1; i <= town::kAreaCount; ++i)
            if (areaName == town::kAreaNames[i]) area = i;
        if (area == 0) bad(fmt::format("warp {}: unknown area \"{}\"", tag, areaName));
        areas.push_back({area, line});
        // The player covers two by two cells, with (x, cy) as the corner of lowest x and y. The
        // other place checks run only when all four are free, which also keeps the index into
        // `reach` in range.
        if (!inside(x, cy) || !standable(x, cy, 4)) {
            bad(fmt::format("warp {} arrives on a blocked cell at ({}, {})", tag, x, cy));
        } else {
            // An unknown area has been reported already, so it is not compared again.
            if (area && town::areaOf(x, cy) != area)
                bad(fmt::format("warp {} arrives at ({}, {}) in {}, not in {}", tag, x, cy,
                                town::kAreaNames[town::areaOf(x, cy)], areaName));
            // Heights 1 and 2 both count as raised. At (60, 30), which is raised ground, height 0
            // is a fault.
            if ((heightStep > 0) != town::raised(x, cy))
                bad(fmt::format("warp {} has height {} but ({}, {}) is {} ground", tag, heightStep, x, cy,
                                town::raised(x, cy) ? "raised" : "low"));
            if (!reach[static_cast<std::size_t>(cy * width_ + x)])
                bad(fmt::format("warp {} arrives at ({}, {}), which cannot be walked to from the start", tag, x, cy));
        }
        if (heightStep < 0 || heightStep > 2) bad(fmt::format("warp {}: height is 0, 1 or 2", tag));
        const std::string name = w["name"].as<std::string>("");
        if (name.empty()) bad(fmt::format("warp {} needs a name", tag));
        // An unknown area gets town number 0 here, since sectionOf would answer 1 for area 0.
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
    // The spots and the cell tags must have been read from the town before this runs, as each
    // passer-by is looked up in spots_.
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
        // A code below 800 is refused even when the town has such a spot.
        if (spot < 800 || it == spots_.end()) {
            error(mobFile_, line, fmt::format("passer-by spot {} is not a person's spot of the town", spot));
        } else {
            // The talk tag comes from the map cell under the spot and becomes the row's eventNo,
            // so mobs.yaml does not state it.
            tag = at(it->second.first, it->second.second).tag;
            if (tag == 0) error(mobFile_, line, fmt::format("spot {} has no talk tag to talk through", spot));
        }
        if (!used.insert(spot).second) error(mobFile_, line, fmt::format("two passers-by stand on spot {}", spot));
        if (bmp <= 0) error(mobFile_, line, "a passer-by needs a picture number above 0");
        if (name.empty()) error(mobFile_, line, "a passer-by needs a name");
        // The header occupies index 0, so the current size is the number of the next row: the
        // first passer-by gets 1.
        mobRows_.push_back({std::to_string(mobRows_.size()), std::to_string(spot), name, std::to_string(bmp),
                            std::to_string(tag), "1"});
    }
    // The extra 1 is the header row.
    if (mobRows_.size() > kMobRows + 1) error(mobFile_, 0, fmt::format("at most {} passers-by", kMobRows));
    // Fills the table up to fifty numbered rows. With 3 passers-by the size is 4, and rows 4 to 50
    // are added as blanks; a table that is already too long is left as it is.
    while (mobRows_.size() <= kMobRows)
        mobRows_.push_back({std::to_string(mobRows_.size()), "0", "none", "0", "0", "0"});
}

// Writes one text line for each map row, with tabs between the cells. Chip and object are padded
// to three digits and the tag is added only when it is not 0: walk 1 with chip 7 gives
// "1,007,000", and walk 9 with tag 999999 gives "9,007,000,999999".
std::string TownBake::mapTable() const {
    std::string out;
    // About ten characters for a cell without a tag, plus a little room for tags; the string still
    // grows if that is too small.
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
    // The margin is dropped only when both sides are longer than 48 cells, so a small map is drawn
    // whole. A side of 200 cells would give (200 - 24) * 3 = 528 pixels.
    const int m = width_ > 4 * kPictureMargin && height_ > 4 * kPictureMargin ? kPictureMargin : 0;
    const int w = (width_ - 2 * m) * s, h = (height_ - 2 * m) * s;
    std::string svg = fmt::format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\">\n", w, h);
    // Shifts the drawing by the margin, so the loops can use plain map coordinates: cell 12 starts
    // at 36 and lands on 0.
    svg += fmt::format("<g transform=\"translate({},{})\" shape-rendering=\"crispEdges\">\n", -m * s, -m * s);
    for (int y = m; y < height_ - m; ++y) {
        int x = m;
        while (x < width_ - m) {
            const int chip = at(x, y).chip;
            // Joins neighbours with the same chip into one rectangle, which keeps the SVG much
            // smaller than one element for each cell. Cells 12 to 15 become x 36, width 12.
            int end = x;
            while (end + 1 < width_ - m && at(end + 1, y).chip == chip) ++end;
            // A chip without a colour of its own gets a neutral one, so no hole is left in the
            // ground.
            const auto it = chipColour_.find(chip);
            svg += fmt::format("<rect x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" fill=\"{}\"/>\n", x * s, y * s,
                               (end - x + 1) * s, s, it == chipColour_.end() ? "#8a8a7a" : it->second);
            x = end + 1;
        }
    }
    svg += "</g>\n";
    svg += fmt::format("<g transform=\"translate({},{})\" stroke=\"#3a2b35\" stroke-width=\"1\">\n", -m * s, -m * s);
    // Drawn after the ground and in list order, so a later shape covers an earlier one.
    for (const Shape& sh : shapes_) {
        const double x0 = sh.r.x0 * s, y0 = sh.r.y0 * s;
        // Both ends of a Rect belong to it, hence the + 1: cells 10 to 12 are 9 pixels wide.
        // Doubles keep the half pixel of an ellipse's centre, here 34.5.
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

}  // namespace bake::townbake
