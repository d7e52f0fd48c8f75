/*
 * Keeps a flat surface as a list of convex pieces, each with a material, and paints by clipping:
 * every piece under a new convex shape is split into the covered part, which takes the new
 * material, and uncovered parts, which keep the old one. Clipping works edge by edge against
 * lines, so painted shapes must be convex and counter-clockwise. addTo maps the finished 2D pieces
 * onto a 3D plane through addPolygon; addPaintedPrism does this per wall, while the strip, dash
 * and digit helpers only build shapes and call paint.
 */
#include "kit/surface_paint.h"

#include <algorithm>
#include <cmath>

#include "kit/solid_shapes.h"

namespace datagen {

namespace {

// Positive when b lies to the left of o->a, with y up; area sums it from the origin, so
// counter-clockwise outlines come out positive.
float cross2(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

float area(const Contour& c) {
    float sum = 0;
    for (size_t i = 0; i < c.size(); ++i) sum += cross2({0, 0}, c[i], c[(i + 1) % c.size()]);
    return sum * 0.5f;
}

// The part of poly on the left of the line a->b (keepLeft) or on its right.
Contour clipByLine(const Contour& poly, Vec2 a, Vec2 b, bool keepLeft) {
    Contour out;
    const float sign = keepLeft ? 1.0f : -1.0f;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 p = poly[i], q = poly[(i + 1) % poly.size()];
        const float dp = sign * cross2(a, b, p), dq = sign * cross2(a, b, q);
        if (dp >= 0) out.push_back(p);
        if ((dp >= 0) != (dq >= 0)) {
            // dp and dq have opposite signs here, so the divisor is never zero and t lies between
            // 0 and 1.
            const float t = dp / (dp - dq);
            out.push_back({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t});
        }
    }
    return out;
}

bool boxesOverlap(const Contour& a, const Contour& b) {
    auto bounds = [](const Contour& c, float& x0, float& y0, float& x1, float& y1) {
        x0 = y0 = 1e30f;
        x1 = y1 = -1e30f;
        for (const Vec2& p : c) {
            x0 = std::min(x0, p.x);
            y0 = std::min(y0, p.y);
            x1 = std::max(x1, p.x);
            y1 = std::max(y1, p.y);
        }
    };
    float ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
    bounds(a, ax0, ay0, ax1, ay1);
    bounds(b, bx0, by0, bx1, by1);
    // Strict comparisons: boxes that only touch do not count as overlapping, and an empty contour
    // leaves inverted bounds that overlap nothing.
    return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

// Slivers the clipping leaves along shared edges; smaller than anyone sees.
constexpr float kSmallestArea = 1e-3f;  // square metres

}  // namespace

void PaintedSurface::addPiece(const Contour& convex, int material) { pieces_.push_back({convex, material}); }

void PaintedSurface::paint(const Contour& convex, int material) {
    std::vector<Piece> next;
    for (const Piece& piece : pieces_) {
        // A piece already of the paint's material stays whole, so overlapping strokes of one
        // colour never stack faces.
        if (piece.material == material || !boxesOverlap(piece.outline, convex)) {
            next.push_back(piece);
            continue;
        }
        Contour inside = piece.outline;
        for (size_t i = 0; i < convex.size() && inside.size() >= 3; ++i)
            inside = clipByLine(inside, convex[i], convex[(i + 1) % convex.size()], true);
        // If the shape covers too little of the piece, the piece is left unsplit.
        if (inside.size() < 3 || area(inside) <= kSmallestArea) {
            next.push_back(piece);
            continue;
        }
        // Peel off the parts outside each edge of the shape, one edge at a time.
        Contour rest = piece.outline;
        for (size_t i = 0; i < convex.size(); ++i) {
            const Vec2 a = convex[i], b = convex[(i + 1) % convex.size()];
            Contour outside = clipByLine(rest, a, b, false);
            if (outside.size() >= 3 && area(outside) > kSmallestArea) next.push_back({outside, piece.material});
            // Each edge's outside part is taken from what the earlier edges left, so the peeled
            // pieces never overlap; a square painted inside a larger one gives up to four border
            // pieces plus the inside.
            rest = clipByLine(rest, a, b, true);
        }
        next.push_back({inside, material});
    }
    // The new list replaces the old, so later paint of another material splits pieces left by
    // earlier paint.
    pieces_.swap(next);
}

void PaintedSurface::addTo(Mesh& mesh, const Vector3& origin, const Vector3& u, const Vector3& v) const {
    for (const Piece& piece : pieces_) {
        std::vector<Vector3> corners;
        for (const Vec2& p : piece.outline) corners.push_back(add(origin, add(scale(u, p.x), scale(v, p.y))));
        addPolygon(mesh, corners, piece.material);
    }
}

void addPaintedPrism(Mesh& mesh, const Contour& outline, float z0, float z1, int wallMaterial,
                     int capMaterial, unsigned omit, unsigned omitWalls, const WallPainter& paintWall) {
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        if (omitWalls & (1u << i)) continue;
        const Vec2 a = outline[i], b = outline[(i + 1) % n];
        const float width = std::hypot(b.x - a.x, b.y - a.y);
        PaintedSurface wall;
        wall.addPiece(rectangleOutline(0, 0, width, z1 - z0), wallMaterial);
        paintWall(i, wall, width, z1 - z0);
        // Wall x runs along the unit direction from corner a to b and y straight up, so for a
        // counter-clockwise outline u x v points out of the prism.
        wall.addTo(mesh, Vector3(a.x, a.y, z0), Vector3((b.x - a.x) / width, (b.y - a.y) / width, 0), Vector3(0, 0, 1));
    }
    const std::vector<Vector3> top = ringAt(outline, z1);
    const std::vector<Vector3> bottom = ringAt(outline, z0);
    if (!(omit & kTop)) addPolygon(mesh, top, capMaterial);
    if (!(omit & kBottom)) addPolygon(mesh, std::vector<Vector3>(bottom.rbegin(), bottom.rend()), capMaterial);
}

Contour rectangleOutline(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

Contour stripOutline(Vec2 a, Vec2 b, float width) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Half-width offset to the left of a->b, which makes the corners below run counter-clockwise.
    const float nx = -dy / len * width * 0.5f, ny = dx / len * width * 0.5f;
    return {{a.x - nx, a.y - ny}, {b.x - nx, b.y - ny}, {b.x + nx, b.y + ny}, {a.x + nx, a.y + ny}};
}

void paintDashes(PaintedSurface& surface, Vec2 a, Vec2 b, float width, float dash, float gap,
                 int material) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // Dashes start every dash + gap and the last is cut at the end: length 6, dash 3, gap 2 paints
    // 0..3 and 5..6.
    for (float s = 0; s < len; s += dash + gap) {
        const float e = std::min(s + dash, len);
        surface.paint(stripOutline({a.x + dx * s / len, a.y + dy * s / len}, {a.x + dx * e / len, a.y + dy * e / len},
                                   width),
                      material);
    }
}

void paintDigits(PaintedSurface& surface, const std::string& digits, Vec2 corner, float height,
                 int material) {
    // Segments a..g as bits 0..6: top, top right, bottom right, bottom, bottom left, top left, middle.
    static const unsigned kSegments[10] = {0x3f, 0x06, 0x5b, 0x4f, 0x66, 0x6d, 0x7d, 0x07, 0x7f, 0x6f};
    // Segment thickness t is 0.16 of the height; mid is where the middle bar g starts, centring it
    // vertically.
    const float w = 0.6f * height, t = 0.16f * height, h = height;
    float x = corner.x;
    for (char c : digits) {
        if (c >= '0' && c <= '9') {
            const unsigned s = kSegments[c - '0'];
            const float y = corner.y;
            const float mid = y + (h - t) * 0.5f;
            const Contour parts[7] = {
                rectangleOutline(x, y + h - t, x + w, y + h),  // a
                rectangleOutline(x + w - t, mid, x + w, y + h),  // b
                rectangleOutline(x + w - t, y, x + w, mid + t),  // c
                rectangleOutline(x, y, x + w, y + t),            // d
                rectangleOutline(x, y, x + t, mid + t),          // e
                rectangleOutline(x, mid, x + t, y + h),          // f
                rectangleOutline(x, mid, x + w, mid + t),        // g
            };
            for (int i = 0; i < 7; ++i)
                if (s & (1u << i)) surface.paint(parts[i], material);
        }
        // Every character, digit or not, moves the next one on by 0.9 height, so other characters
        // leave a blank cell.
        x += w + 0.3f * height;
    }
}

}  // namespace datagen
