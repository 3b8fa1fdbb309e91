#pragma once
// Turns picture sources (SVG text) into pixels and PNG files, and derives the toned twins
// of a picture (the grey card of a locked episode, the sepia of a memory).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bake {

// Premultiplied ARGB, one 32-bit word a pixel, rows without padding.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

struct SvgError {
    int line = 0;  // 0 when the renderer does not say
    std::string message;
};

// Renders at the document's own size (its width and height attributes, in px). Relative
// references in the source resolve against `baseFile`.
std::optional<Image> renderSvg(const std::string& svgText, const std::filesystem::path& baseFile, SvgError& error);
// Renders scaled to `side` x `side` px, for a square drawn once and shown at several sizes.
std::optional<Image> renderSvgSquare(const std::string& svgText, const std::filesystem::path& baseFile, int side,
                                     SvgError& error);

enum class Tone { Gray, Sepia };
[[nodiscard]] Image toned(const Image& src, Tone tone);

// Writes through a temporary file, so an interrupted bake leaves no half picture.
bool writePng(const Image& image, const std::filesystem::path& file);

}  // namespace bake
