// The airport's buildings: control tower, hangar, radar tower and its dome.
// Each stands with its origin on the ground at the centre of its footprint;
// the airport turns them about z, and turns the dome all the time, which is
// why the dome file carries the tower's height and is centred on the axis.
#include <cmath>
#include <vector>

#include "kit/model_writer.h"
#include "kit/solid_shapes.h"
#include "kit/surface_paint.h"
#include "world_models/world_models.h"

namespace datagen {

namespace {

// Float pi for turning degrees into radians.
constexpr float kPi = 3.14159265f;

// Radar tower height; the dome sits on the platform above it.
constexpr float kRadarTowerTop = 14.0f;
// The platform slab is 0.6 m thick on top of the tower.
constexpr float kRadarPlatformTop = 14.6f;
constexpr float kDomeRadius = 5.4f;
// The ball is cut 1.89 m below its centre, so the cut circle can sit on the platform.
constexpr float kDomeCut = -0.35f * kDomeRadius;  // below the centre

// Frames every `pitch` across a band of glass.
void paintGlazing(PaintedSurface& s, float x0, float x1, float y0, float y1, float pitch, int glass, int frame) {
    // The whole band is painted glass first, then 0.2 m frames every pitch. The loop stops 0.3
    // pitch short of the end, so no frame crowds the edge: from 0.8 to 21.2 with pitch 2 the
    // frames stand at 2.8 .. 18.8.
    s.paint(rectangleOutline(x0, y0, x1, y1), glass);
    for (float x = x0 + pitch; x < x1 - 0.3f * pitch; x += pitch)
        s.paint(rectangleOutline(x - 0.1f, y0, x + 0.1f, y1), frame);
}

// Posts at the corners of a polygon and a rail along its sides.
void addRailing(Mesh& mesh, const Contour& outline, float z0, float height, int material) {
    // One post at every corner and one rail from each corner to the next, wrapping from the last
    // corner back to the first.
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        addBeam(mesh, Vector3(a.x, a.y, z0), Vector3(a.x, a.y, z0 + height), 0.05f, 0.05f, Vector3(1, 0, 0), material);
        addBeam(mesh, Vector3(a.x, a.y, z0 + height), Vector3(b.x, b.y, z0 + height), 0.04f, 0.04f, Vector3(0, 0, 1),
                material);
    }
}

// Every octagon goes through this one call, so shaft, slab, railing and cab share one orientation
// and their corners line up.
Contour octagon(float radius) { return regularOutline(0, 0, radius, 8, 22.5f); }

// ---- control tower: office block, octagonal shaft, glazed cab -------------

bool writeTower(OutputTree& out) {
    Mesh mesh;
    const int concrete = mesh.addMaterial(colourMaterial(198, 194, 184));
    const int plinth = mesh.addMaterial(colourMaterial(118, 116, 110));
    const int roof = mesh.addMaterial(colourMaterial(146, 144, 138));
    const int ribbon = mesh.addMaterial(colourMaterial(52, 68, 84));
    const int doorGlass = mesh.addMaterial(colourMaterial(34, 44, 54));
    const int fascia = mesh.addMaterial(colourMaterial(150, 40, 36));
    const int shaft = mesh.addMaterial(colourMaterial(220, 218, 210));
    const int slab = mesh.addMaterial(colourMaterial(176, 174, 168));
    const int metal = mesh.addMaterial(colourMaterial(58, 62, 68));
    const int inside = mesh.addMaterial(colourMaterial(46, 48, 52));
    const int cabRoof = mesh.addMaterial(colourMaterial(190, 188, 182));
    const int beacon = mesh.addMaterial(colourMaterial(230, 30, 24));
    const int glass = mesh.addMaterial(colourMaterial(40, 74, 94, 0.5f));

    // Two-storey office block with ribbon windows; the door faces -y.
    addPaintedPrism(mesh, rectangleOutline(-11, -8, 11, 8), 0, 6.5f, concrete, roof, kBottom, 0,
                    [&](size_t wall, PaintedSurface& s, float w, float h) {
                        // Each wall gets a plinth, a ribbon window band from 2.2 to 4.6 m, and a
                        // 0.5 m fascia at the top.
                        s.paint(rectangleOutline(0, 0, w, 0.6f), plinth);
                        paintGlazing(s, 0.8f, w - 0.8f, 2.2f, 4.6f, 2.0f, ribbon, concrete);
                        s.paint(rectangleOutline(0, h - 0.5f, w, h), fascia);
                        // Only wall 0 gets the door: a metal frame, glass, and a centre bar.
                        if (wall == 0) {
                            s.paint(rectangleOutline(w / 2 - 1.7f, 0, w / 2 + 1.7f, 3.1f), metal);
                            s.paint(rectangleOutline(w / 2 - 1.45f, 0, w / 2 + 1.45f, 2.85f), doorGlass);
                            s.paint(rectangleOutline(w / 2 - 0.06f, 0, w / 2 + 0.06f, 2.85f), metal);
                        }
                    });
    const float parapet = 0.25f;
    // A 0.7 m parapet in four boxes. The front and back run the full length and the sides fit
    // between them, so the corners do not overlap.
    addBox(mesh, Vector3(-11, -8, 6.5f), Vector3(11, -8 + parapet, 7.2f), fascia, kBottom);
    addBox(mesh, Vector3(-11, 8 - parapet, 6.5f), Vector3(11, 8, 7.2f), fascia, kBottom);
    addBox(mesh, Vector3(-11, -8 + parapet, 6.5f), Vector3(-11 + parapet, 8 - parapet, 7.2f), fascia, kBottom);
    addBox(mesh, Vector3(11 - parapet, -8 + parapet, 6.5f), Vector3(11, 8 - parapet, 7.2f), fascia, kBottom);
    // Two plant boxes on the office roof.
    addBox(mesh, Vector3(5.5f, -5, 6.5f), Vector3(8.5f, -2.5f, 7.8f), roof, kBottom);
    addBox(mesh, Vector3(-8.5f, 2.5f, 6.5f), Vector3(-6.0f, 5.5f, 7.6f), roof, kBottom);

    // The shaft, with a stair window up its -y face (wall 5 of the octagon).
    constexpr float shaftTop = 33.0f;
    addPaintedPrism(mesh, octagon(3.6f), 6.5f, shaftTop, shaft, shaft, kBottom | kTop, 0,
                    [&](size_t wall, PaintedSurface& s, float w, float h) {
                        // Slab lines every 3 m up the shaft.
                        for (float y = 3.0f; y < h; y += 3.0f) s.paint(rectangleOutline(0, y, w, y + 0.12f), slab);
                        if (wall == 5) s.paint(rectangleOutline(w / 2 - 0.45f, 1.0f, w / 2 + 0.45f, h - 1.0f), ribbon);
                    });

    // Balcony slab and railing.
    constexpr float floorZ = shaftTop + 1.0f;
    // A 1 m balcony slab, twice the shaft's radius.
    addPrism(mesh, octagon(7.2f), shaftTop, floorZ, slab, slab);
    addRailing(mesh, octagon(7.0f), floorZ, 1.1f, metal);

    // The cab leans outwards: a sill, glass between mullions, a roof that overhangs.
    constexpr float sillTop = floorZ + 1.0f, cabTop = sillTop + 3.4f;
    // The sill widens from 5.6 to 5.75 on its way up, and the glass runs out to 6.3 at the top, so
    // the cab leans outwards.
    const Contour sillOuterLow = octagon(5.6f), sillOuterHigh = octagon(5.75f), sillInner = octagon(5.35f),
                  glassTop = octagon(6.3f);
    addBand(mesh, ringAt(sillOuterLow, floorZ), ringAt(sillOuterHigh, sillTop), metal);
    // The inner ring is walked backwards so its band faces into the cab.
    const Contour innerReversed(sillInner.rbegin(), sillInner.rend());
    addBand(mesh, ringAt(innerReversed, floorZ), ringAt(innerReversed, sillTop), inside);
    for (size_t i = 0; i < 8; ++i) {
        const size_t j = (i + 1) % 8;
        // One quad per side closes the top of the sill between its outer and inner rings.
        addPolygon(mesh,
                   {Vector3(sillOuterHigh[i].x, sillOuterHigh[i].y, sillTop),
                    Vector3(sillOuterHigh[j].x, sillOuterHigh[j].y, sillTop),
                    Vector3(sillInner[j].x, sillInner[j].y, sillTop), Vector3(sillInner[i].x, sillInner[i].y, sillTop)},
                   metal);
        const Vector3 low(sillOuterHigh[i].x, sillOuterHigh[i].y, sillTop), high(glassTop[i].x, glassTop[i].y, cabTop);
        // A mullion runs from each sill corner to the matching glass-top corner; (-sin a, cos a)
        // is the tangent of the ring at angle a.
        const float a = (22.5f + 45.0f * i) * kPi / 180.0f;
        addBeam(mesh, low, high, 0.14f, 0.14f, Vector3(-std::sin(a), std::cos(a), 0), metal);
    }
    // The 0.8 m cab roof reaches radius 6.9, overhanging the glass by 0.6 m.
    addPrism(mesh, octagon(6.9f), cabTop, cabTop + 0.8f, cabRoof, cabRoof);
    // Consoles round the inside and the lift core in the middle.
    for (int i = 0; i < 8; ++i) {
        if (i == 5) continue;  // the way in from the stairs
        // Consoles stand 4.5 m out at 45-degree steps, 2.8 m long along the tangent.
        const float a = (45.0f + 45.0f * i) * kPi / 180.0f;
        const Vec2 c{4.5f * std::cos(a), 4.5f * std::sin(a)}, t{-std::sin(a), std::cos(a)};
        addBeam(mesh, Vector3(c.x - t.x * 1.4f, c.y - t.y * 1.4f, floorZ + 0.5f),
                Vector3(c.x + t.x * 1.4f, c.y + t.y * 1.4f, floorZ + 0.5f), 0.4f, 0.5f,
                Vector3(std::cos(a), std::sin(a), 0), inside);
    }
    // The lift core, 2.2 m square, rises from the cab floor to the cab roof.
    addBox(mesh, Vector3(-1.1f, -1.1f, floorZ), Vector3(1.1f, 1.1f, cabTop), inside, kBottom | kTop);

    // Roof: equipment box, antenna mast with a beacon, a small radar bar.
    const float roofTop = cabTop + 0.8f;
    addBox(mesh, Vector3(1.0f, 0.5f, roofTop), Vector3(3.0f, 2.5f, roofTop + 1.2f), roof, kBottom);
    addBeam(mesh, Vector3(-1.5f, 1.5f, roofTop), Vector3(-1.5f, 1.5f, roofTop + 7.0f), 0.1f, 0.1f, Vector3(1, 0, 0),
            metal);
    // A 0.5 m red beacon cube caps the 7 m mast.
    addBox(mesh, Vector3(-1.75f, 1.25f, roofTop + 7.0f), Vector3(-1.25f, 1.75f, roofTop + 7.5f), beacon);
    addBeam(mesh, Vector3(-1.0f, -2.0f, roofTop), Vector3(-1.0f, -2.0f, roofTop + 1.6f), 0.08f, 0.08f,
            Vector3(1, 0, 0), metal);
    addBeam(mesh, Vector3(-2.6f, -2.0f, roofTop + 1.75f), Vector3(0.6f, -2.0f, roofTop + 1.75f), 0.12f, 0.3f,
            Vector3(0, 1, 0), metal);

    // Glass last, so what is behind it is already drawn: inner faces (seen
    // through the far side) first, then the outer ones.
    addBand(mesh, ringAt(glassTop, cabTop), ringAt(sillOuterHigh, sillTop), glass);
    addBand(mesh, ringAt(sillOuterHigh, sillTop), ringAt(glassTop, cabTop), glass);
    return writeModelFile(out, "airport/tower.obj", mesh);
}

// ---- hangar: arched roof over a steel shed, doors facing -y --------------

bool writeHangar(OutputTree& out) {
    Mesh mesh;
    const int cladding = mesh.addMaterial(colourMaterial(176, 172, 156));
    const int seam = mesh.addMaterial(colourMaterial(150, 146, 132));
    const int plinth = mesh.addMaterial(colourMaterial(112, 110, 102));
    const int roofA = mesh.addMaterial(colourMaterial(132, 142, 140));
    const int roofB = mesh.addMaterial(colourMaterial(124, 134, 132));
    const int doorA = mesh.addMaterial(colourMaterial(104, 122, 140));
    const int doorB = mesh.addMaterial(colourMaterial(96, 114, 132));
    const int doorSeam = mesh.addMaterial(colourMaterial(58, 66, 74));
    const int dark = mesh.addMaterial(colourMaterial(24, 26, 29));
    const int header = mesh.addMaterial(colourMaterial(70, 76, 82));
    const int windows = mesh.addMaterial(colourMaterial(68, 94, 116));
    const int white = mesh.addMaterial(colourMaterial(236, 236, 230));
    const int office = mesh.addMaterial(colourMaterial(200, 196, 186));
    const int officeRoof = mesh.addMaterial(colourMaterial(140, 138, 132));

    // Hangar sizes in metres: half width 32, half depth 28, eaves 13, ridge 21.
    constexpr float halfWidth = 32, halfDepth = 28, eaves = 13, ridge = 21;
    // The radius of the circle through both eaves and the ridge is (32² + 8²) / (2 × 8) = 68, so
    // its centre lies at 21 - 68 = -47 and sweep = asin(32 / 68), about 28 degrees; the ends then
    // land at x = ±32, z = 13.
    const float radius = (halfWidth * halfWidth + (ridge - eaves) * (ridge - eaves)) / (2 * (ridge - eaves));
    const float centreZ = ridge - radius;
    const float sweep = std::asin(halfWidth / radius);
    constexpr int segments = 14;
    // The arch from -x to +x.
    Contour arch;
    for (int k = 0; k <= segments; ++k) {
        // Fourteen equal steps of about 4 degrees from -sweep to +sweep.
        const float a = -sweep + 2 * sweep * k / segments;
        arch.push_back({radius * std::sin(a), centreZ + radius * std::cos(a)});
    }
    // End walls in (x, z), counter-clockwise seen from outside the front.
    Contour gable = {{-halfWidth, 0}, {halfWidth, 0}};
    // The bottom edge first, then the arch walked back from +x to -x, closes the end wall's
    // outline.
    for (int k = segments; k >= 0; --k) gable.push_back(arch[k]);

    PaintedSurface front;
    front.addPiece(gable, cladding);
    front.paint(rectangleOutline(-halfWidth, 0, halfWidth, 0.8f), plinth);
    constexpr int leaves = 8;
    // Each leaf is 54 / 8 = 6.75 m wide; the doors are 11 m high.
    constexpr float doorHalf = 27, doorTop = 11, leaf = 2 * doorHalf / leaves;
    for (int i = 0; i < leaves; ++i) {
        const float x0 = -doorHalf + leaf * i;
        // Leaves 3 and 4 are drawn open, a dark 13.5 m gap in the middle.
        const bool open = i == 3 || i == 4;
        front.paint(rectangleOutline(x0, 0, x0 + leaf, doorTop), open ? dark : (i % 2 ? doorA : doorB));
        if (!open) {
            // A seam at mid height and one at each leaf's left edge.
            front.paint(rectangleOutline(x0, doorTop * 0.5f - 0.06f, x0 + leaf, doorTop * 0.5f + 0.06f), doorSeam);
            front.paint(rectangleOutline(x0, 0, x0 + 0.15f, doorTop), doorSeam);
        }
    }
    // Window bands from 13.6 to 16 m; at x = ±24 the arch stands at about 16.6 m, so they stay
    // inside the gable.
    paintGlazing(front, -24, -5, 13.6f, 16.0f, 2.4f, windows, cladding);
    paintGlazing(front, 5, 24, 13.6f, 16.0f, 2.4f, windows, cladding);
    // A "2" between the two window bands.
    paintDigits(front, "2", {-1.35f, 13.8f}, 4.5f, white);
    // The front is placed at y = -28, with its x along world x and its y along world z.
    front.addTo(mesh, Vector3(0, -halfDepth, 0), Vector3(1, 0, 0), Vector3(0, 0, 1));
    // The door track's header beam stands out from the wall.
    addBox(mesh, Vector3(-doorHalf - 1, -halfDepth - 0.6f, doorTop), Vector3(doorHalf + 1, -halfDepth, doorTop + 1.2f),
           header, kPlusY);

    PaintedSurface back;
    back.addPiece(gable, cladding);
    back.paint(rectangleOutline(-halfWidth, 0, halfWidth, 0.8f), plinth);
    back.paint(rectangleOutline(8, 0, 9.4f, 2.3f), doorSeam);
    paintGlazing(back, -22, 22, 9.0f, 11.0f, 2.75f, windows, cladding);
    // The back at +28 runs along -x, which turns its face outwards towards +y.
    back.addTo(mesh, Vector3(0, halfDepth, 0), Vector3(-1, 0, 0), Vector3(0, 0, 1));

    const WallPainter sideWall = [&](size_t, PaintedSurface& s, float w, float) {
        // Side-wall seams every 4 m, a plinth, and windows from 9.5 to 11.5 m.
        for (float x = 4; x < w; x += 4) s.paint(rectangleOutline(x - 0.06f, 0, x + 0.06f, eaves), seam);
        s.paint(rectangleOutline(0, 0, w, 0.8f), plinth);
        paintGlazing(s, 2, w - 2, 9.5f, 11.5f, 3.0f, windows, cladding);
    };
    // Long walls only: the end walls and the roof are made above and below.
    addPaintedPrism(mesh, rectangleOutline(-halfWidth, -halfDepth, halfWidth, halfDepth), 0, eaves, cladding, cladding,
                    kBottom | kTop, (1u << 0) | (1u << 2), sideWall);
    // Roof strips along the arch between the end walls, alternating two greys.
    for (int k = 0; k < segments; ++k) {
        const Vec2 a = arch[k], b = arch[k + 1];
        addPolygon(mesh,
                   {Vector3(a.x, -halfDepth, a.y), Vector3(b.x, -halfDepth, b.y), Vector3(b.x, halfDepth, b.y),
                    Vector3(a.x, halfDepth, a.y)},
                   k % 2 ? roofA : roofB);
    }

    // Offices along the +x side.
    addPaintedPrism(mesh, rectangleOutline(halfWidth, -20, halfWidth + 8, 10), 0, 6, office, officeRoof, kBottom,
                    1u << 3, [&](size_t wall, PaintedSurface& s, float w, float) {
                        s.paint(rectangleOutline(0, 0, w, 0.5f), plinth);
                        paintGlazing(s, 0.8f, w - 0.8f, 2.2f, 4.2f, 1.6f, windows, office);
                        if (wall == 0) s.paint(rectangleOutline(2.5f, 0, 4.0f, 2.4f), doorSeam);
                    });
    // The model is written as "airport/hanger.obj".
    return writeModelFile(out, "airport/hanger.obj", mesh);
}

// ---- radar tower: concrete tower, equipment shelter, platform ------------

bool writeRadarBase(OutputTree& out) {
    Mesh mesh;
    const int concrete = mesh.addMaterial(colourMaterial(196, 192, 182));
    const int joint = mesh.addMaterial(colourMaterial(150, 146, 138));
    const int louvre = mesh.addMaterial(colourMaterial(84, 88, 92));
    const int door = mesh.addMaterial(colourMaterial(70, 82, 96));
    const int platform = mesh.addMaterial(colourMaterial(150, 150, 146));
    const int rail = mesh.addMaterial(colourMaterial(214, 186, 40));
    const int shelter = mesh.addMaterial(colourMaterial(212, 210, 200));
    const int shelterRoof = mesh.addMaterial(colourMaterial(130, 130, 126));
    const int unit = mesh.addMaterial(colourMaterial(170, 172, 170));

    // A 7 m square tower up to 14 m, with joints every 3.5 m and a louvre panel near the top of
    // each face.
    addPaintedPrism(mesh, rectangleOutline(-3.5f, -3.5f, 3.5f, 3.5f), 0, kRadarTowerTop, concrete, concrete,
                    kBottom | kTop, 0, [&](size_t wall, PaintedSurface& s, float w, float h) {
                        for (float y = 3.5f; y < h; y += 3.5f) s.paint(rectangleOutline(0, y, w, y + 0.08f), joint);
                        s.paint(rectangleOutline(w / 2 - 1.2f, h - 2.4f, w / 2 + 1.2f, h - 1.2f), louvre);
                        // Louvre slats every 0.25 m.
                        for (float y = h - 2.3f; y < h - 1.25f; y += 0.25f)
                            s.paint(rectangleOutline(w / 2 - 1.1f, y, w / 2 + 1.1f, y + 0.08f), joint);
                        if (wall == 0) s.paint(rectangleOutline(w / 2 - 0.6f, 0, w / 2 + 0.6f, 2.2f), door);
                    });
    // Platform radius 6.4, wider than the tower; the railing sits just inside its edge.
    addPrism(mesh, octagon(6.4f), kRadarTowerTop, kRadarPlatformTop, platform, platform);
    addRailing(mesh, octagon(6.25f), kRadarPlatformTop, 1.1f, rail);
    // Ladder cage up the +y face.
    addBeam(mesh, Vector3(0, 3.7f, 0), Vector3(0, 3.7f, kRadarTowerTop), 0.35f, 0.2f, Vector3(1, 0, 0), louvre);

    // The shelter runs from the tower's +x face at 3.5 to 12, and is 3.8 m high.
    addPaintedPrism(mesh, rectangleOutline(3.5f, -4, 12, 4), 0, 3.8f, shelter, shelterRoof, kBottom, 0,
                    [&](size_t wall, PaintedSurface& s, float w, float) {
                        if (wall == 0) s.paint(rectangleOutline(5.0f, 0, 6.2f, 2.2f), door);
                        if (wall == 2) s.paint(rectangleOutline(2.0f, 2.2f, 3.4f, 3.0f), louvre);
                        s.paint(rectangleOutline(0, 0, w, 0.3f), joint);
                    });
    // An equipment unit against the shelter's +x wall.
    addBox(mesh, Vector3(12, -1, 0.5f), Vector3(12.8f, 1, 1.8f), unit, kMinusX);
    return writeModelFile(out, "airport/radarbase.obj", mesh);
}

// ---- radar dome: a geodesic ball on the radar tower's platform -----------

bool writeRadarDome(OutputTree& out) {
    Mesh mesh;
    // Panels of slightly different white, so the turning shows.
    const std::vector<int> panels = {
        mesh.addMaterial(colourMaterial(238, 238, 232)), mesh.addMaterial(colourMaterial(226, 228, 224)),
        mesh.addMaterial(colourMaterial(244, 242, 234)), mesh.addMaterial(colourMaterial(214, 216, 212))};
    const int beacon = mesh.addMaterial(colourMaterial(230, 30, 24));
    // The centre lies 1.89 m above the platform, at 16.49 m, so the cut meets the platform and the
    // top is at 21.89 m.
    const float centreZ = kRadarPlatformTop - kDomeCut;
    addGeodesicDome(mesh, Vector3(0, 0, centreZ), kDomeRadius, kDomeCut, 4, panels);
    const float top = centreZ + kDomeRadius;
    // The beacon sinks 0.05 m into the top, so no gap shows.
    addBox(mesh, Vector3(-0.2f, -0.2f, top - 0.05f), Vector3(0.2f, 0.2f, top + 0.35f), beacon, kBottom);
    return writeModelFile(out, "airport/radardome.obj", mesh);
}

}  // namespace

bool writeAirportBuildings(OutputTree& out) {
    // Writes the four models in turn; && stops at the first one that fails.
    return writeTower(out) && writeHangar(out) && writeRadarBase(out) && writeRadarDome(out);
}

}  // namespace datagen
