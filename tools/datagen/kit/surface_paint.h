// Markings cut into a flat surface rather than laid over it. The surface is a
// set of convex pieces; painting a convex shape splits every piece it covers,
// so the markings and the surface never overlap. (Decals floating a few
// centimetres above a deck flicker against it at a distance: the depth
// buffer has 16 bits and the far plane is thousands of kilometres away.)
#pragma once

#include <functional>
#include <string>

#include "kit/model_writer.h"
#include "kit/raster.h"

namespace datagen {

class PaintedSurface {
public:
    // A convex piece of bare surface, counter-clockwise in surface coordinates.
    void addPiece(const Contour& convex, int material);
    // Later paint covers earlier paint.
    void paint(const Contour& convex, int material);
    // Surface point p is origin + u * p.x + v * p.y; faces look along u x v.
    void addTo(Mesh& mesh, const Vector3& origin, const Vector3& u, const Vector3& v) const;

private:
    struct Piece {
        Contour outline;
        int material;
    };
    std::vector<Piece> pieces_;
};

// Called for each wall of a painted prism: the wall's surface runs from
// (0, 0) to (width, height), x to the right seen from outside, y up, and is
// bare wall when it is called.
using WallPainter = std::function<void(size_t wall, PaintedSurface& surface, float width, float height)>;

// A prism like addPrism whose walls are painted; wall i runs from outline
// corner i to corner i + 1 (for a rectangle from (x0, y0): -y, +x, +y, -x).
// Bit i of omitWalls leaves wall i out; omit takes kBottom and kTop.
void addPaintedPrism(Mesh& mesh, const Contour& outline, float z0, float z1, int wallMaterial,
                     int capMaterial, unsigned omit, unsigned omitWalls, const WallPainter& paintWall);

// Counter-clockwise outlines for painting.
Contour rectangleOutline(float x0, float y0, float x1, float y1);
// A strip of the given width along the segment a-b.
Contour stripOutline(Vec2 a, Vec2 b, float width);

// Dashes along a-b: `dash` painted, `gap` bare, starting with a dash.
void paintDashes(PaintedSurface& surface, Vec2 a, Vec2 b, float width, float dash, float gap,
                 int material);
// Digits in block (seven-segment) form, reading along +x with their tops
// towards +y; `corner` is the bottom left of the first digit. A digit is
// 0.6 height wide with 0.3 height between digits.
void paintDigits(PaintedSurface& surface, const std::string& digits, Vec2 corner, float height,
                 int material);

}  // namespace datagen
