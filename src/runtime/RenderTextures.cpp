/*
 * Turns the pixels of a BitmapData into SDL textures and keeps them current. textures() finds or
 * makes the slot in data.gpu and calls upload() when the picture's version has moved on or the
 * slot has no tiles. The picture owns the slot while the cache lists it by raw pointer, so a dying
 * slot must take itself off the list, and a released cache must cut its link to the slots.
 */
#include "runtime/RenderTextures.h"

#include <algorithm>

#include "runtime/Runtime.h"

namespace rt::render {

// An expired owner means the cache has gone or has released its textures, so there is no list to
// leave.
TextureSlot::~TextureSlot() {
    if (auto cache = owner.lock()) {
        (*cache)->forget(this);
        release();
    }
    // With the cache gone its renderer destroyed these textures already.
}

void TextureSlot::release() {
    for (TextureTile& t : tiles) {
        if (t.texture) SDL_DestroyTexture(t.texture);
        if (t.silhouette) SDL_DestroyTexture(t.silhouette);
    }
    tiles.clear();
    version = 0;
}

TextureCache::TextureCache(SDL_Renderer* sdl) : sdl_(sdl), self_(std::make_shared<TextureCache*>(this)) {
    SDL_RendererInfo info{};
    if (sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0) {
        // A reported size of 0 leaves the default in force. The smaller side serves both
        // directions, so 4096 by 8192 gives tiles of at most 4096.
        const int limit = std::min(info.max_texture_width > 0 ? info.max_texture_width : maxTexture_,
                                   info.max_texture_height > 0 ? info.max_texture_height : maxTexture_);
        maxTexture_ = std::max(64, limit);
    }
}

TextureCache::~TextureCache() { releaseAll(); }

void TextureCache::releaseAll() {
    // Only the textures go; the slots themselves belong to their pictures. Replacing self_ below
    // makes their weak owners expire, and textures() then gives such a picture a new slot.
    for (TextureSlot* s : slots_) s->release();
    slots_.clear();
    // Slots that outlive this call belong to no cache; they are re-registered on next sight.
    self_ = std::make_shared<TextureCache*>(this);
}

SDL_Texture* TextureCache::makeTexture(int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

TextureSlot* TextureCache::textures(const BitmapData& data) {
    if (!sdl_ || data.disposed() || data.width() <= 0 || data.height() <= 0) return nullptr;
    auto* slot = dynamic_cast<TextureSlot*>(data.gpu.get());
    if (!slot || slot->owner.lock() != self_) {
        auto fresh = std::make_unique<TextureSlot>();
        fresh->owner = self_;
        slot = fresh.get();
        data.gpu = std::move(fresh);  // an old slot of another renderer frees its own textures
        slots_.insert(slot);
    }
    if (slot->version != data.version() || slot->tiles.empty()) {
        // A failed upload may leave some tiles made. Releasing them leaves no tiles, so the next
        // sight tries again.
        if (!upload(data, *slot)) {
            slot->release();
            return nullptr;
        }
    }
    return slot;
}

bool TextureCache::upload(const BitmapData& data, TextureSlot& slot) {
    const int w = data.width(), h = data.height();
    // Textures of the same size are kept and only refilled; another size needs a new grid.
    if (slot.width != w || slot.height != h) slot.release();
    slot.width = w;
    slot.height = h;
    const auto& px = data.pixels();
    // Four bytes a pixel; a shorter buffer would be read past its end below.
    if (px.size() < static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return false;

    if (slot.tiles.empty()) {
        // With a limit of 4096, a picture of 5000 by 3000 gets two tiles, 4096 and 904 wide, both
        // 3000 high.
        for (int ty = 0; ty < h; ty += maxTexture_)
            for (int tx = 0; tx < w; tx += maxTexture_) {
                TextureTile t;
                t.x = tx;
                t.y = ty;
                t.width = std::min(maxTexture_, w - tx);
                t.height = std::min(maxTexture_, h - ty);
                t.texture = makeTexture(t.width, t.height);
                slot.tiles.push_back(t);
                if (!t.texture) {
                    logLine("renderer: cannot make a texture of " + std::to_string(t.width) + "x" +
                            std::to_string(t.height) + ": " + SDL_GetError());
                    return false;
                }
            }
    }
    for (TextureTile& t : slot.tiles) {
        // Points at the tile's first pixel inside the whole picture; the row length passed below
        // is the picture's, so the copy steps over the neighbouring tiles.
        const std::uint8_t* first = px.data() + (static_cast<std::size_t>(t.y) * w + t.x) * 4;
        SDL_Rect r{0, 0, t.width, t.height};
        if (SDL_UpdateTexture(t.texture, &r, first, w * 4) != 0) return false;
        // A silhouette of older pixels is remade when next needed.
        if (t.silhouette) {
            SDL_DestroyTexture(t.silhouette);
            t.silhouette = nullptr;
        }
    }
    slot.opaque = true;
    // Reads the alpha bytes and stops at the first that is not 255. This has to come before the
    // pixels are let go.
    for (std::size_t i = 3; i < px.size() && slot.opaque; i += 4) slot.opaque = px[i] == 255;
    slot.version = data.version();
    data.releasePixels();  // the texture holds them now
    return true;
}

std::size_t TextureCache::bytes() const {
    std::size_t n = 0;
    for (const TextureSlot* s : slots_)
        for (const TextureTile& t : s->tiles)
            n += static_cast<std::size_t>(t.width) * t.height * 4 * ((t.texture ? 1 : 0) + (t.silhouette ? 1 : 0));
    return n;
}

bool TextureCache::ensureSilhouettes(const BitmapData& data, TextureSlot& slot) {
    const int w = data.width();
    const auto& px = data.pixels();
    std::vector<std::uint8_t> white;
    for (TextureTile& t : slot.tiles) {
        if (t.silhouette) continue;
        // Starts all white and opaque, then takes over the picture's alpha alone.
        white.assign(static_cast<std::size_t>(t.width) * t.height * 4, 255);
        for (int y = 0; y < t.height; ++y) {
            const std::uint8_t* row = px.data() + (static_cast<std::size_t>(t.y + y) * w + t.x) * 4;
            std::uint8_t* out = white.data() + static_cast<std::size_t>(y) * t.width * 4;
            for (int x = 0; x < t.width; ++x) out[x * 4 + 3] = row[x * 4 + 3];
        }
        t.silhouette = makeTexture(t.width, t.height);
        // Silhouettes made so far stay, and the next call goes on with the missing ones.
        if (!t.silhouette) return false;
        SDL_UpdateTexture(t.silhouette, nullptr, white.data(), t.width * 4);
    }
    return true;
}

}  // namespace rt::render
