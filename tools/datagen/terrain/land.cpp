/*
 * Builds the land grid from hand-placed design data: each cell gets a land score from coast
 * curves, noise, islands and the carrier and start circles, and an elevation from hills, ranges
 * and basins. The elevations are flooded from the sea and the map's edge to get a drainage tree,
 * which makeLakes and traceRivers both use. Elevations are stored as 8-bit samples on a cube-root
 * scale, lakes and the airport are levelled in sample space, and heights are read back from the
 * samples. Forest, farm, town and light hints are painted from those final heights, so
 * designLand's order of steps matters.
 */
#include "terrain/land.h"

#include <algorithm>
#include <cmath>
#include <queue>
#include <utility>

#include "kit/noise.h"
#include "kit/raster.h"

namespace datagen {

// A cubic scale: sample 255 gives 3720 m and sample 128 about 470 m, so low ground gets fine steps
// and peaks coarse ones.
int32_t landHeightOfSample(uint8_t sample) {
    const double h = sample;
    return static_cast<int32_t>(h * h * h / (255.0 * 255.0 * 255.0) * 255.0 * 14.59);
}

// Linear search for the lowest sample whose height reaches the given metres; 0 for any height at
// or below zero, 255 for anything above the top.
uint8_t landSampleForHeight(double metres) {
    int sample = 0;
    while (sample < 255 && landHeightOfSample(static_cast<uint8_t>(sample)) < metres) ++sample;
    return static_cast<uint8_t>(sample);
}

namespace {

// The land is designed in kilometres: X east, Y south, from the north-west corner.
constexpr float kKmX = static_cast<float>(kLandCellX / 1000.0);
constexpr float kKmY = static_cast<float>(kLandCellY / 1000.0);

// A point in kilometres, X east and Y south, except where nodeOf and the river pieces reuse it for
// metres with Y north.
struct Km {
    float x, y;
};

float distance(Km a, Km b) { return std::hypot(a.x - b.x, a.y - b.y); }

// Projects p onto each segment with t clamped to [0, 1] and keeps the nearest; a line with fewer
// than two points returns 1e9.
float distanceToPolyline(Km p, const std::vector<Km>& line) {
    float best = 1e9f;
    for (size_t i = 1; i < line.size(); ++i) {
        const Km a = line[i - 1], b = line[i];
        const float dx = b.x - a.x, dy = b.y - a.y;
        const float t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        best = std::min(best, std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy));
    }
    return best;
}

// A smooth curve through (key, value) points, flat beyond the ends.
float curveThrough(const std::vector<Km>& points, float key) {
    // The x fields are keys and must ascend. For example, the east coast at key 50 lies between
    // {0, 450} and {100, 430}; smoothstep gives 0.5, so the value is 440.
    if (key <= points.front().x) return points.front().y;
    for (size_t i = 1; i < points.size(); ++i)
        if (key <= points[i].x) {
            const float t = smoothstep(points[i - 1].x, points[i].x, key);
            return points[i - 1].y + (points[i].y - points[i - 1].y) * t;
        }
    return points.back().y;
}

// Equals the plain minimum once a and b differ by k or more, and dips below both near a tie: with
// k = 25 and a = b = 10, h = 0.5 and the result is 3.75, which rounds the corner where two coasts
// meet.
float smoothMin(float a, float b, float k) {
    const float h = clamp01(0.5f + 0.5f * (b - a) / k);
    return b + (a - b) * h - k * h * (1.0f - h);
}

// World Y grows north, so it is negated into the design's south-running Y; the airport's centre
// averages its corners and divides by 1000.
const Km kCarrier{static_cast<float>(kCarrierX / 1000.0), static_cast<float>(-kCarrierY / 1000.0)};
const Km kStart{static_cast<float>(kStartX / 1000.0), static_cast<float>(-kStartY / 1000.0)};
const Km kAirport{static_cast<float>((kAirportX0 + kAirportX1) / 2000.0),
                  static_cast<float>(-(kAirportY0 + kAirportY1) / 2000.0)};

// The east coast's X along Y, and the south coast's Y along X (km).
const std::vector<Km> kEastCoast = {{0, 450},   {100, 430}, {200, 385}, {300, 320}, {380, 262}, {440, 250},
                                    {520, 285}, {600, 335}, {680, 350}, {760, 312}, {840, 250}, {993, 190}};
// The east coast is keyed by Y with X as value; the south coast is keyed by X with Y as value.
const std::vector<Km> kSouthCoast = {{0, 958}, {80, 942}, {160, 905}, {240, 868}, {320, 835}, {548, 790}};

struct Island {
    Km centre;
    float radiusX, radiusY;  // km
    float peak;              // m
};
const Island kIslands[] = {
    {{432, 905}, 30, 17, 1950}, {{378, 822}, 7, 5, 420},  {{472, 752}, 6, 8, 380},
    {{298, 912}, 9, 6, 520},    {{515, 640}, 5, 4, 260},  {{425, 300}, 8, 5, 480},
    {{355, 960}, 5, 4, 300},    {{505, 860}, 4, 5, 240},
};

struct Range {
    std::vector<Km> spine;
    float width;  // km from the spine to the foothills
    float peak;   // m before the ridges thin it
};
const Range kRanges[] = {
    {{{110, 20}, {165, 160}, {195, 300}, {170, 450}, {125, 610}, {95, 760}}, 75, 3900},
    {{{330, 25}, {352, 140}, {318, 250}}, 42, 2800},
    {{{120, 835}, {200, 825}, {265, 800}}, 38, 1900},
    {{{20, 330}, {55, 470}}, 40, 2200},
};

struct Basin {
    Km centre;
    float radius;  // km
    float depth;   // m
};
const Basin kBasins[] = {{{172, 468}, 7, 260}, {{118, 700}, 8, 90}, {{250, 250}, 6, 150},
                         {{300, 110}, 5, 120},  {{80, 300}, 6, 140},  {{215, 730}, 5, 80}};

struct Town {
    Km centre;
    float radius;  // km
};
const Town kTowns[] = {{{258, 592}, 7.5f}, {{346, 612}, 4}, {{372, 212}, 4}, {{196, 878}, 4},
                       {{150, 642}, 3},    {{292, 700}, 3}, {{228, 470}, 3}, {{222, 640}, 2.5f},
                       {{205, 552}, 2.5f}, {{300, 520}, 2.5f}};

// How far inland a point is, in km; negative out at sea.
float landScore(Km p) {
    // Positive when the point lies west of the east coast, in km.
    const float east = curveThrough(kEastCoast, p.y) - p.x;
    const float south = curveThrough(kSouthCoast, p.x) - p.y;
    // Land lies inside both coasts, so the smaller inland distance is taken, with the corner
    // softened over 25 km.
    float s = smoothMin(east, south, 25.0f);
    s += (fbm(p.x / 70.0f, p.y / 70.0f, 4, 11) - 0.5f) * 80.0f;
    s += (fbm(p.x / 14.0f, p.y / 14.0f, 3, 12) - 0.5f) * 24.0f;
    for (const Island& island : kIslands) {
        const float dx = (p.x - island.centre.x) / island.radiusX, dy = (p.y - island.centre.y) / island.radiusY;
        // About the smaller radius in km at the centre, zero at the ellipse's edge, roughened by
        // noise.
        float edge = (1.0f - std::sqrt(dx * dx + dy * dy)) * std::min(island.radiusX, island.radiusY) +
                     (fbm(p.x / 4.0f, p.y / 4.0f, 3, 13) - 0.5f) * 6.0f;
        // A narrow shelf round each island.
        if (edge < 0.0f) edge *= 4.0f;
        // The maximum joins each island to the mainland's score, so islands only ever add land.
        s = std::max(s, edge);
    }
    // Open water around the carrier's station, dry land around the start.
    s = std::min(s, distance(p, kCarrier) - 45.0f);
    // Applied last, so within 45 km of the start it wins over the carrier's open water.
    s = std::max(s, 45.0f - distance(p, kStart));
    return s;
}

// Design elevation in metres at a point whose land score is s.
float elevationAt(Km p, float s) {
    if (s <= 0.0f) {
        // Depth grows 5 m per km for the first 14 km offshore and 33 m per km beyond, capped at
        // 2500 m: 20 km out gives 100 + 168 = 268 m below sea level.
        const float t = -s;
        return -std::min(2500.0f, 5.0f * t + 28.0f * std::max(0.0f, t - 14.0f));
    }
    // Rises quickly over the first few km and then slowly: at s = 6 the base is about 14 m.
    const float base = 20.0f * (1.0f - std::exp(-s / 6.0f)) + 0.22f * s;
    const float hilly = smoothstep(0.35f, 0.72f, fbm(p.x / 120.0f, p.y / 120.0f, 3, 21));
    const float hills = std::pow(fbm(p.x / 16.0f, p.y / 16.0f, 5, 22), 1.6f) * (120.0f + 900.0f * hilly);

    const float warp = (fbm(p.x / 30.0f, p.y / 30.0f, 3, 31) - 0.5f) * 45.0f;
    const float ridges = ridgedFbm(p.x / 42.0f, p.y / 42.0f, 5, 32);
    float mountains = 0.0f;
    for (const Range& range : kRanges) {
        // The mask is 1 on the spine and 0 at the range's width; the warp shifts the distance, so
        // foothills do not run parallel to the spine.
        const float mask = smoothstep(range.width, 0.0f, distanceToPolyline(p, range.spine) + warp);
        mountains = std::max(mountains, range.peak * std::pow(mask, 1.3f) * (0.3f + 0.8f * ridges));
    }
    for (const Island& island : kIslands) {
        const float dx = (p.x - island.centre.x) / island.radiusX, dy = (p.y - island.centre.y) / island.radiusY;
        const float cone = clamp01(1.0f - std::sqrt(dx * dx + dy * dy));
        mountains = std::max(mountains, island.peak * cone * cone * (0.75f + 0.5f * ridges));
    }
    // Relief fades out over the central plain, so the airport and the start
    // lie in open lowland.
    const float plain = smoothstep(30.0f, 62.0f, std::min(distance(p, kStart), distance(p, kAirport)));
    // The plain factor is 0 within 30 km of the start or the airport and 1 beyond 62 km, so only
    // the base remains on the plain.
    float z = base + (hills + mountains) * plain;
    // The coast rises gently: shoulders near the sea stay low.
    z *= smoothstep(0.0f, 4.0f, s) * 0.85f + 0.15f;
    for (const Basin& basin : kBasins) {
        const float d = distance(p, basin.centre) / basin.radius;
        // A smooth bowl, the basin's full depth at its centre and none at its radius.
        if (d < 1.0f) z -= basin.depth * (1.0f - d * d) * (1.0f - d * d);
    }
    // Peaks above 3000 m keep only 70% of the excess: 3500 m becomes 3350 m.
    if (z > 3000.0f) z = 3000.0f + (z - 3000.0f) * 0.7f;
    // The plain eases down to the airport's level, so its levelled ground
    // meets the land around it without a step.
    const float airportLevel = static_cast<float>(landHeightOfSample(kAirportSample));
    // Distance outside an 8 by 10 km half-size box round the airport's centre; inside the box the
    // elevation is the airport's level, blending back to the design over 14 km.
    const float fromAirport = std::hypot(std::max(0.0f, std::fabs(p.x - kAirport.x) - 8.0f),
                                         std::max(0.0f, std::fabs(p.y - kAirport.y) - 10.0f));
    z = airportLevel + (z - airportLevel) * smoothstep(0.0f, 14.0f, fromAirport);
    // A land cell never reaches zero, since drain treats zero or below as sea.
    return std::max(z, 0.5f);
}

// Each land sample drains to the neighbour it was reached from when the
// land is flooded from the sea and the map's edge, lowest first: every river
// ends in the sea, a lake or off the map, and pits fill up to their rim.
struct Drainage {
    std::vector<int32_t> receiver;  // -1 for the sea and the outlets
    std::vector<float> filled;      // water level after filling pits (m)
    std::vector<int32_t> order;     // samples from the outlets upstream
};

// A priority flood: sea and edge cells are seeded, and the lowest open cell is popped each time.
// Each unseen 8-neighbour drains to the popped cell, and its water level is at least 1 mm above
// it, so levels strictly rise upstream and pits fill to their spill point. Marking cells as seen
// when pushed puts every cell in order exactly once.
Drainage drain(const std::vector<float>& elevation) {
    const int n = kLandSize;
    Drainage d;
    d.receiver.assign(elevation.size(), -1);
    d.filled = elevation;
    d.order.reserve(elevation.size());
    std::vector<uint8_t> seen(elevation.size(), 0);
    using Entry = std::pair<float, int32_t>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const size_t i = Land::index(c, r);
            // Every sea cell and every edge cell is an outlet, whatever its height.
            if (elevation[i] <= 0.0f || c == 0 || r == 0 || c == n - 1 || r == n - 1) {
                seen[i] = 1;
                open.push({elevation[i], static_cast<int32_t>(i)});
            }
        }
    while (!open.empty()) {
        const auto [level, i] = open.top();
        open.pop();
        d.order.push_back(i);
        const int c = i % n, r = i / n;
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc) {
                const int nc = c + dc, nr = r + dr;
                if ((dc == 0 && dr == 0) || nc < 0 || nr < 0 || nc >= n || nr >= n) continue;
                const size_t j = Land::index(nc, nr);
                if (seen[j]) continue;
                seen[j] = 1;
                // A neighbour lower than the current level lies in a pit; it is raised just above
                // that level.
                d.filled[j] = std::max(elevation[j], level + 0.001f);
                d.receiver[j] = i;
                open.push({d.filled[j], static_cast<int32_t>(j)});
            }
    }
    return d;
}

// The pits of the basins become lakes at their rim's level; low pits are
// filled, as rivers fill them with silt.
void makeLakes(Land& land, const Drainage& d) {
    const int n = kLandSize;
    std::vector<uint8_t> done(land.elevation.size(), 0);
    std::vector<int32_t> stack, members;
    // A land cell whose filled water stands at least 0.5 m above the ground.
    auto inPit = [&](size_t i) { return land.elevation[i] > 0.0f && d.filled[i] - land.elevation[i] >= 0.5f; };
    // Collects each 4-connected pit and its lowest water level.
    for (size_t start = 0; start < done.size(); ++start) {
        if (done[start] || !inPit(start)) continue;
        members.clear();
        stack.assign(1, static_cast<int32_t>(start));
        done[start] = 1;
        float deepest = 0.0f, rim = 1e9f;
        while (!stack.empty()) {
            const int32_t i = stack.back();
            stack.pop_back();
            members.push_back(i);
            deepest = std::max(deepest, d.filled[i] - land.elevation[i]);
            rim = std::min(rim, d.filled[i]);
            const int c = i % n, r = i / n;
            const int next[4][2] = {{c + 1, r}, {c - 1, r}, {c, r + 1}, {c, r - 1}};
            for (const auto& q : next) {
                if (q[0] < 0 || q[1] < 0 || q[0] >= n || q[1] >= n) continue;
                const size_t j = Land::index(q[0], q[1]);
                if (done[j] || !inPit(j)) continue;
                done[j] = 1;
                stack.push_back(static_cast<int32_t>(j));
            }
        }
        bool lake = false;
        for (const Basin& basin : kBasins) {
            // The basin's centre in cells; a pit holding it becomes a lake.
            const size_t centre = Land::index(static_cast<int>(basin.centre.x / kKmX), static_cast<int>(basin.centre.y / kKmY));
            lake = lake || std::find(members.begin(), members.end(), static_cast<int32_t>(centre)) != members.end();
        }
        // High pits stay as they are: filled, they would be flat fields of
        // rock and snow among the peaks.
        if (!lake && rim > 600.0f) continue;
        for (int32_t i : members) {
            land.lake[i] = lake ? 1 : 0;
            // A lake's floor is raised to the rim, so it lies flat.
            land.elevation[i] = lake ? rim : d.filled[i];
        }
    }
}

// A lake's samples all take the sample of its lowest shore, so the water is
// flat and no shore sample lies below it.
void levelLakes(Land& land) {
    // Lakes are grown through 4-neighbours, but shores are checked over all 8, so diagonal land
    // counts as shore. A lake with no land next to it keeps 255.
    const int n = kLandSize;
    std::vector<uint8_t> done(land.lake.size(), 0);
    std::vector<int32_t> stack, members;
    for (size_t start = 0; start < done.size(); ++start) {
        if (done[start] || !land.lake[start]) continue;
        members.clear();
        stack.assign(1, static_cast<int32_t>(start));
        done[start] = 1;
        uint8_t shore = 255;
        while (!stack.empty()) {
            const int32_t i = stack.back();
            stack.pop_back();
            members.push_back(i);
            const int c = i % n, r = i / n;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc) {
                    const int qc = c + dc, qr = r + dr;
                    if (qc < 0 || qr < 0 || qc >= n || qr >= n) continue;
                    const size_t j = Land::index(qc, qr);
                    if (!land.lake[j]) {
                        shore = std::min(shore, land.samples[j]);
                    } else if (!done[j] && (dc == 0 || dr == 0)) {
                        done[j] = 1;
                        stack.push_back(static_cast<int32_t>(j));
                    }
                }
        }
        for (int32_t i : members) land.samples[i] = shore;
    }
}

// The hash fixes each cell's jitter, up to 0.35 cell either way, so the pieces drawn from
// neighbouring cells meet at the same node. The result is in metres, with Y negated to point
// north.
Km nodeOf(int c, int r) {
    // Rivers wander inside their cells instead of following the grid.
    const float jx = (hashUnit(c, r, 61) - 0.5f) * 0.7f, jy = (hashUnit(c, r, 62) - 0.5f) * 0.7f;
    return {(c + jx) * static_cast<float>(kLandCellX), -(r + jy) * static_cast<float>(kLandCellY)};
}

Km midpoint(Km a, Km b) { return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}; }

void addPiece(Land& land, Km a, Km b, float halfWidth) {
    land.rivers.push_back({a.x, a.y, b.x, b.y, halfWidth});
}

void traceRivers(Land& land, const Drainage& d) {
    const int n = kLandSize;
    // Each cell starts with one cell of area; walking order backwards visits upstream cells first,
    // so each cell's area is complete before it is added to its receiver.
    std::vector<float> area(land.elevation.size(), 1.0f);
    for (auto it = d.order.rbegin(); it != d.order.rend(); ++it)
        if (d.receiver[*it] >= 0) area[d.receiver[*it]] += area[*it];

    auto isRiver = [&](int32_t i) {
        return land.elevation[i] > 0.0f && !land.lake[i] && d.receiver[i] >= 0 && area[i] >= 180.0f;
    };
    // Marks cells that some river flows into; the others are sources, which start their own piece.
    std::vector<uint8_t> fed(area.size(), 0);
    for (size_t i = 0; i < area.size(); ++i)
        if (isRiver(static_cast<int32_t>(i))) fed[d.receiver[i]] = 1;

    for (size_t i = 0; i < area.size(); ++i) {
        const int32_t a = static_cast<int32_t>(i);
        if (!isRiver(a)) continue;
        const int32_t b = d.receiver[a];
        // 180 cells gives about 89 m; the 450 m cap is reached near 10800 cells.
        const float halfWidth = std::min(450.0f, 0.5f * (70.0f + 8.0f * std::sqrt(area[a])));
        const Km pa = nodeOf(a % n, a / n), pb = nodeOf(b % n, b / n);
        const Km ab = midpoint(pa, pb);
        if (!fed[a]) addPiece(land, pa, ab, halfWidth);
        if (!isRiver(b)) {
            // Into the sea, a lake or off the map: straight on to the water.
            addPiece(land, ab, pb, halfWidth);
            continue;
        }
        const int32_t c = d.receiver[b];
        const Km bc = midpoint(pb, nodeOf(c % n, c / n));
        // A quadratic curve from one midpoint to the next, bent towards the node.
        Km previous = ab;
        for (int k = 1; k <= 4; ++k) {
            const float t = k / 4.0f, u = 1.0f - t;
            // A quadratic Bezier with pb as control point, in 4 pieces, so every river bends
            // smoothly through each node on its way.
            const Km q{u * u * ab.x + 2 * u * t * pb.x + t * t * bc.x, u * u * ab.y + 2 * u * t * pb.y + t * t * bc.y};
            addPiece(land, previous, q, halfWidth);
            previous = q;
        }
    }

    // A 32 by 32 index of blocks, each spanning 32 cells. Each piece goes into every block its
    // bounding box touches, widened by its half-width plus 300 m, with Y negated back into rows.
    land.riversOfBlock.assign(32 * 32, {});
    const float blockX = static_cast<float>(32 * kLandCellX), blockY = static_cast<float>(32 * kLandCellY);
    for (size_t k = 0; k < land.rivers.size(); ++k) {
        const RiverPiece& p = land.rivers[k];
        const float reach = p.halfWidth + 300.0f;
        const int c0 = std::max(0, static_cast<int>((std::min(p.x0, p.x1) - reach) / blockX));
        const int c1 = std::min(31, static_cast<int>((std::max(p.x0, p.x1) + reach) / blockX));
        const int r0 = std::max(0, static_cast<int>((-std::max(p.y0, p.y1) - reach) / blockY));
        const int r1 = std::min(31, static_cast<int>((-std::min(p.y0, p.y1) + reach) / blockY));
        for (int rb = r0; rb <= r1; ++rb)
            for (int cb = c0; cb <= c1; ++cb) land.riversOfBlock[cb + 32 * rb].push_back(static_cast<uint32_t>(k));
    }
}

void levelAirport(Land& land) {
    // Every sample under the rectangle and a margin of a few cells.
    const int c0 = static_cast<int>(kAirportX0 / kLandCellX) - 6, c1 = static_cast<int>(kAirportX1 / kLandCellX) + 7;
    // Y is negated into rows, so the north edge Y1 gives the first row.
    const int r0 = static_cast<int>(-kAirportY1 / kLandCellY) - 4, r1 = static_cast<int>(-kAirportY0 / kLandCellY) + 5;
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            // Applied after levelLakes, so the airport's sample and its cleared lake flag are not
            // changed by lake levelling.
            land.samples[Land::index(c, r)] = kAirportSample;
            land.lake[Land::index(c, r)] = 0;
        }
}

void paintHints(Land& land) {
    const int n = kLandSize;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const size_t i = Land::index(c, r);
            const Km p{c * kKmX, r * kKmY};
            const float z = static_cast<float>(land.heights[i]);
            // One-sided differences at the edges, divided by the span actually used.
            const int cl = std::max(c - 1, 0), cr = std::min(c + 1, n - 1);
            const int ru = std::max(r - 1, 0), rd = std::min(r + 1, n - 1);
            const float sx = (land.heights[Land::index(cr, r)] - land.heights[Land::index(cl, r)]) /
                             static_cast<float>((cr - cl) * kLandCellX);
            const float sy = (land.heights[Land::index(c, rd)] - land.heights[Land::index(c, ru)]) /
                             static_cast<float>((rd - ru) * kLandCellY);
            const float slope = std::hypot(sx, sy);

            // Noise plus a boost on higher ground and steep slopes, minus a penalty above about
            // 1500 m; forest appears where the sum passes 0.60 to 0.70.
            float woods = fbm(p.x / 9.0f, p.y / 9.0f, 4, 41) + 0.3f * smoothstep(60.0f, 300.0f, z) +
                          1.2f * smoothstep(0.04f, 0.16f, slope) - 0.55f * smoothstep(1500.0f, 2100.0f, z);
            land.forest[i] = smoothstep(0.60f, 0.70f, woods);

            float town = 0.0f;
            for (const Town& t : kTowns) {
                // The distance is in town radii, shaken by noise: full town within 0.7 radii, none
                // beyond 1.
                const float d = distance(p, t.centre) / t.radius + (fbm(p.x / 3.0f, p.y / 3.0f, 3, 71) - 0.5f) * 0.8f;
                town = std::max(town, smoothstep(1.0f, 0.7f, d));
            }
            land.town[i] = town;

            const float tilled = fbm(p.x / 22.0f, p.y / 22.0f, 3, 51);
            // Farmland needs low ground, gentle slopes and patchy noise at once.
            land.farmland[i] = (1.0f - smoothstep(120.0f, 400.0f, z)) * (1.0f - smoothstep(0.03f, 0.08f, slope)) *
                               smoothstep(0.45f, 0.55f, tilled);
        }

    // Light: the ground's normal, relief raised 2.5 times so plains still show their
    // folds, against a sun in the north-west 40 degrees up.
    const float lx = -0.541f, ly = 0.541f, lz = 0.643f;
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const int cl = std::max(c - 1, 0), cr = std::min(c + 1, n - 1);
            const int ru = std::max(r - 1, 0), rd = std::min(r + 1, n - 1);
            const float dzdx = 2.5f * (land.heights[Land::index(cr, r)] - land.heights[Land::index(cl, r)]) /
                               static_cast<float>((cr - cl) * kLandCellX);
            // Rows run south, y north.
            const float dzdy = 2.5f * (land.heights[Land::index(c, ru)] - land.heights[Land::index(c, rd)]) /
                               static_cast<float>((rd - ru) * kLandCellY);
            // The normal of the exaggerated slope dotted with the unit light vector; dividing by
            // lz makes flat ground 1.0, and the result is clamped to 0.3 to 1.7.
            const float dot = (-dzdx * lx - dzdy * ly + lz) / std::sqrt(dzdx * dzdx + dzdy * dzdy + 1.0f);
            land.light[Land::index(c, r)] = std::clamp(dot / lz, 0.3f, 1.7f);
        }
}

}  // namespace

Land designLand() {
    const int n = kLandSize;
    const size_t count = static_cast<size_t>(n) * n;
    Land land;
    land.elevation.resize(count);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c) {
            const Km p{c * kKmX, r * kKmY};
            land.elevation[Land::index(c, r)] = elevationAt(p, landScore(p));
        }
    land.lake.assign(count, 0);
    // Drainage is computed before makeLakes changes the elevations, and traceRivers later reuses
    // the same tree.
    const Drainage drainage = drain(land.elevation);
    makeLakes(land, drainage);
    land.samples.resize(count);
    for (size_t i = 0; i < count; ++i) {
        const float z = land.elevation[i];
        // Sea cells keep the sample 0 given by the resize.
        if (z <= 0.0f) continue;
        // The inverse of landHeightOfSample, rounded: 470 m gives 128. The floor of 1 keeps land
        // from reading as sea.
        const double sample = std::round(255.0 * std::cbrt(z / (255.0 * 14.59)));
        land.samples[i] = static_cast<uint8_t>(std::clamp(sample, 1.0, 255.0));
    }
    levelLakes(land);
    levelAirport(land);
    land.heights.resize(count);
    // Heights come from the levelled samples, so the hints match the stored land rather than the
    // design elevations.
    for (size_t i = 0; i < count; ++i) land.heights[i] = landHeightOfSample(land.samples[i]);
    traceRivers(land, drainage);
    land.forest.resize(count);
    land.farmland.resize(count);
    land.town.resize(count);
    land.light.resize(count);
    paintHints(land);
    return land;
}

}  // namespace datagen
