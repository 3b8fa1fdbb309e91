/*
 * Turns pen strokes and ellipses into plain triangles in device pixels, appended to the caller's
 * list without clearing it. Strokes map their points through the matrix first and widen them
 * afterwards, so a line is equally thick in all directions even under uneven scaling. Ellipses are
 * worked out in the shape's own space and mapped last, so rotation and skew need no special case.
 * Both take their number of sides from the size on the device, and no state is kept between calls.
 */
#include "runtime/ShapeMesh.h"

#include <algorithm>
#include <cmath>

namespace rt::mesh {

namespace {

constexpr double kPi = 3.14159265358979323846;

Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
Point operator*(Point a, double k) { return {a.x * k, a.y * k}; }
double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }

// The square root of the area scale: stretching by 2 and 8 gives 4. Mirroring does not make it
// negative, and a collapsed matrix gives 0.
double devicePerUnit(const Matrix& m) { return std::sqrt(std::abs(m.a * m.d - m.b * m.c)); }

// Enough sides that a circle of this radius in device pixels looks round.
int circleSteps(double radius) { return std::clamp(static_cast<int>(std::ceil(radius * 1.5)), 8, 64); }

// A fan around the centre; a radius of 10 gives 15 triangles.
void disc(Point c, double r, Triangles& out) {
    const int n = circleSteps(r);
    Point prev{c.x + r, c.y};
    for (int i = 1; i <= n; ++i) {
        const double a = 2 * kPi * i / n;
        const Point p{c.x + r * std::cos(a), c.y + r * std::sin(a)};
        out.add(c, prev, p);
        prev = p;
    }
}

Point unitOf(Point d) {
    const double len = std::hypot(d.x, d.y);
    return len > 0 ? Point{d.x / len, d.y / len} : Point{};
}

}  // namespace

void stroke(const Shape::Stroke& s, const Matrix& m, Triangles& out) {
    const Shape::LineStyle& pen = s.style;
    // Thickness 2 under a scale of 3 is 6 pixels wide, or stays 2 when the pen does not scale.
    const double width = pen.thickness * (pen.scaleStroke ? devicePerUnit(m) : 1.0);
    if (width <= 0 || s.points.empty()) return;
    const double half = width / 2;

    // Device points; with hinting on whole pixels, or pixel centres for an odd width, so
    // that the edges of a straight line fall on pixel borders.
    std::vector<Point> pts;
    for (const Point p : s.points) {
        Point d = m.apply(p);
        if (pen.pixelHinting) {
            // Width 3 moves 10.7 to 10.5, with edges at 9 and 12; width 2 moves it to 10, with
            // edges at 9 and 11.
            const double shift = static_cast<long>(std::lround(width)) % 2 ? 0.5 : 0.0;
            d = {std::floor(d.x) + shift, std::floor(d.y) + shift};
        }
        // Repeats are dropped, including points that hinting has merged, because a segment without
        // length has no direction.
        if (pts.empty() || d != pts.back()) pts.push_back(d);
    }
    if (pts.size() == 1) {  // a dot: only round and square caps show it
        if (pen.caps == Shape::Caps::Round) disc(pts[0], half, out);
        if (pen.caps == Shape::Caps::Square) {
            const Point c = pts[0];
            out.add({c.x - half, c.y - half}, {c.x + half, c.y - half}, {c.x + half, c.y + half});
            out.add({c.x - half, c.y - half}, {c.x + half, c.y + half}, {c.x - half, c.y + half});
        }
        return;
    }

    const std::size_t last = pts.size() - 1;
    for (std::size_t i = 0; i < last; ++i) {
        const Point dir = unitOf(pts[i + 1] - pts[i]);
        const Point n{-dir.y * half, dir.x * half};
        Point a = pts[i], b = pts[i + 1];
        if (pen.caps == Shape::Caps::Square) {
            // Only the two ends of the whole run are lengthened; inner points are left to the
            // joints.
            if (i == 0) a = a - dir * half;
            if (i + 1 == last) b = b + dir * half;
        }
        out.add(a + n, b + n, b - n);
        out.add(a + n, b - n, a - n);
    }
    if (pen.caps == Shape::Caps::Round) {
        disc(pts.front(), half, out);
        disc(pts.back(), half, out);
    }

    // Joints fill the wedge on the outer side of each bend.
    for (std::size_t i = 1; i < last; ++i) {
        const Point d0 = unitOf(pts[i] - pts[i - 1]), d1 = unitOf(pts[i + 1] - pts[i]);
        const double turn = cross(d0, d1);
        if (pen.joints == Shape::Joints::Round) {
            disc(pts[i], half, out);
            continue;
        }
        // A full reversal stops here too: its wedge has no area and its miter no finite tip.
        if (std::abs(turn) < 1e-9) continue;        // straight on
        const double side = turn > 0 ? -1.0 : 1.0;  // the outer side's normal sign
        const Point n0 = Point{-d0.y, d0.x} * (half * side), n1 = Point{-d1.y, d1.x} * (half * side);
        const Point p = pts[i];
        // This bevel is also what remains of a miter beyond its limit.
        out.add(p, p + n0, p + n1);
        if (pen.joints == Shape::Joints::Miter) {
            // The outer edges meet at the tip, at half / cos(bend / 2) from the point.
            const Point bisector = unitOf(n0 + n1);
            // At a right angle this is about 0.707, so the tip lies 1.41 half widths out and needs
            // a limit of at least that.
            const double cosHalf = (n0.x * bisector.x + n0.y * bisector.y) / half;
            if (cosHalf > 1e-9 && 1 / cosHalf <= pen.miterLimit) {
                const Point tip = p + bisector * (half / cosHalf);
                out.add(p + n0, tip, p + n1);
            }
        }
    }
}

namespace {
Point onEllipse(const Rect& box, double rx, double ry, double angle) {
    return {box.x + box.width / 2 + rx * std::cos(angle), box.y + box.height / 2 + ry * std::sin(angle)};
}
int ellipseSteps(const Rect& box, const Matrix& m) {
    // The longer side decides: a 40 by 20 box at scale 2 has radius 40 and gets 60 sides.
    return circleSteps(std::max(box.width, box.height) / 2 * devicePerUnit(m));
}
}  // namespace

void ellipseFill(const Rect& box, const Matrix& m, Triangles& out) {
    if (box.empty()) return;
    const int n = ellipseSteps(box, m);
    const Point c = m.apply({box.x + box.width / 2, box.y + box.height / 2});
    Point prev = m.apply(onEllipse(box, box.width / 2, box.height / 2, 0));
    for (int i = 1; i <= n; ++i) {
        const Point p = m.apply(onEllipse(box, box.width / 2, box.height / 2, 2 * kPi * i / n));
        out.add(c, prev, p);
        prev = p;
    }
}

void ellipseOutline(const Rect& box, const Shape::LineStyle& pen, const Matrix& m, Triangles& out) {
    if (box.empty() || pen.thickness <= 0) return;
    // In shape units, since the ring is mapped afterwards: an unscaled pen of 4 at scale 2 gives 1
    // unit, which becomes 2 pixels. The lower bound avoids dividing by zero.
    const double half = pen.scaleStroke ? pen.thickness / 2 : pen.thickness / 2 / std::max(devicePerUnit(m), 1e-9);
    const double orx = box.width / 2 + half, ory = box.height / 2 + half;
    // A pen wider than the ellipse closes the hole; negative radii would turn the inner ring
    // inside out.
    const double irx = std::max(0.0, box.width / 2 - half), iry = std::max(0.0, box.height / 2 - half);
    const int n = ellipseSteps(box, m);
    for (int i = 0; i < n; ++i) {
        const double a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        const Point o0 = m.apply(onEllipse(box, orx, ory, a0)), o1 = m.apply(onEllipse(box, orx, ory, a1));
        const Point i0 = m.apply(onEllipse(box, irx, iry, a0)), i1 = m.apply(onEllipse(box, irx, iry, a1));
        out.add(o0, o1, i1);
        out.add(o0, i1, i0);
    }
}

}  // namespace rt::mesh
