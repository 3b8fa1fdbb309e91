// The program's icon: content/icon/mirel.svg, square, becomes icon/mirel-<N>.png at each size
// a desktop asks for. The window shows one of them; the install puts them where desktops look.
// A content tree without an icon bakes none.
#include <fmt/core.h>

#include <fstream>
#include <sstream>

#include "Bake.h"
#include "Palette.h"
#include "SvgRaster.h"

namespace {

constexpr int kSizes[] = {48, 128, 256};

std::string readText(const bake::fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// All sizes are built or skipped together: a single stale PNG has every size redrawn from the same
// coloured SVG text.
bake::Result bakeIcon(const bake::Context& ctx) {
    bake::Result r;
    const bake::fs::path source = ctx.content / "icon" / "mirel.svg";
    const bake::fs::path paletteFile = ctx.content / "art" / "palette.yaml";
    const bake::fs::path outDir = ctx.out / "icon";
    std::error_code ec;
    if (!bake::fs::is_regular_file(source, ec)) return r;

    std::vector<bake::fs::path> inputs{source};
    bake::Palette palette;
    // The palette is optional. When it exists it also counts as an input, so editing the colours
    // alone makes the icons stale.
    if (bake::fs::exists(paletteFile, ec)) {
        palette = bake::Palette::load(paletteFile, r.errors);
        inputs.push_back(paletteFile);
    }
    const auto pngOf = [&](int side) { return outDir / fmt::format("mirel-{}.png", side); };
    bool stale = false;
    for (int side : kSizes) stale = stale || bake::outOfDate(pngOf(side), inputs);
    if (!stale) {
        r.skipped = static_cast<int>(std::size(kSizes));
        return r;
    }

    const std::string svg = palette.apply(readText(source), source.string(), r.errors);
    // Faults from loading the palette and from applying it both land in r.errors. Stopping here,
    // before anything is written, leaves the PNGs of an earlier bake as they were.
    if (!r.errors.empty()) return r;
    bake::fs::create_directories(outDir, ec);
    for (int side : kSizes) {
        bake::SvgError err;
        const auto image = bake::renderSvgSquare(svg, source, side, err);
        // A picture that cannot be rendered at one size ends the bake at once, while sizes already
        // written stay and stay counted. A failed write, below, only adds a fault and goes on to
        // the next size.
        if (!image) {
            r.errors.push_back(fmt::format("{}:{}: {}", source.string(), err.line, err.message));
            return r;
        }
        if (bake::writePng(*image, pngOf(side)))
            ++r.built;
        else
            r.errors.push_back(fmt::format("{}:0: cannot write {}", source.string(), pngOf(side).string()));
    }
    return r;
}

const bake::Registrar kRegistrar{{"icon", 21, bakeIcon}};

}  // namespace
