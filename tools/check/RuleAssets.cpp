// Pictures, sounds and glyphs: every picture an episode shows, every sound a row or an
// episode plays, and every character the player reads, in the face that shows it.
#include <fmt/core.h>

#include <algorithm>
#include <map>
#include <set>

#include "Rules.h"
#include "game/EpisodeSpec.h"
#include "lib/SoundMaster.h"
#include "runtime/Text.h"

namespace check {
namespace {

// The key names the entry of episode.yaml that the fault is traced to, and the reason becomes the
// wording of the message.
void needPicture(const Context& ctx, const Episode& e, const std::string& name, const std::string& why,
                 const std::string& key, bool warning) {
    if (ctx.pkg.hasPicture(name)) return;
    ctx.at("pictures/" + name + ".png", 0, "episode " + e.tag(), fmt::format("missing: {}", why),
           ctx.pkg.episodeSource(e.tag(), key), warning);
}

std::vector<std::string> itemNames(const Package& pkg, const std::string& tag) {
    std::vector<std::string> out;
    // The names are in columns 4 to 7, so there are at most four. A tag without an item row gives
    // an empty list, and then no icon is asked for.
    if (const Row* r = pkg.rowByTag("itemData.txt", 1, tag))
        for (std::size_t c = 4; c < r->size() && c < 8; ++c) out.push_back((*r)[c]);
    return out;
}

}  // namespace

void checkPictures(const Context& ctx) {
    for (const Episode& e : ctx.pkg.episodes()) {
        const std::string tag = e.tag();
        // Until the episode's field script is registered its pictures may still be on their way.
        const bool draft = !ctx.hasScript(tag);
        needPicture(ctx, e, "SELECT_BMP_" + tag, "the episode's card", "tag", draft);
        needPicture(ctx, e, "SELECT_GRAY_BMP_" + tag, "the episode's locked card", "tag", draft);
        needPicture(ctx, e, "STAGE_NAME_BMP_" + tag, "the episode's title picture", "title", draft);
        needPicture(ctx, e, "PHOTO_BMP_" + tag, "the episode's photo", "photoName", draft);
        const auto items = itemNames(ctx.pkg, tag);
        // The icon's number is the item's place in the row, and "none" keeps its place: "key",
        // "none", "map" need icons 1 and 3.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i] != "none")
                needPicture(ctx, e, fmt::format("ITEM_BMP_{}_{}", tag, i + 1),
                            fmt::format("the icon of item {}", i + 1), "items", draft);
        // Each cast member needs four pictures, numbered 1 to 4. They are looked for only when the
        // episode has a spec, and a missing one is an error even for a draft.
        if (const EpisodeSpec* s = ctx.specOf(tag))
            for (std::size_t k = 0; k < s->cast.size(); ++k)
                for (int w = 1; w <= 4; ++w)
                    needPicture(ctx, e, fmt::format("CHARACTER_BMP_{}_{}", s->cast[k].bmp, w),
                                fmt::format("cast member {} facing {}", k + 1, w), "cast", false);
    }
}

void checkSounds(const Context& ctx) {
    std::set<std::string> registered;
    for (const SoundMaster::Entry& e : SoundMaster::registry()) registered.insert(e.name);
    // A sound has to be registered and also have its file in the package. Only the first of the
    // two failures is reported, so an unregistered name says nothing about its file.
    auto check = [&](const std::string& name, auto&& report) {
        if (!registered.contains(name))
            report(fmt::format("sound {} is not registered with the sound service", name));
        else if (!ctx.pkg.hasSound(name))
            report(fmt::format("sound {} is missing from sound/", name));
    };
    for (const SpeechRow& r : speechRows(ctx.pkg))
        for (const std::string& s : soundsOf(r.direction))
            check(s, [&](const std::string& m) { ctx.inScenario(*r.group, r.row, r.block->tag, m); });
    for (const Episode& e : ctx.pkg.episodes()) {
        const std::string after = e.cell(22);
        // The prefix is tested first, so a name that is no music gives one fault and is not looked
        // up. A row too short to have column 22 yields an empty name and ends up here as well.
        if (after.rfind("BGM_", 0) != 0)
            ctx.inEpisode("stageData.txt", e.row, e.tag(), "afterSound",
                          fmt::format("afterSound {} is no music", after));
        else
            check(after,
                  [&](const std::string& m) { ctx.inEpisode("stageData.txt", e.row, e.tag(), "afterSound", m); });
    }
}

namespace {

// The text as shown: mark-up taken out.
std::string shownText(std::string s) {
    // Every occurrence goes: "A##B$C" becomes "ABC". Without this the marks would be looked up as
    // characters in the fonts.
    for (const char* mark : {"##", "$"})
        for (auto at = s.find(mark); at != std::string::npos; at = s.find(mark)) s.erase(at, std::string(mark).size());
    return s;
}

// Finds the characters a font family cannot draw. One object serves the whole of checkGlyphs, so
// the answers in known are shared by all texts.
struct GlyphCheck {
    const Context& ctx;
    std::map<std::pair<std::string, std::string>, bool> known;  // (family, character)

    std::string missing(const std::string& text, const std::string& family) {
        std::string out;
        std::set<std::string> seen;
        for (std::size_t i = 0; i < text.size();) {
            const auto c = static_cast<unsigned char>(text[i]);
            // The lead byte tells the length of a UTF-8 character: 0xE3 shifted right by four is
            // 0xE, so three bytes. If the text breaks off inside a character, substr takes what is
            // left and the loop ends.
            const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
            const std::string ch = text.substr(i, n);
            i += n;
            // The font is asked only the first time a character turns up in a family; later texts
            // reuse the stored answer.
            auto [it, fresh] = known.try_emplace({family, ch}, false);
            if (fresh) it->second = rt::Fonts::hasGlyphs(ch, family);
            // seen belongs to this one text: a missing character is listed once here but again for
            // the next text that holds it.
            if (!it->second && seen.insert(ch).second) out += ch;
        }
        return out;
    }

    // All missing characters of a text go into a single message, and report is called only if
    // there are some.
    void text(const std::string& t, const std::string& family, auto&& report) {
        const std::string m = missing(shownText(t), family);
        if (!m.empty())
            report(fmt::format("no glyph in {} for \"{}\"", family == "Klee" ? "Klee One" : "the rounded gothic", m));
    }
};

}  // namespace

void checkGlyphs(const Context& ctx) {
    GlyphCheck g{ctx, {}};
    const auto rows = speechRows(ctx.pkg);
    for (const SpeechRow& r : rows) {
        if (r.unshown()) continue;
        auto report = [&](const std::string& m) { ctx.inScenario(*r.group, r.row, r.block->tag, m); };
        // "+" and "none" stand for no words of their own and are not drawn, so they are not looked
        // up.
        if (r.speech != "+") g.text(r.speech, "Maruberi", report);
        if (r.speaker != "none" && r.speaker != "+") g.text(r.speaker, "Maruberi", report);
    }
    for (const Episode& e : ctx.pkg.episodes()) {
        // Builds a reporter for one key. The key is captured by value because the parameter is
        // gone once the outer lambda returns; the episode outlives its use within this pass of the
        // loop.
        auto report = [&](const char* key) {
            return [&ctx, &e, key](const std::string& m) { ctx.inEpisode("stageData.txt", e.row, e.tag(), key, m); };
        };
        // The title is set in Klee One on its card and in the gothic in the header.
        g.text(e.cell(2), "Klee", report("title"));
        g.text(e.cell(2), "Maruberi", report("title"));
        g.text(e.cell(18), "Klee", report("photoName"));
    }
    // Hints, items, quests and places, by their files' text columns.
    const std::tuple<const char*, int, int, const char*> texts[] = {{"hintData.txt", 5, 12, "hints"},
                                                                    {"itemData.txt", 4, 7, "items"},
                                                                    {"questData.txt", 3, 10, "quest"},
                                                                    {"warpData.txt", 2, 3, ""},
                                                                    {"mobData.txt", 2, 2, ""}};
    // The column bounds are inclusive, items for instance being read from 4 to 7, and a short row
    // simply ends the scan early.
    for (const auto& [file, from, to, key] : texts) {
        const DataFile& d = ctx.pkg.file(file);
        for (std::size_t r = 1; r < d.rows.size(); ++r)
            for (int c = from; c <= to && static_cast<std::size_t>(c) < d.rows[r].size(); ++c) {
                // A copy, since the prefix may be cut off below and the package's cell must stay
                // as it is.
                std::string t = d.rows[r][static_cast<std::size_t>(c)];
                if (t == "none") continue;
                // A hint may start with a one-byte code and an underscore, which is not checked as
                // text: "A_text" is looked up as "text".
                if (std::string(file) == "hintData.txt" && t.size() > 2 && t[1] == '_') t.erase(0, 2);
                const std::string tag = d.rows[r].size() > 1 ? d.rows[r][1] : "";
                g.text(t, "Maruberi", [&](const std::string& m) {
                    if (*key)
                        ctx.inEpisode(file, static_cast<int>(r), tag, key, m);
                    else
                        ctx.at(file, static_cast<int>(r), "", m);
                });
            }
    }
}

}  // namespace check
