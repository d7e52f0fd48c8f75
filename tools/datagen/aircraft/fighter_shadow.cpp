// The carrier fighter's shadow: its plan view from the layout (body, leading
// edge extensions, wings, stabilators, canted fins, nozzles) filled black
// and blurred, so the ground darkens under the aircraft with soft edges.
//
// The picture spans the aircraft root's shadow corners: 14 m across (u, left
// wing tip toward u = 0) by 18 m along (v, nose toward v = 1, the picture's
// top row).
#include <cmath>

#include "aircraft/fighter_layout.h"
#include "datagen.h"
#include "kit/output.h"
#include "kit/raster.h"

namespace datagen {

namespace {

using namespace fighter;

constexpr int kSize = 128;               // pixels each way
constexpr double kHalfAcross = 7.0;      // m from the centre line to the picture's side
constexpr double kHalfAlong = 9.0;       // m from the centre to the picture's top
constexpr float kCoreAlpha = 0.62f;      // the darkest the shadow gets
constexpr float kBlurRadius = 1.6f;      // pixels of soft edge

// Aircraft metres (x right, y forward) to picture pixels.
Vec2 pixel(double x, double y) {
    return {static_cast<float>((x + kHalfAcross) / (2.0 * kHalfAcross) * kSize),
            static_cast<float>((kHalfAlong - y) / (2.0 * kHalfAlong) * kSize)};
}

Contour body() {
    Contour right, left;
    const double tail = -7.0;
    for (int i = 0; i <= 40; ++i) {
        const double y = kNoseY + (tail - kNoseY) * i / 40.0;
        const double w = bodySection(y).halfWidth;
        right.push_back(pixel(w, y));
        left.push_back(pixel(-w, y));
    }
    for (auto it = left.rbegin(); it != left.rend(); ++it) right.push_back(*it);
    return right;
}

Contour lex(double side) {
    Contour c;
    for (int i = 0; i <= 12; ++i) {
        const double y = kLexFrontY + (kLexRearY - kLexFrontY) * i / 12.0;
        c.push_back(pixel(side * lexEdge(y), y));
    }
    c.push_back(pixel(side * kLexRootX, kLexRearY));
    c.push_back(pixel(side * kLexRootX, kLexFrontY));
    return c;
}

Contour wing(double side) {
    return {pixel(0.0, wingLeadingEdge(0.0)), pixel(side * kSemiSpan, wingLeadingEdge(kSemiSpan)),
            pixel(side * kSemiSpan, wingLeadingEdge(kSemiSpan) - kTipChord),
            pixel(0.0, wingLeadingEdge(0.0) - kRootChord)};
}

Contour stabilator(double side) {
    return {pixel(side * kStabRootX, kStabRootLeY), pixel(side * kStabTipX, kStabTipLeY),
            pixel(side * kStabTipX, kStabTipLeY - kStabTipChord),
            pixel(side * kStabRootX, kStabRootLeY - kStabRootChord)};
}

// A fin seen from above: a thin strip leaning out by its cant.
Contour fin(double side) {
    const double out = kFinSpan * std::sin(kFinCant * 3.14159265358979 / 180.0);
    const double tipLe = kFinRootLeY - kFinSweep * kFinSpan;
    return {pixel(side * kFinRootX, kFinRootLeY), pixel(side * (kFinRootX + out), tipLe),
            pixel(side * (kFinRootX + out), tipLe - kFinTipChord),
            pixel(side * kFinRootX, kFinRootLeY - kFinRootChord)};
}

Contour nozzle(double side) {
    const double x = side * kNozzleX;
    return {pixel(x - kNozzleFrontRadius, kNozzleFrontY), pixel(x + kNozzleFrontRadius, kNozzleFrontY),
            pixel(x + kNozzleExitRadius, kNozzleExitY), pixel(x - kNozzleExitRadius, kNozzleExitY)};
}

}  // namespace

bool writeAircraftShadow(OutputTree& out) {
    // Each piece filled on its own and united, whichever way it winds.
    Mask mask = fillShape({body()}, kSize, kSize);
    for (double side : {1.0, -1.0})
        for (const Contour& c : {lex(side), wing(side), stabilator(side), fin(side), nozzle(side)})
            mask.unite(fillShape({c}, kSize, kSize));
    mask.blur(kBlurRadius);
    Canvas shadow(kSize, kSize);
    shadow.paint(mask, rgb(0, 0, 0), kCoreAlpha);
    return out.writeTga("shadows/shadow.tga", shadow, 4, false) &&
           out.writeText("shadows/shadow.ini", OutputTree::listLine("shadows/shadow.tga"));
}

}  // namespace datagen
