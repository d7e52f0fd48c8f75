/*
 * Builds faceted solids in a Mesh by reducing every shape to flat polygons handed to addPolygon,
 * which cleans the corners, starts the face at its best-shaped triple and gives it fresh vertices.
 * Boxes, prisms and beams are rings of corners: addBand walls two rings together and the rings
 * themselves become caps, the lower one reversed to face out. The dome splits each icosahedron
 * face into small triangles, pushes them onto the unit sphere, clips them at a height and only
 * then scales and moves them into place.
 */
#include "kit/solid_shapes.h"

#include <cmath>

#include "kit/noise.h"

namespace datagen {

namespace {

constexpr double kPi = 3.14159265358979;

Vector3 crossOf(const Vector3& a, const Vector3& b) {
    return Vector3(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

double distance(const Vector3& a, const Vector3& b) { return length(subtract(a, b)); }

Vector3 unit(Vector3 v) {
    normalize(v);
    return v;
}

}  // namespace

MeshMaterial colourMaterial(int r, int g, int b, float alpha) {
    MeshMaterial m;
    m.colour[0] = r / 255.0f;
    m.colour[1] = g / 255.0f;
    m.colour[2] = b / 255.0f;
    m.colour[3] = alpha;
    return m;
}

void addPolygon(Mesh& mesh, const std::vector<Vector3>& corners, int material) {
    std::vector<Vector3> kept;
    // Corners within 1e-4 of the previous one are dropped, and copies of the first corner at the
    // end are trimmed, so a ring that repeats its start makes no zero-length edge.
    for (const Vector3& c : corners)
        if (kept.empty() || distance(kept.back(), c) > 1e-4) kept.push_back(c);
    while (kept.size() > 1 && distance(kept.front(), kept.back()) <= 1e-4) kept.pop_back();
    const size_t n = kept.size();
    if (n < 3) return;
    // Finds the corner whose triple with the next two spans the largest cross product, so the
    // loader's normal does not come from a near-straight run; rotating to it keeps the winding.
    size_t best = 0;
    double bestArea = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vector3 e1 = subtract(kept[(i + 1) % n], kept[i]);
        const Vector3 e2 = subtract(kept[(i + 2) % n], kept[i]);
        const double area = length(crossOf(e1, e2));
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    // A best triple under 1e-5 means the face has no usable area, so nothing is added.
    if (bestArea < 1e-5) return;
    std::vector<int> face;
    for (size_t i = 0; i < n; ++i) face.push_back(mesh.addVertex(kept[(best + i) % n]));
    mesh.addFace(face, material);
}

void addBox(Mesh& mesh, const Vector3& lo, const Vector3& hi, int material, unsigned omit) {
    const float x0 = lo.x, y0 = lo.y, z0 = lo.z, x1 = hi.x, y1 = hi.y, z1 = hi.z;
    if (!(omit & kBottom)) addPolygon(mesh, {{x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0}}, material);
    if (!(omit & kTop)) addPolygon(mesh, {{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}}, material);
    if (!(omit & kMinusX)) addPolygon(mesh, {{x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}}, material);
    if (!(omit & kPlusX)) addPolygon(mesh, {{x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1}}, material);
    if (!(omit & kMinusY)) addPolygon(mesh, {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1}, {x0, y0, z1}}, material);
    if (!(omit & kPlusY)) addPolygon(mesh, {{x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0}}, material);
}

std::vector<Vector3> ringAt(const Contour& outline, float z) {
    std::vector<Vector3> ring;
    for (const Vec2& p : outline) ring.emplace_back(p.x, p.y, z);
    return ring;
}

void addBand(Mesh& mesh, const std::vector<Vector3>& lower, const std::vector<Vector3>& upper,
             int material, bool closed) {
    const size_t n = lower.size();
    // Closed bands give n walls, open ones n - 1; j wraps to 0 only on the closing wall.
    for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
        const size_t j = (i + 1) % n;
        // A twisted quad would be lit and culled as one flat face: split it.
        const Vector3 normal = crossOf(subtract(lower[j], lower[i]), subtract(upper[j], lower[i]));
        const double size = length(normal);
        // Signed distance of upper[i] from the plane of the other three corners; a zero-length
        // normal counts as flat. Beyond 1e-3 the quad splits along lower[i]-upper[j] with its
        // winding kept.
        const double offPlane = size > 0 ? dot(subtract(upper[i], lower[i]), normal) / size : 0;
        if (std::fabs(offPlane) < 1e-3) {
            addPolygon(mesh, {lower[i], lower[j], upper[j], upper[i]}, material);
        } else {
            addPolygon(mesh, {lower[i], lower[j], upper[j]}, material);
            addPolygon(mesh, {lower[i], upper[j], upper[i]}, material);
        }
    }
}

void addPrism(Mesh& mesh, const Contour& outline, float z0, float z1, int wallMaterial,
              int capMaterial, unsigned omit) {
    const std::vector<Vector3> bottom = ringAt(outline, z0);
    const std::vector<Vector3> top = ringAt(outline, z1);
    addBand(mesh, bottom, top, wallMaterial);
    if (!(omit & kTop)) addPolygon(mesh, top, capMaterial);
    if (!(omit & kBottom)) addPolygon(mesh, std::vector<Vector3>(bottom.rbegin(), bottom.rend()), capMaterial);
}

Contour regularOutline(float cx, float cy, float radius, int sides, float startDegrees) {
    Contour c;
    for (int i = 0; i < sides; ++i) {
        // Corner i sits at startDegrees + 360 i / sides, e.g. 4 sides from 45 give 45, 135, 225
        // and 315 degrees; zero sides give an empty outline.
        const double a = (startDegrees + 360.0 * i / sides) * kPi / 180.0;
        c.push_back({cx + radius * static_cast<float>(std::cos(a)), cy + radius * static_cast<float>(std::sin(a))});
    }
    return c;
}

void addBeam(Mesh& mesh, const Vector3& a, const Vector3& b, float halfWidth, float halfDepth,
             const Vector3& across, int material) {
    const Vector3 axis = unit(subtract(b, a));
    // Strips the part of across that runs along the axis, then third completes a right-handed
    // frame with axis and side.
    const Vector3 side = unit(subtract(across, scale(axis, dot(across, axis))));
    const Vector3 third = crossOf(axis, side);
    const Vector3 s = scale(side, halfWidth), t = scale(third, halfDepth);
    // Corners counter-clockwise seen from b's end: side, third, -side, -third.
    const Vector3 offsets[4] = {add(s, t), add(scale(s, -1), t), scale(add(s, t), -1), subtract(s, t)};
    std::vector<Vector3> ringA, ringB;
    for (const Vector3& o : offsets) {
        ringA.push_back(add(a, o));
        ringB.push_back(add(b, o));
    }
    addBand(mesh, ringA, ringB, material);
    addPolygon(mesh, ringB, material);
    // ringB's cap faces towards b as built; ringA is reversed so its cap faces towards a.
    addPolygon(mesh, std::vector<Vector3>(ringA.rbegin(), ringA.rend()), material);
}

namespace {

struct Triangle {
    Vector3 a, b, c;
};

// The icosahedron with one corner at each pole, faces counter-clockwise outside.
std::vector<Triangle> icosahedron() {
    std::vector<Vector3> v;
    v.emplace_back(0.0f, 0.0f, 1.0f);
    // Ring corners at height 1/sqrt5 and radius 2/sqrt5 have length 1; the lower ring is turned
    // half a step, 36 degrees, and mirrored in height.
    const double z = 1.0 / std::sqrt(5.0), r = 2.0 / std::sqrt(5.0);
    for (int i = 0; i < 5; ++i) {
        const double a = 2.0 * kPi * i / 5.0;
        v.emplace_back(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), static_cast<float>(z));
    }
    for (int i = 0; i < 5; ++i) {
        const double a = 2.0 * kPi * (i + 0.5) / 5.0;
        v.emplace_back(static_cast<float>(r * std::cos(a)), static_cast<float>(r * std::sin(a)), static_cast<float>(-z));
    }
    v.emplace_back(0.0f, 0.0f, -1.0f);
    std::vector<Triangle> t;
    for (int i = 0; i < 5; ++i) {
        const int u0 = 1 + i, u1 = 1 + (i + 1) % 5, l0 = 6 + i, l1 = 6 + (i + 1) % 5;
        t.push_back({v[0], v[u0], v[u1]});
        t.push_back({v[u0], v[l0], v[u1]});
        t.push_back({v[u1], v[l0], v[l1]});
        t.push_back({v[11], v[l1], v[l0]});
    }
    return t;
}

Vector3 onSphere(const Triangle& t, double i, double j, int n) {
    // Barycentric point (i along a-b, j along a-c) pushed out to the unit sphere.
    const double k = n - i - j;
    // k weights corner a: with n = 2, i = 1, j = 0 this is the midpoint of a-b before it is pushed
    // to length 1.
    Vector3 p(static_cast<float>((t.a.x * k + t.b.x * i + t.c.x * j) / n),
              static_cast<float>((t.a.y * k + t.b.y * i + t.c.y * j) / n),
              static_cast<float>((t.a.z * k + t.b.z * i + t.c.z * j) / n));
    return unit(p);
}

// The part of a polygon with z >= level.
std::vector<Vector3> above(const std::vector<Vector3>& poly, float level) {
    std::vector<Vector3> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector3& p = poly[i];
        const Vector3& q = poly[(i + 1) % poly.size()];
        const bool pIn = p.z >= level, qIn = q.z >= level;
        if (pIn) out.push_back(p);
        // q.z - p.z cannot be zero here because exactly one end of the edge is inside.
        if (pIn != qIn) {
            const double t = (level - p.z) / (q.z - p.z);
            out.push_back(add(p, scale(subtract(q, p), t)));
        }
    }
    return out;
}

}  // namespace

void addGeodesicDome(Mesh& mesh, const Vector3& centre, float radius, float cut, int frequency,
                     const std::vector<int>& materials) {
    // Clipping runs on the unit sphere, so the cut is divided by radius: radius 10 and cut -2 keep
    // z >= -0.2.
    const float level = cut / radius;
    int panel = 0;
    for (const Triangle& t : icosahedron()) {
        // Each (i, j) gives an upward triangle and, off the last diagonal, a downward one,
        // frequency squared in all: frequency 2 gives 3 + 1 = 4.
        for (int i = 0; i < frequency; ++i)
            for (int j = 0; i + j < frequency; ++j) {
                std::vector<std::vector<Vector3>> parts = {
                    {onSphere(t, i, j, frequency), onSphere(t, i + 1, j, frequency), onSphere(t, i, j + 1, frequency)}};
                if (i + j + 1 < frequency)
                    parts.push_back({onSphere(t, i + 1, j, frequency), onSphere(t, i + 1, j + 1, frequency),
                                     onSphere(t, i, j + 1, frequency)});
                for (const std::vector<Vector3>& part : parts) {
                    std::vector<Vector3> kept = above(part, level);
                    // panel advances for every small triangle, clipped away or not, so a panel's
                    // material does not depend on cut; materials must not be empty, as its size is
                    // the divisor.
                    const int material = materials[static_cast<size_t>(
                        hashUnit(panel++, frequency, 0x5eedu) * materials.size()) % materials.size()];
                    if (kept.size() < 3) continue;
                    for (Vector3& p : kept) p = add(centre, scale(p, radius));
                    addPolygon(mesh, kept, material);
                }
            }
    }
}

}  // namespace datagen
