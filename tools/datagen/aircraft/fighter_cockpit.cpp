// The cockpit. In the virtual-cockpit view the program draws only the
// cockpit shell, the side pieces, the seat with the pilot's body and legs,
// the stick and the moving surfaces, so the shell also carries what the
// pilot sees of the aircraft ahead and behind (nose and spine tops, fins),
// and the side pieces carry the wing and leading-edge extension tops. These
// copies lie a few centimetres inside the real skin, where the outside
// views never see them.
#include <cmath>
#include <vector>

#include "aircraft/fighter_parts.h"
#include "aircraft/pilot_pose.h"

namespace datagen::fighter {

using loft::Paint;
using loft::Ring;

namespace {

constexpr double kInset = 0.04;

const V3 kX(1, 0, 0);

// A point of the seated pilot in aircraft axes, as the program places the
// figure: at the seat's pilot point, turned back with the seat.
V3 seated(pilot::Limb limb, const V3& p) {
    return seatPoint() + loft::rotated(seatPilotPoint() + pilot::posed(limb, p), kSeatRecline, kX);
}

V3 rightFist() { return seated(pilot::Limb::RightLowerArm, pilot::wrist(1) + V3(0, 0.0, -0.05)); }
V3 leftFist() { return seated(pilot::Limb::LeftLowerArm, pilot::wrist(-1) + V3(0, 0.0, -0.05)); }
V3 foot(double side) {
    const pilot::Limb leg = side > 0 ? pilot::Limb::RightLowerLeg : pilot::Limb::LeftLowerLeg;
    return seated(leg, pilot::ankle(side) + V3(0, 0.10, -0.08));
}

const V3 kStickGimbal(0.0, 4.93, 0.10);
constexpr double kStickRestPitch = 4.0;  // the flight input leans the stick base back by this at rest
constexpr double kPanelY = 5.28, kPanelBottomZ = 0.62, kPanelTopZ = 1.00, kPanelHalfWidth = 0.40;
constexpr double kTubHalfWidth = 0.53, kBulkheadY = 3.00;
constexpr double kConsoleInner = 0.30, kConsoleTopZ = 0.56, kConsoleRearY = 3.70, kConsoleFrontY = 5.00;

// The upper half of a body section, moved inward by kInset.
Ring insetTop(double y, int points) {
    const Section s = bodySection(y);
    Ring full = loft::superRing(y, 0, s.centre, s.halfWidth, s.top - s.centre, s.centre - s.bottom, s.topExponent,
                                s.bottomExponent, points);
    Ring r;
    const V3 c(0, y, s.centre);
    // superRing starts at the top and runs round through +x: take the
    // quarter back from the right side over the top to the left side.
    for (int i = points / 4; i >= -points / 4; --i) {
        const V3& p = full[static_cast<size_t>((i + points) % points)];
        const V3 d = p - c;
        const double l = loft::length(d);
        r.push_back(c + d * (l > kInset ? (l - kInset) / l : 0.0));
    }
    return r;
}

// The body's top from the nose to the fins, less the cockpit opening, and
// the leading-edge extensions: what the pilot sees of the aircraft round him.
void outerSkin(Mesh& m, int material) {
    std::vector<Ring> rings;
    for (int i = 0; i <= 40; ++i) rings.push_back(insetTop(8.2 - (8.2 + 4.4) * i / 40.0, 24));
    const loft::Paint skinOnly = [material](const V3&, const V3& c) {
        const bool opening = c.y > kCanopyRearY && c.y < kWindscreenBaseY && std::fabs(c.x) < kTubHalfWidth;
        return opening ? -1 : material;
    };
    loft::loft(m, rings, skinOnly, {false, false, false});
    for (double side : {1.0, -1.0}) {
        std::vector<Ring> lex;
        for (int i = 0; i <= 12; ++i) {
            const double y = kLexFrontY - (kLexFrontY - kLexRearY) * i / 12.0;
            Ring r;
            for (int j = 0; j <= 5; ++j) r.push_back(lexPoint(side, y, 0.02 + 0.96 * j / 5.0, 1, 0.6));
            lex.push_back(r);
        }
        loft::loft(m, lex, loft::solid(material), {false, false, false});
    }
}

// A slim inner frame under the windscreen arch.
void canopyBow(Mesh& m, int material) {
    const Ring arch = canopyArc(kCanopyArchY - 0.06, 14, -0.05);
    loft::tube(m, std::vector<V3>(arch.begin(), arch.end()), std::vector<double>(arch.size(), 0.02), 6,
               loft::solid(material));
}

void finsFromInside(Mesh& m, int material) {
    for (double side : {1.0, -1.0}) {
        std::vector<Ring> rings;
        for (int i = 0; i <= 3; ++i) {
            const double s = 0.02 + 0.96 * i / 3.0;
            const double chord = kFinRootChord + (kFinTipChord - kFinRootChord) * s;
            const double aft = (s > kRudderLow && s < kRudderHigh) ? kRudderHingeFraction - 0.02 : 0.98;
            rings.push_back(loft::airfoilRing(finPoint(s, 0, side), V3(0, -1, 0), finNormal(side), chord, 0.036,
                                              0.01, aft, 8));
        }
        loft::loft(m, rings, loft::solid(material), {true, true, true});
    }
}

// Four corners of a rectangle facing `outward`.
void panel(Mesh& m, const V3& a, const V3& b, const V3& c, const V3& d, const V3& outward, const Paint& paint) {
    loft::polygonFacing(m, {a, b, c, d}, outward, paint);
}

void tub(Mesh& m, int floorMaterial, int darkMaterial) {
    for (double side : {1.0, -1.0}) {
        const Projection wall = tubWalls(side);
        const int w = m.addMaterial(skin(side > 0 ? "wall_right" : "wall_left", wall));
        const double x = side * kTubHalfWidth;
        panel(m, V3(x, kBulkheadY, 0.0), V3(x, kPanelY + 0.2, 0.0), V3(x, kPanelY + 0.2, kSillZ),
              V3(x, kBulkheadY, kSillZ), V3(-side, 0, 0), loft::solid(w));
        // Console: top, inner face and front face.
        const int top = m.addMaterial(skin(side > 0 ? "console_right" : "console_left", consoleTops()));
        const double xi = side * kConsoleInner;
        panel(m, V3(xi, kConsoleRearY, kConsoleTopZ), V3(x, kConsoleRearY, kConsoleTopZ),
              V3(x, kConsoleFrontY, kConsoleTopZ), V3(xi, kConsoleFrontY, kConsoleTopZ), V3(0, 0, 1),
              loft::solid(top));
        panel(m, V3(xi, kConsoleRearY, 0.0), V3(xi, kConsoleFrontY, 0.0), V3(xi, kConsoleFrontY, kConsoleTopZ),
              V3(xi, kConsoleRearY, kConsoleTopZ), V3(-side, 0, 0), loft::solid(darkMaterial));
        panel(m, V3(xi, kConsoleFrontY, 0.0), V3(x, kConsoleFrontY, 0.0), V3(x, kConsoleFrontY, kConsoleTopZ),
              V3(xi, kConsoleFrontY, kConsoleTopZ), V3(0, 1, 0), loft::solid(darkMaterial));
        panel(m, V3(xi, kConsoleRearY, 0.0), V3(x, kConsoleRearY, 0.0), V3(x, kConsoleRearY, kConsoleTopZ),
              V3(xi, kConsoleRearY, kConsoleTopZ), V3(0, -1, 0), loft::solid(darkMaterial));
    }
    // Floor rising to the pedal deck under the panel, and the bulkhead behind the seat.
    const double w = kTubHalfWidth;
    panel(m, V3(-w, kBulkheadY, 0), V3(w, kBulkheadY, 0), V3(w, 5.05, 0), V3(-w, 5.05, 0), V3(0, 0, 1),
          loft::solid(floorMaterial));
    panel(m, V3(-w, 5.05, 0), V3(w, 5.05, 0), V3(w, 5.40, 0.24), V3(-w, 5.40, 0.24), V3(0, -0.6, 1),
          loft::solid(floorMaterial));
    panel(m, V3(-w, 5.40, 0.24), V3(w, 5.40, 0.24), V3(w, 6.0, 0.24), V3(-w, 6.0, 0.24), V3(0, 0, 1),
          loft::solid(floorMaterial));
    panel(m, V3(-w, kBulkheadY, 0), V3(w, kBulkheadY, 0), V3(w, kBulkheadY, kSillZ + 0.15),
          V3(-w, kBulkheadY, kSillZ + 0.15), V3(0, 1, 0), loft::solid(darkMaterial));
}

void instrumentPanel(Mesh& m, int shieldMaterial, int darkMaterial) {
    const int face = m.addMaterial(skin("instrument_panel", panelFace()));
    const double w = kPanelHalfWidth, lean = 0.06;  // the top leans away from the pilot
    const V3 bl(-w, kPanelY, kPanelBottomZ), br(w, kPanelY, kPanelBottomZ);
    const V3 tl(-w, kPanelY + lean, kPanelTopZ), tr(w, kPanelY + lean, kPanelTopZ);
    panel(m, bl, br, tr, tl, V3(0, -1, 0), loft::solid(face));
    // Lower wings of the panel out to the walls, over the pilot's knees.
    for (double side : {1.0, -1.0}) {
        const V3 a(side * w, kPanelY, kPanelBottomZ), b(side * kTubHalfWidth, kPanelY - 0.05, 0.50);
        const V3 c(side * kTubHalfWidth, kPanelY - 0.02, 0.92), d(side * w, kPanelY + lean, kPanelTopZ);
        panel(m, a, b, c, d, V3(-side * 0.3, -1, 0), loft::solid(face));
    }
    // Underside of the panel box, seen past the knees.
    panel(m, bl, br, V3(w, kPanelY + 0.5, kPanelBottomZ), V3(-w, kPanelY + 0.5, kPanelBottomZ), V3(0, 0, -1),
          loft::solid(darkMaterial));
    // Glare shield over the panel: a hood rounded at its rear lip.
    std::vector<Ring> rings;
    for (int i = 0; i <= 6; ++i) {
        const double y = kPanelY + lean - 0.03 + 0.55 * i / 6.0;
        const double half = kTubHalfWidth - 0.04 - 0.10 * i / 6.0;
        Ring r;
        for (int j = 0; j <= 8; ++j) {
            const double u = 2.0 * j / 8 - 1;
            r.push_back({half * u, y, kPanelTopZ + 0.035 - 0.05 * u * u - 0.04 * i / 6.0});
        }
        rings.push_back(r);
    }
    loft::loft(m, rings, loft::solid(shieldMaterial), {false, false, false});
    const Ring& lip = rings.front();
    Ring lipLow;
    for (const V3& p : lip) lipLow.push_back(p + V3(0, 0.0, -0.035));
    for (size_t j = 0; j + 1 < lip.size(); ++j)
        panel(m, lip[j], lip[j + 1], lipLow[j + 1], lipLow[j], V3(0, -1, 0), loft::solid(shieldMaterial));
    // Head-up display unit on the shield.
    loft::box(m, V3(0, kPanelY + 0.30, kPanelTopZ + 0.07), V3(0.11, 0, 0), V3(0, 0.16, 0), V3(0, 0, 0.05),
              loft::solid(darkMaterial));
}

void pedalsAndThrottle(Mesh& m, int metal, int dark) {
    for (double side : {1.0, -1.0}) {
        const V3 f = foot(side);
        loft::box(m, f + V3(0, 0.05, 0), V3(0.06, 0, 0), V3(0, 0.01, -0.04), V3(0, 0.04, 0.10), loft::solid(metal));
        loft::tube(m, {f + V3(0, 0.07, -0.06), V3(f.x, f.y + 0.30, 0.24)}, {0.015, 0.015}, 6, loft::solid(dark));
    }
    // Throttle levers on the left console, under the left hand.
    const V3 grip = leftFist();
    const V3 root(-kConsoleInner - 0.06, grip.y - 0.12, kConsoleTopZ);
    loft::tube(m, {root, grip + V3(-0.02, 0, -0.04)}, {0.018, 0.016}, 6, loft::solid(metal));
    loft::box(m, grip + V3(-0.02, 0, -0.02), V3(0.035, 0, 0), V3(0, 0.05, 0), V3(0, 0, 0.04), loft::solid(dark));
    loft::box(m, V3(-kConsoleInner - 0.08, grip.y - 0.12, kConsoleTopZ + 0.01), V3(0.06, 0, 0), V3(0, 0.14, 0),
              V3(0, 0, 0.015), loft::solid(dark));
}

// Where the grip is drawn: at the pilot's right fist once the stick leans back to rest.
V3 gripCentre() {
    return kStickGimbal + loft::rotated(rightFist() - kStickGimbal, -kStickRestPitch, kX);
}

}  // namespace

Mesh cockpitShell() {
    Mesh m;
    const int floor = m.addMaterial(finish("floor", {58, 62, 66, 1.0f, 0.05f, 5.0f}));
    const int dark = m.addMaterial(finish("dark_grey", {48, 51, 55, 1.0f, 0.15f, 10.0f}));
    const int shield = m.addMaterial(finish("glare_shield", {30, 31, 33, 1.0f, 0.05f, 5.0f}));
    const int metal = m.addMaterial(finish("metal", {120, 124, 128, 1.0f, 0.6f, 40.0f}));
    const int outside = m.addMaterial(finish("outer_skin", {140, 146, 152, 1.0f, 0.25f, 25.0f}));
    tub(m, floor, dark);
    instrumentPanel(m, shield, dark);
    pedalsAndThrottle(m, metal, dark);
    outerSkin(m, outside);
    finsFromInside(m, outside);
    canopyBow(m, dark);
    addPivot(m, kDesignEye);  // 0: the pilot's eyes
    return m;
}

Mesh cockpitSide(double side) {
    Mesh m;
    const int top = m.addMaterial(skin("wing_top", wingTop(side)));
    // The upper surface of the wing's fixed part as the pilot sees it over
    // the side, lowered into the wing's thickness.
    std::vector<Ring> wing;
    for (int i = 0; i <= 8; ++i) {
        const double x = 1.0 + (kSemiSpan - 1.0) * i / 8.0;
        Ring r;
        for (int j = 0; j <= 10; ++j) {
            const double f = 0.02 + (kHingeFraction - 0.03) * j / 10.0;
            const double lift = 0.6 * loft::airfoilHalfThickness(f, kWingThickness) * wingChord(x);
            r.push_back(wingPoint(x, f, side) + V3(0, 0, lift));
        }
        wing.push_back(r);
    }
    loft::loft(m, wing, loft::solid(top), {false, false, false});
    addPivot(m, wingPoint(1.0, 0, side));  // 0: wing root leading edge
    return m;
}

Mesh stickBase() {
    Mesh m;
    const int boot = m.addMaterial(finish("stick_boot", {40, 40, 42, 1.0f, 0.05f, 5.0f}));
    const int plate = m.addMaterial(finish("stick_plate", {70, 74, 78, 1.0f, 0.3f, 20.0f}));
    loft::tube(m, {kStickGimbal + V3(0, 0, -0.10), kStickGimbal + V3(0, 0, -0.02), kStickGimbal + V3(0, 0, 0.06)},
               {0.09, 0.06, 0.028}, 10, loft::solid(boot));
    loft::box(m, kStickGimbal + V3(0, 0, -0.095), V3(0.12, 0, 0), V3(0, 0.12, 0), V3(0, 0, 0.008),
              loft::solid(plate));
    addPivot(m, kStickGimbal);  // 0: gimbal the stick leans about
    return m;
}

Mesh stick() {
    Mesh m;
    const int shaft = m.addMaterial(finish("stick_shaft", {34, 34, 36, 1.0f, 0.4f, 30.0f}));
    const int red = m.addMaterial(finish("stick_button", {170, 30, 26, 1.0f, 0.4f, 30.0f}));
    const V3 grip = gripCentre();
    const V3 bend(grip.x * 0.3, kStickGimbal.y + (grip.y - kStickGimbal.y) * 0.7, grip.z - 0.16);
    loft::tube(m, {kStickGimbal, bend, grip + V3(0, 0, -0.06)}, {0.016, 0.016, 0.02}, 8, loft::solid(shaft));
    loft::tube(m, {grip + V3(0, 0, -0.07), grip + V3(0, 0.005, 0.02), grip + V3(0, 0.01, 0.08)},
               {0.026, 0.03, 0.022}, 10, loft::solid(shaft));
    loft::box(m, grip + V3(0, 0.03, 0.0), V3(0.008, 0, 0), V3(0, 0.012, 0), V3(0, 0, 0.02), loft::solid(red));
    loft::box(m, grip + V3(0, 0.0, 0.085), V3(0.012, 0, 0), V3(0, 0.012, 0), V3(0, 0, 0.006), loft::solid(red));
    addPivot(m, kStickGimbal);  // 0: gimbal, shared with the stick base
    return m;
}

Mesh cockpitOverlay() {
    Mesh m;
    const Paint paint = skinPaint(m);
    const int combiner = m.addMaterial(finish("hud_combiner", {60, 90, 70, 0.35f, 0.9f, 80.0f}));
    const int frame = m.addMaterial(finish("hud_frame", {36, 38, 40, 1.0f, 0.3f, 20.0f}));
    // Fixed sills the canopy closes on, covering the edge of the cockpit opening.
    for (double side : {1.0, -1.0}) {
        std::vector<Ring> rings;
        for (int i = 0; i <= 10; ++i) {
            const double y = kWindscreenBaseY - 0.02 - (kWindscreenBaseY - 0.04 - kCanopyRearY) * i / 10.0;
            const double outer = bodySection(y).halfWidth - 0.01, inner = kCockpitHalfWidth - 0.05;
            const double z = std::min(kSillZ, bodyTopZ(outer * 0.92, y)) + 0.01;
            rings.push_back({{side * inner, y, z - 0.02}, {side * inner, y, z + 0.01}, {side * outer, y, z + 0.01},
                             {side * outer, y, z - 0.06}});
        }
        loft::loft(m, rings, paint, {true, true, true});
    }
    // Head-up display combiner glass on two posts.
    const V3 base(0, kPanelY + 0.20, kPanelTopZ + 0.12);
    for (double s : {-1.0, 1.0})
        loft::tube(m, {base + V3(s * 0.09, 0.0, -0.01), base + V3(s * 0.09, -0.03, 0.16)}, {0.008, 0.008}, 5,
                   loft::solid(frame));
    loft::polygonFacing(m, {base + V3(-0.09, 0, 0), base + V3(0.09, 0, 0), base + V3(0.09, -0.03, 0.16),
                            base + V3(-0.09, -0.03, 0.16)},
                        V3(0, -1, 0), loft::solid(combiner));
    loft::polygonFacing(m, {base + V3(-0.09, 0.003, 0), base + V3(0.09, 0.003, 0), base + V3(0.09, -0.027, 0.16),
                            base + V3(-0.09, -0.027, 0.16)},
                        V3(0, 1, 0), loft::solid(combiner));
    addPivot(m, base);  // 0: foot of the head-up display combiner
    return m;
}

}  // namespace datagen::fighter
