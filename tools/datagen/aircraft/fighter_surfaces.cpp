// Parts the flight model and the actuators turn: flaps, ailerons,
// leading-edge flaps, stabilators, rudders, air brake and hook, and the
// nozzles. Hinged parts carry their hinge line as pivots 0 and 1; the
// direction from the first to the second is the axis a positive angle
// turns about (right hand), chosen for each part so the program's angles
// move it the right way.
#include <cmath>
#include <vector>

#include "aircraft/fighter_parts.h"

namespace datagen::fighter {

using loft::Paint;
using loft::Ring;

namespace {

constexpr double kGap = 0.015;  // between a moving part and its neighbours

Paint wingSkin(Mesh& m, double side) {
    const int top = m.addMaterial(skin("top", wingTop(side)));
    const int bottom = m.addMaterial(skin("bottom", wingBottom(side)));
    return [top, bottom](const V3& n, const V3&) { return n.z >= 0 ? top : bottom; };
}

// A spanwise strip of the wing between chord fractions f0 and f1.
void wingStrip(Mesh& m, double side, double x0, double x1, double f0, double f1, const Paint& paint) {
    std::vector<Ring> rings;
    const int n = std::max(1, static_cast<int>(std::ceil((x1 - x0) / 0.5)));
    for (int i = 0; i <= n; ++i) {
        const double x = x0 + (x1 - x0) * i / n;
        rings.push_back(loft::airfoilRing(wingPoint(x, 0, side), V3(0, -1, 0), V3(0, 0, 1), wingChord(x),
                                          kWingThickness, f0, f1, 6, true));
    }
    loft::loft(m, rings, paint, {true, true, true});
}

// Hinge line from the first to the second point.
void hinge(Mesh& m, const V3& first, const V3& second) {
    addPivot(m, first);
    addPivot(m, second);
}

}  // namespace

Mesh trailingEdgeFlap(double side) {
    Mesh m;
    const double x0 = kFlapInner + kGap, x1 = kFlapOuter - kGap;
    wingStrip(m, side, x0, x1, kHingeFraction, 1, wingSkin(m, side));
    // Both flaps turn about +x, so the same positive angle lowers both.
    const V3 inner = wingPoint(x0, kHingeFraction, side), outer = wingPoint(x1, kHingeFraction, side);
    side > 0 ? hinge(m, inner, outer) : hinge(m, outer, inner);
    return m;
}

Mesh aileron(double side) {
    Mesh m;
    const double x0 = kFlapOuter + kGap, x1 = kAileronOuter - kGap;
    wingStrip(m, side, x0, x1, kHingeFraction, 1, wingSkin(m, side));
    // Mirror images: inboard to outboard on both sides, so one signed angle
    // raises one aileron and lowers the other.
    hinge(m, wingPoint(x0, kHingeFraction, side), wingPoint(x1, kHingeFraction, side));
    return m;
}

Mesh leadingEdgeFlap(double side) {
    Mesh m;
    const double x0 = kSlatInner + kGap, x1 = kSlatOuter - kGap;
    wingStrip(m, side, x0, x1, 0, kSlatHingeFraction, wingSkin(m, side));
    // Both turn about -x, so a positive angle droops both noses.
    const V3 inner = wingPoint(x0, kSlatHingeFraction, side), outer = wingPoint(x1, kSlatHingeFraction, side);
    side > 0 ? hinge(m, outer, inner) : hinge(m, inner, outer);
    return m;
}

Mesh stabilator(double side) {
    Mesh m;
    const int top = m.addMaterial(skin("top", stabTop(side)));
    const int bottom = m.addMaterial(skin("bottom", stabBottom(side)));
    const Paint paint = [top, bottom](const V3& n, const V3&) { return n.z >= 0 ? top : bottom; };
    std::vector<Ring> rings;
    const double x0 = kStabRootX - 0.05;
    for (int i = 0; i <= 4; ++i) {
        const double t = i / 4.0;
        const double x = x0 + (kStabTipX - x0) * t;
        const double u = (x - kStabRootX) / (kStabTipX - kStabRootX);
        const double le = kStabRootLeY + (kStabTipLeY - kStabRootLeY) * u;
        const double chord = kStabRootChord + (kStabTipChord - kStabRootChord) * u;
        rings.push_back(loft::airfoilRing(V3(side * x, le, kStabZ), V3(0, -1, 0), V3(0, 0, 1), chord, 0.04, 0, 1, 10));
    }
    loft::loft(m, rings, paint, {true, true, true});
    const double spindleY = kStabRootLeY - kStabSpindleFraction * kStabRootChord;
    addPivot(m, V3(side * kStabRootX, spindleY, kStabZ));           // 0: spindle at the root
    addPivot(m, V3(side * (kStabRootX + 0.5), spindleY, kStabZ));  // 1: along the spindle
    return m;
}

Mesh rudder(double side) {
    Mesh m;
    const Paint paint = skinPaint(m);
    const double s0 = kRudderLow + 0.01, s1 = kRudderHigh - 0.01;
    std::vector<Ring> rings;
    for (int i = 0; i <= 3; ++i) {
        const double s = s0 + (s1 - s0) * i / 3.0;
        const double chord = kFinRootChord + (kFinTipChord - kFinRootChord) * s;
        rings.push_back(loft::airfoilRing(finPoint(s, 0, side), V3(0, -1, 0), finNormal(side), chord, 0.045,
                                          kRudderHingeFraction, 1, 6, true));
    }
    loft::loft(m, rings, paint, {true, true, true});
    // Top to bottom on both: the axis points down the hinge, so a negative
    // angle (right pedal) swings both trailing edges to the right.
    hinge(m, finPoint(s1, kRudderHingeFraction, side), finPoint(s0, kRudderHingeFraction, side));
    return m;
}

Mesh nozzle(double side) {
    Mesh m;
    const Paint paint = skinPaint(m);
    const int inside = m.addMaterial(finish("nozzle_inside", {58, 54, 52, 1.0f, 0.2f, 10.0f}));
    const int burner = m.addMaterial(finish("flame_holder", {36, 34, 34, 1.0f, 0.1f, 5.0f}));
    const V3 axisX(1, 0, 0), axisZ(0, 0, 1);
    const V3 c(side * kNozzleX, 0, kNozzleZ);
    auto ring = [&](double y, double r) { return loft::ellipseRing(V3(c.x, y, c.z), axisX, axisZ, r, r, 24); };
    const std::vector<Ring> shell = {ring(kNozzleFrontY + 0.3, kNozzleFrontRadius - 0.01),
                                     ring(kNozzleFrontY, kNozzleFrontRadius), ring(-7.35, 0.485),
                                     ring(kNozzleExitY, kNozzleExitRadius)};
    loft::loft(m, shell, paint);
    const Ring lip = ring(kNozzleExitY + 0.02, kNozzleExitRadius - 0.05);
    const Ring& exit = shell.back();
    for (size_t i = 0; i < exit.size(); ++i) {
        const size_t j = (i + 1) % exit.size();
        loft::polygonFacing(m, {exit[i], exit[j], lip[j], lip[i]}, V3(0, -1, 0), loft::solid(inside));
    }
    const Ring deep = ring(-7.30, 0.34);
    loft::loft(m, {lip, deep}, loft::solid(inside), {true, false, false, true});
    loft::polygonFacing(m, deep, V3(0, -1, 0), loft::solid(burner));
    addPivot(m, V3(c.x, kNozzleFrontY, c.z));  // 0: centre of the nozzle's front ring
    addPoint(m, V3(c.x, kNozzleExitY, c.z));   // 0: centre of the exit
    return m;
}

Mesh hook() {
    Mesh m;
    const int light = m.addMaterial(finish("hook_white", {215, 215, 210, 1.0f, 0.3f, 30.0f}));
    const int dark = m.addMaterial(finish("hook_black", {30, 30, 32, 1.0f, 0.3f, 30.0f}));
    // Lies along the belly aft of its hinge; the actuator swings the tip down.
    const V3 tip = kHookHinge + V3(0, -kHookLength, 0.08);
    const int bands = 6;
    for (int i = 0; i < bands; ++i) {
        const V3 a = loft::lerp(kHookHinge, tip, static_cast<double>(i) / bands);
        const V3 b = loft::lerp(kHookHinge, tip, static_cast<double>(i + 1) / bands);
        const double r0 = 0.045 - 0.012 * i / bands, r1 = 0.045 - 0.012 * (i + 1) / bands;
        loft::tube(m, {a, b}, {r0, r1}, 8, loft::solid(i % 2 ? dark : light));
    }
    // The claw at the tip, bent down and forward to catch the wire.
    loft::tube(m, {tip, tip + V3(0, -0.08, -0.05), tip + V3(0, -0.04, -0.13), tip + V3(0, 0.05, -0.14)},
               {0.04, 0.045, 0.04, 0.03}, 8, loft::solid(dark));
    addPivot(m, kHookHinge);                  // 0: hinge the actuator turns it about
    addPoint(m, tip + V3(0, 0.02, -0.14));    // 0: the claw's catching point
    return m;
}

Mesh airBrake() {
    Mesh m;
    const int outer = m.addMaterial(skin("brake_top", brakeTop()));
    const int inner = m.addMaterial(finish("brake_inside", {196, 80, 64, 1.0f, 0.2f, 20.0f}));
    const Paint paint = [outer, inner](const V3& n, const V3&) { return n.z > -0.3 ? outer : inner; };
    std::vector<Ring> rings;
    const int across = 10;
    for (int i = 0; i <= 6; ++i) {
        const double y = kBrakeHingeY - kBrakeLength * i / 6.0;
        const double w = kBrakeHalfWidth * (1.0 - 0.12 * i / 6.0);
        Ring r;
        for (int j = 0; j <= across; ++j) {
            const double x = w * (2.0 * j / across - 1);
            r.push_back({x, y, bodyTopZ(x, y) + 0.014});
        }
        for (int j = across; j >= 0; --j) {
            const double x = w * (2.0 * j / across - 1);
            r.push_back({x, y, bodyTopZ(x, y) + 0.003});
        }
        rings.push_back(r);
    }
    loft::loft(m, rings, paint, {true, true, true});
    addPivot(m, V3(0, kBrakeHingeY, bodyTopZ(0, kBrakeHingeY) + 0.008));  // 0: hinge at its front edge
    return m;
}

}  // namespace datagen::fighter
