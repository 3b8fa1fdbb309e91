#include "runtime/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime/BitmapData.h"
#include "runtime/Display.h"
#include "runtime/RenderTextures.h"
#include "runtime/Runtime.h"
#include "runtime/ShapeMesh.h"
#include "runtime/Stage.h"
#include "runtime/Text.h"

namespace rt {

namespace {

using render::TextureCache;
using render::TextureSlot;
using render::TextureTile;

std::uint8_t unit(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

SDL_FPoint device(const Matrix& m, double x, double y) {
    const Point p = m.apply({x, y});
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Device pixels per local unit, for a matrix that may rotate or stretch.
double pixelScale(const Matrix& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

bool axisAligned(const Matrix& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

// Text laid out as rasterised runs, drawn at 1/scale of their pixels.
struct TextRunImage {
    std::shared_ptr<BitmapData> pixels;
    double x = 0, top = 0;
};

struct TextImage {
    std::weak_ptr<const DisplayObject> owner;
    std::uint64_t version = 0;
    double scale = 0;       // device pixels per field unit the runs were drawn at
    double lastWanted = 0;  // the scale asked for on the previous sight
    std::uint64_t lastSeen = 0;
    std::vector<TextRunImage> runs;
};

// Text raster scales while a field's scale is changing: four steps an octave, taken with
// room to grow, so that a field easing in re-rasterises a few times, not every frame.
double steppedScale(double s) { return std::exp2(std::ceil(std::log2(s) * 4.0) / 4.0); }

constexpr double kMaxTextScale = 8.0;
constexpr std::uint64_t kTextKeepDraws = 120;  // an unseen field's runs are kept this many draws

}  // namespace

struct Renderer::Impl {
    explicit Impl(SDL_Renderer* r) : sdl(r), textures(r) {}

    SDL_Renderer* sdl;
    TextureCache textures;
    std::unordered_map<const DisplayObject*, TextImage> text;
    std::weak_ptr<DisplayObject> lastStage;
    std::uint64_t draws = 0;
    std::optional<SDL_Rect> clip;  // current clip in device pixels; none: the whole drawable
    SDL_Rect frame{};              // the drawable
    std::optional<bool> subtractWorks;
    SDL_BlendMode subtract =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);

    void drawStage(Stage& stage);
    void walk(const DisplayObject& o, const Matrix& parent, const ColorTransform& parentColor);
    void drawBitmap(const Bitmap& b, const Matrix& m, const ColorTransform& c);
    void drawShape(const Shape& s, const Matrix& m, const ColorTransform& c);
    void drawTriangles(const mesh::Triangles& t, Color color, const ColorTransform& c);
    void drawText(const TextField& f, const Matrix& m, const ColorTransform& c);
    void drawPicture(const BitmapData& data, const Rect& local, const Matrix& m, const ColorTransform& c, bool smooth,
                     bool snap);
    void quad(SDL_Texture* tex, const std::array<SDL_FPoint, 4>& corners, SDL_Color color);
    bool canSubtract(SDL_Texture* probe);
    template <std::size_t N>
    bool outside(const std::array<SDL_FPoint, N>& corners) const;
    void applyClip();
    void pruneText();
};

Renderer::Renderer(SDL_Renderer* sdl) : impl_(std::make_unique<Impl>(sdl)) {}
Renderer::~Renderer() = default;

void Renderer::draw(Stage& stage) {
    if (!impl_->sdl) return;
    impl_->lastStage = stage.weak_from_this();
    impl_->drawStage(stage);
}

void Renderer::releaseTextures() {
    impl_->textures.releaseAll();
    impl_->text.clear();
    impl_->subtractWorks.reset();
}

std::shared_ptr<BitmapData> Renderer::readPixels() {
    if (!impl_->sdl) return nullptr;
    // Drawn again without presenting: after a present the back buffer of a window may
    // hold anything.
    if (auto s = std::dynamic_pointer_cast<Stage>(impl_->lastStage.lock())) impl_->drawStage(*s);
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(impl_->sdl, &w, &h) != 0 || w <= 0 || h <= 0) return nullptr;
    if (SDL_Texture* target = SDL_GetRenderTarget(impl_->sdl)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * h * 4);
    SDL_RenderSetClipRect(impl_->sdl, nullptr);
    if (SDL_RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        logLine(std::string("renderer: cannot read the frame back: ") + SDL_GetError());
        return nullptr;
    }
    return std::make_shared<BitmapData>(w, h, std::move(rgba));
}

bool Renderer::saveScreenshot(const std::string& pngPath) {
    auto shot = readPixels();
    if (!shot) return false;
    std::vector<std::uint8_t> px = shot->pixels();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), shot->width(), shot->height(), 32, shot->width() * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, pngPath.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) logLine("renderer: cannot write " + pngPath + ": " + IMG_GetError());
    return ok;
}

void Renderer::Impl::drawStage(Stage& stage) {
    ++draws;
    frame = {0, 0, stage.drawableSize().width, stage.drawableSize().height};
    const Color bg = stage.backgroundColor();
    clip.reset();
    SDL_RenderSetClipRect(sdl, nullptr);
    SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(sdl);
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);

    // "Show all": the design stage scaled uniformly and centred; the visible area may
    // reach past it on one axis, and what lies there is drawn too.
    const double s = stage.fitScale();
    const Rect visible = stage.visibleArea();
    const Matrix fit{s, 0, 0, s, -visible.x * s, -visible.y * s};
    walk(stage, fit, ColorTransform{});
    // The overlay belongs to the stage without being one of its children; it lies above all.
    if (const auto& overlay = stage.overlay(); overlay && stage.childIndex(overlay.get()) < 0) walk(*overlay, fit, {});
    pruneText();
}

void Renderer::Impl::walk(const DisplayObject& o, const Matrix& parent, const ColorTransform& parentColor) {
    if (!o.visible()) return;
    const ColorTransform c = parentColor.concat(o.colorTransform());
    if (c.alphaMultiplier <= 0 && c.alphaOffset <= 0) return;
    const Matrix m = parent * o.localMatrix();

    const std::optional<SDL_Rect> outerClip = clip;
    bool clipped = false;
    if (const auto& r = o.clipRect()) {
        const Rect d = m.mapRect(*r);
        SDL_Rect mine{static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y)), 0, 0};
        mine.w = static_cast<int>(std::lround(d.right())) - mine.x;
        mine.h = static_cast<int>(std::lround(d.bottom())) - mine.y;
        SDL_Rect both = mine;
        if (clip && !SDL_IntersectRect(&*clip, &mine, &both)) return;
        if (both.w <= 0 || both.h <= 0) return;
        clip = both;
        clipped = true;
        applyClip();
    }

    switch (o.kind()) {
        case DisplayKind::Bitmap:
            drawBitmap(static_cast<const Bitmap&>(o), m, c);
            break;
        case DisplayKind::Shape:
            drawShape(static_cast<const Shape&>(o), m, c);
            break;
        case DisplayKind::Text:
            drawText(static_cast<const TextField&>(o), m, c);
            break;
        case DisplayKind::Container:
        case DisplayKind::Clip:
            for (const DisplayPtr& child : static_cast<const Container&>(o).children())
                if (child) walk(*child, m, c);
            break;
    }

    if (clipped) {
        clip = outerClip;
        applyClip();
    }
}

// Whether a quad misses the clip (or the drawable) entirely: a town larger than the screen
// sends only what shows.
template <std::size_t N>
bool Renderer::Impl::outside(const std::array<SDL_FPoint, N>& corners) const {
    float l = corners[0].x, r = l, t = corners[0].y, b = t;
    for (const SDL_FPoint& p : corners) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    const SDL_Rect& area = clip ? *clip : frame;
    return r <= area.x || b <= area.y || l >= area.x + area.w || t >= area.y + area.h;
}

void Renderer::Impl::applyClip() { SDL_RenderSetClipRect(sdl, clip ? &*clip : nullptr); }

void Renderer::Impl::quad(SDL_Texture* tex, const std::array<SDL_FPoint, 4>& corners, SDL_Color color) {
    static constexpr std::array<SDL_FPoint, 4> uv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    static constexpr std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    std::array<SDL_Vertex, 4> v{};
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{corners[i], color, uv[i]};
    SDL_RenderGeometry(sdl, tex, v.data(), 4, indices.data(), 6);
}

bool Renderer::Impl::canSubtract(SDL_Texture* probe) {
    if (!subtractWorks) subtractWorks = SDL_SetTextureBlendMode(probe, subtract) == 0;
    return *subtractWorks;
}

// A picture in up to four passes: the multiplied colour; the excess of multipliers over 1
// added with the picture itself; positive offsets added with its white silhouette; negative
// offsets taken away with the silhouette where the renderer can subtract, else folded into
// the multipliers.
void Renderer::Impl::drawPicture(const BitmapData& data, const Rect& local, const Matrix& m, const ColorTransform& c,
                                 bool smooth, bool snap) {
    TextureSlot* slot = textures.textures(data);
    if (!slot) return;
    const double alpha = std::clamp(c.alphaMultiplier + std::max(0.0, c.alphaOffset) / 255.0, 0.0, 1.0);
    const std::array<double, 3> mult{c.redMultiplier, c.greenMultiplier, c.blueMultiplier};
    const std::array<double, 3> off{c.redOffset, c.greenOffset, c.blueOffset};
    const bool anyNegative = off[0] < 0 || off[1] < 0 || off[2] < 0;
    const bool subtracting = anyNegative && canSubtract(slot->tiles.front().texture);
    std::array<double, 3> base = mult;
    if (anyNegative && !subtracting)
        for (int i = 0; i < 3; ++i) base[i] = std::max(0.0, mult[i] + std::min(0.0, off[i]) / 255.0);
    const bool brighter = base[0] > 1 || base[1] > 1 || base[2] > 1;
    const bool adding = off[0] > 0 || off[1] > 0 || off[2] > 0;
    if ((adding || subtracting) && !textures.ensureSilhouettes(data, *slot)) return;

    const double sx = local.width / data.width(), sy = local.height / data.height();
    const SDL_ScaleMode scaleMode = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    const std::uint8_t a = unit(alpha);
    for (const TextureTile& t : slot->tiles) {
        const double l = local.x + t.x * sx, r = local.x + (t.x + t.width) * sx;
        const double tp = local.y + t.y * sy, b = local.y + (t.y + t.height) * sy;
        std::array<SDL_FPoint, 4> corners{device(m, l, tp), device(m, r, tp), device(m, r, b), device(m, l, b)};
        if (outside(corners)) continue;
        if (snap) {
            // Whole device pixels, so text drawn at its raster scale maps texel to pixel.
            const float dx = std::round(corners[0].x) - corners[0].x, dy = std::round(corners[0].y) - corners[0].y;
            for (SDL_FPoint& p : corners) {
                p.x += dx;
                p.y += dy;
            }
        }
        // An opaque picture drawn whole needs no blending, which is much cheaper in software.
        SDL_SetTextureScaleMode(t.texture, scaleMode);
        SDL_SetTextureBlendMode(t.texture, slot->opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        quad(t.texture, corners, {unit(base[0]), unit(base[1]), unit(base[2]), a});
        if (brighter) {
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_ADD);
            quad(t.texture, corners, {unit(base[0] - 1), unit(base[1] - 1), unit(base[2] - 1), a});
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
        if (adding) {
            SDL_SetTextureScaleMode(t.silhouette, scaleMode);
            SDL_SetTextureBlendMode(t.silhouette, SDL_BLENDMODE_ADD);
            quad(t.silhouette, corners,
                 {channel(std::max(0.0, off[0])), channel(std::max(0.0, off[1])), channel(std::max(0.0, off[2])), a});
        }
        if (subtracting) {
            SDL_SetTextureScaleMode(t.silhouette, scaleMode);
            SDL_SetTextureBlendMode(t.silhouette, subtract);
            quad(
                t.silhouette, corners,
                {channel(-std::min(0.0, off[0])), channel(-std::min(0.0, off[1])), channel(-std::min(0.0, off[2])), a});
        }
    }
}

void Renderer::Impl::drawBitmap(const Bitmap& b, const Matrix& m, const ColorTransform& c) {
    const auto& data = b.data();
    if (!data || data->disposed() || data->width() <= 0 || data->height() <= 0) return;
    drawPicture(*data, {0, 0, double(data->width()), double(data->height())}, m, c, b.smoothing(), false);
}

void Renderer::Impl::drawShape(const Shape& s, const Matrix& m, const ColorTransform& c) {
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (const Shape::Fill& f : s.fills()) {
        if (f.rect.empty()) continue;
        // Solid colours take the whole transform exactly.
        const SDL_Color col{channel(f.color.r * c.redMultiplier + c.redOffset),
                            channel(f.color.g * c.greenMultiplier + c.greenOffset),
                            channel(f.color.b * c.blueMultiplier + c.blueOffset),
                            channel(f.color.a * c.alphaMultiplier + c.alphaOffset)};
        if (col.a == 0) continue;
        v.clear();
        idx.clear();
        const Rect& r = f.rect;
        if (outside(std::array<SDL_FPoint, 4>{device(m, r.x, r.y), device(m, r.right(), r.y),
                                              device(m, r.right(), r.bottom()), device(m, r.x, r.bottom())}))
            continue;
        const double radius = std::min({f.radius, r.width / 2, r.height / 2});
        if (radius <= 0) {
            for (const Point p :
                 {Point{r.x, r.y}, Point{r.right(), r.y}, Point{r.right(), r.bottom()}, Point{r.x, r.bottom()}})
                v.push_back({device(m, p.x, p.y), col, {0, 0}});
            idx = {0, 1, 2, 0, 2, 3};
        } else {
            // A fan from the centre round four quarter circles; more steps for bigger corners.
            const double devRadius = radius * pixelScale(m);
            const int steps = std::clamp(static_cast<int>(std::ceil(devRadius / 2.0)), 2, 16);
            v.push_back({device(m, r.x + r.width / 2, r.y + r.height / 2), col, {0, 0}});
            const std::array<Point, 4> centres{
                Point{r.right() - radius, r.y + radius}, Point{r.right() - radius, r.bottom() - radius},
                Point{r.x + radius, r.bottom() - radius}, Point{r.x + radius, r.y + radius}};
            constexpr double kPi = 3.14159265358979323846;
            for (int corner = 0; corner < 4; ++corner) {
                const double start = -kPi / 2 + corner * kPi / 2;
                for (int i = 0; i <= steps; ++i) {
                    const double ang = start + (kPi / 2) * i / steps;
                    v.push_back({device(m, centres[corner].x + radius * std::cos(ang),
                                        centres[corner].y + radius * std::sin(ang)),
                                 col,
                                 {0, 0}});
                }
            }
            const int ring = static_cast<int>(v.size()) - 1;
            for (int i = 0; i < ring; ++i) idx.insert(idx.end(), {0, 1 + i, 1 + (i + 1) % ring});
        }
        SDL_SetRenderDrawBlendMode(sdl, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(sdl, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                           static_cast<int>(idx.size()));
    }
    mesh::Triangles t;
    for (const Shape::Ellipse& e : s.ellipses()) {
        if (e.fill) {
            t.points.clear();
            mesh::ellipseFill(e.box, m, t);
            drawTriangles(t, *e.fill, c);
        }
        t.points.clear();
        mesh::ellipseOutline(e.box, e.outline, m, t);
        drawTriangles(t, e.outline.color, c);
    }
    for (const Shape::Stroke& st : s.strokes()) {
        t.points.clear();
        mesh::stroke(st, m, t);
        drawTriangles(t, st.style.color, c);
    }
}

void Renderer::Impl::drawTriangles(const mesh::Triangles& t, Color color, const ColorTransform& c) {
    if (t.empty()) return;
    const SDL_Color col{
        channel(color.r * c.redMultiplier + c.redOffset), channel(color.g * c.greenMultiplier + c.greenOffset),
        channel(color.b * c.blueMultiplier + c.blueOffset), channel(color.a * c.alphaMultiplier + c.alphaOffset)};
    if (col.a == 0) return;
    std::vector<SDL_Vertex> v;
    v.reserve(t.points.size());
    for (const Point p : t.points) v.push_back({{static_cast<float>(p.x), static_cast<float>(p.y)}, col, {0, 0}});
    SDL_SetRenderDrawBlendMode(sdl, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

void Renderer::Impl::drawText(const TextField& f, const Matrix& m, const ColorTransform& c) {
    const double wanted = std::min(pixelScale(m), kMaxTextScale);
    if (wanted < 0.01) return;
    TextImage& img = text[&f];
    if (img.owner.lock().get() != &f) {
        img = TextImage{};
        img.owner = f.weak_from_this();
    }
    img.lastSeen = draws;

    // A steady scale gets runs drawn at exactly that scale; a changing one, stepped scales.
    double scale = img.scale;
    const bool steady = std::abs(wanted - img.lastWanted) < 1e-9;
    if (img.scale == 0 || (steady && std::abs(img.scale - wanted) > 1e-9))
        scale = wanted;
    else if (!steady && (img.scale < wanted - 1e-9 || img.scale > wanted * 2))
        scale = steppedScale(std::min(kMaxTextScale, wanted * 1.5));  // room to grow into
    img.lastWanted = wanted;

    if (img.version != f.contentVersion() || scale != img.scale) {
        img.runs.clear();
        img.version = f.contentVersion();
        img.scale = scale;
        for (const TextLine& line : f.layout().lines)
            for (const TextRun& run : line.runs) {
                if (run.utf8.empty()) continue;
                auto pixels = Fonts::rasterize(run, scale);
                if (!pixels || pixels->width() <= 0) continue;
                const double ascent = Fonts::measure(run.utf8, run.format).ascent;
                img.runs.push_back({std::move(pixels), run.x, run.baseline - ascent});
            }
    }
    const bool snap = axisAligned(m) && std::abs(m.a - img.scale) < 1e-6 && std::abs(m.d - img.scale) < 1e-6;
    for (const TextRunImage& r : img.runs)
        drawPicture(*r.pixels, {r.x, r.top, r.pixels->width() / img.scale, r.pixels->height() / img.scale}, m, c, true,
                    snap);
}

void Renderer::Impl::pruneText() {
    std::erase_if(text, [this](const auto& kv) {
        return kv.second.owner.expired() || kv.second.lastSeen + kTextKeepDraws < draws;
    });
}

}  // namespace rt
