/*
 * Renders SVG text through librsvg onto a cairo surface, copies the pixels into an Image, and can
 * recolour that Image or save it as PNG. Both public render functions go through render, which
 * parses, settles the size, draws and hands the surface to fromSurface. Library errors pass
 * through fromGError, which also frees them. The library objects sit in unique_ptrs with the
 * deleters below, so an early return releases what was made so far.
 */
#include "SvgRaster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <system_error>

namespace bake {

namespace {

// One deleter serves the stream, the file and the handle, since g_object_unref takes an untyped
// pointer.
struct GObjectUnref {
    void operator()(void* p) const {
        if (p) g_object_unref(p);
    }
};
struct SurfaceDestroy {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDestroy {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDestroy>;

// Takes ownership of `e`, which may be null, and copies its text before freeing it.
SvgError fromGError(GError* e) {
    SvgError out;
    out.message = e ? e->message : "the picture cannot be read";
    // The XML parser reports "... on line N ..."; other faults carry no place.
    for (std::size_t at = out.message.find("line "); at != std::string::npos; at = out.message.find("line ", at + 1)) {
        const std::size_t digits = at + 5;
        if (digits < out.message.size() && std::isdigit(static_cast<unsigned char>(out.message[digits]))) {
            out.line = std::atoi(out.message.c_str() + digits);
            break;
        }
    }
    while (!out.message.empty() && (out.message.back() == '\n' || out.message.back() == ' ')) out.message.pop_back();
    if (e) g_error_free(e);
    return out;
}

Image fromSurface(cairo_surface_t* s) {
    // Cairo may still hold pending drawing, so it must be flushed before the pixels are read
    // directly.
    cairo_surface_flush(s);
    Image img;
    img.width = cairo_image_surface_get_width(s);
    img.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    img.argb.resize(static_cast<std::size_t>(img.width) * static_cast<std::size_t>(img.height));
    // Copied row by row because cairo's stride is in bytes and may be longer than width * 4, while
    // Image rows have no padding.
    for (int y = 0; y < img.height; ++y)
        std::memcpy(img.argb.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width),
                    data + static_cast<std::ptrdiff_t>(y) * stride, static_cast<std::size_t>(img.width) * 4);
    return img;
}

}  // namespace

namespace {

// Renders the document at `side` px square, or at its own size when `side` is 0.
std::optional<Image> render(const std::string& svgText, const std::filesystem::path& baseFile, int side,
                            SvgError& error) {
    // The stream reads svgText in place without copying or freeing it, so the text must outlive
    // the stream; the caller's reference ensures that for this call.
    std::unique_ptr<GInputStream, GObjectUnref> stream(
        g_memory_input_stream_new_from_data(svgText.data(), static_cast<gssize>(svgText.size()), nullptr));
    std::unique_ptr<GFile, GObjectUnref> base(g_file_new_for_path(baseFile.c_str()));
    GError* gerr = nullptr;
    std::unique_ptr<RsvgHandle, GObjectUnref> handle(
        rsvg_handle_new_from_stream_sync(stream.get(), base.get(), RSVG_HANDLE_FLAGS_NONE, nullptr, &gerr));
    if (!handle) {
        error = fromGError(gerr);
        return std::nullopt;
    }
    // Sets the scale for physical units: at 96 dpi, 1in is 96 px.
    rsvg_handle_set_dpi(handle.get(), 96);
    double w = 0, h = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &w, &h) || w < 1 || h < 1) {
        error = {0, "the picture needs width and height attributes in px"};
        return std::nullopt;
    }
    if (side > 0) {
        // Half a pixel of difference is tolerated, so sizes that are fractions in the source still
        // count as square.
        if (std::abs(w - h) > 0.5) {
            error = {0, "the picture must be square"};
            return std::nullopt;
        }
        w = h = side;
    }
    // Rounded up so that a fractional size is not cut off: 100.2 gives 101 pixels, while the
    // viewport below keeps 100.2 and the drawing is not stretched.
    const int width = static_cast<int>(std::ceil(w)), height = static_cast<int>(std::ceil(h));
    SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // Cairo reports failure through the status of the returned surface, not through a null
    // pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        error = {0, "cannot make a surface of that size"};
        return std::nullopt;
    }
    std::unique_ptr<cairo_t, ContextDestroy> cr(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, w, h};
    if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerr)) {
        error = fromGError(gerr);
        return std::nullopt;
    }
    return fromSurface(surface.get());
}

}  // namespace

std::optional<Image> renderSvg(const std::string& svgText, const std::filesystem::path& baseFile, SvgError& error) {
    return render(svgText, baseFile, 0, error);
}

std::optional<Image> renderSvgSquare(const std::string& svgText, const std::filesystem::path& baseFile, int side,
                                     SvgError& error) {
    // Must be refused here, because render takes a `side` of 0 or less as a request for the
    // picture's own size.
    if (side < 1) {
        error = {0, "the size must be at least one pixel"};
        return std::nullopt;
    }
    return render(svgText, baseFile, side, error);
}

// Works on premultiplied channels without dividing by alpha, and leaves alpha as it was. An opaque
// white pixel has y 255: Gray turns it into 199, 199, 214, and Sepia into 255, 245, 184.
Image toned(const Image& src, Tone tone) {
    Image out = src;
    for (std::uint32_t& px : out.argb) {
        const double a = px >> 24, r = (px >> 16) & 0xff, g = (px >> 8) & 0xff, b = px & 0xff;
        // Luma of premultiplied channels stays premultiplied: the sums are linear.
        const double y = 0.299 * r + 0.587 * g + 0.114 * b;
        double nr = y, ng = y, nb = y;
        if (tone == Tone::Gray) {
            // Slightly darker and a touch cool, so a locked card reads as asleep, not dirty.
            nr = y * 0.78;
            ng = y * 0.78;
            nb = y * 0.84;
        } else {
            // The added warmth is scaled by alpha, so a fully transparent pixel stays zero while
            // opaque black lifts to 15, 8, 0.
            nr = y * 1.07 + 0.06 * a;
            ng = y * 0.93 + 0.03 * a;
            nb = y * 0.72;
        }
        // The upper bound is alpha and not 255, since a premultiplied channel may not exceed its
        // alpha. The 0.5 makes the cast round to nearest.
        const auto clamp = [a](double v) { return static_cast<std::uint32_t>(std::clamp(v + 0.5, 0.0, a)); };
        px = (px & 0xff000000u) | (clamp(nr) << 16) | (clamp(ng) << 8) | clamp(nb);
    }
    return out;
}

bool writePng(const Image& image, const std::filesystem::path& file) {
    // The surface borrows this buffer, so `copy` is declared first and is destroyed after the
    // surface.
    Image copy = image;  // cairo wants writable data
    SurfacePtr surface(cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(copy.argb.data()),
                                                           CAIRO_FORMAT_ARGB32, copy.width, copy.height,
                                                           copy.width * 4));
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return false;
    // The temporary file lies beside the target, so the rename stays within one directory. The
    // final name is touched only after the whole PNG has been written.
    std::filesystem::path tmp = file;
    tmp += ".part";
    if (cairo_surface_write_to_png(surface.get(), tmp.c_str()) != CAIRO_STATUS_SUCCESS) return false;
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    return !ec;
}

}  // namespace bake

// Sanitizer builds check the bake for leaks. The font library keeps its configuration for
// the life of the process by design; name it here rather than switch the check off.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
