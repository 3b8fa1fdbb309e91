#pragma once
// The renderer's textures for BitmapData, kept in BitmapData::gpu.
//
// A picture becomes one texture, or a grid of tiles when it is larger than the renderer
// allows. A white silhouette (the same alpha, white colour) is made beside it the first
// time a colour offset needs it. Every slot is listed in the cache of the renderer that
// made it, so the textures go when the renderer goes even if the picture lives on, and
// a picture dropped first frees its textures at once. Pixels stay straight (not
// premultiplied) alpha, as BitmapData keeps them. Once uploaded, a picture from a file lets
// its own copy of the pixels go.
// Internal to the renderer; SDL appears here and in Renderer.cpp only.

#include <SDL.h>

#include <memory>
#include <unordered_set>
#include <vector>

#include "runtime/BitmapData.h"

namespace rt::render {

struct TextureTile {
    SDL_Texture* texture = nullptr;
    SDL_Texture* silhouette = nullptr;
    int x = 0, y = 0, width = 0, height = 0;  // the tile's rectangle in the picture
};

class TextureCache;

struct TextureSlot final : BitmapData::GpuSlot {
    ~TextureSlot() override;
    void release();  // destroys the textures; the slot stays as an empty record

    std::weak_ptr<TextureCache*> owner;
    std::uint64_t version = 0;
    int width = 0, height = 0;
    bool opaque = false;  // every pixel fully opaque: drawn without blending when not faded
    std::vector<TextureTile> tiles;
};

class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* sdl);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture's tiles, made or refreshed for its current pixels; null when there is
    // nothing to show (disposed, empty, or the renderer refused the texture).
    TextureSlot* textures(const BitmapData& data);
    // Makes the white silhouettes of a slot's tiles if they are missing; false on failure.
    bool ensureSilhouettes(const BitmapData& data, TextureSlot& slot);
    // Destroys every texture this cache made.
    void releaseAll();

    void forget(TextureSlot* slot) { slots_.erase(slot); }
    // Bytes of pixels held in the textures made (silhouettes included).
    [[nodiscard]] std::size_t bytes() const;

private:
    bool upload(const BitmapData& data, TextureSlot& slot);
    SDL_Texture* makeTexture(int w, int h);

    SDL_Renderer* sdl_;
    int maxTexture_ = 16384;
    std::shared_ptr<TextureCache*> self_;  // slots hold it weakly to find their cache
    std::unordered_set<TextureSlot*> slots_;
};

}  // namespace rt::render
