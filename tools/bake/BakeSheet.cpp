// The contact sheet: every figure in its ways and strides and every town picture on a patch
// of ground, side by side in one picture beside the app package (kit_sheet.png), so the kits
// can be reviewed as a whole. It is never shipped.
#include <fmt/core.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "Bake.h"
#include "Kit.h"

namespace {

namespace kit = bake::kit;

struct Placed {
    std::string picture;
    double ox, oy;
    std::string under;
    double ux, uy;
    int width = 0, height = 0, underWidth = 0, underHeight = 0;
};

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const bake::fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24] = {};
    in.read(reinterpret_cast<char*>(b), 24);
    if (!in) return {0, 0};
    const auto be32 = [&](int at) { return (b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]; };
    return {be32(16), be32(20)};
}

bake::Result bakeSheet(const bake::Context& ctx) {
    bake::Result r;
    const bake::fs::path dir = kit::buildDir(ctx) / "bake-stamps";
    std::vector<bake::fs::path> lists;
    std::error_code ec;
    if (!bake::fs::is_directory(dir, ec)) return r;
    for (const auto& e : bake::fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".sheet") lists.push_back(e.path());
    if (lists.empty()) return r;
    std::sort(lists.begin(), lists.end());

    std::vector<std::pair<std::string, std::vector<Placed>>> rows;
    std::vector<bake::fs::path> inputs;
    for (const bake::fs::path& list : lists) {
        inputs.push_back(list);
        std::ifstream in(list);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream ls(line);
            std::string kind;
            ls >> kind;
            if (kind == "row") {
                std::string label;
                std::getline(ls, label);
                rows.push_back({label, {}});
            } else if (kind == "item" && !rows.empty()) {
                Placed p;
                ls >> p.picture >> p.ox >> p.oy >> p.under >> p.ux >> p.uy;
                if (p.under == "-") p.under.clear();
                // Shadows are laid out at the size the field draws them.
                const auto drawnSize = [&ctx](const std::string& name) {
                    auto [w, h] = pngSize(kit::picturePath(ctx, name));
                    if (kit::isShadowPicture(name) && w > 0) {
                        w = static_cast<int>(std::lround(w / kit::kShadowScale));
                        h = static_cast<int>(std::lround(h / kit::kShadowScale));
                    }
                    return std::pair{w, h};
                };
                std::tie(p.width, p.height) = drawnSize(p.picture);
                if (!p.under.empty()) std::tie(p.underWidth, p.underHeight) = drawnSize(p.under);
                if (p.width > 0) {
                    inputs.push_back(kit::picturePath(ctx, p.picture));
                    rows.back().second.push_back(p);
                }
            }
        }
    }
    const bake::fs::path sheet = kit::buildDir(ctx) / "kit_sheet.png";
    if (!bake::outOfDate(sheet, inputs)) {
        r.skipped = 1;
        return r;
    }

    // Each item takes a cell as wide as it reaches left and right of its origin; a line is as
    // tall as its items reach above and below the ground line. A group too narrow to fill the
    // sheet's width sits beside the one before it, so that the many figure groups stack on
    // shelves and the sheet stays within the rasteriser's largest surface.
    constexpr double kGap = 12, kMaxWidth = 3600;
    std::string body;
    double shelfY = 10, shelfX = 10, shelfBottom = 10, sheetWidth = 0;
    for (const auto& [label, items] : rows) {
        std::vector<std::vector<const Placed*>> lines(1);
        double x = 0, groupWidth = 0;
        for (const Placed& p : items) {
            const double w = std::max(p.width, p.underWidth) + kGap;
            if (x + w > kMaxWidth - 20 && !lines.back().empty()) {
                lines.emplace_back();
                x = 0;
            }
            lines.back().push_back(&p);
            x += w;
            groupWidth = std::max(groupWidth, x);
        }
        if (shelfX + groupWidth > kMaxWidth) {
            shelfY = shelfBottom;
            shelfX = 10;
        }
        double y = shelfY;
        body += fmt::format(
            "<text x=\"{}\" y=\"{}\" font-family=\"sans-serif\" font-size=\"15\" fill=\"#3a2b35\">{}</text>\n", shelfX,
            y + 14, label);
        y += 22;
        for (const auto& line : lines) {
            double above = 0, below = 0;
            for (const Placed* p : line) {
                above = std::max({above, p->oy, p->under.empty() ? 0.0 : p->uy});
                below = std::max({below, p->height - p->oy, p->under.empty() ? 0.0 : p->underHeight - p->uy});
            }
            x = shelfX;
            for (const Placed* p : line) {
                const double left = std::max(p->ox, p->under.empty() ? 0.0 : p->ux);
                const double gx = x + left, gy = y + above;
                if (!p->under.empty())
                    body +=
                        fmt::format("<image x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" href=\"pictures/{}.png\"/>\n",
                                    gx - p->ux, gy - p->uy, p->underWidth, p->underHeight, p->under);
                body += fmt::format("<image x=\"{}\" y=\"{}\" width=\"{}\" height=\"{}\" href=\"pictures/{}.png\"/>\n",
                                    gx - p->ox, gy - p->oy, p->width, p->height, p->picture);
                body += fmt::format(
                    "<text x=\"{}\" y=\"{}\" font-family=\"sans-serif\" font-size=\"9\" fill=\"#6a5878\">{}</text>\n",
                    x, gy + below + 10, p->picture);
                x += std::max(p->width, p->underWidth) + kGap;
            }
            sheetWidth = std::max(sheetWidth, x);
            y += above + below + 18;
        }
        shelfX += groupWidth + 2 * kGap;
        shelfBottom = std::max(shelfBottom, y + 8);
    }
    const double y = shelfBottom;
    const std::string svg = fmt::format(
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{}\" height=\"{}\">\n"
        "<rect width=\"100%\" height=\"100%\" fill=\"#f3ead8\"/>\n{}</svg>\n",
        static_cast<int>(sheetWidth + 10), static_cast<int>(y + 10), body);
    bake::SvgError err;
    // Pictures are found relative to the package, where the sheet pretends to live.
    const auto image = bake::renderSvg(svg, ctx.out / "kit_sheet.svg", err);
    if (!image || !bake::writePng(*image, sheet)) {
        r.errors.push_back(fmt::format("{}:0: cannot make the {} x {} contact sheet: {}", sheet.string(),
                                       static_cast<int>(sheetWidth + 10), static_cast<int>(y + 10), err.message));
        return r;
    }
    r.built = 1;
    return r;
}

const bake::Registrar kRegistrar{{"sheet", 90, bakeSheet}};

}  // namespace
