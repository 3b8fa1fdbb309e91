/*
 * Plain value types for layout, hit testing and drawing, with the arithmetic that combines them. A
 * Matrix maps a Point or the bounds of a Rect, and a ColorTransform does the like for colour
 * channels. Both compose outer first: the left operand, or the object concat is called on, is
 * applied after the other. Default values are neutral, and the generated equality compares doubles
 * exactly, without tolerance.
 */
#pragma once
// Points, rectangles and affine matrices in design pixels (the 640 x 1120 stage).
// Window pixels are a distinct type, PixelPoint, so the two never mix silently.

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace rt {

struct Point {
    double x = 0;
    double y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// A position in the host window's drawable, in device pixels.
struct PixelPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// Stored as a corner and a size; the far edges are computed, so moving x or y moves the whole
// rectangle.
struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    [[nodiscard]] double left() const { return x; }
    [[nodiscard]] double top() const { return y; }
    [[nodiscard]] double right() const { return x + width; }
    [[nodiscard]] double bottom() const { return y + height; }
    // Negative sizes count as empty too, not just zero.
    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    // The left and top edges are inside, the right and bottom ones outside, so a point on the
    // border between two adjoining rectangles belongs to only one.
    [[nodiscard]] bool contains(Point p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // The smallest rectangle holding both; an empty side is ignored.
    [[nodiscard]] Rect united(const Rect& o) const {
        // Without these two checks an empty rectangle at the origin would stretch the result to
        // (0, 0). If both are empty, this one is returned as it is.
        if (o.empty()) return *this;
        if (empty()) return o;
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        const double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    [[nodiscard]] Rect intersected(const Rect& o) const {
        const double l = std::max(x, o.x), t = std::max(y, o.y);
        const double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that merely touch do not intersect: spans 0..10 and 10..15 give l = r = 10,
        // hence an all-zero Rect.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// 2D affine transform:  x' = a*x + c*y + tx,  y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    // Scales first, then rotates, then moves. With x 10, y 20, scaleX 2, scaleY 1 and 90 degrees,
    // the point (1, 0) becomes (2, 0), then (0, 2), then (10, 22), up to rounding.
    static Matrix fromTransform(double x, double y, double scaleX, double scaleY, double rotationDeg) {
        const double r = rotationDeg * 3.14159265358979323846 / 180.0;
        const double cs = std::cos(r), sn = std::sin(r);
        return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
    }
    // this applied after `inner`: result(p) = this(inner(p)).
    [[nodiscard]] Matrix operator*(const Matrix& inner) const {
        // Order matters: a move by 10 times a scale by 2 sends x = 1 to 12, while the reverse
        // product sends it to 22.
        return {a * inner.a + c * inner.b, b * inner.a + d * inner.b,        a * inner.c + c * inner.d,
                b * inner.c + d * inner.d, a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
    }
    [[nodiscard]] Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    [[nodiscard]] Matrix inverted() const {
        const double det = a * d - b * c;
        // A matrix that flattens an axis, such as one with scaleX 0, has no inverse; the result
        // then sends every point to (0, 0) instead of dividing by zero.
        if (det == 0) return {0, 0, 0, 0, 0, 0};
        const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The translation is undone through the inverted linear part: for scale 2 and tx 10, ia is
        // 0.5 and the new tx is -5, so 30 maps back to 10.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // Axis-aligned bounds of a transformed rectangle.
    [[nodiscard]] Rect mapRect(const Rect& r) const {
        // An empty rectangle loses its position as well as its size.
        if (r.empty()) return {};
        // All four corners are needed because rotation or a negative scale can make any of them
        // the extreme: a 10 x 4 rectangle at the origin turned by 90 degrees spans -4..0 by 0..10.
        const Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}),
                            apply({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (const Point& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    friend bool operator==(const Matrix&, const Matrix&) = default;
};

// 0xRRGGBB plus alpha 0..255.
struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    static constexpr Color rgb(std::uint32_t v, std::uint8_t alpha = 255) {
        // The casts keep the low eight bits, so 0xFF8040 gives 255, 128, 64. Bits above the lowest
        // 24 are ignored; alpha comes only from its own parameter.
        return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v),
                alpha};
    }
    // Drops alpha, so a round trip through rgb() needs it passed separately.
    [[nodiscard]] constexpr std::uint32_t rgbValue() const {
        return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | std::uint32_t{b};
    }
    friend bool operator==(const Color&, const Color&) = default;
};

// Multiplier and offset per channel, as applied to every pixel of a subtree:
// out = in * multiplier + offset (offsets in 0..255 units). Opacity is alphaMultiplier.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    // `child` inside `this`: the child's transform is applied first.
    [[nodiscard]] ColorTransform concat(const ColorTransform& child) const {
        ColorTransform o;
        o.redMultiplier = redMultiplier * child.redMultiplier;
        o.greenMultiplier = greenMultiplier * child.greenMultiplier;
        o.blueMultiplier = blueMultiplier * child.blueMultiplier;
        o.alphaMultiplier = alphaMultiplier * child.alphaMultiplier;
        // Follows from (in * cm + co) * m + o = in * (cm * m) + (co * m + o). With cm = 0.5, co =
        // 20, m = 0.5 and o = 10, the offset is 20, and an input of 100 gives 45 either way.
        // Nothing is clamped here.
        o.redOffset = child.redOffset * redMultiplier + redOffset;
        o.greenOffset = child.greenOffset * greenMultiplier + greenOffset;
        o.blueOffset = child.blueOffset * blueMultiplier + blueOffset;
        o.alphaOffset = child.alphaOffset * alphaMultiplier + alphaOffset;
        return o;
    }
    [[nodiscard]] bool hasOffsets() const {
        return redOffset != 0 || greenOffset != 0 || blueOffset != 0 || alphaOffset != 0;
    }
    [[nodiscard]] bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               !hasOffsets();
    }
    friend bool operator==(const ColorTransform&, const ColorTransform&) = default;
};

}  // namespace rt
