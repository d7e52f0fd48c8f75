/*
 * Formats flight values into HUD readouts and draws the waypoint cue. Each draw method fills a
 * TextLine list at fixed canvas positions, keeping values within bounds through whole, shown and
 * format. printLines then maps each point to pixels, adds the truncated offset and prints the
 * line. A line with scale 0 takes the scale of the line before it, so the order of the pushes
 * matters. drawWaypointCue gathers its segments and draws them in one drawLines call.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "hud/hud.h"
#include "scene/model.h"

namespace {

// Readouts are whole numbers of a few digits; a value that is not one
// shows 0 rather than a conversion's undefined result.
int whole(float value) {
    if (!std::isfinite(value)) return 0;
    // Truncation goes toward zero after the clamp, so 12.9 gives 12 and -12.9 gives -12.
    return static_cast<int>(std::clamp(value, -999999.0f, 999999.0f));
}

// Non-finite values print as 0 and the rest stay within plus or minus 9999, so a %2.1f readout
// stays a few characters wide.
float shown(float value) { return std::isfinite(value) ? std::clamp(value, -9999.0f, 9999.0f) : 0.0f; }

struct TextLine {
    float x, y;   // canvas
    float scale;  // 0 keeps the scale of the line before
    std::string text;
};

std::string format(const char* pattern, int value) {
    char text[48];
    // snprintf stops at 47 characters plus the terminator, so a longer result is cut short instead
    // of running past the buffer.
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

std::string format(const char* pattern, float value) {
    char text[48];
    std::snprintf(text, sizeof text, pattern, static_cast<double>(value));
    return text;
}

}  // namespace

namespace {

void printLines(const Hud& hud, const std::vector<TextLine>& lines, float offsetX, float offsetY) {
    // Offsets are cut to whole pixels and a non-finite offset counts as 0, so every line moves by
    // the same whole-pixel amount.
    const float ox = std::isfinite(offsetX) ? std::trunc(offsetX) : 0.0f;
    const float oy = std::isfinite(offsetY) ? std::trunc(offsetY) : 0.0f;
    float scale = 1.0f;
    for (const TextLine& line : lines) {
        // In drawCockpitText the Mach and altitude lines have scale 0 and follow the airspeed
        // line, so both print at 0.9; placed before it, they would take 0.7 from the G line.
        if (line.scale > 0.0f) scale = line.scale;
        int px, py;
        hud.canvasPoint(line.x, line.y, px, py);
        hud.printText(static_cast<float>(px) + ox, static_cast<float>(py) + oy, line.text.c_str(),
                      hud.xs(scale), hud.ys(scale));
    }
}

}  // namespace

void Hud::drawCockpitText(float airspeed, float altitude, float gLoad, float mach, float offsetX,
                          float offsetY, int rpm, float angleOfAttack, float verticalSpeed) {
    const float y = fighterLayout ? 236.0f : 276.0f;
    std::vector<TextLine> lines;
    lines.push_back({405.0f, 354.0f, 0.7f, format("G  %2.1f", shown(gLoad))});
    if (fighterLayout) {
        lines.push_back({405.0f, 317.0f, 0.9f, format("{ %2.1f", shown(angleOfAttack))});
        // Vertical speed is rounded to tens toward zero: 1234 becomes 123.4, then 123, and prints
        // as 1230, while -1237 prints as -1230.
        lines.push_back({568.0f, 217.0f, 0.7f, format("%6d", whole(verticalSpeed / 10.0f) * 10)});
    }
    lines.push_back({408.0f, y, 0.9f, format("%3d", whole(airspeed))});
    lines.push_back({405.0f, 337.0f, 0.0f, format("M %2.2f", shown(mach))});
    lines.push_back({566.0f, y, 0.0f, altitudeText(radarAltitude, altitude)});
    // RPM is kept to 0..999 so the three-digit field never widens.
    lines.push_back({405.0f, 460.0f, 0.7f, format("RPM:%3d", std::clamp(rpm, 0, 999))});
    lines.push_back({510.0f, 420.0f, 0.8f, waypointText(waypointDistance(), activeWaypoint + 1)});
    lines.push_back({545.0f, 440.0f, 0.8f, timeText(waypointTimeToGo())});
    printLines(*this, lines, offsetX, offsetY);
}

// Prints the same readouts as drawCockpitText without RPM, with the waypoint lines smaller and
// placed nearer the centre.
void Hud::drawHudText(float airspeed, float altitude, float gLoad, float mach, float offsetX,
                      float offsetY, float angleOfAttack, float verticalSpeed) {
    const float y = fighterLayout ? 236.0f : 276.0f;
    std::vector<TextLine> lines;
    lines.push_back({405.0f, 354.0f, 0.7f, format("G  %2.1f", shown(gLoad))});
    if (fighterLayout) {
        lines.push_back({406.0f, 317.0f, 0.9f, format("{ %2.1f", shown(angleOfAttack))});
        lines.push_back({562.0f, 217.0f, 0.7f, format("%6d", whole(verticalSpeed / 10.0f) * 10)});
    }
    lines.push_back({408.0f, y, 0.9f, format("%3d", whole(airspeed))});
    lines.push_back({405.0f, 337.0f, 0.0f, format("M %2.2f", shown(mach))});
    lines.push_back({566.0f, y, 0.0f, altitudeText(radarAltitude, altitude)});
    lines.push_back({524.0f, 359.0f, 0.6f, waypointText(waypointDistance(), activeWaypoint + 1)});
    lines.push_back({524.0f, 379.0f, 0.6f, timeText(waypointTimeToGo())});
    printLines(*this, lines, offsetX, offsetY);
}

// The diamond on the active waypoint when it is in view, and the steering
// pointer: a small circle with a stroke towards the waypoint.
void Hud::drawWaypointCue() {
    if (aircraft == nullptr || waypoints.empty()) return;
    const Vector3 w(waypoints[static_cast<size_t>(activeWaypoint)].x,
                    waypoints[static_cast<size_t>(activeWaypoint)].y, 0.0f);
    std::vector<HudLine> lines;
    float sx, sy;
    // The diamond is added only when project yields a screen point; the pointer below is drawn
    // either way.
    if (project(w, sx, sy)) {
        sx -= shiftX;
        sy -= shiftY;
        // These are the halves of a 16-unit diamond; its four segments join the top and bottom
        // points to the left and right ones.
        const float hw = xs(16.0f) * 0.5f;
        const float hh = ys(16.0f) * 0.5f;
        lines.push_back({sx, sy - hh, sx - hw, sy});
        lines.push_back({sx, sy - hh, sx + hw, sy});
        lines.push_back({sx, sy + hh, sx - hw, sy});
        lines.push_back({sx, sy + hh, sx + hw, sy});
    }
    int cx, cy;
    canvasPoint(512.0f, 350.0f, cx, cy);
    drawCircle(static_cast<float>(cx), static_cast<float>(cy), xs(3.0f), lines);
    // The bearing is converted from degrees to radians. A bearing of 180 gives turn 0, so the
    // stroke ends at (cx, cy - ys(18)); a bearing of 90 gives a quarter turn, so it ends at (cx -
    // ys(18), cy).
    const double turn = (180.0 - relativeBearing(aircraft->position, aircraft->worldAxes[0], w)) *
                        0.01745329;
    // (0, -length) turned about z.
    const double length = -ys(18.0f);
    const float rx = static_cast<float>(-length * std::sin(turn));
    const float ry = static_cast<float>(length * std::cos(turn));
    lines.push_back({static_cast<float>(cx), static_cast<float>(cy), cx - rx, cy + ry});
    drawLines(lines);
}
