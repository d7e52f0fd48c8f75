/*
 * Lays out and draws the heading tape: a caret at the centre, a tick on every fifth degree with a
 * label on every tenth, and the active waypoint's marker and bearing readout. Headings arrive in
 * 180..540 from tapeHeading. tapeX turns a degree offset from the current heading into a pixel x
 * between tapeLeftX and tapeRightX, which relayout derives from tapeCanvas.
 */
#include <cmath>
#include <cstdio>

#include "hud/hud.h"
#include "scene/model.h"

float Hud::tapeX(float d) const {
    // An offset of +tapeHalfRange lands on tapeLeftX and -tapeHalfRange on tapeRightX, so lower
    // headings lie to the left of the caret.
    return tapeCenterX - d / tapeHalfRange * (tapeRightX - tapeCenterX);
}

void Hud::setTape(float centerX, float y, float halfWidth, float halfRange, uint8_t fighter) {
    tapeCanvas[0] = centerX;
    tapeCanvas[1] = y;
    tapeCanvas[2] = halfWidth;
    // A non-positive half range falls back to 1 so tapeX never divides by zero; relayout then
    // turns the new canvas values into pixels.
    tapeHalfRange = halfRange > 0.0f ? halfRange : 1.0f;
    fighterLayout = fighter;
    relayout();
}

std::vector<TapeMark> Hud::tapeMarks(float h) const {
    std::vector<TapeMark> marks;
    float start = h - tapeHalfRange;
    if (start < 0.0f) start += 360.0f;
    // One step per degree across the tape. For example, at h 450 with a half range of 19, t runs
    // 431..469; n 440 gives d 10 and label 44-36, shown as "08" or "080"; n 450 sits at the caret
    // as "09".
    const int steps = static_cast<int>(2.0f * tapeHalfRange);
    for (int k = 0; k <= steps; ++k) {
        const float t = start + static_cast<float>(k);
        const int n = static_cast<int>(t);
        const float d = h - static_cast<float>(n);
        if (n % 10 == 0) {
            int label = static_cast<int>(t / 10.0f);
            if (label > 36) label -= 36;
            if (label < 0) label += 36;
            char text[16];
            std::snprintf(text, sizeof text, fighterLayout ? "%02d0" : "%02d", label);
            marks.push_back({tapeX(d), true, text});
        } else if (n % 5 == 0) {
            marks.push_back({tapeX(d), false, std::string()});
        }
    }
    return marks;
}

float Hud::waypointMarkX(float h, float b, float relative) const {
    float diff = h - b;
    if (diff < -180.0f) diff += 360.0f;
    if (diff > 180.0f) diff -= 360.0f;
    // Outside the tape the marker is pinned to an edge: a waypoint to the left (relative 0..180)
    // goes to tapeLeftX, any other to tapeRightX.
    if (std::fabs(diff) < tapeHalfRange) return tapeX(diff);
    return relative > 0.0f && relative < 180.0f ? tapeLeftX : tapeRightX;
}

bool Hud::drawHeadingTape(float dx, float dy) {
    if (aircraft == nullptr) return false;
    const Vector3& forward = aircraft->worldAxes[0];
    const float h = tapeHeading(forward.x, forward.y);
    const float y0 = (fighterLayout ? tapeY - ys(30.0f) : tapeY) + dy;
    const float labelOffset = fighterLayout ? xs(14.0f) : xs(10.0f);
    const float labelScale = xs(0.8f);

    std::vector<HudLine> lines;
    const float caretX = tapeCenterX + dx;
    lines.push_back({caretX, y0, caretX - xs(3.0f), y0 + ys(5.0f)});
    lines.push_back({caretX, y0, caretX + xs(3.0f), y0 + ys(5.0f)});
    std::vector<TapeMark> marks = tapeMarks(h);
    for (TapeMark& m : marks) {
        m.x += dx;
        lines.push_back({m.x, y0, m.x, y0 - ys(m.labelled ? 7.0f : 3.0f)});
    }

    std::string readout;
    float readoutX = 0.0f;
    if (!waypoints.empty()) {
        const Vector3& w = waypoints[static_cast<size_t>(activeWaypoint)];
        const Vector3& p = aircraft->position;
        const float b = tapeHeading(w.x - p.x, w.y - p.y);
        const float x = waypointMarkX(h, b, relativeBearing(p, forward, w)) + dx;
        lines.push_back({x, y0, x, y0 + ys(7.0f) + ys(3.0f)});
        // These steps bring the bearing to 1..360: 450 reads 090, 270 goes to -90 and back to 270,
        // and north stays 360.
        int value = static_cast<int>(b);
        if (value < 360) value -= 360;
        if (value < 0) value += 360;
        if (value > 360) value -= 360;
        char text[16];
        std::snprintf(text, sizeof text, "%03d", value);
        readout = text;
        readoutX = x - labelOffset;
    }
    drawLines(lines);
    for (const TapeMark& m : marks)
        if (m.labelled) printText(m.x - labelOffset, y0 - ys(3.0f), m.label.c_str(), labelScale, labelScale);
    if (!readout.empty())
        printText(readoutX, y0 + 3.0f * ys(7.0f) + ys(3.0f), readout.c_str(), labelScale, labelScale);
    return true;
}
