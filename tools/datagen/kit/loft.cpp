/*
 * Builds polygon meshes from shapes designed in world axes and turns each point into file axes as
 * it is added. The shape makers return rings of points, and loft joins consecutive rings with
 * quads and optional fan caps; tube and ellipsoid build on loft, and box on polygon. Every face
 * that is added goes through face(). It drops repeated corners, refuses faces without area,
 * rotates the corner list to a well-spanning start, and asks the Paint callback for a material or
 * a negative value to leave the face out. Projection maps design points into texture rectangles
 * and emits the matching generation line, and forFile rescales a finished mesh to file units.
 */
#include "kit/loft.h"

#include <algorithm>
#include <cmath>

namespace datagen::loft {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Twice the area vector of a polygon (Newell's method).
V3 areaVector(const std::vector<V3>& p) {
    V3 n;
    for (size_t i = 0; i < p.size(); ++i) {
        const V3& a = p[i];
        const V3& b = p[(i + 1) % p.size()];
        // For a unit square (0,0,0), (1,0,0), (1,1,0), (0,1,0) only the z sum is non-zero and
        // comes to 2, twice the area, along +z.
        n.x += (a.y - b.y) * (a.z + b.z);
        n.y += (a.z - b.z) * (a.x + b.x);
        n.z += (a.x - b.x) * (a.y + b.y);
    }
    return n;
}

V3 centroid(const std::vector<V3>& p) {
    V3 c;
    for (const V3& q : p) c = c + q;
    // An empty list gives the zero vector instead of a division by zero.
    return p.empty() ? c : c * (1.0 / static_cast<double>(p.size()));
}

// Mesh vertices are stored in file axes, so each one is turned back into world axes here.
V3 worldOf(const Mesh& mesh, int index) { return fromFile(mesh.vertices[static_cast<size_t>(index)]); }

// Closed-trailing-edge symmetric four-digit section, half thickness per chord.
double halfThickness(double x, double thickness) {
    // At x = 0 and at x = 1 the bracket is zero, since its coefficients sum to zero. With
    // thickness 0.12 it peaks near x = 0.3 at 0.06, half the thickness.
    return 5.0 * thickness *
           (0.2969 * std::sqrt(x) - 0.1260 * x - 0.3516 * x * x + 0.2843 * x * x * x - 0.1036 * x * x * x * x);
}

}  // namespace

double dot(const V3& a, const V3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
V3 cross(const V3& a, const V3& b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double length(const V3& a) { return std::sqrt(dot(a, a)); }
V3 unit(const V3& a) {
    const double l = length(a);
    // A zero vector comes back unchanged.
    return l > 0 ? a * (1.0 / l) : a;
}
V3 lerp(const V3& a, const V3& b, double t) { return a + (b - a) * t; }

V3 rotated(const V3& p, double degrees, const V3& axis) {
    const V3 k = unit(axis);
    const double a = degrees * kPi / 180.0, c = std::cos(a), s = std::sin(a);
    // Rodrigues' formula: rotating (1, 0, 0) by 90 degrees about z gives (0, 1, 0).
    return p * c + cross(k, p) * s + k * (dot(k, p) * (1 - c));
}

Vector3 toFile(const V3& w) {
    // File y is world z and file z is minus world y, so world forward (0, 1, 0) becomes file (0,
    // 0, -1).
    return Vector3(static_cast<float>(w.x), static_cast<float>(w.z), static_cast<float>(-w.y));
}
V3 fromFile(const Vector3& f) { return {f.x, -static_cast<double>(f.z), f.y}; }

Paint solid(int material) {
    return [material](const V3&, const V3&) { return material; };
}

int vertex(Mesh& mesh, const V3& world) { return mesh.addVertex(toFile(world)); }

namespace {

// Turns the corner list to start where its first three corners span the
// face best; false for a face with no area.
bool startWell(const Mesh& mesh, std::vector<int>& corners, V3& normal, V3& centre) {
    std::vector<V3> points;
    for (int c : corners) points.push_back(worldOf(mesh, c));
    const V3 area = areaVector(points);
    // Below 1e-8 in twice the area, the face counts as a sliver.
    if (length(area) < 1e-8) return false;
    normal = unit(area);
    centre = centroid(points);
    size_t best = 0;
    double bestSpan = -1;
    for (size_t i = 0; i < points.size(); ++i) {
        const V3& a = points[i];
        const V3& b = points[(i + 1) % points.size()];
        const V3& c = points[(i + 2) % points.size()];
        // span is twice the area of the triangle at corners i, i+1 and i+2, signed along the face
        // normal, so reflex or collinear corners score low or negative.
        const double span = dot(cross(b - a, c - a), normal);
        if (span > bestSpan) {
            bestSpan = span;
            best = i;
        }
    }
    if (bestSpan < 1e-9) return false;
    // Rotating keeps the cyclic order and so the winding; [a, b, c, d] with best 2 becomes [c, d,
    // a, b].
    std::rotate(corners.begin(), corners.begin() + static_cast<long>(best), corners.end());
    return true;
}

}  // namespace

// A face is added only if at least three distinct corners remain, it has area and it has a good
// start. Paint then sees the outward normal and the centroid.
void face(Mesh& mesh, std::vector<int> corners, const Paint& paint) {
    // Repeated corners (collapsed ring points) would make zero-length edges.
    std::vector<int> kept;
    for (int c : corners) {
        // Corners are compared by position, not index, so two vertices at the same place within
        // 1e-6 also merge.
        const bool repeat = !kept.empty() && length(worldOf(mesh, c) - worldOf(mesh, kept.back())) < 1e-6;
        if (!repeat) kept.push_back(c);
    }
    // The corner list is cyclic, so trailing corners equal to the first are dropped too; size > 1
    // stops the loop from emptying it.
    while (kept.size() > 1 && length(worldOf(mesh, kept.front()) - worldOf(mesh, kept.back())) < 1e-6)
        kept.pop_back();
    V3 normal, centre;
    if (kept.size() < 3 || !startWell(mesh, kept, normal, centre)) return;
    const int material = paint(normal, centre);
    if (material >= 0) mesh.addFace(kept, material);
}

void polygon(Mesh& mesh, const std::vector<V3>& corners, const Paint& paint) {
    std::vector<int> indices;
    for (const V3& p : corners) indices.push_back(vertex(mesh, p));
    face(mesh, indices, paint);
}

void polygonFacing(Mesh& mesh, std::vector<V3> corners, const V3& outward, const Paint& paint) {
    // The sign of the area vector against outward shows the current winding; reversing turns the
    // face round without moving it.
    if (dot(areaVector(corners), outward) < 0) std::reverse(corners.begin(), corners.end());
    polygon(mesh, corners, paint);
}

namespace {

// A cap fanned from its centre, facing along `outward`.
void cap(Mesh& mesh, const Ring& ring, const V3& outward, const Paint& paint) {
    Ring r = ring;
    if (dot(areaVector(r), outward) < 0) std::reverse(r.begin(), r.end());
    // The centroid becomes one shared apex, and each rim edge with it makes a triangle, so a ring
    // of n points gives n triangles.
    const int centre = vertex(mesh, centroid(r));
    std::vector<int> rim;
    for (const V3& p : r) rim.push_back(vertex(mesh, p));
    for (size_t i = 0; i < rim.size(); ++i) face(mesh, {centre, rim[i], rim[(i + 1) % rim.size()]}, paint);
}

}  // namespace

void loft(Mesh& mesh, const std::vector<Ring>& rings, const Paint& paint, LoftEnds ends) {
    if (rings.size() < 2) return;
    // Every ring must hold at least n points: n comes from the first ring and indexes every row.
    const size_t n = rings.front().size();
    // along runs from the first ring's centre to the last and gives the caps their outward
    // directions.
    const V3 along = centroid(rings.back()) - centroid(rings.front());
    // The ring that winds most clearly decides which way the faces turn.
    V3 winding;
    for (const Ring& r : rings) {
        const V3 a = areaVector(r);
        // The largest area vector decides, so a ring collapsed to a point cannot.
        if (length(a) > length(winding)) winding = a;
    }
    // Quads keep their built order when that area vector points along along, and are reversed
    // otherwise; inward inverts the choice.
    const bool forward = (dot(winding, along) > 0) != ends.inward;

    std::vector<std::vector<int>> ids;
    for (const Ring& r : rings) {
        std::vector<int> row;
        for (const V3& p : r) row.push_back(vertex(mesh, p));
        ids.push_back(row);
    }
    // An open ring skips the quad from the last point back to the first, giving n - 1 quads per
    // pair of rings instead of n.
    const size_t segments = ends.closedRing ? n : n - 1;
    for (size_t k = 0; k + 1 < rings.size(); ++k)
        for (size_t j = 0; j < segments; ++j) {
            const size_t j1 = (j + 1) % n;
            std::vector<int> quad = {ids[k][j], ids[k][j1], ids[k + 1][j1], ids[k + 1][j]};
            if (!forward) std::reverse(quad.begin(), quad.end());
            face(mesh, quad, paint);
        }
    if (ends.capStart) cap(mesh, rings.front(), -along, paint);
    if (ends.capEnd) cap(mesh, rings.back(), along, paint);
}

Ring superRing(double y, double xc, double zc, double halfWidth, double top, double bottom, double topExponent,
               double bottomExponent, int points) {
    Ring r;
    for (int i = 0; i < points; ++i) {
        const double t = 2 * kPi * i / points;
        const double s = std::sin(t), c = std::cos(t);
        // Point 0 has t = 0, straight above the centre. Where cos t >= 0 (z at or above zc) top
        // and topExponent apply, below it bottom and bottomExponent.
        const double e = c >= 0 ? topExponent : bottomExponent;
        const double h = c >= 0 ? top : bottom;
        // Signed powers 2/e of |sin| and |cos| give a superellipse. With e = 2 this is x =
        // halfWidth·sin t. With e = 4 at 45 degrees, x becomes 0.84·halfWidth instead of 0.71,
        // pushing points toward the shoulders.
        const double x = halfWidth * (s < 0 ? -1 : 1) * std::pow(std::fabs(s), 2.0 / e);
        const double z = h * (c < 0 ? -1 : 1) * std::pow(std::fabs(c), 2.0 / e);
        r.push_back({xc + x, y, zc + z});
    }
    return r;
}

Ring ellipseRing(const V3& centre, const V3& u, const V3& w, double ru, double rw, int points) {
    Ring r;
    for (int i = 0; i < points; ++i) {
        const double t = 2 * kPi * i / points;
        r.push_back(centre + u * (ru * std::cos(t)) + w * (rw * std::sin(t)));
    }
    return r;
}

double airfoilHalfThickness(double f, double thickness) { return halfThickness(f, thickness); }

Ring airfoilRing(const V3& leadingEdge, const V3& chordDirection, const V3& upDirection, double chord,
                 double thickness, double f0, double f1, int pointsPerSide, bool roundCuts) {
    const V3 d = unit(chordDirection), up = unit(upDirection);
    auto at = [&](double f, double side) {
        // side is +1 for the upper surface and -1 for the lower; offsets scale with chord.
        return leadingEdge + d * (f * chord) + up * (side * halfThickness(f, thickness) * chord);
    };
    // Half round from the upper to the lower surface at a cut, bulging along `out`.
    auto roundCut = [&](Ring& r, double f, const V3& out, bool fromUpper) {
        const V3 c = leadingEdge + d * (f * chord);
        const double radius = halfThickness(f, thickness) * chord;
        // k = 1..3 gives 45, 90 and 135 degrees. The 0- and 180-degree points are the surface
        // points already in the ring, so only the three between them are added.
        for (int k = 1; k < 4; ++k) {
            const double a = kPi * k / 4;
            r.push_back(c + up * (radius * std::cos(a) * (fromUpper ? 1 : -1)) + out * (radius * std::sin(a)));
        }
    };
    // Cosine spacing crowds the points at both ends of the piece.
    std::vector<double> fs;
    for (int i = 0; i <= pointsPerSide; ++i) {
        // With pointsPerSide 4, t is 0, 0.146, 0.5, 0.854 and 1.
        const double t = 0.5 - 0.5 * std::cos(kPi * i / pointsPerSide);
        fs.push_back(f0 + (f1 - f0) * t);
    }
    Ring r;
    for (int i = pointsPerSide; i >= 0; --i) r.push_back(at(fs[static_cast<size_t>(i)], 1));  // upper, aft to fore
    // A piece starting aft of the leading edge has an open nose; without roundCuts, the ring
    // closes there with one straight edge from upper to lower.
    if (f0 > 0 && roundCuts) roundCut(r, f0, -d, true);
    const int first = f0 <= 0 ? 1 : 0;  // the leading edge point is shared
    const int last = f1 >= 1 ? pointsPerSide - 1 : pointsPerSide;  // so is a sharp trailing edge
    // On a full airfoil with pointsPerSide 10 the ring has 11 upper and 9 lower points, 20 in all;
    // rings lofted together need equal counts.
    for (int i = first; i <= last; ++i) r.push_back(at(fs[static_cast<size_t>(i)], -1));
    if (f1 < 1 && roundCuts) roundCut(r, f1, d, false);
    return r;
}

void tube(Mesh& mesh, const std::vector<V3>& path, const std::vector<double>& radii, int sides, const Paint& paint,
          bool capped) {
    std::vector<Ring> rings;
    for (size_t i = 0; i < path.size(); ++i) {
        // The direction at each point is the difference of its neighbours, one-sided at the ends,
        // so each ring leans halfway between the adjoining segments. radii needs an entry for
        // every path point.
        const V3 dir = unit(path[std::min(i + 1, path.size() - 1)] - path[i > 0 ? i - 1 : 0]);
        // z serves as helper unless the direction lies within about 26 degrees of the z axis,
        // where x is used so the cross product stays well defined.
        const V3 helper = std::fabs(dir.z) < 0.9 ? V3(0, 0, 1) : V3(1, 0, 0);
        const V3 u = unit(cross(helper, dir));
        // dir and u are perpendicular unit vectors, so w is already unit length.
        const V3 w = cross(dir, u);
        rings.push_back(ellipseRing(path[i], u, w, radii[i], radii[i], sides));
    }
    loft(mesh, rings, paint, {true, capped, capped});
}

void box(Mesh& mesh, const V3& c, const V3& hx, const V3& hy, const V3& hz, const Paint& paint) {
    const V3 p[8] = {c - hx - hy - hz, c + hx - hy - hz, c + hx + hy - hz, c - hx + hy - hz,
                     c - hx - hy + hz, c + hx - hy + hz, c + hx + hy + hz, c - hx + hy + hz};
    // The faces run -z, +z, -y, +y, +x, -x.
    const int quads[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
    // Right-handed half-extents give outward faces in this order; a
    // left-handed set is turned round.
    const bool flip = dot(cross(hx, hy), hz) < 0;
    for (const auto& q : quads) {
        std::vector<V3> corners = {p[q[0]], p[q[1]], p[q[2]], p[q[3]]};
        if (flip) std::reverse(corners.begin(), corners.end());
        polygon(mesh, corners, paint);
    }
}

void ellipsoid(Mesh& mesh, const V3& c, const V3& radii, int bands, int sides, const Paint& paint) {
    std::vector<Ring> rings;
    for (int b = 0; b <= bands; ++b) {
        // Ring 0 is the pole at -radii.z and ring bands the pole at +radii.z. There s is 0, so
        // each pole ring collapses to one point, and face() drops the repeated corners, turning
        // the end quads into triangles.
        const double t = kPi * b / bands;
        const double z = -std::cos(t), s = std::sin(t);
        rings.push_back(superRing(0, 0, 0, 1, 1, 1, 2, 2, sides));
        for (V3& p : rings.back()) {
            // superRing spans x and z in the plane y = 0; lay it across z instead.
            const V3 q(p.x * s, p.z * s, z);
            p = V3(c.x + q.x * radii.x, c.y + q.y * radii.y, c.z + q.z * radii.z);
        }
    }
    loft(mesh, rings, paint);
}

void mirrorX(Mesh& mesh) {
    // Vertices are mirrored before the face loop because startWell reads their new positions.
    for (Vector3& v : mesh.vertices) v.x = -v.x;
    for (Vector3& p : mesh.pivots) p.x = -p.x;
    for (Vector3& p : mesh.points) p.x = -p.x;
    V3 normal, centre;
    for (MeshFace& f : mesh.faces) {
        // Negating x reverses handedness, so each corner order is reversed to keep the faces
        // outward. startWell then picks a good first corner again; its result and the normal and
        // centre it fills are not used here.
        std::reverse(f.corners.begin(), f.corners.end());
        startWell(mesh, f.corners, normal, centre);
    }
}

void Projection::uv(const V3& p, double& u, double& v) const {
    double a = 0, b = 0;
    switch (view) {
        case View::Right:
        case View::Left:
            a = p.y, b = p.z;
            break;
        case View::Top:
        case View::Bottom:
            a = p.y, b = p.x;
            break;
        case View::FromBehind:
        case View::FromAhead:
            a = p.x, b = p.z;
            break;
    }
    // ta and tb are fractions across the design ranges: with a0 2, a1 6 and a 3, ta is 0.25, and a
    // rect from u 0.5 to 1 gives u 0.625. Values outside the range land outside rect.
    double ta = (a - a0) / (a1 - a0), tb = (b - b0) / (b1 - b0);
    // Left and FromAhead flip a; Top flips b, and mirrorB flips b again, so Top with mirrorB is
    // not flipped.
    if (view == View::Left || view == View::FromAhead) ta = 1 - ta;
    if (view == View::Top) tb = 1 - tb;
    if (mirrorB) tb = 1 - tb;
    u = rect.u0 + (rect.u1 - rect.u0) * ta;
    v = rect.v0 + (rect.v1 - rect.v0) * tb;
}

TexGen Projection::texGen() const {
    const float u0 = static_cast<float>(rect.u0), u1 = static_cast<float>(rect.u1);
    float v0 = static_cast<float>(rect.v0), v1 = static_cast<float>(rect.v1);
    // mirrorB is expressed by swapping the v ends instead of flipping tb.
    if (mirrorB) std::swap(v0, v1);
    const float A0 = static_cast<float>(a0), A1 = static_cast<float>(a1);
    const float B0 = static_cast<float>(b0), B1 = static_cast<float>(b1);
    switch (view) {
        case View::Right:  // u = q8 at file z = q1, q9 at q0; v = q10 at file y = q3, q11 at q2
            // The world-y range enters as -A1, -A0 because file z is minus world y; Left lists it
            // the other way round, matching the flip of ta in uv().
            return {"T2", {-A1, -A0, B1, B0, u0, u1, v0, v1}};
        case View::Left:
            return {"T2", {-A0, -A1, B1, B0, u0, u1, v0, v1}};
        case View::Top:  // u = q8 at file z = q7, q9 at q6; v = q10 at x = q4, q11 at q5
            return {"T3", {B0, B1, -A1, -A0, u0, u1, v1, v0, 1}};
        case View::Bottom:
            return {"T3", {B0, B1, -A1, -A0, u0, u1, v0, v1, 1}};
        case View::FromBehind:  // u = q8 at x = q5, q9 at q4; v = q10 at file y = q3, q11 at q2
            return {"T6", {A1, A0, B1, B0, u0, u1, v0, v1, 0}};
        case View::FromAhead:
            return {"T6", {A0, A1, B1, B0, u0, u1, v0, v1, 0}};
    }
    return {};
}

Mesh forFile(const Mesh& metres, double loadScale) {
    // One factor divides by loadScale: a loadScale of 0.5 doubles every coordinate.
    const float factor = static_cast<float>(1.0 / loadScale);
    Mesh out = scaled(metres, factor);
    out.offset = metres.offset;
    for (MeshMaterial& m : out.materials)
        for (size_t i = 0; i < m.texGen.numbers.size() && i < 4; ++i) m.texGen.numbers[i] *= factor;
    return out;
}

}  // namespace datagen::loft
