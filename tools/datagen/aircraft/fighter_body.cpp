// The grouped pieces: fuselage (body, leading-edge extensions, intakes,
// fixed fins, tail sting), the wing without its moving parts, and the two
// canopy pieces.
#include <cmath>
#include <vector>

#include "aircraft/fighter_parts.h"

namespace datagen::fighter {

using loft::LoftEnds;
using loft::Paint;
using loft::Ring;

namespace {

// Builds the fuselage, the fixed wing and the two canopy pieces as separate meshes. Each one lofts
// rings of points, or closes polygons, with a paint function that picks a material index per face
// from its normal and centre. Materials are added to the mesh before any geometry, so the paint
// lambdas can capture their indices. skinPaint adds four projected skin materials and returns a
// chooser that works from the face normal. The body's paint returns −1 for faces in the cockpit
// opening, so the opening is left out. Each mesh ends by recording pivots and points in file axes,
// in a fixed order whose indices the inline comments give.
constexpr double kPi = 3.14159265358979323846;

Ring bodyRing(double y, int points) {
    const Section s = bodySection(y);
    // Builds a superellipse centred on x = 0. The upper and lower half-heights are measured from
    // the section centre and each half has its own exponent, so the top and the belly can differ
    // in squareness.
    return loft::superRing(y, 0, s.centre, s.halfWidth, s.top - s.centre, s.centre - s.bottom, s.topExponent,
                           s.bottomExponent, points);
}

bool inCockpitOpening(const V3& c) {
    // A face is in the opening when its centre lies at least 2 cm inside the canopy rear and
    // windscreen base stations, at least 3 cm inside the cockpit half-width, and no lower than 15
    // cm below the sill.
    return c.y > kCanopyRearY + 0.02 && c.y < kWindscreenBaseY - 0.02 && std::fabs(c.x) < kCockpitHalfWidth - 0.03 &&
           c.z > kSillZ - 0.15;
}

void body(Mesh& m, const Paint& paint) {
    std::vector<Ring> rings;
    const int count = 64;
    for (int i = 0; i <= count; ++i) {
        const double t = static_cast<double>(i) / count;
        // Builds 65 rings from the nose back to y = −7.0. Stations are spaced by t^1.25, so they
        // bunch towards the nose: t = 0.5 lands 42% of the way along.
        const double y = kNoseY - (kNoseY + 7.0) * std::pow(t, 1.25);
        rings.push_back(bodyRing(y, 40));
    }
    // Only opening faces are overridden; every other face keeps the skin material chosen by paint.
    const Paint open = [&paint](const V3& n, const V3& c) { return inCockpitOpening(c) ? -1 : paint(n, c); };
    loft::loft(m, rings, open, {true, true, true});
}

// Leading-edge extension: a thin blade from the windscreen to the wing root.
void leadingEdgeExtension(Mesh& m, double side, const Paint& paint) {
    std::vector<Ring> rings;
    const int k = 6;
    for (int i = 0; i <= 22; ++i) {
        const double y = kLexFrontY - (kLexFrontY - kLexRearY) * i / 22.0;
        Ring r;
        // The ring runs over the top from j = 0 to k and comes back underneath from k−1 to 1. That
        // gives a closed 12-point section in which the two end points are shared by both surfaces
        // rather than duplicated.
        for (int j = 0; j <= k; ++j) r.push_back(lexPoint(side, y, static_cast<double>(j) / k, 1));
        for (int j = k - 1; j >= 1; --j) r.push_back(lexPoint(side, y, static_cast<double>(j) / k, -1));
        rings.push_back(r);
    }
    loft::loft(m, rings, paint, {true, true, false});
}

void intake(Mesh& m, double side, const Paint& paint, int dark, int engineFace) {
    struct S {
        double y, x, w;
    };
    // Six stations from y 2.20 back to −1.60 pull inward and narrow. Exponent 3.5 gives
    // rounded-rectangle sections.
    const S st[] = {{2.20, 0.95, 0.27}, {1.60, 0.945, 0.28}, {0.80, 0.925, 0.28},
                    {0.00, 0.90, 0.27}, {-0.80, 0.86, 0.24}, {-1.60, 0.80, 0.20}};
    const double zc = -0.42, half = 0.34;
    std::vector<Ring> outer;
    for (const S& s : st) outer.push_back(loft::superRing(s.y, side * s.x, zc, s.w, half, half, 3.5, 3.5, 28));
    loft::loft(m, outer, paint);

    // Lip facing forward, then the dark duct down to the engine face.
    const Ring& mouth = outer.front();
    Ring inner;
    const V3 centre(side * st[0].x, st[0].y - 0.05, zc);
    // The mouth is flattened onto a plane 5 cm behind it and shrunk to 80% about the centre. A
    // point 0.27 outboard of the centre moves to 0.216.
    for (const V3& p : mouth) inner.push_back(centre + (V3(p.x, centre.y, p.z) - centre) * 0.80);
    for (size_t i = 0; i < mouth.size(); ++i) {
        // The modulo wraps the last quad back to point 0 so the lip closes.
        const size_t j = (i + 1) % mouth.size();
        loft::polygonFacing(m, {mouth[i], mouth[j], inner[j], inner[i]}, V3(0, 1, 0), paint);
    }
    Ring deep;
    // The duct runs aft to y 1.20. Its end is capped with the engine face, which faces forward so
    // it can be seen through the mouth.
    for (const V3& p : inner) deep.push_back(V3(p.x, 1.20, p.z));
    loft::loft(m, {inner, deep}, loft::solid(dark), {true, false, false, true});
    loft::polygonFacing(m, deep, V3(0, 1, 0), loft::solid(engineFace));
}

void finPiece(Mesh& m, double side, double s0, double s1, double f0, double f1, const Paint& paint) {
    std::vector<Ring> rings;
    const int n = 3;
    for (int i = 0; i <= n; ++i) {
        const double s = s0 + (s1 - s0) * i / n;
        // The chord is interpolated linearly from root to tip. f0 and f1 set the share of chord
        // kept, so fuselage's middle call stops at the rudder hinge fraction.
        const double chord = kFinRootChord + (kFinTipChord - kFinRootChord) * s;
        rings.push_back(loft::airfoilRing(finPoint(s, 0, side), V3(0, -1, 0), finNormal(side), chord, 0.045, f0, f1,
                                          12));
    }
    loft::loft(m, rings, paint, {true, true, true});
}

void tailSting(Mesh& m, const Paint& paint) {
    std::vector<Ring> rings;
    rings.push_back(loft::superRing(-6.5, 0, -0.36, 0.13, 0.22, 0.20, 2.5, 2.5, 16));
    rings.push_back(loft::superRing(-7.2, 0, -0.36, 0.10, 0.14, 0.14, 2.5, 2.5, 16));
    rings.push_back(loft::superRing(-7.65, 0, -0.36, 0.05, 0.08, 0.08, 2.5, 2.5, 16));
    loft::loft(m, rings, paint, {true, false, true});
}

void gunPort(Mesh& m, int material) {
    Ring r;
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * kPi * i / 12;
        // The outline is an ellipse 0.07 across and 0.18 long whose front point reaches the muzzle
        // station. Each point sits 6 mm above the body top so it lies on the skin and not inside
        // it.
        const double x = 0.035 * std::cos(a), y = kGunMuzzle.y - 0.09 + 0.09 * std::sin(a);
        r.push_back({x, y, bodyTopZ(x, y) + 0.006});
    }
    loft::polygonFacing(m, r, V3(0, 0, 1), loft::solid(material));
}

void antenna(Mesh& m, double y, double height, const Paint& paint) {
    // The blade's base starts 2 cm below the top surface, so no gap shows where the body curves
    // under it.
    const double z = bodyTopZ(0, y) - 0.02;
    loft::box(m, V3(0, y, z + height / 2), V3(0.012, 0, 0), V3(0, 0.12, 0), V3(0, 0, height / 2), paint);
}

// The wing without its leading-edge flaps, trailing-edge flaps and ailerons,
// in spanwise pieces cut where a moving part begins or ends.
void wingSide(Mesh& m, double side, int top, int bottom) {
    struct Piece {
        double x0, x1, f0, f1;
    };
    // Each piece keeps only the chord range f0–f1. For example, the piece between kFlapInner and
    // kSlatInner ends at the hinge fraction, leaving the flap's chord out.
    const Piece pieces[] = {{0.90, kFlapInner, 0, 1},
                            {kFlapInner, kSlatInner, 0, kHingeFraction},
                            {kSlatInner, kAileronOuter, kSlatHingeFraction, kHingeFraction},
                            {kAileronOuter, kSlatOuter, kSlatHingeFraction, 1},
                            {kSlatOuter, kSemiSpan, 0, 1}};
    // A face whose normal has z exactly 0 gets the top material.
    const Paint paint = [top, bottom](const V3& n, const V3&) { return n.z >= 0 ? top : bottom; };
    for (const Piece& p : pieces) {
        std::vector<Ring> rings;
        // Rings are at most 0.6 apart, with at least one segment per piece. A 2.0-wide piece gets
        // 4 segments and 5 rings.
        const int n = std::max(1, static_cast<int>(std::ceil((p.x1 - p.x0) / 0.6)));
        for (int i = 0; i <= n; ++i) {
            const double x = p.x0 + (p.x1 - p.x0) * i / n;
            rings.push_back(loft::airfoilRing(wingPoint(x, 0, side), V3(0, -1, 0), V3(0, 0, 1), wingChord(x),
                                              kWingThickness, p.f0, p.f1, 14));
        }
        loft::loft(m, rings, paint, {true, true, true});
    }
}

Ring canopyRing(double y, int points, double grow = 0) { return canopyArc(y, points, grow); }

}  // namespace

MeshMaterial finish(const std::string& name, const Finish& f, const TexGen& texGen) {
    MeshMaterial m;
    m.name = name;
    m.colour[0] = f.r / 255.0f;
    m.colour[1] = f.g / 255.0f;
    m.colour[2] = f.b / 255.0f;
    m.colour[3] = f.alpha;
    // Ambient is 60% of the colour, diffuse equals it, and specular is a single grey level. A
    // channel of 240 gives 0.941 diffuse and 0.565 ambient.
    for (int i = 0; i < 3; ++i) {
        m.ambient[i] = m.colour[i] * 0.6f;
        m.diffuse[i] = m.colour[i];
        m.specular[i] = f.specular;
    }
    m.shininess = f.shininess;
    m.texGen = texGen;
    return m;
}

MeshMaterial skin(const std::string& name, const Projection& projection) {
    // The near-white base lets the texture from the projection's texGen carry the colour.
    return finish(name, {240, 240, 240, 1.0f, 0.25f, 25.0f}, projection.texGen());
}

MeshMaterial glass(const std::string& name) {
    MeshMaterial m = finish(name, {150, 178, 196, 0.35f, 0.9f, 90.0f});
    m.blend = true;
    m.blendSource = 4;
    m.blendDestination = 5;
    return m;
}

loft::Paint skinPaint(Mesh& mesh) {
    const int top = mesh.addMaterial(skin("skin_top", skinTop()));
    const int bottom = mesh.addMaterial(skin("skin_belly", skinBottom()));
    const int right = mesh.addMaterial(skin("skin_right", skinRight()));
    const int left = mesh.addMaterial(skin("skin_left", skinLeft()));
    return [=](const V3& n, const V3&) {
        // A face goes to a side material when |n.x| exceeds 0.8·|n.z|. For a normal with no y
        // part, that means tilting more than about 39° from vertical. Each call adds four new
        // materials to the mesh passed in.
        if (std::fabs(n.x) > std::fabs(n.z) * 0.8) return n.x > 0 ? right : left;
        return n.z > 0 ? top : bottom;
    };
}

// The order of calls fixes each pivot's and point's index.
void addPivot(Mesh& mesh, const V3& world) { mesh.pivots.push_back(loft::toFile(world)); }
void addPoint(Mesh& mesh, const V3& world) { mesh.points.push_back(loft::toFile(world)); }

Mesh fuselage() {
    Mesh m;
    const Paint paint = skinPaint(m);
    const int dark = m.addMaterial(finish("intake_duct", {46, 48, 52, 1.0f, 0.05f, 5.0f}));
    const int engineFace = m.addMaterial(finish("engine_face", {70, 72, 78, 1.0f, 0.6f, 40.0f}));
    const int port = m.addMaterial(finish("gun_port", {24, 24, 26, 1.0f, 0.1f, 10.0f}));
    body(m, paint);
    for (double side : {1.0, -1.0}) {
        leadingEdgeExtension(m, side, paint);
        intake(m, side, paint, dark, engineFace);
        finPiece(m, side, 0.0, kRudderLow, 0, 1, paint);
        finPiece(m, side, kRudderLow, kRudderHigh, 0, kRudderHingeFraction, paint);
        finPiece(m, side, kRudderHigh, 1.0, 0, 1, paint);
    }
    tailSting(m, paint);
    gunPort(m, port);
    antenna(m, 0.6, 0.16, paint);
    antenna(m, -1.6, 0.12, paint);

    addPivot(m, V3(0, 0, 0));  // 0: centre of gravity, the aircraft's reference point
    addPivot(m, seatPoint());  // 1: where the ejection seat's origin sits
    addPivot(m, kDesignEye);   // 2: the pilot's eyes
    addPoint(m, kGunMuzzle);   // 0: gun muzzle
    return m;
}

Mesh mainWing() {
    Mesh m;
    for (double side : {1.0, -1.0}) {
        const char* name = side > 0 ? "wing_right" : "wing_left";
        const int top = m.addMaterial(skin(std::string(name) + "_top", wingTop(side)));
        const int bottom = m.addMaterial(skin(std::string(name) + "_bottom", wingBottom(side)));
        wingSide(m, side, top, bottom);
    }
    addPivot(m, V3(0, 0, 0));  // 0: the aircraft's reference point; the wing does not move
    return m;
}

Mesh frontCanopy() {
    Mesh m;
    const int pane = m.addMaterial(glass("windscreen"));
    const Paint frame = skinPaint(m);
    // Three flat panes from the body's top at the base up to the arch.
    const double xs[4] = {0.50, 0.30, -0.30, -0.50};
    const Ring arch = canopyRing(kCanopyArchY, 12);
    // Only points on the same side as x can replace the current best, so the posts at ±0.30 attach
    // to their own half of the arch.
    auto archAt = [&](double x) {
        V3 best = arch.front();
        for (const V3& p : arch)
            if (std::fabs(p.x - x) < std::fabs(best.x - x) && (p.x > 0) == (x > 0)) best = p;
        return best;
    };
    Ring base, top;
    for (double x : xs) {
        // Base points sit 1 cm above the body top at the windscreen base.
        base.push_back({x, kWindscreenBaseY, bodyTopZ(x, kWindscreenBaseY) + 0.01});
        top.push_back(archAt(x));
    }
    for (int i = 0; i < 3; ++i)
        loft::polygonFacing(m, {base[i], base[i + 1], top[i + 1], top[i]}, V3(0, 1, 0.4), loft::solid(pane));
    // The arch over the pilot and the posts between the panes.
    std::vector<V3> bow(arch.begin(), arch.end());
    loft::tube(m, bow, std::vector<double>(bow.size(), 0.035), 8, frame);
    // Posts are placed only at the two inner stations, between neighbouring panes.
    for (int i : {1, 2}) loft::tube(m, {base[i], top[i]}, {0.018, 0.018}, 6, frame);
    addPivot(m, V3(0, kWindscreenBaseY, bodyTopZ(0, kWindscreenBaseY)));  // 0: base of the windscreen
    return m;
}

Mesh rearCanopy() {
    Mesh m;
    const int pane = m.addMaterial(glass("canopy_glass"));
    const Paint paint = skinPaint(m);
    std::vector<Ring> glassRings, fairing;
    for (int i = 0; i <= 14; ++i) {
        const double y = kCanopyArchY - (kCanopyArchY - kGlassEndY) * i / 14.0;
        glassRings.push_back(canopyRing(y, 18));
    }
    for (int i = 0; i <= 4; ++i) {
        const double y = kGlassEndY - (kGlassEndY - kCanopyRearY) * i / 4.0;
        // The fairing rings use grow 0.005; the glass rings before it use none.
        fairing.push_back(canopyRing(y, 18, 0.005));
    }
    loft::loft(m, glassRings, loft::solid(pane), {false, false, false});
    loft::loft(m, fairing, paint, {false, false, false});
    // This cap closes the fairing's rear end.
    loft::polygonFacing(m, fairing.back(), V3(0, -1, 0), paint);
    // Frame across the front of the glass and rails along both sills.
    const Ring front = canopyRing(kCanopyArchY - 0.04, 18, 0.012);
    loft::tube(m, std::vector<V3>(front.begin(), front.end()), std::vector<double>(front.size(), 0.022), 6, paint);
    for (double side : {1.0, -1.0}) {
        std::vector<V3> rail;
        for (int i = 0; i <= 8; ++i) {
            const double y = kCanopyArchY - (kCanopyArchY - kCanopyRearY) * i / 8.0;
            // Each rail takes one end of a 2-point arc, index 0 on the right and 2 on the left,
            // raised 1.5 cm.
            rail.push_back(canopyArc(y, 2, 0.01)[side > 0 ? 0 : 2] + V3(0, 0, 0.015));
        }
        loft::tube(m, rail, std::vector<double>(rail.size(), 0.025), 6, paint);
    }
    addPivot(m, V3(0, kCanopyArchY, kSillZ));  // 0: front of the canopy on the centre line
    addPivot(m, kCanopyHinge);                // 1: the hinge it swings open about
    return m;
}

}  // namespace datagen::fighter
