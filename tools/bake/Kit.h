#pragma once
// The shared machinery of the two picture kits (figures and town). A kit is a book of
// parametrised SVG parts: each part file holds top-level <g id="name"> groups, and inside a
// part ${...} stands for a value. ${name} is a variable (a number, or a colour that becomes a
// palette reference); anything else is arithmetic over numeric variables with + - * / and
// parentheses, and the functions min, max, abs, lerp(a, b, t), px and py (px(x, y) and
// py(x, y) are the screen point of a map cell corner, 32 (x + y) and 16 (y - x)). A composer picks parts by
// name, fills them with the variables of one table row and wraps them into a picture.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Bake.h"
#include "Palette.h"
#include "SvgRaster.h"

namespace bake::kit {

// Values a part can refer to. Numbers are arithmetic; texts are pasted as they stand.
struct Vars {
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> texts;

    void set(const std::string& name, double v) {
        texts.erase(name);
        numbers[name] = v;
    }
    void set(const std::string& name, std::string v) {
        numbers.erase(name);
        texts[name] = std::move(v);
    }
};

// Evaluates one arithmetic expression; an unknown name or a syntax fault returns nothing and
// says why in `error`.
std::optional<double> evaluate(const std::string& expr, const Vars& vars, std::string& error);

// A number as SVG wants it: at most two decimals, no trailing zeros.
std::string number(double v);

struct Part {
    std::string body;  // the group's inner text, ${...} unfilled
    fs::path file;
    int line = 0;  // where the group opens
};

class PartBook {
public:
    // Reads every *.svg under `dir`; a part name used twice is a fault naming both places.
    static PartBook load(const fs::path& dir, std::vector<std::string>& errors);

    [[nodiscard]] const Part* find(const std::string& name) const;
    [[nodiscard]] bool has(const std::string& name) const { return find(name) != nullptr; }
    // The part filled with `vars`; faults are reported at the part's own file and line.
    [[nodiscard]] std::string fill(const Part& part, const Vars& vars, std::vector<std::string>& errors,
                                   int depth = 0) const;
    // Every file the book was read from: a picture made of parts depends on them all.
    [[nodiscard]] const std::vector<fs::path>& files() const { return files_; }

private:
    std::string expandIncludes(const std::string& text, const Part& part, const Vars& vars,
                               std::vector<std::string>& errors, int depth) const;

    std::map<std::string, Part> parts_;
    std::vector<fs::path> files_;
};

// A colour written in a table: a palette name becomes {{name}}, a literal #rrggbb stays.
// Returns nothing for a name the palette does not hold.
std::optional<std::string> colour(const std::string& value, const Palette& palette);

// Wraps drawn SVG content into a picture of `width` x `height` whose origin lies at
// (originX, originY) inside it, fills in the palette and renders it.
// At `scale`, the picture is width x height times the scale, the drawing shrunk to fit.
std::optional<Image> render(const std::string& content, int width, int height, double originX, double originY,
                            const Palette& palette, const std::string& where, std::vector<std::string>& errors,
                            double scale = 1);

// The app package's picture file of a name.
inline fs::path picturePath(const Context& ctx, const std::string& name) {
    return ctx.out / "pictures" / (name + ".png");
}

}  // namespace bake::kit

namespace bake::kit {

// Remembers, per output picture, a digest of the SVG it was last rendered from, so that a
// bake renders again only the pictures whose composed source changed.
class Stamps {
public:
    explicit Stamps(fs::path file);
    [[nodiscard]] bool fresh(const std::string& name, const std::string& source, const fs::path& png) const;
    void record(const std::string& name, const std::string& source);
    // Forgets every picture not in `kept` and returns their names, so their files can go.
    std::vector<std::string> dropAllBut(const std::vector<std::string>& kept);
    void save() const;

private:
    fs::path file_;
    std::map<std::string, std::string> digests_;
};

}  // namespace bake::kit

namespace bake::kit {

// One picture to compose: drawn content around an origin, in a frame of the given size.
struct Job {
    std::string name;     // the picture's name in the package
    std::string content;  // SVG drawn with the origin at (0, 0)
    int width = 0, height = 0;
    double originX = 0, originY = 0;  // where the origin lies inside the picture
    std::string where;                // "file:line" of the table row, for faults
    double scale = 1;                 // stored at this fraction of its drawn size
};

// Ground shadows are soft flat shapes on large canvases: they are stored at half size and
// the field draws them twice as large, a quarter of the pixels for the same look.
constexpr double kShadowScale = 0.5;
inline bool isShadowPicture(const std::string& name) { return name.starts_with("MAP_SHADOW_BMP_"); }

// Where build-only outputs go: beside the app package, never inside it.
fs::path buildDir(const Context& ctx);

// Renders every job whose composed source changed since the last bake (in parallel) and
// writes it to the package; a picture the table no longer makes is taken out of it.
// `stampName` keys the step's record of what it rendered.
Result renderAll(const Context& ctx, const std::vector<Job>& jobs, const Palette& palette,
                 const std::string& stampName);

}  // namespace bake::kit

namespace bake::kit {

// What the contact sheet shows of one kit: rows of pictures, each placed so that its
// origin (feet, cell point) lies on the row's ground line. Written by each kit's step.
struct SheetItem {
    std::string picture;
    double originX = 0, originY = 0;  // the origin inside the picture
    std::string under;                // a picture laid beneath at the same origin, or empty
    double underX = 0, underY = 0;
};
struct SheetRow {
    std::string label;
    std::vector<SheetItem> items;
};
void writeSheet(const Context& ctx, const std::string& kitName, const std::vector<SheetRow>& rows);

}  // namespace bake::kit
