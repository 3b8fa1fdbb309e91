// Font files and their opened sizes.
//
// Each registered file is opened at each whole pixel size that is asked for, normal and
// bold apart (switching a face's style throws its glyph cache away). Faces read their
// file as they need it: the title face is large and only a few of its glyphs are used. Fractional sizes are measured at
// the nearest whole size and the result scaled, so that layout stays smooth when a size is computed; drawing always
// uses a whole size, at the device's pixel density. Bold is the face's own synthetic bold.
//
// Only the font library is initialised here, never video: measuring works with no window.

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <optional>
#include <tuple>

#include "runtime/Runtime.h"
#include "runtime/TextContent.h"

namespace rt {
namespace {

struct FontCloser {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontCloser>;

struct FontFile {
    std::string family;
    std::string path;
    bool failed = false;
};

// Opened faces are few (a handful of sizes a scene); past this many, all are closed
// and reopened on demand, which bounds what a changing window scale can pile up.
constexpr std::size_t kMaxOpen = 48;

struct State {
    std::vector<FontFile> files;
    std::map<std::tuple<std::size_t, int, bool>, FontPtr> open;
    std::uint64_t generation = 1;
    bool libraryFailed = false;

    ~State() { open.clear(); }

    bool library() {
        if (TTF_WasInit() > 0) return true;
        if (libraryFailed) return false;
        if (TTF_Init() != 0) {
            libraryFailed = true;
            logLine(std::string("[Fonts] <ERROR> cannot start the font library: ") + TTF_GetError());
            return false;
        }
        return true;
    }

    // Index of the file that serves a family name: the family itself, a known alias of
    // it, or else the default (the first registered).
    [[nodiscard]] std::optional<std::size_t> resolve(const std::string& family) const {
        if (files.empty()) return std::nullopt;
        auto find = [&](std::string_view name) -> std::optional<std::size_t> {
            for (std::size_t i = 0; i < files.size(); ++i)
                if (files[i].family == name) return i;
            return std::nullopt;
        };
        if (auto i = find(family)) return i;
        static constexpr std::pair<std::string_view, std::string_view> kAliases[] = {
            {"_ゴシック", "Maruberi"},
            {"_sans", "Maruberi"},
            {"_等幅", "Maruberi"},
            {"_typewriter", "Maruberi"},
            {"Motoya L Maruberi", "Maruberi"},
            {"Klee One", "Klee"},
            {"KleeOne", "Klee"},
        };
        for (const auto& [alias, name] : kAliases)
            if (family == alias)
                if (auto i = find(name)) return i;
        return 0;
    }

    TTF_Font* face(std::size_t file, int px, bool bold) {
        const auto key = std::make_tuple(file, px, bold);
        if (auto it = open.find(key); it != open.end()) return it->second.get();
        FontFile& f = files[file];
        if (f.failed || !library()) return nullptr;
        TTF_Font* font = TTF_OpenFont(f.path.c_str(), px);
        if (!font) {
            f.failed = true;
            logLine("[Fonts] <ERROR> cannot open the font file " + f.path + ": " + TTF_GetError());
            return nullptr;
        }
        if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
        if (open.size() >= kMaxOpen) open.clear();
        open.emplace(key, FontPtr(font));
        return font;
    }

    // The face for a format at a whole pixel size near `size`.
    TTF_Font* faceFor(const TextFormat& f, int px) {
        const auto file = resolve(f.font);
        return file ? face(*file, px, f.bold) : nullptr;
    }
};

State& state() {
    static State s;
    return s;
}

int wholeSize(double size) { return std::max(1, static_cast<int>(std::lround(size))); }

// With no usable font, text still takes room: full width for wide characters, half for
// narrow ones, so that layout and the code that depends on it behave sensibly.
Fonts::Metrics fallbackMetrics(const std::string& utf8, double size) {
    Fonts::Metrics m;
    for (char32_t c : text::decode(utf8)) m.width += (c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F)) ? size / 2 : size;
    m.ascent = size * 0.86;
    m.descent = size * 0.14;
    m.lineHeight = size * 1.2;
    return m;
}

}  // namespace

std::uint64_t text::fontsGeneration() { return state().generation; }

void Fonts::registerFamily(const std::string& family, const std::string& path) {
    State& s = state();
    s.open.clear();
    auto same = std::find_if(s.files.begin(), s.files.end(), [&](const FontFile& f) { return f.family == family; });
    if (same != s.files.end())
        *same = {family, path, false};  // keeps its place, and so the default
    else
        s.files.push_back({family, path, false});
    ++s.generation;
}

bool Fonts::registerPackageFonts(const std::string& appDir) {
    const std::string dir = appDir + "/fonts/";
    bool ok = true;
    for (const auto& [family, file] :
         {std::pair{"Maruberi", "MTLmr3m.ttf"}, std::pair{"Klee", "KleeOne-SemiBold.ttf"}}) {
        const std::string path = dir + file;
        if (std::ifstream(path).good()) {
            registerFamily(family, path);
        } else {
            logLine("[Fonts] <ERROR> missing font file " + path);
            ok = false;
        }
    }
    return ok;
}

void Fonts::clear() {
    State& s = state();
    s.open.clear();
    s.files.clear();
    ++s.generation;
}

Fonts::Metrics Fonts::measure(const std::string& utf8, const TextFormat& f) {
    const double size = std::max(1.0, f.size);
    const int px = wholeSize(size);
    TTF_Font* font = state().faceFor(f, px);
    if (!font) return fallbackMetrics(utf8, size);
    const double scale = size / px;
    Metrics m;
    int w = 0, h = 0;
    if (!utf8.empty() && TTF_SizeUTF8(font, utf8.c_str(), &w, &h) == 0) m.width = w * scale;
    m.ascent = TTF_FontAscent(font) * scale;
    m.descent = -TTF_FontDescent(font) * scale;
    m.lineHeight = TTF_FontLineSkip(font) * scale;
    return m;
}

bool Fonts::hasGlyphs(const std::string& utf8, const std::string& family) {
    TextFormat f;
    f.font = family;
    TTF_Font* font = state().faceFor(f, 24);
    if (!font) return false;
    for (char32_t c : text::decode(utf8)) {
        if (c < 0x20 || c == 0x7F) continue;  // line ends and tabs are layout, not glyphs
        if (!TTF_GlyphIsProvided32(font, c)) return false;
    }
    return true;
}

std::shared_ptr<BitmapData> Fonts::rasterize(const TextRun& run, double pixelScale) {
    if (run.utf8.empty() || !(pixelScale > 0)) return nullptr;
    TTF_Font* font = state().faceFor(run.format, wholeSize(run.format.size * pixelScale));
    if (!font) return nullptr;
    const Color c = run.format.color;
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, run.utf8.c_str(), SDL_Color{c.r, c.g, c.b, 255});
    if (!drawn) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (!rgba) return nullptr;
    const int w = rgba->w, h = rgba->h;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = src + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        std::uint8_t* out = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4;
        for (int x = 0; x < w; ++x) {
            out[x * 4 + 0] = c.r;
            out[x * 4 + 1] = c.g;
            out[x * 4 + 2] = c.b;
            out[x * 4 + 3] = static_cast<std::uint8_t>((row[x * 4 + 3] * c.a + 127) / 255);
        }
    }
    SDL_FreeSurface(rgba);
    return std::make_shared<BitmapData>(w, h, std::move(pixels));
}

}  // namespace rt
