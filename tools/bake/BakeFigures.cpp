// Figures: every person and animal of content/cast/cast.yaml is composed from the figure kit
// (content/cast/parts/*.svg) into CHARACTER_BMP_<n>_<way> for the four ways (1 down, 2 right,
// 3 up, 4 left) and the two walking frames of each, CHARACTER_BMP_<n>_<way>_W1 and _W2. Every
// figure shares one frame, feet at its bottom centre, so any two stand on the ground alike.
// The left way is the right way mirrored, so the kit keeps side-view shading soft.
#include <fmt/core.h>
#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>

#include "Bake.h"
#include "KitTable.h"

namespace {

namespace kit = bake::kit;

constexpr int kWidth = 88;
constexpr int kHeight = 124;
constexpr double kFeetX = kWidth / 2.0;
constexpr double kFeetY = kHeight - 2.0;  // room for the soles' outline

// The layers of a person, back to front, by view. A layer names the row field that picks
// its style; the part drawn is "<layer>_<style>_<view>", or "<layer>_<style>" for all views.
struct Layer {
    const char* layer;
    const char* field;
};
constexpr Layer kFront[] = {{"hairback", "hair"}, {"outfit", "clothes"}, {"head", "head"}, {"face", "face"},
                            {"hair", "hair"},     {"hat", "hat"},        {"held", "held"}};
constexpr Layer kSide[] = {{"hairback", "hair"}, {"outfit", "clothes"}, {"head", "head"}, {"face", "face"},
                           {"hair", "hair"},     {"hat", "hat"},        {"held", "held"}};
// From behind, what is held shows over the back (a satchel) or at the side (a bag).
constexpr Layer kBack[] = {{"outfit", "clothes"}, {"held", "held"}, {"head", "head"}, {"hair", "hair"}, {"hat", "hat"}};

struct Way {
    int number;        // the picture's way
    const char* view;  // front, side or back
    bool mirrored;
};
constexpr Way kWays[] = {{1, "front", false}, {2, "side", false}, {3, "back", false}, {4, "side", true}};

struct Pose {
    const char* suffix;
    double step;  // which foot leads: 0 standing, +1 and -1 the two strides
    double bob;   // the body drops a little in a stride
};
constexpr Pose kPoses[] = {{"", 0, 0}, {"_W1", 1, 1}, {"_W2", -1, 1}};

// Colour fields of a row and the defaults of a person who leaves them out.
constexpr std::pair<const char*, const char*> kColours[] = {
    {"skin", "skin"},    {"hair_colour", "hair_black"}, {"main", "cloth_navy"},
    {"second", "paper"}, {"accent", "roof_red"},        {"shoe", "wood_dark"},
};

std::string where(const bake::fs::path& file, const YAML::Node& node) {
    return fmt::format("{}:{}", file.string(), node.Mark().line + 1);
}

std::string text(const YAML::Node& row, const char* key, const char* fallback) {
    const YAML::Node v = row[key];
    return v && v.IsScalar() ? v.as<std::string>() : fallback;
}

struct Builds {
    std::map<std::string, kit::Vars> byName;
};

// Body measures of each age class: the numbers a part may use, derived from a few given ones.
Builds readBuilds(const YAML::Node& node, const bake::fs::path& file, std::vector<std::string>& errors) {
    Builds b;
    if (!node || !node.IsMap()) {
        errors.push_back(fmt::format("{}:1: the cast needs a 'builds' map of age classes", file.string()));
        return b;
    }
    for (const auto& entry : node) {
        kit::Vars v;
        for (const char* key : {"height", "head", "shoulders", "hips", "legs"}) {
            if (!entry.second[key]) {
                errors.push_back(fmt::format("{}: build '{}' needs '{}'", where(file, entry.second),
                                             entry.first.as<std::string>(), key));
                continue;
            }
            v.set(key, entry.second[key].as<double>());
        }
        for (const auto& extra : entry.second)
            if (!v.numbers.contains(extra.first.as<std::string>()))
                v.set(extra.first.as<std::string>(), extra.second.as<double>());
        const double height = v.numbers["height"], head = v.numbers["head"], legs = v.numbers["legs"];
        v.set("hr", head);                    // head radius
        v.set("hy", -height + head);          // head centre
        v.set("chin", -height + 2 * head);    // where the head meets the body
        v.set("hip", -legs);                  // where the legs begin
        v.set("sh", v.numbers["shoulders"]);  // half the shoulders' width
        v.set("hw", v.numbers["hips"]);       // half the hips' width
        b.byName[entry.first.as<std::string>()] = v;
    }
    return b;
}

struct Person {
    int number = 0;
    std::string where;
    kit::Vars vars;
    std::map<std::string, std::string> styles;  // field -> style, "none" for nothing
    std::string animal;                         // the kind, for a creature
};

std::optional<Person> readPerson(const YAML::Node& row, const bake::fs::path& file, const Builds& builds,
                                 const bake::Palette& palette, std::vector<std::string>& errors) {
    Person p;
    p.where = where(file, row);
    if (!row["number"]) {
        errors.push_back(p.where + ": a cast row needs its picture number");
        return std::nullopt;
    }
    p.number = row["number"].as<int>();
    bool ok = true;
    for (const auto& [field, fallback] : kColours) {
        const std::string value = text(row, field, fallback);
        const auto c = kit::colour(value, palette);
        if (!c) {
            errors.push_back(fmt::format("{}: unknown palette colour '{}' for {}", p.where, value, field));
            ok = false;
            continue;
        }
        p.vars.set(field == std::string("hair_colour") ? "hair" : field, *c);
    }
    p.animal = text(row, "animal", "");
    const std::string age = text(row, "age", "adult");
    if (p.animal.empty()) {
        const auto b = builds.byName.find(age);
        if (b == builds.byName.end()) {
            errors.push_back(fmt::format("{}: unknown age class '{}'", p.where, age));
            return std::nullopt;
        }
        for (const auto& [k, v] : b->second.numbers) p.vars.set(k, v);
        for (const char* field : {"hair", "head", "face", "clothes", "hat", "held"})
            p.styles[field] = text(row, field, field == std::string("head") ? "round" : "none");
    }
    if (!ok) return std::nullopt;
    return p;
}

// The SVG of one person in one way and pose, or nothing when a part is missing.
std::optional<std::string> compose(const Person& p, const Way& way, const Pose& pose, const kit::PartBook& book,
                                   std::vector<std::string>& errors) {
    kit::Vars vars = p.vars;
    vars.set("step", pose.step);
    vars.set("bob", pose.bob);
    vars.set("lead", way.mirrored ? -pose.step : pose.step);  // the screen-side foot, for parts that care
    std::vector<std::pair<std::string, std::string>> wanted;  // part name -> what asked for it
    if (!p.animal.empty()) {
        wanted.emplace_back(fmt::format("animal_{}", p.animal), "animal");
    } else {
        const std::span<const Layer> layers = std::string(way.view) == "front"  ? std::span<const Layer>(kFront)
                                              : std::string(way.view) == "side" ? std::span<const Layer>(kSide)
                                                                                : std::span<const Layer>(kBack);
        for (const Layer& l : layers) {
            const std::string& style = p.styles.at(l.field);
            if (style == "none") continue;
            wanted.emplace_back(fmt::format("{}_{}", l.layer, style), l.field);
        }
    }
    std::string body;
    const std::size_t faultsBefore = errors.size();
    for (const auto& [base, field] : wanted) {
        const std::string viewed = fmt::format("{}_{}", base, way.view);
        const kit::Part* part = book.find(viewed);
        if (!part) part = book.find(base);
        if (!part) {
            // A layer that some views simply lack (no back hair on most heads) is fine in
            // those views, as long as the style exists for some view.
            const bool styleExists = book.has(base + "_front") || book.has(base + "_side") || book.has(base + "_back");
            if (styleExists || (std::string(field) == "hair" && base.starts_with("hairback_"))) continue;
            errors.push_back(
                fmt::format("{}: no part '{}' for {} (looked for {} and {})", p.where, base, field, viewed, base));
            return std::nullopt;
        }
        // Head, hair and what is held ride the body's bob; an outfit bobs its own upper half.
        const bool rides = field != std::string("clothes") && field != std::string("animal");
        const std::string filled = book.fill(*part, vars, errors);
        body += rides && pose.bob != 0
                    ? fmt::format("<g transform=\"translate(0 {})\">{}</g>", kit::number(pose.bob), filled)
                    : filled;
    }
    if (errors.size() != faultsBefore) return std::nullopt;
    const std::string flip = way.mirrored ? " transform=\"scale(-1 1)\"" : "";
    return fmt::format("<g{}>{}</g>", flip, body);
}

// The shop draws its people larger than the field, from the same parts: the keeper standing
// (behind the counter, or whole at the dial) and each episode's client seated on the chair.
struct ShopScale {
    int keeper = 0;    // the keeper's picture number
    double scale = 3;  // shop pictures against the field's
    double seat = 19;  // the client's chair: its seat's height above the floor
};

ShopScale readShop(const YAML::Node& node, const bake::fs::path& file, std::vector<std::string>& errors) {
    ShopScale s;
    if (!node) return s;  // a cast without the shop: no shop pictures
    if (!node.IsMap() || !node["keeper"]) {
        errors.push_back(fmt::format("{}:1: the cast needs a 'shop' map naming the keeper", file.string()));
        return s;
    }
    s.keeper = node["keeper"].as<int>();
    if (node["scale"]) s.scale = node["scale"].as<double>();
    if (node["seat"]) s.seat = node["seat"].as<double>();
    return s;
}

// One person seated on the chair, seen from the side, facing the counter on the right. The
// standing upper body is lowered onto the seat and cut at the hip; the outfit's seated part
// draws the lap and the legs, which hang short of the floor when they are too short for it.
std::optional<std::string> composeSeated(const Person& p, const ShopScale& shop, const kit::PartBook& book,
                                         std::vector<std::string>& errors) {
    if (!p.animal.empty()) {
        errors.push_back(p.where + ": an animal has no seated pose");
        return std::nullopt;
    }
    kit::Vars vars = p.vars;
    vars.set("step", 0.0);
    vars.set("bob", 0.0);
    vars.set("lead", 0.0);
    const double legs = vars.numbers["legs"], hw = vars.numbers["hw"];
    const double drop = legs - shop.seat;
    vars.set("seat", shop.seat);
    vars.set("thigh", legs * 0.5 + hw * 0.6);
    vars.set("shin", std::min(shop.seat, legs * 0.72));
    const std::string seated = "seat_" + p.styles.at("clothes");
    const kit::Part* lap = book.find(seated);
    if (!lap) {
        errors.push_back(fmt::format("{}: no part '{}' for the seated pose", p.where, seated));
        return std::nullopt;
    }
    const std::size_t faultsBefore = errors.size();
    std::string body = book.fill(*lap, vars, errors);
    const std::string upper =
        fmt::format("<clipPath id=\"upper\"><rect x=\"-80\" y=\"-200\" width=\"160\" height=\"{}\"/></clipPath>",
                    kit::number(200 - legs + 3));
    body += upper;
    for (const Layer& l : kSide) {
        const std::string& style = p.styles.at(l.field);
        if (style == "none") continue;
        const std::string base = fmt::format("{}_{}", l.layer, style);
        const kit::Part* part = book.find(base + "_side");
        if (!part) part = book.find(base);
        if (!part) continue;  // the standing pose has already faulted a missing style
        const std::string filled = book.fill(*part, vars, errors);
        const bool clothes = std::string(l.field) == "clothes";
        body += fmt::format("<g transform=\"translate(0 {})\"{}>{}</g>", kit::number(drop),
                            clothes ? " clip-path=\"url(#upper)\"" : "", filled);
    }
    if (errors.size() != faultsBefore) return std::nullopt;
    return body;
}

// A client row: the person they were (`from`), with what the years changed written over it.
YAML::Node clientRow(const YAML::Node& client, const std::map<int, YAML::Node>& byNumber) {
    YAML::Node row;
    if (client["from"])
        if (const auto f = byNumber.find(client["from"].as<int>()); f != byNumber.end())
            for (const auto& kv : f->second) row[kv.first.as<std::string>()] = YAML::Clone(kv.second);
    for (const auto& kv : client) row[kv.first.as<std::string>()] = YAML::Clone(kv.second);
    row["number"] = client["from"] ? client["from"].as<int>() : 0;
    return row;
}

bake::Result bakeFigures(const bake::Context& ctx) {
    bake::Result r;
    const bake::fs::path castFile = ctx.content / "cast" / "cast.yaml";
    auto kit = kit::loadKitTable(ctx, castFile, ctx.content / "cast" / "parts", r.errors);
    if (!kit) return r;
    const kit::PartBook& book = kit->book;
    const bake::Palette& palette = kit->palette;
    const YAML::Node& root = kit->root;
    const Builds builds = readBuilds(root["builds"], castFile, r.errors);
    std::vector<kit::Job> jobs;
    std::vector<kit::SheetRow> sheet;
    std::set<int> seen;
    std::map<int, YAML::Node> byNumber;
    for (const YAML::Node& row : root["people"]) {
        if (row["number"]) byNumber[row["number"].as<int>()] = row;
        const auto person = readPerson(row, castFile, builds, palette, r.errors);
        const std::string note = text(row, "note", "");
        if (!person) continue;
        if (!seen.insert(person->number).second) {
            r.errors.push_back(
                fmt::format("{}: picture number {} is already in the cast", person->where, person->number));
            continue;
        }
        std::vector<kit::Job> mine;
        bool whole = true;
        for (const Way& way : kWays)
            for (const Pose& pose : kPoses) {
                const auto svg = compose(*person, way, pose, book, r.errors);
                if (!svg) {
                    whole = false;
                    break;
                }
                mine.push_back({fmt::format("CHARACTER_BMP_{}_{}{}", person->number, way.number, pose.suffix), *svg,
                                kWidth, kHeight, kFeetX, kFeetY, person->where});
            }
        if (!whole) continue;
        jobs.insert(jobs.end(), mine.begin(), mine.end());
        kit::SheetRow& line = sheet.emplace_back();
        line.label = fmt::format("{} {}", person->number, note);
        for (const kit::Job& j : mine) line.items.push_back({j.name, kFeetX, kFeetY, "", 0, 0});
    }
    const ShopScale shop = readShop(root["shop"], castFile, r.errors);
    auto shopJob = [&](const std::string& name, const std::string& svg, const std::string& at) {
        jobs.push_back({name, svg, kWidth, kHeight, kFeetX, kFeetY, at, shop.scale});
    };
    if (const auto keeper = byNumber.find(shop.keeper); keeper != byNumber.end()) {
        if (const auto p = readPerson(keeper->second, castFile, builds, palette, r.errors))
            if (const auto svg = compose(*p, kWays[0], kPoses[0], book, r.errors))
                shopJob("SHOP_KEEPER_BMP", *svg, p->where);
    } else if (shop.keeper != 0) {
        r.errors.push_back(
            fmt::format("{}:1: the shop's keeper {} is not in the cast", castFile.string(), shop.keeper));
    }
    std::set<std::string> tags;
    for (const YAML::Node& client : root["clients"]) {
        const std::string at = where(castFile, client);
        const std::string tag = text(client, "tag", "");
        if (tag.empty() || !tags.insert(tag).second) {
            r.errors.push_back(fmt::format("{}: a client row needs a tag of its own", at));
            continue;
        }
        if (client["from"] && !byNumber.contains(client["from"].as<int>())) {
            r.errors.push_back(fmt::format("{}: {}'s client comes from picture {}, which is not in the cast", at, tag,
                                           client["from"].as<int>()));
            continue;
        }
        auto p = readPerson(clientRow(client, byNumber), castFile, builds, palette, r.errors);
        if (!p) continue;
        p->where = at;
        if (const auto svg = composeSeated(*p, shop, book, r.errors)) shopJob("SHOP_CLIENT_" + tag, *svg, at);
    }
    return kit::finishKit(ctx, "1-figures", sheet, jobs, palette, "figures", r.errors);
}

const bake::Registrar kRegistrar{{"figures", 22, bakeFigures}};

}  // namespace
