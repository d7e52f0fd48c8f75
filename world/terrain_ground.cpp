#include <cmath>
#include <utility>

#include "world/terrain.h"

namespace {

// The ground is searched for between these heights (m).
constexpr double kProbeTop = 10000.0;
constexpr double kProbeBottom = -1000.0;
// Barycentric and segment-parameter slack, so that a point on the edge
// shared by two triangles is found in one of them despite rounding.
constexpr double kSlack = 1e-9;
constexpr double kShortestSegment = 0.001;  // m

struct Point {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

Point operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point cross(const Point& a, const Point& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double dotOf(const Point& a, const Point& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Point pointOf(const Vector3& v) { return {v.x, v.y, v.z}; }
Point along(const Point& origin, const Point& delta, double t) {
    return {origin.x + delta.x * t, origin.y + delta.y * t, origin.z + delta.z * t};
}
Vector3 vectorOf(const Point& p) {
    return Vector3(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

const TerrainVertex& vertexAt(const Terrain& t, int column, int row) {
    return t.vertices[static_cast<std::size_t>(column) +
                      static_cast<std::size_t>(row) * kGridSize];
}

// The cell (0..1022) whose columns bracket x. The grid's columns lie at
// truncated multiples of the cell width, so x / width alone names the
// cell before for the last metre ahead of a column.
int columnOf(const Terrain& t, double x) {
    double q = x / t.cellSizeX;
    if (!(q > 0.0)) q = 0.0;  // NaN too
    if (q > kGridSize - 2) q = kGridSize - 2;
    int c = static_cast<int>(q);
    while (c < kGridSize - 2 && x > vertexAt(t, c + 1, 0).x) ++c;
    return c;
}

// The cell (0..1022) whose rows bracket y; rows run towards negative y.
int rowOf(const Terrain& t, double y) {
    double q = -y / t.cellSizeY;
    if (!(q > 0.0)) q = 0.0;
    if (q > kGridSize - 2) q = kGridSize - 2;
    int r = static_cast<int>(q);
    while (r < kGridSize - 2 && y < vertexAt(t, 0, r + 1).y) ++r;
    return r;
}

// Triangle 0 of a cell is (c, r), (c, r + 1), (c + 1, r); triangle 1 is
// (c + 1, r), (c, r + 1), (c + 1, r + 1). Both face up.
void cellTriangle(const Terrain& t, int column, int row, int triangle, Point corners[3]) {
    static const int kCorners[2][3][2] = {{{0, 0}, {0, 1}, {1, 0}}, {{1, 0}, {0, 1}, {1, 1}}};
    for (int k = 0; k < 3; ++k) {
        const TerrainVertex& v =
            vertexAt(t, column + kCorners[triangle][k][0], row + kCorners[triangle][k][1]);
        corners[k] = {static_cast<double>(v.x), static_cast<double>(v.y),
                      static_cast<double>(v.z)};
    }
}

// Where the segment origin .. origin + delta enters the triangle from above:
// the segment parameter t (0..1) and the barycentric u, v of corners 1 and 2.
// Segments that graze it edge-on or come from below do not meet it.
bool meetsFromAbove(const Point& origin, const Point& delta, const Point corners[3], double& t,
                    double& u, double& v) {
    Point e1 = corners[1] - corners[0];
    Point e2 = corners[2] - corners[0];
    Point p = cross(delta, e2);
    double det = dotOf(e1, p);
    if (!(det > 0.0)) return false;
    Point s = origin - corners[0];
    u = dotOf(s, p) / det;
    // Written so that NaN fails every test.
    if (!(u >= -kSlack && u <= 1.0 + kSlack)) return false;
    Point q = cross(s, e1);
    v = dotOf(delta, q) / det;
    if (!(v >= -kSlack && u + v <= 1.0 + kSlack)) return false;
    t = dotOf(e2, q) / det;
    if (!(t >= -kSlack && t <= 1.0 + kSlack)) return false;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    return true;
}

// The parameter range [t0, t1] of origin + direction x t that lies inside
// the box; false when none of it does.
bool clipToBox(const Point& origin, const Point& direction, const Point& low, const Point& high,
               double& t0, double& t1) {
    const double o[3] = {origin.x, origin.y, origin.z};
    const double d[3] = {direction.x, direction.y, direction.z};
    const double lo[3] = {low.x, low.y, low.z};
    const double hi[3] = {high.x, high.y, high.z};
    for (int axis = 0; axis < 3; ++axis) {
        if (d[axis] == 0.0) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        double a = (lo[axis] - o[axis]) / d[axis];
        double b = (hi[axis] - o[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        if (a > t0) t0 = a;
        if (b < t1) t1 = b;
        if (t0 > t1) return false;
    }
    return true;
}

}  // namespace

Vector3 Terrain::groundPoint(const Vector3& position) const {
    Vector3 ground(position.x, position.y, 0.0f);
    if (vertices.size() != static_cast<std::size_t>(kGridSize) * kGridSize) return ground;
    int c = columnOf(*this, position.x);
    int r = rowOf(*this, position.y);
    const Point top{position.x, position.y, kProbeTop};
    const Point down{0.0, 0.0, kProbeBottom - kProbeTop};
    for (int triangle = 0; triangle < 2; ++triangle) {
        Point corners[3];
        cellTriangle(*this, c, r, triangle, corners);
        double t = 0.0, u = 0.0, v = 0.0;
        if (meetsFromAbove(top, down, corners, t, u, v)) {
            ground.z = static_cast<float>(corners[0].z + u * (corners[1].z - corners[0].z) +
                                          v * (corners[2].z - corners[0].z));
            return ground;
        }
    }
    return ground;
}

double Terrain::heightAboveGround(const Vector3& position) const {
    return static_cast<double>(position.z) - static_cast<double>(groundPoint(position).z);
}

bool Terrain::intersectSegment(const Vector3& from, const Vector3& to, Vector3& hit,
                               TerrainHit& hitDetail) const {
    if (vertices.size() != static_cast<std::size_t>(kGridSize) * kGridSize) return false;
    for (float value : {from.x, from.y, from.z, to.x, to.y, to.z})
        if (!std::isfinite(value)) return false;
    const Point start = pointOf(from);
    const Point delta = pointOf(to) - start;
    const double length = std::sqrt(dotOf(delta, delta));
    if (!(length >= kShortestSegment)) return false;
    const Point direction{delta.x / length, delta.y / length, delta.z / length};

    double step = cellSizeX < cellSizeY
                      ? std::cos(std::atan2(cellSizeX, cellSizeY)) * cellSizeX * 0.08
                      : std::cos(std::atan2(cellSizeY, cellSizeX)) * cellSizeY * 0.08;
    if (!(step > 0.0)) return false;

    if (heightAboveGround(from) <= 0.0) return false;

    // Only the part of the segment over the grid and between the probe
    // heights can meet a triangle: outside it the march would find nothing
    // however long it went on.
    const TerrainVertex& last = vertexAt(*this, kGridSize - 1, kGridSize - 1);
    const Point low{static_cast<double>(vertexAt(*this, 0, 0).x), static_cast<double>(last.y),
                    kProbeBottom};
    const Point high{static_cast<double>(last.x), static_cast<double>(vertexAt(*this, 0, 0).y),
                     kProbeTop};
    double first = 0.0;
    double end = length;
    if (!clipToBox(start, direction, low, high, first, end)) return false;
    // Far from the grid the parameters lose their precision; no march needs
    // more steps than the box is long.
    double span = std::fmin(end - first, std::sqrt(dotOf(high - low, high - low)));
    const long maxSteps = static_cast<long>(std::ceil(span / step)) + 1;

    double previous = first;
    for (long k = 1; k <= maxSteps; ++k) {
        double t = first + static_cast<double>(k) * step;
        if (t > end) t = end;
        const Point p = along(start, direction, t);
        if (heightAboveGround(vectorOf(p)) <= 0.0) {
            // Walk the cells under this step; the nearest crossing is the hit.
            const Point q = along(start, direction, previous);
            const Point stepDelta = p - q;
            int c0 = columnOf(*this, std::fmin(q.x, p.x));
            int c1 = columnOf(*this, std::fmax(q.x, p.x));
            int r0 = rowOf(*this, std::fmax(q.y, p.y));
            int r1 = rowOf(*this, std::fmin(q.y, p.y));
            bool found = false;
            double best = 2.0;
            for (int c = c0; c <= c1; ++c) {
                for (int r = r0; r <= r1; ++r) {
                    for (int triangle = 0; triangle < 2; ++triangle) {
                        Point corners[3];
                        cellTriangle(*this, c, r, triangle, corners);
                        double s = 0.0, u = 0.0, v = 0.0;
                        if (!meetsFromAbove(q, stepDelta, corners, s, u, v) || s >= best)
                            continue;
                        best = s;
                        found = true;
                        hitDetail.column = c;
                        hitDetail.row = r;
                        hitDetail.triangle = triangle;
                        for (int i = 0; i < 3; ++i) hitDetail.corners[i] = vectorOf(corners[i]);
                    }
                }
            }
            if (found) {
                hit = vectorOf(along(q, stepDelta, best));
                return true;
            }
        }
        if (t >= end) break;
        previous = t;
    }
    return false;
}

void Terrain::flattenArea(const FlatArea& area) {
    double x0 = static_cast<double>(area.x0) - 500.0;
    double x1 = static_cast<double>(area.x0) + area.width + 500.0;
    double y0 = static_cast<double>(area.y0) - 500.0;
    double y1 = static_cast<double>(area.y0) + area.height + 500.0;
    double h = area.groundHeight;
    // A height no vertex can hold levels nothing.
    if (!(h > -2.0e9 && h < 2.0e9)) return;
    int32_t z = static_cast<int32_t>(h);
    for (TerrainVertex& v : vertices) {
        if (x0 <= v.x && v.x <= x1 && y0 <= v.y && v.y <= y1) v.z = z;
    }
}
