#pragma once
// Draws the stage with the host's SDL renderer: the same code for the window and for
// headless screenshots. Textures for bitmaps and text are made on first sight.
// The last frame is kept in a texture; a draw first measures the tree (every object's
// device bounds), then draws again only the damaged areas, each clipped, through every
// layer that meets them, and shows the kept frame.
// Colour transforms multiply through vertex colours; their offsets are added in a second
// pass with a white silhouette of the picture.

#include <memory>
#include <string>
#include <vector>

#include "runtime/Geometry.h"

struct SDL_Renderer;

namespace rt {

class Stage;
class BitmapData;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    // Draws what changed (everything when `whole`); false when nothing had to be shown.
    bool draw(Stage& stage, bool whole = false);
    // Reads the current frame back (drawing what changed first); null without a renderer.
    [[nodiscard]] std::shared_ptr<BitmapData> readPixels();
    // The whole tree drawn afresh into a frame of its own and read back; the kept frame and
    // the damage stay as they are. The reference a damaged draw must match.
    [[nodiscard]] std::shared_ptr<BitmapData> drawWhole(Stage& stage);
    // The device rectangles the last draw painted (the whole drawable on a full draw).
    [[nodiscard]] const std::vector<Rect>& lastRegions() const;
    bool saveScreenshot(const std::string& pngPath);
    // Bytes held by the pictures' textures, by the text runs' rasters and by the kept frames.
    struct Memory {
        std::size_t textures = 0, text = 0, frames = 0;
    };
    [[nodiscard]] Memory memory() const;
    // Drops cached textures (after the renderer was recreated).
    void releaseTextures();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
