#pragma once
// Draws the stage with the host's SDL renderer: the same code for the window and for
// headless screenshots. Textures for bitmaps and text are made on first sight.
// Colour transforms multiply through vertex colours; their offsets are added in a second
// pass with a white silhouette of the picture.

#include <memory>
#include <string>

#include "runtime/Geometry.h"

struct SDL_Renderer;

namespace rt {

class Stage;
class BitmapData;

class Renderer {
public:
    explicit Renderer(SDL_Renderer* sdl);
    ~Renderer();
    void draw(Stage& stage);
    // Reads the last drawn frame back; null without a renderer.
    [[nodiscard]] std::shared_ptr<BitmapData> readPixels();
    bool saveScreenshot(const std::string& pngPath);
    // Drops cached textures (after the renderer was recreated).
    void releaseTextures();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace rt
