#include "flight/curve_viewer.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "flight/aero_curve.h"
#include "flight/curve_set.h"
#include "render/render_context.h"

namespace {

constexpr CurveFile kViewCurves[kCurveViewCount] = {
    MerlLiftCurve,           MerlTailLiftCurve,          MerlPitchMomentCurve,
    ThrustVsRpmCurve,        ThrustRatioVsAltitudeCurve, FuelFlowVsAltitudeCurve,
    VardexPitchMomentCurve,  VardexLiftCurve,            SpCurve,
};

constexpr int kSamples = 101;
// The plot's box on the canvas, y downwards.
constexpr float kLeft = 284.0f;
constexpr float kRight = 784.0f;
constexpr float kTop = 100.0f;
constexpr float kBottom = 500.0f;
constexpr float kMarkerHalf = 6.0f;

// Where value lies from low (0) to high (1); a range of zero width puts
// everything in its middle.
float fractionOf(float value, float low, float high) {
    return high == low ? 0.5f : (value - low) / (high - low);
}

float clampTo(float value, float low, float high) {
    return std::fmax(low, std::fmin(high, value));
}

float canvasX(const AeroCurve& curve, float x) {
    return kLeft + (kRight - kLeft) * fractionOf(x, curve.getXMin(), curve.getXMax());
}

// A value far outside the declared range stays on the canvas.
float canvasY(const AeroCurve& curve, float y) {
    const float fraction = fractionOf(y, curve.getYMin(), curve.getYMax());
    return clampTo(kTop + (kBottom - kTop) * (1.0f - fraction), 0.0f, 768.0f);
}

void printLabel(RenderContext& rc, float x, float y, const char* text) {
    rc.printScaled(x, y, text, 0, 1.0f, 1.0f);
}

}  // namespace

AeroCurve* curveOfView(int viewIndex) {
    if (viewIndex < 0 || viewIndex >= kCurveViewCount) return nullptr;
    return aeroCurves[kViewCurves[viewIndex]];
}

void drawCurveViewer(RenderContext& rc, int viewIndex) {
    drawCurvePlot(rc, curveOfView(viewIndex));
}

void drawCurvePlot(RenderContext& rc, AeroCurve* curve) {
    if (curve == nullptr || !curve->isLoaded()) return;
    const float marked = curve->getLastInput();

    rc.beginOverlayBox(0.0f, 0.0f, 1024.0f, 768.0f);
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glLineWidth(1.0f);

    const float xMin = curve->getXMin();
    const float xMax = curve->getXMax();
    glColor3f(1.0f, 0.0f, 0.0f);
    glBegin(GL_LINE_STRIP);
    for (int k = 0; k < kSamples; ++k) {
        const float t = static_cast<float>(k) / (kSamples - 1);
        const float y = curve->evaluate(xMin + (xMax - xMin) * t);
        glVertex2f(kLeft + (kRight - kLeft) * t, canvasY(*curve, y));
    }
    glEnd();

    // Looked up last, so the curve's last input is the marked one again.
    const float markedY = curve->evaluate(marked);
    // An input outside the plot is marked at its edge; the label tells where.
    const float mx = clampTo(canvasX(*curve, marked), kLeft, kRight);
    const float my = clampTo(canvasY(*curve, markedY), kTop, kBottom);
    glColor3f(1.0f, 1.0f, 0.0f);
    glBegin(GL_LINES);
    glVertex2f(mx - kMarkerHalf, my);
    glVertex2f(mx + kMarkerHalf, my);
    glVertex2f(mx, my - kMarkerHalf);
    glVertex2f(mx, my + kMarkerHalf);
    glEnd();
    glPopAttrib();
    rc.endOverlay();

    // Kept by hand: on Mesa a current colour popped after a display list
    // (the glyphs) has run does not take.
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    char text[300];
    glColor3f(1.0f, 1.0f, 1.0f);
    std::snprintf(text, sizeof text, "%.2f", curve->getYMax());
    printLabel(rc, kLeft - 100.0f, kTop + 8.0f, text);
    std::snprintf(text, sizeof text, "%.2f", curve->getYMin());
    printLabel(rc, kLeft - 100.0f, kBottom + 8.0f, text);
    std::snprintf(text, sizeof text, "%.2f", xMin);
    printLabel(rc, kLeft, kBottom + 32.0f, text);
    std::snprintf(text, sizeof text, "%.2f", xMax);
    printLabel(rc, kRight - 60.0f, kBottom + 32.0f, text);
    std::snprintf(text, sizeof text, "Curv Name: %s", curve->getName().c_str());
    printLabel(rc, kLeft, kTop - 24.0f, text);
    glColor3f(1.0f, 1.0f, 0.0f);
    std::snprintf(text, sizeof text, "x=%.1f", marked);
    printLabel(rc, mx + 10.0f, my - 10.0f, text);
    std::snprintf(text, sizeof text, "y=%.2f", markedY);
    printLabel(rc, mx + 10.0f, my + 10.0f, text);
    glColor4fv(colour);
}
