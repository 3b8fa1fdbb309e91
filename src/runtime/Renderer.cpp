/*
 * Draws the stage's tree through SDL and repaints only the damaged parts of a frame kept in a
 * texture. drawStage() first has measure() walk the tree, record device bounds and collect changed
 * areas; these are merged into regions, and paint() walks the tree again to fill them. walk()
 * relies on the recorded bounds to skip what lies elsewhere, so a culled paint must follow a
 * measure. Matrix and colour are handed from parent to child, and the clip is put back after each
 * subtree. Pictures and text runs end in drawPicture(), shapes in coloured triangles; the kept
 * frame is then copied to the output.
 */
#include "runtime/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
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

// For factors from 0 to 1: 0.5 becomes 128, and what exceeds 1 is cut off, which is why
// drawPicture() adds the excess in a pass of its own.
std::uint8_t unit(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); }
// For values already on the 0 to 255 scale: 300 becomes 255 and -5 becomes 0.
std::uint8_t channel(double v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

SDL_FPoint device(const Matrix& m, double x, double y) {
    const Point p = m.apply({x, y});
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

// Device pixels per local unit, for a matrix that may rotate or stretch.
double pixelScale(const Matrix& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

// True when there is no rotation, skew or mirroring. The comparison is exact, so even a slight
// turn counts as not aligned.
bool axisAligned(const Matrix& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

// Text laid out as rasterised runs, drawn at 1/scale of their pixels.
struct TextRunImage {
    std::shared_ptr<BitmapData> pixels;
    // In the field's own units, not in raster pixels.
    double x = 0, top = 0;
};

struct TextImage {
    // The map is keyed by address, and a new field may get the address of a dead one; this tells
    // the two apart.
    std::weak_ptr<const DisplayObject> owner;
    std::uint64_t version = 0;
    double scale = 0;       // device pixels per field unit the runs were drawn at
    double lastWanted = 0;  // the scale asked for on the previous sight
    // The value of `draws` when the field was last measured or prepared; pruneText() goes by it.
    std::uint64_t lastSeen = 0;
    std::vector<TextRunImage> runs;
};

// Text raster scales while a field's scale is changing: four steps an octave, taken with
// room to grow, so that a field easing in re-rasterises a few times, not every frame.
double steppedScale(double s) { return std::exp2(std::ceil(std::log2(s) * 4.0) / 4.0); }

// A device rectangle grown to whole pixels and by `pad` on each side: room for rounding,
// snapped text and the filtered edges of pictures.
Rect padded(const Rect& r, double pad) {
    // Nothing stays nothing; padding an empty rectangle would invent an area to repaint.
    if (r.empty()) return {};
    // Both edges move outwards: x 10.3 with width 5 and pad 1 runs from 9 to 17.
    const double l = std::floor(r.x - pad), t = std::floor(r.y - pad);
    return {l, t, std::ceil(r.right() + pad) - l, std::ceil(r.bottom() + pad) - t};
}

// Rectangles that merely share an edge do not meet, and an empty one meets nothing.
bool meets(const Rect& r, const SDL_Rect& a) {
    return !r.empty() && r.x < a.x + a.w && r.right() > a.x && r.y < a.y + a.h && r.bottom() > a.y;
}

// Widened before multiplying, so large rectangles do not overflow int.
long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect unite(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

// A shape's device bounds: strokes reach half their width past their points, a miter up to
// its limit, and a stroke that does not scale is measured in device pixels.
Rect shapeBounds(const Shape& s, const Matrix& m) {
    // localPad is added before the matrix and grows with the shape; devicePad is added after it
    // and stays in device pixels.
    double localPad = 0, devicePad = 1;
    auto pen = [&](const Shape::LineStyle& st) {
        if (st.thickness <= 0) return;
        // A thickness of 4 with a miter limit of 3 reaches 6; limits below 1 count as 1, which
        // leaves half the thickness.
        const double reach = st.thickness / 2 * std::max(1.0, st.miterLimit);
        if (st.scaleStroke)
            localPad = std::max(localPad, reach);
        else
            devicePad = std::max(devicePad, reach + 1);
    };
    for (const Shape::Stroke& st : s.strokes()) pen(st.style);
    for (const Shape::Ellipse& e : s.ellipses()) pen(e.outline);
    Rect local = s.contentBounds();
    if (local.empty()) return {};
    local = {local.x - localPad, local.y - localPad, local.width + 2 * localPad, local.height + 2 * localPad};
    return padded(m.mapRect(local), devicePad);
}

// Damaged areas as a few device rectangles inside the frame: overlapping ones, and ones
// that cost little more together than apart, are merged.
std::vector<SDL_Rect> regionsOf(const std::vector<Rect>& areas, const SDL_Rect& frame) {
    // Limits how many times paint() walks the tree for one frame.
    constexpr std::size_t kMaxRegions = 6;
    constexpr long long kSlack = 64LL * 64;  // a merge may paint this much more than both
    std::vector<SDL_Rect> out;
    for (const Rect& a : areas) {
        const Rect p = padded(a, 0);
        SDL_Rect r{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.width), static_cast<int>(p.height)};
        // Damage outside the drawable is dropped here, so a change off the screen costs no
        // repaint.
        if (p.empty() || !SDL_IntersectRect(&r, &frame, &r)) continue;
        // A merge makes `r` larger, and it may now reach a rectangle already passed over, so the
        // search starts again from the first. It ends because each merge takes one entry out. Two
        // 10 by 10 squares with a gap of 50 between them cover 700 pixels together against 200
        // apart, well within the slack, and become one.
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t k = 0; k < out.size(); ++k) {
                const SDL_Rect u = unite(out[k], r);
                if (SDL_HasIntersection(&out[k], &r) || area(u) <= area(out[k]) + area(r) + kSlack) {
                    r = u;
                    out.erase(out.begin() + static_cast<std::ptrdiff_t>(k));
                    merged = true;
                    break;
                }
            }
        }
        out.push_back(r);
    }
    while (out.size() > kMaxRegions) {
        std::size_t bi = 0, bj = 1;
        long long best = -1;
        for (std::size_t i = 0; i < out.size(); ++i)
            for (std::size_t j = i + 1; j < out.size(); ++j) {
                const long long growth = area(unite(out[i], out[j])) - area(out[i]) - area(out[j]);
                if (best < 0 || growth < best) {
                    best = growth;
                    bi = i;
                    bj = j;
                }
            }
        out[bi] = unite(out[bi], out[bj]);
        // bj is always the larger index, so erasing it does not shift the merged rectangle at bi.
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(bj));
    }
    // Most of the frame: one pass over the whole is cheaper than several over parts.
    long long total = 0;
    for (const SDL_Rect& r : out) total += area(r);
    // Seventy percent, kept in whole numbers: in a 1000 by 1000 frame, regions adding up to 700000
    // pixels or more become the whole frame.
    if (total * 10 >= area(frame) * 7) return {frame};
    return out;
}

// Fields shown larger than this are stretched from runs drawn at 8, which bounds the size of their
// pixels.
constexpr double kMaxTextScale = 8.0;
constexpr std::uint64_t kTextKeepDraws = 120;  // an unseen field's runs are kept this many draws

}  // namespace

struct Renderer::Impl {
    explicit Impl(SDL_Renderer* r) : sdl(r), textures(r) {}
    ~Impl() { dropKept(); }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    SDL_Renderer* sdl;
    TextureCache textures;
    std::unordered_map<const DisplayObject*, TextImage> text;
    // Lets readPixels() bring the kept frame up to date without keeping the stage alive.
    std::weak_ptr<DisplayObject> lastStage;
    std::uint64_t draws = 0;
    std::optional<SDL_Rect> clip;  // current clip in device pixels; none: the whole drawable
    SDL_Rect frame{};              // the drawable
    SDL_Texture* kept = nullptr;   // the last frame
    PixelSize keptSize;
    bool unshown = false;  // drawn for a read-back, not yet shown
    // A damaged draw skips subtrees whose bounds meet none of these.
    std::vector<SDL_Rect> cullTo;
    // The software renderer places a scaled picture cut by a clip a little differently from
    // the same picture drawn whole; there damaged areas are drawn unclipped into `scratch`
    // and copied over. Other renderers clip exactly.
    std::optional<bool> clipsExactly;
    // Has the size of `kept` and is dropped together with it.
    SDL_Texture* scratch = nullptr;
    // The damage of the draw in progress, in device pixels: the stage's own list and what
    // measure() adds to it.
    std::vector<Rect> areas;
    // What the last drawStage() painted, for lastRegions().
    std::vector<Rect> regions;
    // Unset until canSubtract() has asked the renderer.
    std::optional<bool> subtractWorks;
    // The target's colour minus the source colour times its alpha; the target's own alpha is left
    // as it is.
    SDL_BlendMode subtract =
        SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_REV_SUBTRACT,
                                   SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);

    bool drawStage(Stage& stage, bool whole);
    void paint(Stage& stage, const std::vector<SDL_Rect>& areas, bool culled, bool clipped);
    [[nodiscard]] Matrix fitMatrix(const Stage& stage) const;
    bool ensureKept(PixelSize size);
    void dropKept();
    Rect measure(const DisplayObject& o, const Matrix& parent, const ColorTransform& parentColor);
    Rect prepareText(const TextField& f, const Matrix& m, bool& remade);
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

bool Renderer::draw(Stage& stage, bool whole) {
    if (!impl_->sdl) return false;
    impl_->lastStage = stage.weak_from_this();
    const bool drew = impl_->drawStage(stage, whole);
    // True when there is something new to show, including what readPixels() drew earlier. The
    // exchange comes first so that the flag is cleared whether or not this call drew.
    return std::exchange(impl_->unshown, false) || drew;
}

Renderer::Memory Renderer::memory() const {
    Memory m;
    m.textures = impl_->textures.bytes();
    for (const auto& [field, img] : impl_->text)
        for (const TextRunImage& r : img.runs) m.text += r.pixels->bytesHeld();
    // Four bytes a pixel; `kept` and `scratch` share this size.
    const std::size_t frame = static_cast<std::size_t>(impl_->keptSize.width) * impl_->keptSize.height * 4;
    m.frames = frame * ((impl_->kept ? 1 : 0) + (impl_->scratch ? 1 : 0));
    return m;
}

const std::vector<Rect>& Renderer::lastRegions() const { return impl_->regions; }

// What was learnt about the renderer is forgotten along with its textures and asked again when
// needed. With no kept texture, the next draw makes one and paints the whole frame.
void Renderer::releaseTextures() {
    impl_->textures.releaseAll();
    impl_->text.clear();
    impl_->subtractWorks.reset();
    impl_->kept = nullptr;  // went with the renderer they were made by
    impl_->scratch = nullptr;
    impl_->keptSize = {};
    impl_->clipsExactly.reset();
}

namespace {

// Reads a texture by making it the render target for a moment. The earlier target is put back on
// failure too, and the error is logged before that, while SDL_GetError() still speaks of the read.
std::shared_ptr<BitmapData> readTarget(SDL_Renderer* sdl, SDL_Texture* from, PixelSize size) {
    SDL_Texture* output = SDL_GetRenderTarget(sdl);
    SDL_SetRenderTarget(sdl, from);
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size.width) * size.height * 4);
    SDL_RenderSetClipRect(sdl, nullptr);
    const bool ok = SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), size.width * 4) == 0;
    if (!ok) logLine(std::string("renderer: cannot read the frame back: ") + SDL_GetError());
    SDL_SetRenderTarget(sdl, output);
    if (!ok) return nullptr;
    return std::make_shared<BitmapData>(size.width, size.height, std::move(rgba));
}

}  // namespace

std::shared_ptr<BitmapData> Renderer::readPixels() {
    if (!impl_->sdl) return nullptr;
    // What changed since the last draw is drawn first, to be shown by the next draw.
    if (auto s = std::dynamic_pointer_cast<Stage>(impl_->lastStage.lock()))
        if (impl_->drawStage(*s, false)) impl_->unshown = true;
    if (!impl_->kept) return nullptr;
    return readTarget(impl_->sdl, impl_->kept, impl_->keptSize);
}

// Paints the stage afresh into a texture of its own. The kept frame, the gathered damage and the
// recorded bounds are not changed, so the result can be compared with what damaged draws have
// built up.
std::shared_ptr<BitmapData> Renderer::drawWhole(Stage& stage) {
    Impl& im = *impl_;
    if (!im.sdl) return nullptr;
    const PixelSize size = stage.drawableSize();
    if (size.width <= 0 || size.height <= 0) return nullptr;
    SDL_Texture* scratch =
        SDL_CreateTexture(im.sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    if (!scratch) return nullptr;
    SDL_Texture* output = SDL_GetRenderTarget(im.sdl);
    SDL_SetRenderTarget(im.sdl, scratch);
    // paint() and outside() go by the frame, and no drawStage() has to have set it yet.
    im.frame = {0, 0, size.width, size.height};
    // Not culled: no measure() has run here, so the recorded bounds may be out of date.
    im.paint(stage, {im.frame}, false, true);
    SDL_SetRenderTarget(im.sdl, output);
    auto shot = readTarget(im.sdl, scratch, size);
    SDL_DestroyTexture(scratch);
    return shot;
}

bool Renderer::saveScreenshot(const std::string& pngPath) {
    auto shot = readPixels();
    if (!shot) return false;
    // A copy of its own, because the surface takes a pointer to writable pixels and does not copy
    // them; the vector must outlive the surface.
    std::vector<std::uint8_t> px = shot->pixels();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(px.data(), shot->width(), shot->height(), 32, shot->width() * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, pngPath.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) logLine("renderer: cannot write " + pngPath + ": " + IMG_GetError());
    return ok;
}

// True tells the caller to paint the whole frame, since a new texture holds nothing usable. If the
// texture cannot be made this stays true on each draw, and frames are painted whole, straight to
// the output.
bool Renderer::Impl::ensureKept(PixelSize size) {
    if (kept && size == keptSize) return false;
    dropKept();
    kept = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
    if (!kept) {
        logLine(std::string("renderer: cannot keep the frame: ") + SDL_GetError());
        return true;
    }
    keptSize = size;
    // The frame is copied to the output at its own size, so its pixels replace what is there,
    // unblended and unfiltered.
    SDL_SetTextureBlendMode(kept, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(kept, SDL_ScaleModeNearest);
    return true;
}

void Renderer::Impl::dropKept() {
    if (kept) SDL_DestroyTexture(kept);
    if (scratch) SDL_DestroyTexture(scratch);
    kept = nullptr;
    scratch = nullptr;
    keptSize = {};
}

// "Show all": the design stage scaled uniformly and centred; the visible area may reach
// past it on one axis, and what lies there is drawn too.
Matrix Renderer::Impl::fitMatrix(const Stage& stage) const {
    // The left and top of the visible area land on device 0. With a scale of 2 and visible.x of
    // -50 the shift is 100, so stage x 0 is drawn at device 100.
    const double s = stage.fitScale();
    const Rect visible = stage.visibleArea();
    return Matrix{s, 0, 0, s, -visible.x * s, -visible.y * s};
}

bool Renderer::Impl::drawStage(Stage& stage, bool whole) {
    ++draws;
    const PixelSize size = stage.drawableSize();
    // Returns before the damage is read or cleared, so it is still there once the drawable has a
    // size again.
    if (size.width <= 0 || size.height <= 0) return false;
    frame = {0, 0, size.width, size.height};
    // The caller's target, restored before the kept frame is copied to it.
    SDL_Texture* output = SDL_GetRenderTarget(sdl);
    if (ensureKept(size)) whole = true;

    // Where everything lies now; objects that changed add their new area to the damage
    // the stage gathered from their old one.
    areas = stage.damage();
    const Matrix fit = fitMatrix(stage);
    // Needed for a whole draw as well: it records the bounds that later damaged draws cull by,
    // takes the change marks and prepares the text.
    measure(stage, fit, ColorTransform{});
    // An overlay that is also a child of the stage has been measured with it already.
    if (const auto& overlay = stage.overlay(); overlay && stage.childIndex(overlay.get()) < 0)
        measure(*overlay, fit, ColorTransform{});
    if (stage.wholeDamaged()) whole = true;
    // Only after the list has been copied and wholeDamaged() asked.
    stage.clearDamage();
    pruneText();

    regions.clear();
    const std::vector<SDL_Rect> parts = whole ? std::vector<SDL_Rect>{frame} : regionsOf(areas, frame);
    // Nothing changed inside the frame; the output is not touched and the caller learns that there
    // is nothing to show.
    if (parts.empty()) return false;
    for (const SDL_Rect& r : parts) regions.push_back({double(r.x), double(r.y), double(r.w), double(r.h)});

    if (!clipsExactly) {
        // A renderer that gives no information is taken to clip exactly.
        SDL_RendererInfo info{};
        clipsExactly = SDL_GetRendererInfo(sdl, &info) != 0 || std::string_view(info.name) != "software";
    }
    if (!whole && !*clipsExactly && kept) {
        if (!scratch)
            scratch = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, size.width, size.height);
        if (scratch) {
            SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_NONE);
            SDL_SetRenderTarget(sdl, scratch);
            // Unclipped drawing also spills outside the parts, so `scratch` is right only within
            // them, and just those rectangles are copied to the kept frame.
            paint(stage, parts, true, false);
            SDL_SetRenderTarget(sdl, kept);
            for (const SDL_Rect& r : parts) SDL_RenderCopy(sdl, scratch, &r, &r);
        }
    } else {
        // Without a kept frame `whole` is true, and painting goes directly to the output.
        if (kept) SDL_SetRenderTarget(sdl, kept);
        paint(stage, parts, !whole, true);
    }
    if (kept) {
        SDL_SetRenderTarget(sdl, output);
        SDL_RenderSetClipRect(sdl, nullptr);
        // The whole frame is copied even after a small repaint, because SDL does not promise that
        // the output still holds the previous frame after it was presented.
        SDL_RenderCopy(sdl, kept, nullptr, nullptr);
    }
    return true;
}

// Clears `parts` to the background and draws every layer that meets them; each part
// clipped to itself when `clipped`, else all at once without a clip.
void Renderer::Impl::paint(Stage& stage, const std::vector<SDL_Rect>& parts, bool culled, bool clipped) {
    const Color bg = stage.backgroundColor();
    const Matrix fit = fitMatrix(stage);
    auto layers = [&] {
        SDL_SetRenderDrawColor(sdl, bg.r, bg.g, bg.b, 255);
        // The background replaces the old pixels instead of blending with them.
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        if (clip)
            SDL_RenderFillRect(sdl, &*clip);
        else
            SDL_RenderFillRects(sdl, parts.data(), static_cast<int>(parts.size()));
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        walk(stage, fit, ColorTransform{});
        // The overlay belongs to the stage without being one of its children; it lies above all.
        if (const auto& overlay = stage.overlay(); overlay && stage.childIndex(overlay.get()) < 0)
            walk(*overlay, fit, {});
    };
    if (clipped) {
        for (const SDL_Rect& r : parts) {
            // Each part gets its own walk, culled against that part alone.
            if (culled) cullTo.assign(1, r);
            clip = r;
            applyClip();
            layers();
        }
    } else {
        if (culled) cullTo = parts;
        clip.reset();
        applyClip();
        layers();
    }
    // Clip and cull list are left empty, so the next paint starts without limits from this one.
    clip.reset();
    applyClip();
    cullTo.clear();
}

// Records the device bounds of `o`'s subtree as it stands and adds them to the damage
// when it changed; a subtree that shows nothing has empty bounds and is not entered.
Rect Renderer::Impl::measure(const DisplayObject& o, const Matrix& parent, const ColorTransform& parentColor) {
    bool dirty = o.takeChanged();
    Rect r;
    const ColorTransform c = parentColor.concat(o.colorTransform());
    // A multiplier of 0 does not hide an object by itself: a positive alpha offset still makes it
    // show.
    if (o.visible() && !(c.alphaMultiplier <= 0 && c.alphaOffset <= 0)) {
        const Matrix m = parent * o.localMatrix();
        switch (o.kind()) {
            case DisplayKind::Bitmap: {
                const auto& b = static_cast<const Bitmap&>(o);
                // Pixels changed in place show without a change to the bitmap itself.
                const std::uint64_t version = b.data() ? b.data()->version() : 0;
                // The old bounds are damaged too, since the new pixels may cover a smaller area.
                // The new bounds follow at the end, once they are known.
                if (version != o.drawnStamp()) {
                    o.setDrawnStamp(version);
                    dirty = true;
                    areas.push_back(o.drawnBounds());
                }
                r = padded(m.mapRect(b.contentBounds()), 1);
                break;
            }
            case DisplayKind::Shape:
                r = shapeBounds(static_cast<const Shape&>(o), m);
                break;
            case DisplayKind::Text: {
                bool remade = false;
                r = prepareText(static_cast<const TextField&>(o), m, remade);
                // New runs may be smaller than the old ones, so the old bounds have to be
                // repainted as well.
                if (remade) {
                    dirty = true;
                    areas.push_back(o.drawnBounds());
                }
                break;
            }
            case DisplayKind::Container:
            case DisplayKind::Clip:
                // Children are measured even when this container did not change, since they carry
                // their own change marks and bounds.
                for (const DisplayPtr& child : static_cast<const Container&>(o).children())
                    if (child) r = r.united(measure(*child, m, c));
                break;
        }
        // Narrows the bounds of this object and so of its parents; the children keep their own,
        // uncut.
        if (const auto& cr = o.clipRect()) r = r.intersected(padded(m.mapRect(*cr), 1));
    }
    // A hidden object gets empty bounds, and its children keep older ones that walk() does not
    // reach while it is hidden.
    o.setDrawnBounds(r);
    // For a container this is the area of its whole subtree, as moving or tinting it changes
    // everything inside.
    if (dirty) areas.push_back(r);
    return r;
}

void Renderer::Impl::walk(const DisplayObject& o, const Matrix& parent, const ColorTransform& parentColor) {
    if (!o.visible()) return;
    // A container's bounds take in its children, so one test skips the whole subtree. An empty
    // list means no culling, not that nothing is wanted.
    if (!cullTo.empty() &&
        std::none_of(cullTo.begin(), cullTo.end(), [&](const SDL_Rect& a) { return meets(o.drawnBounds(), a); }))
        return;
    const ColorTransform c = parentColor.concat(o.colorTransform());
    if (c.alphaMultiplier <= 0 && c.alphaOffset <= 0) return;
    const Matrix m = parent * o.localMatrix();

    const std::optional<SDL_Rect> outerClip = clip;
    bool clipped = false;
    if (const auto& r = o.clipRect()) {
        const Rect d = m.mapRect(*r);
        // The edges are rounded, not the size, so clips that share an edge meet without a gap:
        // 10.4 to 20.6 becomes 10 to 21, a width of 11.
        SDL_Rect mine{static_cast<int>(std::lround(d.x)), static_cast<int>(std::lround(d.y)), 0, 0};
        mine.w = static_cast<int>(std::lround(d.right())) - mine.x;
        mine.h = static_cast<int>(std::lround(d.bottom())) - mine.y;
        SDL_Rect both = mine;
        // Both returns come before `clip` is changed, so there is nothing to restore.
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

    // Siblings drawn after this object must see the clip of their parent again.
    if (clipped) {
        clip = outerClip;
        applyClip();
    }
}

// Whether a quad misses the clip (or the drawable) entirely: a town larger than the screen
// sends only what shows.
template <std::size_t N>
bool Renderer::Impl::outside(const std::array<SDL_FPoint, N>& corners) const {
    // Tests the box round the corners. A turned quad may pass without showing, which costs a draw
    // but loses nothing.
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

// Corners run from top left to top right, bottom right and bottom left, matching `uv`; the two
// triangles share the diagonal from 0 to 2. Geometry is used because the corners may be rotated or
// skewed.
void Renderer::Impl::quad(SDL_Texture* tex, const std::array<SDL_FPoint, 4>& corners, SDL_Color color) {
    static constexpr std::array<SDL_FPoint, 4> uv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};
    static constexpr std::array<int, 6> indices{0, 1, 2, 0, 2, 3};
    std::array<SDL_Vertex, 4> v{};
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{corners[i], color, uv[i]};
    SDL_RenderGeometry(sdl, tex, v.data(), 4, indices.data(), 6);
}

bool Renderer::Impl::canSubtract(SDL_Texture* probe) {
    // Asked once and remembered. The probe is a picture's own texture, which drawPicture() gives
    // its proper blend mode again before drawing.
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
    // A positive alpha offset is folded into the factor: 0.5 with an offset of 51 gives 0.7.
    const double alpha = std::clamp(c.alphaMultiplier + std::max(0.0, c.alphaOffset) / 255.0, 0.0, 1.0);
    const std::array<double, 3> mult{c.redMultiplier, c.greenMultiplier, c.blueMultiplier};
    const std::array<double, 3> off{c.redOffset, c.greenOffset, c.blueOffset};
    const bool anyNegative = off[0] < 0 || off[1] < 0 || off[2] < 0;
    const bool subtracting = anyNegative && canSubtract(slot->tiles.front().texture);
    // The fallback for negative offsets turns them into a factor: a multiplier of 1 with an offset
    // of -51 becomes 0.8. This darkens in proportion instead of by a fixed amount.
    std::array<double, 3> base = mult;
    if (anyNegative && !subtracting)
        for (int i = 0; i < 3; ++i) base[i] = std::max(0.0, mult[i] + std::min(0.0, off[i]) / 255.0);
    const bool brighter = base[0] > 1 || base[1] > 1 || base[2] > 1;
    const bool adding = off[0] > 0 || off[1] > 0 || off[2] > 0;
    // Silhouettes are needed only for passes with an offset. If they cannot be made, the picture
    // is not drawn.
    if ((adding || subtracting) && !textures.ensureSilhouettes(data, *slot)) return;

    // Units of `local` per picture pixel: 1 for a bitmap, 0.5 for a text run rasterised at scale
    // 2.
    const double sx = local.width / data.width(), sy = local.height / data.height();
    const SDL_ScaleMode scaleMode = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    const std::uint8_t a = unit(alpha);
    for (const TextureTile& t : slot->tiles) {
        // Neighbouring tiles compute their common edge from the same number, so no seam opens
        // between them.
        const double l = local.x + t.x * sx, r = local.x + (t.x + t.width) * sx;
        const double tp = local.y + t.y * sy, b = local.y + (t.y + t.height) * sy;
        std::array<SDL_FPoint, 4> corners{device(m, l, tp), device(m, r, tp), device(m, r, b), device(m, l, b)};
        if (outside(corners)) continue;
        if (snap) {
            // Whole device pixels, so text drawn at its raster scale maps texel to pixel.
            const float dx = std::round(corners[0].x) - corners[0].x, dy = std::round(corners[0].y) - corners[0].y;
            // One shift for all four corners moves the picture without changing its size.
            for (SDL_FPoint& p : corners) {
                p.x += dx;
                p.y += dy;
            }
        }
        // An opaque picture drawn whole needs no blending, which is much cheaper in software.
        SDL_SetTextureScaleMode(t.texture, scaleMode);
        SDL_SetTextureBlendMode(t.texture, slot->opaque && a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        quad(t.texture, corners, {unit(base[0]), unit(base[1]), unit(base[2]), a});
        // A multiplier of 1.5 is drawn as 255 in the first pass and 128 added here. The excess is
        // cut at 1, so two passes reach at most double brightness.
        if (brighter) {
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_ADD);
            quad(t.texture, corners, {unit(base[0] - 1), unit(base[1] - 1), unit(base[2] - 1), a});
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        }
        // The silhouette carries the picture's alpha, so the added colour follows its outline and
        // fades with its edges.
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
    // A bitmap without data, such as one made for a missing picture, draws nothing.
    if (!data || data->disposed() || data->width() <= 0 || data->height() <= 0) return;
    drawPicture(*data, {0, 0, double(data->width()), double(data->height())}, m, c, b.smoothing(), false);
}

// Fills come first, then ellipses, then strokes, whatever the order in which they were added to
// the shape.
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
        // Corners cannot overlap: a 40 by 20 rectangle with radius 15 is drawn with 10.
        const double radius = std::min({f.radius, r.width / 2, r.height / 2});
        if (radius <= 0) {
            for (const Point p :
                 {Point{r.x, r.y}, Point{r.right(), r.y}, Point{r.right(), r.bottom()}, Point{r.x, r.bottom()}})
                v.push_back({device(m, p.x, p.y), col, {0, 0}});
            idx = {0, 1, 2, 0, 2, 3};
        } else {
            // A fan from the centre round four quarter circles; more steps for bigger corners.
            const double devRadius = radius * pixelScale(m);
            // A corner of 10 device pixels gets 5 steps, one of 1 pixel the minimum of 2, and one
            // of 100 the maximum of 16.
            const int steps = std::clamp(static_cast<int>(std::ceil(devRadius / 2.0)), 2, 16);
            v.push_back({device(m, r.x + r.width / 2, r.y + r.height / 2), col, {0, 0}});
            // Top right, bottom right, bottom left, top left: the order in which the angle,
            // starting straight up, goes round with y pointing down. The rim therefore forms one
            // continuous ring.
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
            // Vertex 0 is the centre, so rim indices are moved up by 1; the remainder joins the
            // last rim point to the first.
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

// The points are in device pixels already, since the mesh functions were given the matrix. Without
// an index list each three points make one triangle.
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

// Decides the raster scale of a field's runs and rasterises them when it or the text
// changed; returns the device bounds of the field and its runs.
Rect Renderer::Impl::prepareText(const TextField& f, const Matrix& m, bool& remade) {
    const double wanted = std::min(pixelScale(m), kMaxTextScale);
    // drawText() uses the same limit, so a field too small to see has neither bounds nor runs.
    if (wanted < 0.01) return {};
    TextImage& img = text[&f];
    // A new entry, or one left by a dead field at this address, starts from nothing.
    if (img.owner.lock().get() != &f) {
        img = TextImage{};
        img.owner = f.weak_from_this();
    }
    img.lastSeen = draws;

    // A steady scale gets runs drawn at exactly that scale; a changing one, stepped scales.
    double scale = img.scale;
    // Steady means the same scale as on the previous sight. Suppose runs drawn at 1 and a field
    // now growing past 1.1: 1.5 times that is 1.65, stepped up to about 1.68, and these runs serve
    // until the field outgrows them or shrinks below half their scale. Once the scale holds still
    // for a sight, they are redrawn at exactly that scale.
    const bool steady = std::abs(wanted - img.lastWanted) < 1e-9;
    if (img.scale == 0 || (steady && std::abs(img.scale - wanted) > 1e-9))
        scale = wanted;
    else if (!steady && (img.scale < wanted - 1e-9 || img.scale > wanted * 2))
        scale = steppedScale(std::min(kMaxTextScale, wanted * 1.5));  // room to grow into
    img.lastWanted = wanted;

    // `remade` is set but not cleared here, so callers start it at false.
    if (img.version != f.contentVersion() || scale != img.scale) {
        remade = true;
        img.runs.clear();
        img.version = f.contentVersion();
        img.scale = scale;
        for (const TextLine& line : f.layout().lines)
            for (const TextRun& run : line.runs) {
                if (run.utf8.empty()) continue;
                auto pixels = Fonts::rasterize(run, scale);
                if (!pixels || pixels->width() <= 0) continue;
                // The run's image begins at the top of its ascent, while the layout gives the
                // baseline.
                const double ascent = Fonts::measure(run.utf8, run.format).ascent;
                img.runs.push_back({std::move(pixels), run.x, run.baseline - ascent});
            }
    }
    // Runs may reach past the field, so the bounds take in both. Dividing by the raster scale
    // returns to field units: 300 pixels at 1.5 are 200 units.
    Rect local = f.contentBounds();
    for (const TextRunImage& r : img.runs)
        local = local.united({r.x, r.top, r.pixels->width() / img.scale, r.pixels->height() / img.scale});
    return padded(m.mapRect(local), 1);
}

void Renderer::Impl::drawText(const TextField& f, const Matrix& m, const ColorTransform& c) {
    if (std::min(pixelScale(m), kMaxTextScale) < 0.01) return;
    auto it = text.find(&f);
    // Reached when no measure() has prepared this field, as can happen in drawWhole(). The new
    // runs cause no damage here, so `remade` is ignored.
    if (it == text.end() || it->second.owner.lock().get() != &f) {
        bool remade = false;
        prepareText(f, m, remade);
        it = text.find(&f);
        if (it == text.end()) return;
    }
    const TextImage& img = it->second;
    if (img.scale <= 0) return;
    // Snapping is kept to text shown at exactly its raster scale and upright; while a field is
    // being scaled or turned, rounding its place would make it jump from pixel to pixel.
    const bool snap = axisAligned(m) && std::abs(m.a - img.scale) < 1e-6 && std::abs(m.d - img.scale) < 1e-6;
    for (const TextRunImage& r : img.runs)
        drawPicture(*r.pixels, {r.x, r.top, r.pixels->width() / img.scale, r.pixels->height() / img.scale}, m, c, true,
                    snap);
}

void Renderer::Impl::pruneText() {
    // Runs after measure() has stamped the fields in view. A field last seen in draw 10 is kept
    // through draw 130 and dropped in 131; if it shows again, prepareText() rasterises it anew.
    std::erase_if(text, [this](const auto& kv) {
        return kv.second.owner.expired() || kv.second.lastSeen + kTextKeepDraws < draws;
    });
}

}  // namespace rt
