#pragma once
// Pixel data shown by Bitmaps. Straight (not premultiplied) RGBA, 8 bits a channel.
// The renderer keeps its own texture for it, made on first sight and dropped with it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/Geometry.h"

namespace rt {

class BitmapData {
public:
    BitmapData(int width, int height, Color fill = {0, 0, 0, 0});
    BitmapData(int width, int height, std::vector<std::uint8_t> rgba);
    // Decodes a PNG file; null when it cannot be read.
    static std::shared_ptr<BitmapData> loadPng(const std::string& path);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const { return rgba_; }
    [[nodiscard]] Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    bool savePng(const std::string& path) const;
    // Frees the pixels; the object stays valid but shows nothing.
    void dispose();
    [[nodiscard]] bool disposed() const { return disposed_; }

    // Bumped on every change of the pixels so that textures are refreshed.
    [[nodiscard]] std::uint64_t version() const { return version_; }

    // The renderer's cached texture; opaque here.
    struct GpuSlot {
        virtual ~GpuSlot() = default;
    };
    mutable std::unique_ptr<GpuSlot> gpu;

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> rgba_;
    bool disposed_ = false;
    std::uint64_t version_ = 1;
};

}  // namespace rt
