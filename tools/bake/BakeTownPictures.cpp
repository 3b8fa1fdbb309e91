// The town: content/town/objects.yaml composes the isometric kit (content/town/parts/*.svg)
// into the map's pictures: ground chips MAP_CHIP_BMP_<n> (one 6 x 6 cell block each, with
// the retaining wall that shows where it stands above lower ground), objects
// MAP_OBJECT_BMP_<n> and their shadows MAP_SHADOW_BMP_<n>, the shared shadows
// MAP_SHADOW_BMP_CHARACTER and _SMALL (every shadow at half size), and the balloons
// FUKIDASHI_BMP_<kind>.
//
// An object's row gives the offset at which the field lays the picture's top-left corner
// from the cell's point; parts are drawn around that point, so the table and the field agree
// on where a thing stands without either knowing the other's numbers.
#include <fmt/core.h>
#include <yaml-cpp/yaml.h>

#include <set>

#include "Bake.h"
#include "KitTable.h"

namespace {

namespace kit = bake::kit;

// A step along x or y moves 32 px sideways, so 6 + 6 steps span 384 px.
constexpr int kChipWidth = 384;   // a block of 6 x 6 cells, 64 x 32 each
// Each step also moves 16 px vertically, so the diamond is 12 x 16 = 192 px high, and 96 px of
// wall make 288.
constexpr int kChipHeight = 288;  // its diamond and the 96 px of wall below it
// The block's own cell point is the diamond's left corner, at half its height: 192 / 2.
constexpr double kChipOriginY = 96;

// Holds references to the part book and the error list, so it must not outlive either. Since
// errors is a reference, functions given a const Table can still add to it.
struct Table {
    bake::fs::path file;
    const kit::PartBook& book;
    std::vector<std::string>& errors;

    std::string where(const YAML::Node& n) const { return fmt::format("{}:{}", file.string(), n.Mark().line + 1); }
};

// Values every part starts from: the palette's colours by name, and the kit's defaults.
kit::Vars baseVars(const bake::Palette& palette, double w, double d) {
    kit::Vars v;
    for (const auto& [name, value] : palette.colours()) v.set(name, "{{" + name + "}}");
    for (const auto& [name, value] : std::initializer_list<std::pair<const char*, double>>{{"x", 0},
                                                                                           {"y", 0},
                                                                                           {"w", w},
                                                                                           {"d", d},
                                                                                           {"z", 0},
                                                                                           {"h", 0},
                                                                                           {"line", 3},
                                                                                           {"o", 0.25},
                                                                                           {"r", 40},
                                                                                           {"s", 1},
                                                                                           {"tx", 0},
                                                                                           {"ty", 0}})
        v.set(name, value);
    // Set after the palette loop so that these names win over a palette colour of the same name. A
    // part row can still replace them with its own arguments.
    v.set("rib", "{{outline}}");
    v.set("bloom", "{{sakura}}");
    v.set("bloom_deep", "{{sakura_deep}}");
    v.set("petal", "{{sakura}}");
    return v;
}

// Draws the part rows of one picture, or nothing when a row names an unknown part or value.
std::optional<std::string> drawParts(const YAML::Node& parts, const Table& t, kit::Vars vars, int& uid) {
    if (!parts || !parts.IsSequence()) {
        t.errors.push_back(t.where(parts) + ": 'parts' is a list of {part: name, ...}");
        return std::nullopt;
    }
    std::string out;
    bool ok = true;
    // fill reports into the error list rather than through its result, so comparing the count at
    // the end is how its faults are noticed; ok covers those found here.
    const std::size_t faultsBefore = t.errors.size();
    for (const YAML::Node& row : parts) {
        if (!row.IsMap() || !row["part"]) {
            t.errors.push_back(t.where(row) + ": a part row needs 'part: name'");
            ok = false;
            continue;
        }
        const std::string name = row["part"].as<std::string>();
        const kit::Part* part = t.book.find(name);
        if (!part) {
            t.errors.push_back(fmt::format("{}: no part '{}'", t.where(row), name));
            ok = false;
            continue;
        }
        // A fresh copy for each row, so one part's arguments don't carry over to the next.
        kit::Vars v = vars;
        std::string face;
        for (const auto& arg : row) {
            const std::string key = arg.first.as<std::string>();
            if (key == "part") continue;
            const std::string value = arg.second.as<std::string>();
            if (key == "face") {
                face = value;
                continue;
            }
            // A number or arithmetic; else a value by name (a palette colour); else the text
            // itself (a literal colour, a sign's words).
            std::string why;
            // Evaluated against the values set so far, including this row's earlier arguments, so
            // the order of keys in a row can matter.
            if (const auto n = kit::evaluate(value, v, why))
                v.set(key, *n);
            else if (const auto named = v.texts.find(value); named != v.texts.end())
                v.set(key, std::string(named->second));
            else
                v.set(key, value);
        }
        // Set after the row's arguments so that a row can't override it. The first part drawn gets
        // k1, the next k2, across all pictures.
        v.set("uid", fmt::format("k{}", ++uid));
        if (face.empty()) {
            out += t.book.fill(*part, v, t.errors) + "\n";
            continue;
        }
        // Lay a flat drawing onto a wall: s runs along the wall, t up it.
        const double x = v.numbers["x"], y = v.numbers["y"], w = v.numbers["w"], d = v.numbers["d"];
        const double z = v.numbers["z"];
        double ox = 0, oy = 0, slope = 0;
        if (face == "left") {
            // The left wall follows y: one cell goes 32 px right and 16 px down, hence the slope
            // of 0.5. At x = 2, y = 1, z = 10 it starts at (96, -26). fw is the wall's length in
            // pixels and must be set before fill.
            ox = 32 * (x + y), oy = 16 * (y - x) - z, slope = 0.5;
            v.set("fw", 32 * d);
        } else if (face == "right") {
            // The right wall starts where the left one ends, d cells along y, and follows x: 32 px
            // right and 16 px up per cell. With x = y = z = 0 and d = w = 1 it runs from (32, 16)
            // to (64, 0).
            ox = 32 * (x + y + d), oy = 16 * (y + d - x) - z, slope = -0.5;
            v.set("fw", 32 * w);
        } else {
            t.errors.push_back(fmt::format("{}: face is left or right, not '{}'", t.where(row), face));
            ok = false;
            continue;
        }
        // The matrix adds slope times s to the height and leaves t alone, so upright lines stay
        // upright while level ones follow the wall.
        out += fmt::format("<g transform=\"matrix(1 {} 0 1 {} {})\">{}</g>\n", kit::number(slope), kit::number(ox),
                           kit::number(oy), t.book.fill(*part, v, t.errors));
    }
    if (!ok || t.errors.size() != faultsBefore) return std::nullopt;
    return out;
}

// A missing key is a fault only when required, but a value of the wrong shape is reported either
// way. An empty result therefore doesn't tell the caller whether something was recorded.
std::optional<std::pair<double, double>> pair(const YAML::Node& row, const char* key, const Table& t, bool required) {
    const YAML::Node n = row[key];
    if (!n) {
        if (required) t.errors.push_back(fmt::format("{}: needs '{}: [x, y]'", t.where(row), key));
        return std::nullopt;
    }
    if (!n.IsSequence() || n.size() != 2) {
        t.errors.push_back(fmt::format("{}: '{}' is a pair [x, y]", t.where(n), key));
        return std::nullopt;
    }
    return std::pair{n[0].as<double>(), n[1].as<double>()};
}

bake::Result bakeTownPictures(const bake::Context& ctx) {
    bake::Result r;
    const bake::fs::path file = ctx.content / "town" / "objects.yaml";
    auto kit = kit::loadKitTable(ctx, file, ctx.content / "town" / "parts", r.errors);
    if (!kit) return r;
    const kit::PartBook& book = kit->book;
    const bake::Palette& palette = kit->palette;
    const YAML::Node& root = kit->root;
    const Table t{file, book, r.errors};
    std::vector<kit::Job> jobs;
    std::set<std::string> made;
    int uid = 0;
    // Refuses a name already taken, so two rows can't write the same picture. Callers add to the
    // preview sheet only on true, which keeps the sheet to pictures that have a job.
    const auto add = [&](kit::Job job, const YAML::Node& row) {
        if (!made.insert(job.name).second) {
            r.errors.push_back(fmt::format("{}: picture {} is already made above", t.where(row), job.name));
            return false;
        }
        jobs.push_back(std::move(job));
        return true;
    };
    std::vector<kit::SheetRow> sheet;

    kit::SheetRow& chipRow = sheet.emplace_back();
    chipRow.label = "ground chips";
    for (const YAML::Node& row : root["chips"]) {
        const std::string name = fmt::format("MAP_CHIP_BMP_{}", row["number"].as<int>());
        const auto drawn = drawParts(row["parts"], t, baseVars(palette, 6, 6), uid);
        if (!drawn) continue;
        std::string content;
        // The wall is drawn unless the row says skirt: false.
        const bool walled = !row["skirt"] || row["skirt"].as<bool>();
        // Later SVG content covers earlier content, so the order is wall, then the row's parts,
        // then the rim on top. A kit without a skirt or rim part simply leaves that layer out.
        if (const kit::Part* wall = book.find("skirt"); wall && walled)
            content = book.fill(*wall, baseVars(palette, 6, 6), r.errors);
        content += *drawn;
        if (const kit::Part* rim = book.find("rim")) content += book.fill(*rim, baseVars(palette, 6, 6), r.errors);
        if (add({name, content, kChipWidth, kChipHeight, 0, kChipOriginY, t.where(row)}, row))
            chipRow.items.push_back({name, 0, kChipOriginY, "", 0, 0});
    }

    // Growing the vector can move its rows, so chipRow must not be used from here on, nor
    // objectRow once markRow is added below.
    kit::SheetRow* objectRow = &sheet.emplace_back();
    objectRow->label = "objects, each over its shadow";
    for (const YAML::Node& row : root["objects"]) {
        if (!row["number"]) {
            r.errors.push_back(t.where(row) + ": an object needs its number");
            continue;
        }
        const int number = row["number"].as<int>();
        const auto offset = pair(row, "offset", t, true);
        const auto size = pair(row, "size", t, true);
        // Offset and size are both read before this test, so a row lacking both gets two faults.
        if (!offset || !size) continue;
        const std::string name = fmt::format("MAP_OBJECT_BMP_{}", number);
        const auto drawn = drawParts(row["parts"], t, baseVars(palette, 1, 1), uid);
        if (!drawn) continue;
        const int w = static_cast<int>(size->first), h = static_cast<int>(size->second);
        // The offset leads from the cell's point to the picture's corner; negated, it is the
        // point's place inside the picture. An offset of [-20, -50] puts it at (20, 50).
        if (!add({name, *drawn, w, h, -offset->first, -offset->second, t.where(row)}, row)) continue;
        kit::SheetItem item{name, -offset->first, -offset->second, "", 0, 0};
        if (row["shadow"]) {
            // A shadow without its own offset or size takes the object's.
            const auto so = pair(row, "shadow_offset", t, false).value_or(*offset);
            const auto ss = pair(row, "shadow_size", t, false).value_or(*size);
            const std::string shadow = fmt::format("MAP_SHADOW_BMP_{}", number);
            // The item names its shadow only when that was drawn and accepted; otherwise the
            // object still goes on the sheet, without one.
            if (const auto s = drawParts(row["shadow"], t, baseVars(palette, 1, 1), uid);
                s && add({shadow, *s, static_cast<int>(ss.first), static_cast<int>(ss.second), -so.first, -so.second,
                          t.where(row["shadow"]), kit::kShadowScale},
                         row)) {
                item.under = shadow;
                item.underX = -so.first;
                item.underY = -so.second;
            }
        }
        objectRow->items.push_back(item);
    }

    kit::SheetRow& markRow = sheet.emplace_back();
    markRow.label = "shared shadows and balloons";
    for (const char* section : {"shadows", "balloons"}) {
        const bool balloon = std::string(section) == "balloons";
        for (const YAML::Node& row : root[section]) {
            const std::string kind = row["name"] ? row["name"].as<std::string>() : "";
            const auto size = pair(row, "size", t, true);
            // A balloon needs no offset: its drawing starts from the picture's top-left corner.
            const auto offset = balloon ? std::optional(std::pair{0.0, 0.0}) : pair(row, "offset", t, true);
            if (kind.empty() || !size || !offset) {
                if (kind.empty()) r.errors.push_back(t.where(row) + ": needs a name");
                continue;
            }
            const std::string name = (balloon ? "FUKIDASHI_BMP_" : "MAP_SHADOW_BMP_") + kind;
            const auto drawn = drawParts(row["parts"], t, baseVars(palette, 1, 1), uid);
            // Shadows are passed kShadowScale, as the objects' own shadows are, while balloons
            // keep full size.
            if (drawn && add({name, *drawn, static_cast<int>(size->first), static_cast<int>(size->second),
                              -offset->first, -offset->second, t.where(row), balloon ? 1.0 : kit::kShadowScale},
                             row))
                markRow.items.push_back({name, -offset->first, -offset->second, "", 0, 0});
        }
    }
    // The jobs were only collected until now; they are handed over together with the sheet and the
    // errors gathered on the way, and the result returned is the one finishKit gives.
    return kit::finishKit(ctx, "2-town", sheet, jobs, palette, "town", r.errors);
}

const bake::Registrar kRegistrar{{"town pictures", 24, bakeTownPictures}};

}  // namespace
