// The aircraft carrier: a 332 m flat-top with an angled landing deck to port,
// an island to starboard, four deck-edge elevators, two bow and two waist
// catapults and four arresting wires. Bow towards +y, origin on the
// waterline amidships, flight deck flat at kDeckHeight.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "kit/model_writer.h"
#include "kit/solid_shapes.h"
#include "kit/surface_paint.h"
#include "world_models/world_models.h"

namespace datagen {

namespace {

constexpr float kDeckHeight = 19.0f;     // flight deck above the waterline
constexpr float kDeckEdgeLow = 17.0f;    // lower edge of the deck's side plating
constexpr float kSternY = -166.0f, kBowY = 166.0f;
constexpr float kPi = 3.14159265f;

// The landing area: 9 degrees to port of the bow, from its stern end at
// (4, -166). s runs along it, w across it, positive to port.
constexpr float kAngledDeckDegrees = 9.0f;
constexpr float kLandingLength = 205.0f, kLandingHalfWidth = 12.0f;

Vec2 landing(float s, float w) {
    const float a = kAngledDeckDegrees * kPi / 180.0f;
    return {4.0f - s * std::sin(a) - w * std::cos(a), kSternY + s * std::cos(a) - w * std::sin(a)};
}

Contour landingQuad(float s0, float s1, float w0, float w1) {
    // Counter-clockwise on the deck: w grows to port, i.e. to the left.
    return {landing(s0, w1), landing(s0, w0), landing(s1, w0), landing(s1, w1)};
}

struct Materials {
    int hull, facia, antifouling, bootTop;
    int deck, landingArea, rubber, white, yellow, red, black, wire, track, slot, seam, blastPlate;
    int island, windows, opening, dropLight, mast, radome, lensBody, datum, meatball;
};

Materials addMaterials(Mesh& mesh) {
    Materials m{};
    m.hull = mesh.addMaterial(colourMaterial(98, 102, 108));
    m.facia = mesh.addMaterial(colourMaterial(80, 83, 88));
    m.antifouling = mesh.addMaterial(colourMaterial(118, 46, 40));
    m.bootTop = mesh.addMaterial(colourMaterial(26, 26, 28));
    m.deck = mesh.addMaterial(colourMaterial(56, 58, 61));
    m.landingArea = mesh.addMaterial(colourMaterial(50, 52, 55));
    m.rubber = mesh.addMaterial(colourMaterial(40, 41, 43));
    m.white = mesh.addMaterial(colourMaterial(236, 236, 230));
    m.yellow = mesh.addMaterial(colourMaterial(232, 186, 40));
    m.red = mesh.addMaterial(colourMaterial(200, 42, 36));
    m.black = mesh.addMaterial(colourMaterial(18, 18, 20));
    m.wire = mesh.addMaterial(colourMaterial(168, 168, 162));
    m.track = mesh.addMaterial(colourMaterial(108, 110, 113));
    m.slot = mesh.addMaterial(colourMaterial(24, 24, 26));
    m.seam = mesh.addMaterial(colourMaterial(34, 35, 37));
    m.blastPlate = mesh.addMaterial(colourMaterial(92, 95, 98));
    m.island = mesh.addMaterial(colourMaterial(104, 108, 114));
    m.windows = mesh.addMaterial(colourMaterial(26, 34, 42));
    m.opening = mesh.addMaterial(colourMaterial(22, 23, 25));
    m.dropLight = mesh.addMaterial(colourMaterial(255, 190, 70));
    m.mast = mesh.addMaterial(colourMaterial(92, 96, 102));
    m.radome = mesh.addMaterial(colourMaterial(226, 226, 220));
    m.lensBody = mesh.addMaterial(colourMaterial(40, 42, 45));
    m.datum = mesh.addMaterial(colourMaterial(60, 230, 90));
    m.meatball = mesh.addMaterial(colourMaterial(255, 176, 40));
    return m;
}

// Deck edges as (x, y) corners from stern to bow.
std::vector<Vec2> starboardEdge() {
    return {{23, -166}, {25, -150}, {25, 88}, {22, 114}, {17, 135}, {12.5f, 152}, {8, 166}};
}

std::vector<Vec2> portEdge() {
    std::vector<Vec2> edge = {{-24, -166}, {-25.5f, -150}, {-27, -125}, {-27, -95}};
    // The angled deck's outer edge, then its forward end square to it.
    const float sStart = (27.0f + 4.0f - kLandingHalfWidth * std::cos(kAngledDeckDegrees * kPi / 180.0f)) /
                         std::sin(kAngledDeckDegrees * kPi / 180.0f);
    edge.push_back(landing(sStart, kLandingHalfWidth));
    edge.push_back(landing(kLandingLength, kLandingHalfWidth));
    edge.push_back(landing(kLandingLength, 6.0f));
    for (Vec2 p : std::vector<Vec2>{{-27, 55}, {-25, 90}, {-22, 120}, {-18.5f, 140}, {-14, 155}, {-9, 166}})
        edge.push_back(p);
    return edge;
}

float edgeAt(const std::vector<Vec2>& edge, float y) {
    for (size_t i = 0; i + 1 < edge.size(); ++i)
        if (y <= edge[i + 1].y) {
            const float t = (y - edge[i].y) / (edge[i + 1].y - edge[i].y);
            return edge[i].x + (edge[i + 1].x - edge[i].x) * std::clamp(t, 0.0f, 1.0f);
        }
    return edge.back().x;
}

// Stations along the ship: every corner of both deck edges and one every 16 m.
std::vector<float> stations() {
    std::vector<float> ys;
    for (const auto& edge : {starboardEdge(), portEdge()})
        for (const Vec2& p : edge) ys.push_back(p.y);
    for (float y = kSternY; y < kBowY; y += 16.0f) ys.push_back(y);
    std::sort(ys.begin(), ys.end());
    std::vector<float> kept;
    for (float y : ys)
        if (kept.empty() || y - kept.back() > 0.5f) kept.push_back(y);
    kept.back() = kBowY;
    return kept;
}

// One waterline-parallel section of the hull: where it starts and ends and
// how full it is at the stern and towards the bow.
struct HullLevel {
    float z, sternY, bowY, halfBeam, sternFullness, taperStart, taperPower;
};

float fullness(const HullLevel& level, float t) {
    if (t < 0.15f) {
        const float k = t / 0.15f;
        return level.sternFullness + (1.0f - level.sternFullness) * k * (2.0f - k);
    }
    if (t < level.taperStart) return 1.0f;
    return 1.0f - std::pow((t - level.taperStart) / (1.0f - level.taperStart), level.taperPower);
}

// A closed ring counter-clockwise seen from above: starboard from stern to
// bow, then port from bow to stern.
using Ring = std::vector<Vector3>;

Ring hullRing(const HullLevel& level, const std::vector<float>& ys) {
    Ring starboard, port;
    for (float y : ys) {
        const float t = (y - kSternY) / (kBowY - kSternY);
        const float along = level.sternY + t * (level.bowY - level.sternY);
        const float half = level.halfBeam * fullness(level, t);
        starboard.emplace_back(half, along, level.z);
        port.emplace_back(-half, along, level.z);
    }
    starboard.insert(starboard.end(), port.rbegin(), port.rend());
    return starboard;
}

Ring deckRing(const std::vector<float>& ys, float z) {
    Ring starboard, port;
    for (float y : ys) {
        starboard.emplace_back(edgeAt(starboardEdge(), y), y, z);
        port.emplace_back(edgeAt(portEdge(), y), y, z);
    }
    starboard.insert(starboard.end(), port.rbegin(), port.rend());
    return starboard;
}

// The stern between two rings: the flat trapezoid from their first
// (starboard) to their last (port) corners, leaning aft as it rises. The
// painter gets x across the ship and y up the plating.
void addTransom(Mesh& mesh, const Ring& lower, const Ring& upper, int material,
                const std::function<void(PaintedSurface&, float height)>& paint) {
    const Vector3 rise(0, upper[0].y - lower[0].y, upper[0].z - lower[0].z);
    const float height = static_cast<float>(length(rise));
    PaintedSurface s;
    s.addPiece({{lower.back().x, 0}, {lower[0].x, 0}, {upper[0].x, height}, {upper.back().x, height}}, material);
    paint(s, height);
    s.addTo(mesh, Vector3(0, lower[0].y, lower[0].z), Vector3(1, 0, 0), scale(rise, 1.0 / height));
}

void addHull(Mesh& mesh, const Materials& m, const std::vector<float>& ys) {
    const HullLevel keel{-11.0f, -150, 140, 11.0f, 0.35f, 0.45f, 1.4f};
    const HullLevel bilge{-8.5f, -156, 152, 18.5f, 0.7f, 0.5f, 1.5f};
    const HullLevel waterline{0.0f, -160, 158, 20.4f, 0.78f, 0.55f, 1.6f};
    const HullLevel bootTop{1.5f, -160.5f, 159, 20.8f, 0.8f, 0.56f, 1.7f};
    const HullLevel upper{12.0f, -163, 164, 24.5f, 0.9f, 0.68f, 2.2f};
    const Ring rings[] = {hullRing(keel, ys),    hullRing(bilge, ys),        hullRing(waterline, ys),
                          hullRing(bootTop, ys), hullRing(upper, ys),        deckRing(ys, kDeckEdgeLow),
                          deckRing(ys, kDeckHeight)};
    const int bands[] = {m.antifouling, m.antifouling, m.bootTop, m.hull, m.hull, m.facia};
    // Above the boot top the stern is flat plating, painted separately.
    for (size_t i = 0; i + 1 < std::size(rings); ++i)
        addBand(mesh, rings[i], rings[i + 1], bands[i], i != 3 && i != 4);
    addTransom(mesh, rings[3], rings[4], m.hull, [&](PaintedSurface& s, float h) {
        for (float x = -14; x <= 14; x += 4) s.paint(rectangleOutline(x - 0.5f, h - 2.6f, x + 0.5f, h - 1.6f), m.windows);
    });
    addTransom(mesh, rings[4], rings[5], m.hull, [&](PaintedSurface& s, float h) {
        // The hangar's stern opening, and the drop lights under the landing line.
        s.paint(rectangleOutline(-15, 0.6f, 1, h - 1.0f), m.opening);
        for (float x = -11; x < 1; x += 4) s.paint(rectangleOutline(x - 0.12f, 0.6f, x + 0.12f, h - 1.0f), m.hull);
        for (float y = 0.5f; y < h - 0.5f; y += 1.2f) s.paint(rectangleOutline(3.6f, y, 4.4f, y + 0.6f), m.dropLight);
    });
    // Flat bottom, in strips between stations, facing down.
    const Ring& bottom = rings[0];
    const size_t n = ys.size();
    for (size_t i = 0; i + 1 < n; ++i)
        addPolygon(mesh, {bottom[i], bottom[2 * n - 1 - i], bottom[2 * n - 2 - i], bottom[i + 1]}, m.antifouling);
}

struct Elevator {
    float x0, x1, y0, y1;
};

const Elevator kElevators[] = {
    {25, 39, 64, 85}, {25, 39, 36, 57}, {25, 39, -44, -23}, {-41, -27, -120, -99}};

void paintLandingArea(PaintedSurface& deck, const Materials& m) {
    deck.paint(landingQuad(2, kLandingLength, -kLandingHalfWidth, kLandingHalfWidth), m.landingArea);
    // Tyre rubber where the wheels meet the deck, thinning out forward.
    deck.paint(landingQuad(30, 110, -4.5f, 4.5f), m.rubber);
    deck.paint(landingQuad(110, 150, -2.5f, 2.5f), m.rubber);
    for (float w : {-kLandingHalfWidth, kLandingHalfWidth})
        deck.paint(stripOutline(landing(2, w), landing(kLandingLength, w), 0.7f), m.white);
    paintDashes(deck, landing(4, 0), landing(kLandingLength - 2, 0), 0.9f, 8.0f, 6.0f, m.white);
    // The foul line on the starboard side: red and white.
    const float foul = -kLandingHalfWidth - 1.2f;
    deck.paint(stripOutline(landing(2, foul), landing(kLandingLength, foul), 0.6f), m.white);
    paintDashes(deck, landing(2, foul), landing(kLandingLength, foul), 0.6f, 3.0f, 3.0f, m.red);
    // Arresting wires with their sheave markings at both ends.
    for (float s : {48.0f, 60.0f, 72.0f, 84.0f}) {
        deck.paint(stripOutline(landing(s, -kLandingHalfWidth + 0.5f), landing(s, kLandingHalfWidth - 0.5f), 0.45f),
                   m.wire);
        for (float w : {-kLandingHalfWidth - 0.2f, kLandingHalfWidth - 1.4f})
            deck.paint(landingQuad(s - 0.8f, s + 0.8f, w, w + 1.6f), m.yellow);
    }
}

// A catapult: steel track with its shuttle slot, and the blast plate behind
// its launch end.
void paintCatapult(PaintedSurface& deck, const Materials& m, Vec2 from, Vec2 to) {
    const float dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
    const Vec2 along{dx / len, dy / len};
    deck.paint(stripOutline(from, to, 1.1f), m.track);
    deck.paint(stripOutline(from, to, 0.25f), m.slot);
    const Vec2 p0{from.x - along.x * 9.0f, from.y - along.y * 9.0f};
    const Vec2 p1{from.x - along.x * 4.0f, from.y - along.y * 4.0f};
    deck.paint(stripOutline(p0, p1, 10.0f), m.blastPlate);
    deck.paint(stripOutline(p1, {p1.x - along.x * 0.5f, p1.y - along.y * 0.5f}, 10.0f), m.yellow);
    // The launch line across the track.
    deck.paint(stripOutline({from.x - along.y * 2.5f, from.y + along.x * 2.5f},
                            {from.x + along.y * 2.5f, from.y - along.x * 2.5f}, 0.5f),
               m.yellow);
}

void addFlightDeck(Mesh& mesh, const Materials& m, const std::vector<float>& ys) {
    PaintedSurface deck;
    const std::vector<Vec2> starboard = starboardEdge(), port = portEdge();
    for (size_t i = 0; i + 1 < ys.size(); ++i) {
        const float y0 = ys[i], y1 = ys[i + 1];
        deck.addPiece({{edgeAt(starboard, y0), y0}, {edgeAt(starboard, y1), y1}, {edgeAt(port, y1), y1},
                       {edgeAt(port, y0), y0}},
                      m.deck);
    }
    for (const Elevator& e : kElevators) {
        deck.addPiece(rectangleOutline(e.x0, e.y0, e.x1, e.y1), m.deck);
        const float inner = e.x0 < 0 ? e.x1 : e.x0;
        const float outer = e.x0 < 0 ? e.x0 : e.x1;
        deck.paint(rectangleOutline(std::min(inner, outer), e.y0, std::max(inner, outer), e.y0 + 0.5f), m.yellow);
        deck.paint(rectangleOutline(std::min(inner, outer), e.y1 - 0.5f, std::max(inner, outer), e.y1), m.yellow);
        deck.paint(rectangleOutline(inner - 0.2f, e.y0, inner + 0.2f, e.y1), m.seam);
        // Elevator slab under the deck surface; its inner side meets the deck edge.
        addBox(mesh, Vector3(e.x0, e.y0, kDeckHeight - 1.2f), Vector3(e.x1, e.y1, kDeckHeight), m.facia,
               kTop | (e.x0 < 0 ? kPlusX : kMinusX));
    }
    // Ramp stripes along the stern edge.
    for (float x = -24; x < 23; x += 4)
        deck.paint(rectangleOutline(x, kSternY, x + 2, kSternY + 1.5f), m.yellow);
    paintLandingArea(deck, m);
    paintCatapult(deck, m, landing(120, 3.0f), landing(kLandingLength - 2, 3.0f));
    paintCatapult(deck, m, landing(116, 9.0f), landing(kLandingLength - 2, 9.0f));
    paintCatapult(deck, m, {8, 80}, {8, 163});
    paintCatapult(deck, m, {-10, 74}, {-10, 164});
    // Taxi line from the island's side up to the starboard bow catapult.
    deck.paint(stripOutline({6, -60}, {6, 56}, 0.4f), m.yellow);
    deck.paint(stripOutline({6, 56}, {8, 66}, 0.4f), m.yellow);
    // Hull number at the bow, reading from aft, with its shadow.
    paintDigits(deck, "58", {-7.4f, 139.6f}, 10.0f, m.black);
    paintDigits(deck, "58", {-7.8f, 140.0f}, 10.0f, m.white);
    deck.addTo(mesh, Vector3(0, 0, kDeckHeight), Vector3(1, 0, 0), Vector3(0, 1, 0));
}

// Windows in a band with frames every `pitch` metres.
void paintWindowBand(PaintedSurface& wall, const Materials& m, float width, float y0, float y1, float pitch) {
    wall.paint(rectangleOutline(0.4f, y0, width - 0.4f, y1), m.windows);
    for (float x = pitch; x < width - 0.5f; x += pitch)
        wall.paint(rectangleOutline(x - 0.12f, y0, x + 0.12f, y1), m.island);
}

void addIsland(Mesh& mesh, const Materials& m) {
    const float z0 = kDeckHeight;
    // Lowest block: doors on the deck side, the hull number on both sides.
    addPaintedPrism(mesh, rectangleOutline(16, -8, 25, 28), z0, z0 + 9, m.island, m.island, kBottom, 0,
                    [&](size_t wall, PaintedSurface& s, float width, float) {
                        if (wall == 1 || wall == 3) {
                            const float left = width * 0.5f - 4.9f;
                            paintDigits(s, "58", {left + 0.35f, 1.45f}, 6.5f, m.black);
                            paintDigits(s, "58", {left, 1.8f}, 6.5f, m.white);
                        }
                        if (wall == 3)
                            for (float x : {3.0f, 31.0f}) s.paint(rectangleOutline(x, 0, x + 1.3f, 2.2f), m.windows);
                        for (float x = 1.5f; x < width - 1.0f; x += 3.0f)
                            if (wall != 1 && wall != 3) s.paint(rectangleOutline(x, 5.5f, x + 0.7f, 6.2f), m.windows);
                    });
    addPaintedPrism(mesh, rectangleOutline(16.5f, -4, 24.5f, 26), z0 + 9, z0 + 13, m.island, m.island, kBottom, 0,
                    [&](size_t, PaintedSurface& s, float width, float) {
                        for (float x = 1.2f; x < width - 1.0f; x += 2.5f)
                            s.paint(rectangleOutline(x, 1.8f, x + 0.7f, 2.5f), m.windows);
                    });
    // Navigation bridge and, aft of it, flight control with windows all round.
    addPaintedPrism(mesh, rectangleOutline(16, 4, 25, 26), z0 + 13, z0 + 16.5f, m.island, m.island, 0, 0,
                    [&](size_t, PaintedSurface& s, float width, float) { paintWindowBand(s, m, width, 1.0f, 2.7f, 1.5f); });
    addPaintedPrism(mesh, rectangleOutline(15.5f, -6, 24, 4), z0 + 13, z0 + 16.5f, m.island, m.island, 0, 0,
                    [&](size_t, PaintedSurface& s, float width, float) {
                        paintWindowBand(s, m, width, 0.8f, 2.9f, 1.25f);
                    });
    addBox(mesh, Vector3(17, 2, z0 + 16.5f), Vector3(24, 22, z0 + 19.5f), m.island, kBottom);
    // Mast with its platform, yard and search radar; a second radar aft.
    const float top = z0 + 19.5f;
    addBeam(mesh, Vector3(20.5f, 14, top), Vector3(20.5f, 14, top + 12), 0.8f, 0.8f, Vector3(1, 0, 0), m.mast);
    addBeam(mesh, Vector3(20.5f, 14, top + 12), Vector3(20.5f, 14, top + 22), 0.4f, 0.4f, Vector3(1, 0, 0), m.mast);
    addBeam(mesh, Vector3(16, 14, top + 17), Vector3(25, 14, top + 17), 0.15f, 0.15f, Vector3(0, 1, 0), m.mast);
    addBox(mesh, Vector3(18.5f, 12, top + 8), Vector3(22.5f, 16, top + 8.4f), m.mast);
    addBeam(mesh, Vector3(20.5f, 15.0f, top + 8.4f), Vector3(20.5f, 14.0f, top + 12.6f), 2.3f, 0.25f,
            Vector3(1, 0, 0), m.mast);
    addBeam(mesh, Vector3(20.5f, 5, top), Vector3(20.5f, 5, top + 2.5f), 0.3f, 0.3f, Vector3(1, 0, 0), m.mast);
    addBeam(mesh, Vector3(20.5f, 5.4f, top + 2.5f), Vector3(20.5f, 4.6f, top + 5.5f), 3.5f, 0.15f, Vector3(1, 0, 0),
            m.mast);
    for (float x : {17.9f, 23.1f})
        addGeodesicDome(mesh, Vector3(x, 20.5f, top + 0.45f), 1.5f, -0.45f, 2, {m.radome});
}

// The optical landing aid on the port edge, its lights facing the approach.
void addLandingLens(Mesh& mesh, const Materials& m) {
    const float z = kDeckHeight;
    addBox(mesh, Vector3(-27.2f, -69.6f, z), Vector3(-25.8f, -68.4f, z + 3.8f), m.lensBody, kBottom);
    addBox(mesh, Vector3(-29.0f, -69.8f, z + 2.1f), Vector3(-27.2f, -69.6f, z + 2.4f), m.datum);
    addBox(mesh, Vector3(-25.8f, -69.8f, z + 2.1f), Vector3(-24.0f, -69.6f, z + 2.4f), m.datum);
    addBox(mesh, Vector3(-26.8f, -69.8f, z + 1.4f), Vector3(-26.2f, -69.6f, z + 3.2f), m.meatball);
}

}  // namespace

bool writeCarrierModel(OutputTree& out) {
    Mesh mesh;
    const Materials m = addMaterials(mesh);
    const std::vector<float> ys = stations();
    addHull(mesh, m, ys);
    addFlightDeck(mesh, m, ys);
    addIsland(mesh, m);
    addLandingLens(mesh, m);
    return writeModelFile(out, "ships/carr.obj", mesh);
}

}  // namespace datagen
