// Solid modelling for the model files: surfaces lofted through rings,
// airfoil sections, tubes, boxes and ellipsoids, added to a Mesh.
//
// Shapes are designed in the world's axes (x right, y forward, z up,
// metres) and stored in the model files' axes (x right, y up, forward
// along -z). Faces are wound counter-clockwise seen from outside, slivers
// are dropped, and every face starts at a corner whose two neighbours span
// it well, because the first dialect takes a face's normal from its first
// three corners.
#pragma once

#include <functional>
#include <vector>

#include "kit/model_writer.h"
#include "math/vector3.h"

namespace datagen::loft {

struct V3 {
    double x = 0, y = 0, z = 0;
    V3() = default;
    V3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
};

inline V3 operator+(const V3& a, const V3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V3 operator-(const V3& a, const V3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V3 operator-(const V3& a) { return {-a.x, -a.y, -a.z}; }
inline V3 operator*(const V3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline V3 operator*(double s, const V3& a) { return a * s; }
double dot(const V3& a, const V3& b);
V3 cross(const V3& a, const V3& b);
double length(const V3& a);
V3 unit(const V3& a);
V3 lerp(const V3& a, const V3& b, double t);
// Turned by degrees about an axis through the origin (right-handed, as glRotatef).
V3 rotated(const V3& p, double degrees, const V3& axis);

// World axes to the model files' axes and back.
Vector3 toFile(const V3& world);
V3 fromFile(const Vector3& file);

using Ring = std::vector<V3>;
// Chooses a face's material from its outward unit normal and its centre
// (world axes); a negative material leaves the face out.
using Paint = std::function<int(const V3& normal, const V3& centre)>;
Paint solid(int material);

int vertex(Mesh& mesh, const V3& world);
// A face through existing vertices, counter-clockwise seen from outside.
void face(Mesh& mesh, std::vector<int> corners, const Paint& paint);
// A face through new vertices.
void polygon(Mesh& mesh, const std::vector<V3>& corners, const Paint& paint);
// The same, turned to face along `outward` whichever way the corners run.
void polygonFacing(Mesh& mesh, std::vector<V3> corners, const V3& outward, const Paint& paint);

struct LoftEnds {
    bool closedRing = true;  // the last point of each ring joins the first
    bool capStart = false;
    bool capEnd = false;
    bool inward = false;  // faces towards the line through the ring centres (ducts)
};
// The surface through rings of equal size, turned to face outward: the
// rings are taken to wind the same way round the line through their centres.
void loft(Mesh& mesh, const std::vector<Ring>& rings, const Paint& paint, LoftEnds ends = {});

// A section across y: superellipse halves above and below zc, exponents
// 2 for an ellipse, larger for squarer shoulders.
Ring superRing(double y, double xc, double zc, double halfWidth, double top, double bottom, double topExponent,
               double bottomExponent, int points);
// An ellipse round centre in the plane of the two unit directions u and w.
Ring ellipseRing(const V3& centre, const V3& u, const V3& w, double ru, double rw, int points);
// A symmetric airfoil (thickness as a fraction of the chord) from chord
// fraction f0 to f1, closed where it is cut short by a flat face, or by a
// half round about the cut's mid point (a control surface's nose turns
// inside it).
Ring airfoilRing(const V3& leadingEdge, const V3& chordDirection, const V3& upDirection, double chord,
                 double thickness, double f0, double f1, int pointsPerSide, bool roundCuts = false);
// Half thickness of that airfoil at chord fraction f, per unit chord.
double airfoilHalfThickness(double f, double thickness);

// Round tube along a path, one radius per path point.
void tube(Mesh& mesh, const std::vector<V3>& path, const std::vector<double>& radii, int sides, const Paint& paint,
          bool capped = true);
// A box from its centre and three half-extent vectors (at right angles).
void box(Mesh& mesh, const V3& centre, const V3& halfX, const V3& halfY, const V3& halfZ, const Paint& paint);
void ellipsoid(Mesh& mesh, const V3& centre, const V3& radii, int bands, int sides, const Paint& paint);

// The mirror image across x = 0, faces turned to stay outward; materials
// are kept, so it suits parts without side-dependent texture regions.
void mirrorX(Mesh& mesh);

// A rectangle of a texture, 0..1, v = 0 at the bottom row of the picture as seen.
struct UvRect {
    double u0 = 0, u1 = 1, v0 = 0, v1 = 1;
};

// How a picture region lies on the aircraft: a view along one world axis,
// with the design range that fills the region. The art painter and the
// texture-coordinate generation both use it, so markings land where drawn.
struct Projection {
    // Where the viewer stands; the picture shows the surface as that viewer
    // sees it. Right, Left: a = y, b = z, the nose towards the picture's
    // right or left edge. Top, Bottom: a = y, b = x, nose to the right.
    // FromBehind (looking forward, as at an instrument panel) and FromAhead
    // (looking aft): a = x, b = z.
    enum class View { Right, Left, Top, Bottom, FromBehind, FromAhead };
    View view = View::Right;
    double a0 = 0, a1 = 1, b0 = 0, b1 = 1;
    UvRect rect;
    bool mirrorB = false;  // b runs the other way: a left wing showing the right wing's picture

    // Texture coordinates of a design point.
    void uv(const V3& p, double& u, double& v) const;
    // Generation line that reproduces uv() in the file's coordinates (metres).
    TexGen texGen() const;
};

// The same mesh in file units: vertices, pivots, points and the
// coordinates of every generation line divided by the load scale the
// program multiplies them by. The "CO" offset is kept in metres: the
// loader scales pivots and points, not the offset.
Mesh forFile(const Mesh& metres, double loadScale);

}  // namespace datagen::loft
