/*
 * Builds polygon contours for rectangles, rounded rectangles, ellipses and arcs, turns polylines
 * into stroke shapes, and wraps each as a mask through fillShape. positive reverses any contour
 * whose shoelace area is negative. Because every built contour then winds the same way,
 * overlapping stroke pieces add together under the non-zero rule instead of cancelling.
 */
#include "kit/shapes.h"

#include <algorithm>
#include <cmath>

namespace datagen {

namespace {

constexpr float kPi = 3.14159265f;

float signedArea(const Contour& c) {
    float area = 0;
    for (size_t i = 0; i < c.size(); ++i) {
        const Vec2& a = c[i];
        const Vec2& b = c[(i + 1) % c.size()];
        area += a.x * b.y - b.x * a.y;
    }
    // Shoelace area: the square (0,0), (1,0), (1,1), (0,1) gives +1. With y pointing down,
    // positive area means clockwise on screen.
    return area * 0.5f;
}

}  // namespace

Contour positive(Contour c) {
    if (signedArea(c) < 0) std::reverse(c.begin(), c.end());
    return c;
}

Contour rectContour(float x0, float y0, float x1, float y1) {
    return positive({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

Contour arcPoints(float cx, float cy, float rx, float ry, float fromDeg, float toDeg, int segments) {
    Contour c;
    for (int i = 0; i <= segments; ++i) {
        // Produces segments + 1 points including both ends: 0 to 90 degrees in 4 segments gives 0,
        // 22.5, 45, 67.5 and 90.
        const float a = (fromDeg + (toDeg - fromDeg) * i / segments) * kPi / 180.0f;
        c.push_back({cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
    return c;
}

Contour roundedRectContour(float x0, float y0, float x1, float y1, float radius) {
    // The radius is clamped to half the shorter side, so opposite corners cannot overlap.
    radius = std::min({radius, (x1 - x0) * 0.5f, (y1 - y0) * 0.5f});
    // Each corner gets one segment per pixel of radius, but never fewer than 4.
    const int n = std::max(4, static_cast<int>(radius));
    Contour c;
    auto corner = [&](float cx, float cy, float from) {
        const Contour arc = arcPoints(cx, cy, radius, radius, from, from + 90, n);
        c.insert(c.end(), arc.begin(), arc.end());
    };
    // The corners follow in order of increasing angle. Neighbouring arcs are joined by the
    // straight sides between their end points.
    corner(x1 - radius, y0 + radius, -90);
    corner(x1 - radius, y1 - radius, 0);
    corner(x0 + radius, y1 - radius, 90);
    corner(x0 + radius, y0 + radius, 180);
    return positive(c);
}

Contour ellipseContour(float cx, float cy, float rx, float ry, int segments) {
    Contour c = arcPoints(cx, cy, rx, ry, 0, 360, segments);
    // The point at 360 degrees repeats the one at 0, so it is dropped.
    c.pop_back();
    return positive(c);
}

Shape strokeShape(const Contour& line, float width, bool closed) {
    Shape shape;
    const float h = width * 0.5f;
    const size_t count = closed ? line.size() : line.size() - 1;
    for (size_t i = 0; i < count; ++i) {
        const Vec2 a = line[i];
        const Vec2 b = line[(i + 1) % line.size()];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // Zero-length segments add no quad, though their joints still get discs below.
        if (len <= 0) continue;
        // The segment's normal, scaled to half the stroke width.
        const float nx = -dy / len * h, ny = dx / len * h;
        shape.push_back(positive({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}));
    }
    for (size_t i = 0; i < line.size(); ++i) {
        // Every joint gets a disc of radius h that fills the gaps between quads. The ends of an
        // open line stay square-cut.
        if (!closed && (i == 0 || i + 1 == line.size())) continue;
        shape.push_back(ellipseContour(line[i].x, line[i].y, h, h, 16));
    }
    return shape;
}

Mask rectMask(int w, int h, float x0, float y0, float x1, float y1) {
    return fillShape({rectContour(x0, y0, x1, y1)}, w, h);
}

Mask roundedRectMask(int w, int h, float x0, float y0, float x1, float y1, float radius) {
    return fillShape({roundedRectContour(x0, y0, x1, y1, radius)}, w, h);
}

Mask ellipseMask(int w, int h, float cx, float cy, float rx, float ry) {
    return fillShape({ellipseContour(cx, cy, rx, ry)}, w, h);
}

Mask strokeMask(int w, int h, const Contour& line, float width, bool closed) {
    return fillShape(strokeShape(line, width, closed), w, h);
}

}  // namespace datagen
