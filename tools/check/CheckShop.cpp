// The shop's people: every episode with a client seats its own person (a picture of that
// episode's, not one the shared set or another episode already shows), and every speaker's
// name fits the name plate it is shown on.
#include <fmt/core.h>

#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "Rules.h"
#include "common/TalkWindows.h"
#include "runtime/ClipData.h"
#include "runtime/Library.h"
#include "runtime/Text.h"
#include "stage/StageClips.h"

namespace check {
namespace {

// A file that cannot be opened gives an empty string, as an empty file does; both callers test for
// that.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Width and height of a PNG from its header; nothing for an empty or foreign file.
std::optional<std::pair<int, int>> pngSize(const fs::path& file) {
    const std::string b = bytesOf(file);
    // A PNG opens with 8 signature bytes, a 4-byte length and the type IHDR at 12; width and
    // height follow at 16 and 20, so 24 bytes are enough.
    if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return std::nullopt;
    // Reads four bytes, highest first: 00 00 01 2C is 300. The casts keep bytes from 0x80 up from
    // turning negative.
    auto word = [&](std::size_t at) {
        return (static_cast<unsigned char>(b[at]) << 24) | (static_cast<unsigned char>(b[at + 1]) << 16) |
               (static_cast<unsigned char>(b[at + 2]) << 8) | static_cast<unsigned char>(b[at + 3]);
    };
    return std::pair{static_cast<int>(word(16)), static_cast<int>(word(20))};
}

// The pictures the shared shop set's client clip places itself: each one would be every
// episode's client.
std::vector<std::string> sharedClientPictures(rt::Library& lib) {
    // Looks two levels deep: pictures on the layer's own keys, and those on the keys of a clip
    // placed there. A picture found on several keys is listed, and so reported, each time.
    std::vector<std::string> out;
    const auto set = lib.symbol("StageShop");
    if (!set) return out;
    for (const rt::Layer& layer : set->layers)
        if (layer.name == "_char1Scenario1MC")
            for (const rt::KeyFrame& k : layer.keys) {
                if (k.picture) out.push_back(*k.picture);
                if (!k.clip) continue;
                if (const auto client = lib.symbol(*k.clip))
                    for (const rt::Layer& inner : client->layers)
                        for (const rt::KeyFrame& ik : inner.keys)
                            if (ik.picture) out.push_back(*ik.picture);
            }
    return out;
}

struct PlateMeasure {
    double field = 0;   // the name field's width
    double usable = 0;  // what lies between the plate's rounded ends
    rt::TextFormat format;
};

// Starts from the plate's constants and lets the clip's own layers override them. Without the
// symbol the constants stand; where several keys match, the last one wins.
PlateMeasure plateOf(const Context& ctx, rt::Library& lib, const talkwindow::NamePlate& p) {
    PlateMeasure m;
    m.format.size = p.fontSize;
    double x = 0, plateWidth = p.plateWidth;
    m.field = p.width;
    if (const auto sym = lib.symbol(p.symbol)) {
        for (const rt::Layer& layer : sym->layers)
            for (const rt::KeyFrame& k : layer.keys) {
                if (layer.name == p.nameLayer && k.text) {
                    m.field = k.text->width;
                    m.format.size = k.text->size;
                    m.format.font = k.text->font;
                    x = k.x.value_or(0);
                }
                if (layer.name == p.plateLayer && k.picture)
                    if (const auto size = pngSize(ctx.pkg.appDir() / "pictures" / (*k.picture + ".png")))
                        plateWidth = size->first;
            }
    }
    // The usable width is the overlap of the name field with the plate less its caps. Supposing an
    // inset of 16, a field at 10 of width 200 on a plate of 220 runs from 16 to 204, leaving 188.
    const double left = std::max(x, talkwindow::kNameCapInset);
    const double right = std::min(x + m.field, plateWidth - talkwindow::kNameCapInset);
    m.usable = right - left;
    return m;
}

}  // namespace

void checkShopClients(const Context& ctx) {
    rt::Library lib(ctx.pkg.appDir());
    lib.loadClips();
    for (const std::string& shared : sharedClientPictures(lib))
        ctx.at("clips", 0, "StageShop",
               fmt::format("the shop's client clip places the picture {}, which every episode would seat", shared));
    // Keyed by content, so a copy of a picture under another file name is still found.
    std::map<std::string, std::string> byBytes;  // a client picture's bytes -> its episode
    for (const Episode& e : ctx.pkg.episodes()) {
        const std::string tag = e.tag();
        if (tag.empty() || !stageHasClient(tag)) continue;
        const std::string name = shopClientPicture(tag);
        if (!ctx.pkg.hasPicture(name)) {
            ctx.at("stageData.txt", e.row, tag,
                   fmt::format("episode {}: no picture {} of its own client in the shop", tag, name));
            continue;
        }
        const std::string bytes = bytesOf(ctx.pkg.appDir() / "pictures" / (name + ".png"));
        // Unreadable pictures would otherwise all count as the same one.
        if (bytes.empty()) continue;
        // emplace keeps the first episode with these bytes, so each later one is reported against
        // that first one.
        if (const auto [at, fresh] = byBytes.emplace(bytes, tag); !fresh)
            ctx.at("stageData.txt", e.row, tag,
                   fmt::format("episode {}: its client {} is the same picture as {}'s", tag, name, at->second));
    }
}

void checkNamePlates(const Context& ctx) {
    rt::Library lib(ctx.pkg.appDir());
    lib.loadClips();
    const PlateMeasure story = plateOf(ctx, lib, talkwindow::kStoryPlate);
    const PlateMeasure field = plateOf(ctx, lib, talkwindow::kFieldPlate);
    // Names already measured, kept apart by plate: each is checked once on each plate it appears
    // on, and a fault points at the first row that uses it.
    std::set<std::pair<bool, std::string>> told;
    const auto rows = speechRows(ctx.pkg);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SpeechRow& r = rows[i];
        if (r.speaker == "none" || r.speaker == "+" || r.speaker.empty() || r.unshown()) continue;
        // The field shows a speaker without the digits that tell namesakes apart.
        std::string name = r.speaker;
        // "guard2" and "guard3" both become "guard" here and are checked once; the story plate
        // keeps the digits.
        if (!r.story) std::erase_if(name, [](char c) { return c >= '0' && c <= '9'; });
        if (!told.insert({r.story, name}).second) continue;
        const PlateMeasure& m = r.story ? story : field;
        const double w = rt::Fonts::measure(name, m.format).width;
        const char* plate = r.story ? "the shop's" : "the field's";
        auto bad = [&](const std::string& msg) { ctx.inScenario(*r.group, r.row, r.block->tag, msg); };
        // A name wider than its field is squeezed to fit, down to a limit. Supposing a limit of
        // 0.8 and a field of 100 px, a name of 130 px still needs 104 and is reported as squeezed
        // to 77 %. A name within the limit takes up at most the field's width, so the next test
        // compares the smaller of the two with the usable width.
        if (w * talkwindow::kNameMinSqueeze > m.field)
            bad(fmt::format("speaker \"{}\" is {:.0f} px wide: {} name plate would squeeze it to {:.0f} %", name, w,
                            plate, 100 * m.field / w));
        else if (std::min(w, m.field) > m.usable)
            bad(
                fmt::format("speaker \"{}\" is {:.0f} px wide and runs into the rounded ends of {} name plate ({:.0f} "
                            "px between them)",
                            name, std::min(w, m.field), plate, m.usable));
    }
}

}  // namespace check
