/*
 * Turns the header's constants into geometry. The wing and fins are straight-line planforms, and
 * the gear pivots and seat point are fixed positions. The canopy and leading-edge-extension
 * outlines are read from (y, value) tables by linear interpolation. The body section is blended
 * with Catmull-Rom splines between a table of stations. bodySection feeds both bodyTopZ and
 * lexPoint, and seatPoint depends on the pilot pose's eye position. Every table lists y falling,
 * nose first, and the lookups rely on that order. The Projection functions only pack fixed
 * rectangles through region.
 */
#include "aircraft/fighter_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "aircraft/pilot_pose.h"

namespace datagen::fighter {

namespace {

constexpr double kPi = 3.14159265358979323846;

// One row of the body outline. Rows must keep y strictly falling, because bodySection walks them
// in order and divides by the gap between neighbours.
struct Station {
    double y;
    Section s;
};

// Side and plan outline of the body without intakes, leading-edge
// extensions, fins and nozzles; nose first.
const std::vector<Station>& stations() {
    // Each row's numbers follow the Section field order: halfWidth, top, centre, bottom,
    // topExponent, bottomExponent. The table is built once, on the first call.
    static const std::vector<Station> table = {
        {kNoseY, {0.02, -0.03, -0.06, -0.09, 2.0, 2.0}},
        {8.30, {0.17, 0.10, -0.06, -0.23, 2.0, 2.0}},
        {7.60, {0.34, 0.34, -0.04, -0.41, 2.1, 2.2}},
        {6.80, {0.46, 0.59, -0.01, -0.56, 2.3, 2.4}},
        {kWindscreenBaseY, {0.53, 0.80, 0.05, -0.65, 2.6, 2.6}},
        {kCanopyArchY, {0.58, kSillZ, 0.10, -0.72, 4.0, 2.6}},
        {4.00, {0.60, kSillZ, 0.12, -0.76, 4.0, 2.6}},
        {2.75, {0.62, kSillZ + 0.04, 0.12, -0.80, 3.5, 2.8}},
        {2.30, {0.65, 0.93, 0.12, -0.82, 3.0, 2.8}},
        {1.00, {0.74, 0.88, 0.10, -0.86, 3.0, 3.0}},
        {-0.50, {0.93, 0.78, 0.05, -0.86, 3.2, 3.5}},
        {-2.00, {1.08, 0.70, 0.02, -0.84, 3.6, 3.8}},
        {-3.50, {1.14, 0.66, 0.00, -0.80, 3.8, 3.8}},
        {-5.00, {1.12, 0.62, -0.05, -0.76, 3.6, 3.6}},
        {-6.20, {1.06, 0.48, -0.10, -0.70, 3.0, 3.0}},
        {-7.00, {1.01, 0.30, -0.20, -0.66, 2.6, 2.6}},
    };
    return table;
}

// The curve passes through p1 at t = 0 and p2 at t = 1. For example, p0..p3 = 0, 0, 1, 1 at t =
// 0.5 gives 0.5 * (0.5 + 0.75 - 0.25) = 0.5.
double catmullRom(double p0, double p1, double p2, double p3, double t) {
    return 0.5 * ((2 * p1) + (-p0 + p2) * t + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t +
                  (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t);
}

// Linear through (y, value) pairs given with y falling.
double table(const std::vector<std::pair<double, double>>& t, double y) {
    // Values are clamped to the first entry above the table's first y and to the last entry below
    // its last y.
    if (y >= t.front().first) return t.front().second;
    for (size_t i = 0; i + 1 < t.size(); ++i)
        if (y >= t[i + 1].first) {
            // For example, the canopy widths {4.3, 0.53} and {3.2, 0.50} at y = 3.75 give u = 0.55
            // / 1.1 = 0.5, so the width is 0.515.
            const double u = (t[i].first - y) / (t[i].first - t[i + 1].first);
            return t[i].second + (t[i + 1].second - t[i].second) * u;
        }
    return t.back().second;
}

V3 pitchTurn(const V3& p, double degrees) { return loft::rotated(p, degrees, V3(1, 0, 0)); }

// a0..a1 and b0..b1 bound the area seen from the view, and rect is where that area lands in the
// picture. mirrorB flips b so a left-side part reuses right-side paint.
Projection region(Projection::View view, double a0, double a1, double b0, double b1, UvRect rect,
                  bool mirror = false) {
    Projection p;
    p.view = view;
    p.a0 = a0, p.a1 = a1, p.b0 = b0, p.b1 = b1;
    p.rect = rect;
    p.mirrorB = mirror;
    return p;
}

}  // namespace

// At the root the leading edge is at y = 1.97 with a chord of 4.81. At the tip (span 5.715) it is
// 1.97 - 0.5009 * 5.715 ≈ -0.89 with a chord of 1.68. At half span the chord is 3.245.
double wingLeadingEdge(double span) { return kWingRootLeY - kWingSweep * span; }
double wingChord(double span) { return kRootChord - (kRootChord - kTipChord) * span / kSemiSpan; }
// f = 0 lies on the leading edge and f = 1 on the trailing edge, since y falls aft.
V3 wingPoint(double span, double f, double side) {
    return {side * span, wingLeadingEdge(span) - f * wingChord(span), kWingZ};
}

V3 finRootLeadingEdge(double side) { return {side * kFinRootX, kFinRootLeY, kFinRootZ}; }
// With a 20 degree cant the span direction is (±0.342, 0, 0.940). finNormal is perpendicular to
// it, pointing outboard and slightly down.
V3 finSpanDirection(double side) {
    const double a = kFinCant * kPi / 180.0;
    return {side * std::sin(a), 0, std::cos(a)};
}
V3 finNormal(double side) {
    const double a = kFinCant * kPi / 180.0;
    return {side * std::cos(a), 0, -std::sin(a)};
}
// The chord shrinks linearly toward the tip, and the leading edge runs aft kFinSweep per metre of
// span. At spanFraction 1 the chord is 1.15 and the leading edge sits at y = -2.70 - 0.70 * 2.35 =
// -4.345.
V3 finPoint(double spanFraction, double f, double side) {
    const double chord = kFinRootChord + (kFinTipChord - kFinRootChord) * spanFraction;
    const V3 le = finRootLeadingEdge(side) + finSpanDirection(side) * (spanFraction * kFinSpan) +
                  V3(0, -kFinSweep * spanFraction * kFinSpan, 0);
    return le + V3(0, -f * chord, 0);
}

// The axle is at -1.95 + 0.36 = -1.59. The arm pivot is 0.30 above it at -1.29, and 0.15 inboard
// at x = ±1.21.
double mainAxleZ() { return kGroundZ + kMainWheelRadius; }
V3 mainArmPivot(double side) { return {side * (kMainWheelX - 0.15), kMainGearY, mainAxleZ() + kMainArmLength}; }
V3 noseStrutJoin() { return {0, kNoseGearY, kNoseStrutJoinZ}; }

V3 seatPilotPoint() { return {0.0, 0.22, 0.36}; }
// Works backward from the design eye: the pilot point plus the posed head's eye, turned by the
// recline, is subtracted from kDesignEye. Moving any of these moves the seat, not the eye.
V3 seatPoint() {
    const V3 eye = pilot::posed(pilot::Limb::Head, pilot::eye());
    return kDesignEye - pitchTurn(seatPilotPoint() + eye, kSeatRecline);
}

// Runs from i = 0 (x = +half, z = kSillZ) over the top to i = points (x = -half), and points must
// be above zero. The exponent 2/2.4 is below 1, so pow(|c|, e) is at least |c| and the arc bulges
// past an ellipse. grow widens and raises the arc by the same amount.
loft::Ring canopyArc(double y, int points, double grow) {
    static const std::vector<std::pair<double, double>> tops = {{kCanopyArchY, 1.48}, {4.9, 1.58}, {4.3, kCanopyTopZ},
                                                                {3.7, 1.55},         {3.2, 1.42}, {2.95, 1.24},
                                                                {kCanopyRearY, 0.99}};
    static const std::vector<std::pair<double, double>> widths = {
        {kCanopyArchY, 0.50}, {4.3, 0.53}, {3.2, 0.50}, {kCanopyRearY, 0.40}};
    const double top = table(tops, y) + grow, half = table(widths, y) + grow;
    loft::Ring r;
    for (int i = 0; i <= points; ++i) {
        const double a = kPi * i / points;
        const double c = std::cos(a), s = std::sin(a);
        const double e = 2.0 / 2.4;  // a little fuller than an ellipse
        r.push_back({half * (c < 0 ? -1 : 1) * std::pow(std::fabs(c), e), y, kSillZ + (top - kSillZ) * std::pow(s, e)});
    }
    return r;
}

// Outside the table's y range the span holds at 0.56 in front and 2.2 behind.
double lexEdge(double y) {
    static const std::vector<std::pair<double, double>> edge = {
        {kLexFrontY, 0.56}, {5.3, 0.72}, {4.5, 0.88}, {3.6, 1.06}, {2.8, 1.29},
        {2.0, 1.57},        {1.4, 1.86}, {0.9, 2.14}, {kLexRearY, 2.2}};
    return table(edge, y);
}

// Thickness grows linearly from 0.025 at kLexFrontY to 0.095 at kLexRearY, scaled by fullness. The
// lower surface drops half of that. The (1 - u²)^0.8 factor is 0 at u = 1, so both surfaces meet
// at the edge.
V3 lexPoint(double side, double y, double u, double surface, double fullness) {
    const double z0 = bodySection(y).centre + 0.02;
    const double thick = (0.025 + 0.07 * (kLexFrontY - y) / (kLexFrontY - kLexRearY)) * fullness;
    const double lift = surface > 0 ? thick : -0.5 * thick;
    return {side * (kLexRootX + (lexEdge(y) - kLexRootX) * u), y, z0 + lift * std::pow(1 - u * u, 0.8)};
}

Section bodySection(double y) {
    const auto& t = stations();
    if (y >= t.front().y) return t.front().s;
    if (y <= t.back().y) return t.back().s;
    size_t i = 0;
    while (i + 1 < t.size() && t[i + 1].y > y) ++i;
    const Station& a = t[i];
    const Station& b = t[i + 1];
    const Station& before = t[i > 0 ? i - 1 : 0];
    const Station& after = t[std::min(i + 2, t.size() - 1)];
    const double u = (a.y - y) / (a.y - b.y);
    auto blend = [&](double Section::*field) {
        return catmullRom(before.s.*field, a.s.*field, b.s.*field, after.s.*field, u);
    };
    Section s;
    s.halfWidth = std::max(0.01, blend(&Section::halfWidth));
    s.top = blend(&Section::top);
    s.centre = blend(&Section::centre);
    s.bottom = blend(&Section::bottom);
    s.topExponent = blend(&Section::topExponent);
    s.bottomExponent = blend(&Section::bottomExponent);
    return s;
}

// Gives the upper superellipse. At x = 0 it returns top. With exponent 2 and r = 0.6 the factor is
// sqrt(1 - 0.36) = 0.8, giving centre + 0.8 * (top - centre).
double bodyTopZ(double x, double y) {
    const Section s = bodySection(y);
    const double r = std::fabs(x) / s.halfWidth;
    if (r >= 1) return s.centre;
    return s.centre + (s.top - s.centre) * std::pow(1 - std::pow(r, s.topExponent), 1 / s.topExponent);
}

Projection skinTop() { return region(Projection::View::Top, -8.7, 8.8, -2.4, 2.4, {0, 1, 0.0, 0.3}); }
Projection skinBottom() { return region(Projection::View::Bottom, -8.7, 8.8, -2.4, 2.4, {0, 1, 0.3, 0.6}); }
Projection skinRight() { return region(Projection::View::Right, -8.7, 8.8, -1.3, 3.1, {0, 1, 0.6, 0.8}); }
Projection skinLeft() { return region(Projection::View::Left, -8.7, 8.8, -1.3, 3.1, {0, 1, 0.8, 1.0}); }

// The left wing uses the mirrored b range -6..0 and the same rect, so both wings show the right
// wing's painting.
Projection wingTop(double side) {
    return side > 0 ? region(Projection::View::Top, -3.3, 6.1, 0.0, 6.0, {0, 0.62, 0.5, 1.0})
                    : region(Projection::View::Top, -3.3, 6.1, -6.0, 0.0, {0, 0.62, 0.5, 1.0}, true);
}
Projection wingBottom(double side) {
    return side > 0 ? region(Projection::View::Bottom, -3.3, 6.1, 0.0, 6.0, {0, 0.62, 0.0, 0.5})
                    : region(Projection::View::Bottom, -3.3, 6.1, -6.0, 0.0, {0, 0.62, 0.0, 0.5}, true);
}
Projection stabTop(double side) {
    return side > 0 ? region(Projection::View::Top, -8.6, -5.1, 1.0, 3.6, {0.62, 1.0, 0.5, 0.85})
                    : region(Projection::View::Top, -8.6, -5.1, -3.6, -1.0, {0.62, 1.0, 0.5, 0.85}, true);
}
Projection stabBottom(double side) {
    return side > 0 ? region(Projection::View::Bottom, -8.6, -5.1, 1.0, 3.6, {0.62, 1.0, 0.15, 0.5})
                    : region(Projection::View::Bottom, -8.6, -5.1, -3.6, -1.0, {0.62, 1.0, 0.15, 0.5}, true);
}
Projection brakeTop() { return region(Projection::View::Top, -4.5, -2.8, -0.75, 0.75, {0.62, 1.0, 0.85, 1.0}); }

Projection panelFace() { return region(Projection::View::FromBehind, -0.55, 0.55, 0.35, 1.05, {0, 0.6, 0.6, 1.0}); }
Projection consoleTops() { return region(Projection::View::Top, 3.3, 5.5, -0.6, 0.6, {0, 0.6, 0.2, 0.6}); }
// Unlike the wings, the two walls are not mirrored, and each gets its own v band: 0.6–1.0 for the
// right wall and 0.2–0.6 for the left.
Projection tubWalls(double side) {
    // Seen from inside: the right wall from its left, the left wall from its right.
    return side > 0 ? region(Projection::View::Left, 2.6, 6.4, -0.4, 1.3, {0.6, 1.0, 0.6, 1.0})
                    : region(Projection::View::Right, 2.6, 6.4, -0.4, 1.3, {0.6, 1.0, 0.2, 0.6});
}

}  // namespace datagen::fighter
