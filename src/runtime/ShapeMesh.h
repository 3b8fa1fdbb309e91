#pragma once
// Lines and ellipses of a Shape as triangles in device pixels, for the renderer to send
// in one geometry call each. Kept apart from the renderer so that it needs no device.

#include <vector>

#include "runtime/Display.h"
#include "runtime/Geometry.h"

namespace rt::mesh {

struct Triangles {
    std::vector<Point> points;  // three a triangle
    void add(Point a, Point b, Point c) { points.insert(points.end(), {a, b, c}); }
    [[nodiscard]] bool empty() const { return points.empty(); }
};

// A run of segments with its pen: a quad per segment, its caps and the joints between.
// Where pieces overlap (round joints) a translucent line shows them darker.
void stroke(const Shape::Stroke& s, const Matrix& m, Triangles& out);

// An ellipse's inside, and its outline as a ring centred on the edge.
void ellipseFill(const Rect& box, const Matrix& m, Triangles& out);
void ellipseOutline(const Rect& box, const Shape::LineStyle& pen, const Matrix& m, Triangles& out);

}  // namespace rt::mesh
