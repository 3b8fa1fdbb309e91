// Line fit: a speech shows whole in its talk window. It is broken by hand at its first
// "##" into at most two rows, each narrower than the speech field at the window's size
// (the "LARGE" size for a shout), and no row starts with 。、」. Sizes are the window
// clips' own, measured with the package's fonts.
#include <fmt/core.h>

#include "Rules.h"
#include "common/TalkWindows.h"
#include "runtime/Library.h"
#include "runtime/Text.h"

namespace check {
namespace {

struct Measure {
    double width = 0;
    rt::TextFormat format;
};

Measure windowOf(const Context& ctx, rt::Library& lib, const talkwindow::Window& w) {
    Measure m{w.width, {}};
    m.format.size = w.fontSize;
    if (auto sym = lib.symbol(w.symbol)) {
        for (const rt::Layer& layer : sym->layers)
            if (layer.name == w.speechLayer)
                for (const rt::KeyFrame& k : layer.keys)
                    if (k.text) {
                        m.width = k.text->width;
                        m.format.size = k.text->size;
                        m.format.font = k.text->font;
                        return m;
                    }
        ctx.at("clips", 0, "", fmt::format("clip {} has no text layer {}", w.symbol, w.speechLayer));
    } else {
        ctx.at("clips", 0, "",
               fmt::format("no clip {}: speeches are measured against the default {} px at size {}", w.symbol, w.width,
                           w.fontSize),
               std::nullopt, true);
    }
    return m;
}

std::string withoutMarks(std::string s) {
    std::erase(s, '$');
    return s;
}

}  // namespace

void checkLineFit(const Context& ctx) {
    rt::Library lib(ctx.pkg.appDir());
    for (const std::string& e : lib.loadClips()) ctx.at("clips", 0, "", e);
    const Measure story = windowOf(ctx, lib, talkwindow::kStory);
    const Measure field = windowOf(ctx, lib, talkwindow::kField);
    const auto rows = speechRows(ctx.pkg);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SpeechRow& r = rows[i];
        // A choice row's words go on buttons; a warp or a clear ends the talk unshown.
        if (isChoiceRow(rows, i) || r.speech == "+" || r.unshown()) continue;
        auto bad = [&](const std::string& m) { ctx.inScenario(*r.group, r.row, r.block->tag, m); };
        Measure m = r.story ? story : field;
        if (r.direction.find("LARGE") != std::string::npos) m.format.size = talkwindow::kLargeFontSize;
        std::vector<std::string> parts;
        const auto brk = r.speech.find("##");
        parts.push_back(r.speech.substr(0, brk));
        if (brk != std::string::npos) {
            parts.push_back(r.speech.substr(brk + 2));
            if (parts.back().find("##") != std::string::npos)
                bad("a second \"##\": the window breaks only at the first and shows the rest as it stands");
        }
        for (std::size_t p = 0; p < parts.size(); ++p) {
            const std::string text = withoutMarks(parts[p]);
            for (const char* lead : {"。", "、", "」"})
                if (text.rfind(lead, 0) == 0) bad(fmt::format("row {} starts with {}", p + 1, lead));
            const double w = rt::Fonts::measure(text, m.format).width;
            if (w > m.width - talkwindow::kEdgeMargin)
                bad(fmt::format("row {} is {:.0f} px wide at size {:g}; the window holds {:.0f}: \"{}\"", p + 1, w,
                                m.format.size, m.width - talkwindow::kEdgeMargin, text));
        }
    }
}

}  // namespace check
