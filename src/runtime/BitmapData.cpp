/*
 * Decodes PNG files into one flat RGBA buffer, reads and edits single pixels in it, and writes it
 * out again. Decoding tries libpng first and SDL_image second. The path in source_ and the flag
 * released_ decide whether the buffer is filled: a picture with a source may drop its bytes, and
 * pixels() decodes the file again on the next request. Code that needs the bytes therefore goes
 * through pixels() before it touches rgba_. An edit cuts the tie to the file, and dispose()
 * empties the picture for good.
 */
#include "runtime/BitmapData.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <cstring>

namespace rt {

// A negative side counts as 0 and gives an empty buffer. Both sides are widened before the
// multiplication because 30000 x 30000 x 4 is 3.6 billion, more than an int holds.
BitmapData::BitmapData(int width, int height, Color fill) : width_(std::max(0, width)), height_(std::max(0, height)) {
    rgba_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
    for (std::size_t i = 0; i < rgba_.size(); i += 4) {
        rgba_[i] = fill.r;
        rgba_[i + 1] = fill.g;
        rgba_[i + 2] = fill.b;
        rgba_[i + 3] = fill.a;
    }
}

BitmapData::BitmapData(int width, int height, std::vector<std::uint8_t> rgba)
    : width_(std::max(0, width)), height_(std::max(0, height)), rgba_(std::move(rgba)) {
    // A short buffer is padded with transparent pixels rather than read past its end.
    rgba_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 0);
}

namespace {

// A PNG straight into the picture's own buffer, as 8-bit RGBA: one pass over the memory
// instead of a surface, a converted surface and a copy. Null when the file cannot be read.
std::shared_ptr<BitmapData> readPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return nullptr;
    image.format = PNG_FORMAT_RGBA;
    const auto w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return nullptr;
    }
    return std::make_shared<BitmapData>(w, h, std::move(pixels));
}

}  // namespace

const std::vector<std::uint8_t>& BitmapData::pixels() const {
    if (!released_) return rgba_;
    released_ = false;
    const std::size_t size = static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4;
    auto again = decodePng(source_);
    // The size must match because width_ and height_ were already handed out and pixel() computes
    // its offsets from them. The decoded object is temporary, so its buffer is moved, not copied.
    if (again && again->width_ == width_ && again->height_ == height_)
        rgba_ = std::move(again->rgba_);
    else
        rgba_.assign(size, 0);  // the file went or changed: shown empty rather than wrong
    return rgba_;
}

// Const because the picture stays the same to callers, though the vector that pixels() returned by
// reference is emptied: pointers into it must not be kept across this call.
void BitmapData::releasePixels() const {
    if (source_.empty() || disposed_ || released_) return;
    released_ = true;
    rgba_.clear();
    rgba_.shrink_to_fit();
}

std::shared_ptr<BitmapData> BitmapData::loadPng(const std::string& path) {
    auto data = decodePng(path);
    if (data) data->source_ = path;
    return data;
}

std::shared_ptr<BitmapData> BitmapData::openPng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return loadPng(path);
    const auto w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    // The read ends after the header, so libpng's state is freed here; finishing the read would
    // otherwise have done it.
    png_image_free(&image);
    std::shared_ptr<BitmapData> data(new BitmapData());
    data->width_ = w;
    data->height_ = h;
    data->source_ = path;
    data->released_ = true;
    return data;
}

std::shared_ptr<BitmapData> BitmapData::decodePng(const std::string& path) {
    if (auto fast = readPng(path)) return fast;
    // Whatever the reader above declines goes through the general image loader.
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = loaded;
    if (loaded->format->format != SDL_PIXELFORMAT_RGBA32) {
        rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        if (!rgba) return nullptr;
    }
    const int w = rgba->w, h = rgba->h;
    const auto rowBytes = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> pixels;
    pixels.reserve(rowBytes * static_cast<std::size_t>(h));
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < h; ++y) {
        // Rows are copied one at a time because a surface's pitch may exceed width x 4, while this
        // buffer has no gaps between rows.
        const auto* row = src + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        pixels.insert(pixels.end(), row, row + rowBytes);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return std::make_shared<BitmapData>(w, h, std::move(pixels));
}

Color BitmapData::pixel(int x, int y) const {
    if (disposed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    const auto& px = pixels();
    return {px[i], px[i + 1], px[i + 2], px[i + 3]};
}

// The order matters: pixels() must refill a released buffer while source_ still names the file.
// Clearing source_ afterwards makes releasePixels() leave this picture alone, so the edit cannot
// be lost to a later decode.
void BitmapData::setPixel(int x, int y, Color c) {
    if (disposed_ || x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)) * 4;
    (void)pixels();
    source_.clear();  // changed in memory: no longer the file's picture
    rgba_[i] = c.r;
    rgba_[i + 1] = c.g;
    rgba_[i + 2] = c.b;
    rgba_[i + 3] = c.a;
    ++version_;
}

bool BitmapData::savePng(const std::string& path) const {
    if (disposed_ || width_ == 0 || height_ == 0) return false;
    // SDL wants a mutable pointer but only reads the pixels here.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels().data()), width_, height_, 32,
                                                        width_ * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

void BitmapData::dispose() {
    if (disposed_) return;
    disposed_ = true;
    // With the flag down, pixels() returns the empty buffer instead of decoding the file again.
    released_ = false;
    rgba_.clear();
    rgba_.shrink_to_fit();
    gpu.reset();
    ++version_;
}

}  // namespace rt
