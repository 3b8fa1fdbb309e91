#pragma once
// Pixel data shown by Bitmaps. Straight (not premultiplied) RGBA, 8 bits a channel.
// The renderer keeps its own texture for it, made on first sight and dropped with it.
// A picture decoded from a file lets its pixels go once the renderer holds them, and
// decodes them again if they are ever asked for: a shown picture is held once, not twice.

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
    // Reads only the size of a PNG file and decodes its pixels when they are first asked
    // for (at the latest, when it is first drawn); null when the file is no PNG.
    static std::shared_ptr<BitmapData> openPng(const std::string& path);

    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }
    // Decodes the pixels again if they were let go.
    [[nodiscard]] const std::vector<std::uint8_t>& pixels() const;
    [[nodiscard]] Color pixel(int x, int y) const;
    void setPixel(int x, int y, Color c);
    bool savePng(const std::string& path) const;
    // Frees the pixels; the object stays valid but shows nothing.
    void dispose();
    [[nodiscard]] bool disposed() const { return disposed_; }

    // Lets the pixels of a picture from a file go until they are next asked for; nothing
    // for a picture made in memory.
    void releasePixels() const;
    // Bytes of pixels held now (without decoding any again).
    [[nodiscard]] std::size_t bytesHeld() const { return rgba_.size(); }

    // Bumped on every change of the pixels so that textures are refreshed.
    [[nodiscard]] std::uint64_t version() const { return version_; }

    // The renderer's cached texture; opaque here.
    struct GpuSlot {
        virtual ~GpuSlot() = default;
    };
    mutable std::unique_ptr<GpuSlot> gpu;

private:
    BitmapData() = default;
    static std::shared_ptr<BitmapData> decodePng(const std::string& path);

    int width_ = 0, height_ = 0;
    mutable std::vector<std::uint8_t> rgba_;
    std::string source_;  // the file it was decoded from, or empty
    mutable bool released_ = false;
    bool disposed_ = false;
    std::uint64_t version_ = 1;
};

}  // namespace rt
