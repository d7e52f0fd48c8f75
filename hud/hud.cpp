/*
 * Formats the readouts (time to go, altitude, waypoint distance) and holds the Hud's set-up,
 * layout, geometry and drawing helpers. The layout is stored in 1024 x 768 canvas units; each
 * setter records canvas values and relayout turns them into window pixels, so a window resize only
 * needs setScreenSize. project works only after captureView has saved the 3D matrices. drawLines
 * and printText draw every symbol twice, first a contrasting outline and then the HUD colour.
 */
#include "hud/hud.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "render/render_context.h"
#include "scene/model.h"

namespace {

constexpr double kRadiansPerDegree = 0.01745329;
constexpr double kDegreesPerRadian = 57.29578778;
// Beyond this the tangent of a view angle runs away; no symbol is useful there.
constexpr float kMaxViewAngle = 80.0f;  // degrees
// Below this horizontal speed (m/s) a time to go means nothing.
constexpr double kCrawl = 1.0;
constexpr double kMaxHoursShown = 99.0;
constexpr double kPi = 3.14159265358979;

// Rows follow setColourIndex's index: green, yellow, black, white, red.
constexpr float kColours[5][3] = {
    {0.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}};

float viewAngle(float degrees) {
    // A NaN or infinite angle counts as 0, and the rest is held within ±80 degrees, so tan stays
    // bounded.
    if (!std::isfinite(degrees)) return 0.0f;
    return std::clamp(degrees, -kMaxViewAngle, kMaxViewAngle);
}

}  // namespace

TimeToGo timeToGo(double distance, double speed) {
    TimeToGo t;
    if (!std::isfinite(distance) || !std::isfinite(speed) || speed < kCrawl || distance < 0.0)
        return t;
    // The result is truncated to whole seconds and capped at 359999 s, which reads 99:59:59. For
    // example, 10000 m at 250 m/s gives 40 s, shown as 0:0:40.
    const double seconds = std::min(std::trunc(distance / speed), kMaxHoursShown * 3600.0 + 3599.0);
    const long total = static_cast<long>(seconds);
    t.hours = static_cast<int>(total / 3600);
    t.minutes = static_cast<int>((total / 60) % 60);
    t.seconds = static_cast<int>(total % 60);
    return t;
}

std::string altitudeText(float radarAltitude, float altitudeFeet) {
    char text[32];
    // Radar metres are converted at 3.2808 ft per metre, so 100 m shows "R 328". Out of that band,
    // the barometric feet are clamped so the number stays bounded; a NaN shows 0.
    if (radarAltitude > 0.0f && radarAltitude < 1524.0f)
        std::snprintf(text, sizeof text, "R%4d", static_cast<int>(radarAltitude * 3.2808f));
    else
        std::snprintf(text, sizeof text, "%5d",
                      std::isfinite(altitudeFeet)
                          ? static_cast<int>(std::clamp(altitudeFeet, -99999.0f, 999999.0f))
                          : 0);
    return text;
}

std::string waypointText(double distance, int number) {
    char text[48];
    // Converts at 0.0005399568 nautical miles per metre, so 18520 m shows 10.0. A non-finite
    // distance shows 0.
    const double miles = std::isfinite(distance) ? std::min(distance * 0.0005399568, 99999.0) : 0.0;
    std::snprintf(text, sizeof text, "%3.1f WYPT% 2d", miles, number);
    return text;
}

std::string timeText(const TimeToGo& t) {
    char text[32];
    // Fields are padded with spaces, not zeros: 0 h 5 min 7 s prints " 0: 5: 7".
    std::snprintf(text, sizeof text, "%2d:%2d:%2d", t.hours, t.minutes, t.seconds);
    return text;
}

bool groundWarningLit(uint32_t millisecondsSinceStart) {
    // Within each 400 ms cycle, phase 0 and 200..399 are dark and 1..199 lit.
    const uint32_t phase = millisecondsSinceStart % 400u;
    return phase > 0u && phase < 200u;
}

float tapeHeading(float x, float y) {
    float h = static_cast<float>(std::atan2(static_cast<double>(x), static_cast<double>(y)) *
                                 kDegreesPerRadian);
    if (!std::isfinite(h)) h = 0.0f;
    if (h == 0.0f) h = 360.0f;
    // atan2 yields -180..180, and every value below 180 gains a turn. So east (1, 0) gives 450,
    // west gives 270, and north, first set to 360, stays 360. The result always lies in 180..540.
    if (h < 180.0f) h += 360.0f;
    if (h < 0.0f) h += 360.0f;
    return h;
}

// ---- set-up

void Hud::setup(float width, float height, float fov, RenderContext* context, const Model* model,
                int colourIndex) {
    textContext = context;
    aircraft = model;
    // setScreenSize runs relayout, so the pixel layout is valid before anything is drawn.
    setScreenSize(width, height);
    fieldOfView = fov;
    radarAltitude = 0.0f;
    displayOn = 1;
    // Also resets activeWaypoint to 0, so the index never points past an emptied list.
    clearWaypoints();
    setColourIndex(colourIndex);
}

void Hud::setScreenSize(float width, float height) {
    // The negated comparisons also reject NaN, keeping the previous size so scaleX and scaleY
    // never become zero.
    if (!(width > 0.0f) || !(height > 0.0f)) return;
    screenWidth = width;
    screenHeight = height;
    relayout();
}

// Every pixel value of the layout from its canvas values and the window size.
void Hud::relayout() {
    int px0, py0, px1, py1;
    canvasPoint(ladderCanvas[0], ladderCanvas[1], px0, py0);
    canvasPoint(ladderCanvas[2], ladderCanvas[3], px1, py1);
    const int corners[4][2] = {{px0, py0}, {px1, py0}, {px1, py1}, {px0, py1}};
    // The ladder corners go clockwise from the top-left corner, snapped to whole pixels.
    std::copy(&corners[0][0], &corners[0][0] + 8, &ladderCorners[0][0]);
    // Both ladder offsets and the marker offset scale with the window width, not its height.
    ladderOffsetX = scaleX() * ladderOffsetXFactor;
    ladderOffsetY = scaleX() * ladderOffsetYFactor;
    markerOffsetY = scaleX() * markerOffsetYFactor;
    centreX = xs(centreCanvas[0]);
    centreY = ys(centreCanvas[1]);
    tapeCenterX = xs(tapeCanvas[0]);
    tapeY = ys(tapeCanvas[1]);
    tapeHalfWidth = xs(tapeCanvas[2]);
    tapeRightX = tapeCenterX + tapeHalfWidth;
    tapeLeftX = tapeCenterX - tapeHalfWidth;
}

void Hud::setMarkerOffsetY(float factor) {
    markerOffsetYFactor = factor;
    // Updates the pixel value at once and keeps the factor, so a later relayout reproduces it.
    markerOffsetY = scaleX() * factor;
}

void Hud::setLadderOffsetX(float factor) {
    ladderOffsetXFactor = factor;
    ladderOffsetX = scaleX() * factor;
}

void Hud::setElement(float x0, float y0, float x1, float y1, GLuint picture) {
    elementRect[0] = x0;
    elementRect[1] = y0;
    elementRect[2] = x1;
    elementRect[3] = y1;
    elementTexture = picture;
}

void Hud::setWindowAndLadder(float x0, float y0, float x1, float y1, float cornerX0,
                             float cornerY0, float cornerX1, float cornerY1, GLuint picture,
                             float halfSpan, float centreHeight, float margin,
                             float offsetYFactor) {
    windowRect[0] = x0;
    windowRect[1] = y0;
    windowRect[2] = x1;
    windowRect[3] = y1;
    // The ladder stands centred on the given height whatever the corners say.
    const float half = (cornerY1 - cornerY0) * 0.5f;
    ladderCanvas[0] = cornerX0;
    ladderCanvas[1] = centreHeight - half;
    ladderCanvas[2] = cornerX1;
    ladderCanvas[3] = centreHeight + half;
    ladderTexture = picture;
    ladderHalfSpan = halfSpan;
    ladderMargin = margin;
    ladderOffsetYFactor = offsetYFactor;
    relayout();
}

void Hud::setCentreMark(float x, float y) {
    centreCanvas[0] = x;
    centreCanvas[1] = y;
    relayout();
}

void Hud::setMarker(float, float, float, float, GLuint texture) {
    // The four extents are ignored; the marker scale is always reset to 0.31.
    markerScale = 0.31f;
    markerTexture = texture;
}

void Hud::setGunsight(const Model* targetModel, float readoutX, float readoutY, float pipper, float mark, float tick, float box,
                      float rangeKm) {
    target = targetModel;
    sightReadoutX = readoutX;
    sightReadoutY = readoutY;
    pipperRadius = pipper;
    markRadius = mark;
    tickLength = tick;
    targetBox = box;
    // sightRangeKm is the reach beyond which drawGunsight leaves out range marks and the readout.
    sightRangeKm = rangeKm;
}

void Hud::clearWaypoints() {
    waypoints.clear();
    activeWaypoint = 0;
}

bool Hud::addWaypoint(const Vector3& point) {
    // Waypoints beyond kMaxWaypoints are refused rather than replacing older ones.
    if (static_cast<int>(waypoints.size()) >= kMaxWaypoints) return false;
    waypoints.push_back(point);
    return true;
}

void Hud::nextWaypoint() {
    if (waypoints.empty()) return;
    // Wraps from the last waypoint to the first; previousWaypoint wraps the other way.
    activeWaypoint = activeWaypoint + 1 >= static_cast<int>(waypoints.size()) ? 0 : activeWaypoint + 1;
}

void Hud::previousWaypoint() {
    if (waypoints.empty()) return;
    activeWaypoint = activeWaypoint <= 0 ? static_cast<int>(waypoints.size()) - 1 : activeWaypoint - 1;
}

void Hud::setColourIndex(int index) {
    // An out-of-range index takes the nearest end, so 7 gives red and -1 gives green.
    const float* c = kColours[std::clamp(index, 0, 4)];
    red = c[0];
    green = c[1];
    blue = c[2];
}

void Hud::adjustBrightness(float delta) {
    // Each component is clamped on its own, so brightening green by 0.2 gives (0.2, 1, 0.2), which
    // is paler than pure green.
    red = std::clamp(red + delta, 0.0f, 1.0f);
    green = std::clamp(green + delta, 0.0f, 1.0f);
    blue = std::clamp(blue + delta, 0.0f, 1.0f);
}

// ---- geometry

void Hud::canvasPoint(float x, float y, int& px, int& py) const {
    // Truncation rounds toward zero, so canvas points are snapped to whole pixels.
    px = static_cast<int>(std::trunc(scaleX() * x));
    py = static_cast<int>(std::trunc(scaleY() * y));
}

float Hud::headOffsetX(float yawDegrees) const {
    // The focal length comes from the half window width over tan of half the field of view; the
    // result is then scaled by height/width. At 1024 x 768 and 45 degrees, focal is about 1236,
    // and 10 degrees gives about 218 x 0.75, or about 163 pixels.
    const double focal = (screenWidth * 0.5) / std::tan(fieldOfView * 0.5 * kRadiansPerDegree);
    return static_cast<float>(std::tan(viewAngle(yawDegrees) * kRadiansPerDegree) * focal *
                              (screenHeight / screenWidth));
}

float Hud::headOffsetY(float pitchDegrees) const { return headOffsetX(pitchDegrees); }

float Hud::relativeBearing(const Vector3& position, const Vector3& heading,
                           const Vector3& waypoint) const {
    const double h = std::atan2(static_cast<double>(heading.x), static_cast<double>(heading.y));
    // The vector runs from the waypoint back to the aircraft, which is why a waypoint dead ahead
    // reads 180. For example, heading north with the waypoint straight ahead gives bx 0 and a
    // negative by, and atan2 returns 180.
    const double dx = static_cast<double>(position.x) - waypoint.x;
    const double dy = static_cast<double>(position.y) - waypoint.y;
    // Turned by the heading into the aircraft's frame (x right, y ahead).
    const double bx = dx * std::cos(h) - dy * std::sin(h);
    const double by = dx * std::sin(h) + dy * std::cos(h);
    return static_cast<float>(std::atan2(bx, by) * kDegreesPerRadian);
}

double Hud::waypointDistance() const {
    if (aircraft == nullptr || waypoints.empty()) return 0.0;
    const Vector3& w = waypoints[static_cast<size_t>(activeWaypoint)];
    const Vector3& p = aircraft->position;
    const double dx = static_cast<double>(w.x) - p.x;
    const double dy = static_cast<double>(w.y) - p.y;
    // The waypoint is taken at height zero, so its own z never enters the distance; the aircraft's
    // height does.
    const double dz = -static_cast<double>(p.z);
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

TimeToGo Hud::waypointTimeToGo() const {
    if (aircraft == nullptr) return TimeToGo();
    const Vector3& v = aircraft->velocity;
    // Only the horizontal speed is used, while the distance includes height.
    const double speed = std::sqrt(static_cast<double>(v.x) * v.x + static_cast<double>(v.y) * v.y);
    return timeToGo(waypointDistance(), speed);
}

void Hud::captureView() {
    // Must be called while the 3D scene's matrices and viewport are current; the HUD's 2D
    // projection set later would give wrong screen points.
    glGetDoublev(GL_MODELVIEW_MATRIX, viewModel);
    glGetDoublev(GL_PROJECTION_MATRIX, viewProjection);
    glGetIntegerv(GL_VIEWPORT, viewPort);
    viewCaptured = true;
}

bool Hud::project(const Vector3& world, float& sx, float& sy) const {
    if (!viewCaptured) return false;
    // In front of the eye: w of the clip point is the depth along the view.
    const double* m = viewModel;
    const double* p = viewProjection;
    const double eye[4] = {m[0] * world.x + m[4] * world.y + m[8] * world.z + m[12],
                           m[1] * world.x + m[5] * world.y + m[9] * world.z + m[13],
                           m[2] * world.x + m[6] * world.y + m[10] * world.z + m[14], 1.0};
    const double w = p[3] * eye[0] + p[7] * eye[1] + p[11] * eye[2] + p[15] * eye[3];
    // A point behind the eye would otherwise be mapped, mirrored, onto the screen by gluProject's
    // division by w.
    if (!(w > 0.0)) return false;
    double wx = 0.0, wy = 0.0, wz = 0.0;
    if (gluProject(world.x, world.y, world.z, viewModel, viewProjection, viewPort, &wx, &wy, &wz) !=
        GL_TRUE)
        return false;
    sx = static_cast<float>(wx);
    // GL window y counts up from the bottom, so it is flipped to the HUD's downward y.
    sy = screenHeight - static_cast<float>(wy);
    return std::isfinite(sx) && std::isfinite(sy);
}

// ---- drawing helpers

void Hud::outlineColour(float rgba[4]) const {
    const float luminance = 0.3f * red + 0.59f * green + 0.11f * blue;
    // For example, green gives luminance 0.59 and a black outline, while black gives 0 and a white
    // one; the outline is always half transparent.
    const float shade = luminance < 0.35f ? 1.0f : 0.0f;
    rgba[0] = rgba[1] = rgba[2] = shade;
    rgba[3] = 0.55f;
}

void Hud::drawLines(const std::vector<HudLine>& lines) const {
    if (lines.empty()) return;
    float outline[4];
    outlineColour(outline);
    // Push and pop restore the caller's GL state, so the disables and line width here never leak
    // out.
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_LINE_BIT | GL_COLOR_BUFFER_BIT |
                 GL_LIGHTING_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Draws a 3-pixel outline pass first, then the 1-pixel coloured pass over it, so each stroke
    // shows a dark or light rim on both sides.
    glLineWidth(3.0f);
    glColor4fv(outline);
    glBegin(GL_LINES);
    for (const HudLine& l : lines) {
        glVertex2f(l.x0, l.y0);
        glVertex2f(l.x1, l.y1);
    }
    glEnd();
    glLineWidth(1.0f);
    glColor4f(red, green, blue, 1.0f);
    glBegin(GL_LINES);
    for (const HudLine& l : lines) {
        glVertex2f(l.x0, l.y0);
        glVertex2f(l.x1, l.y1);
    }
    glEnd();
    glPopAttrib();
}

void Hud::drawCircle(float cx, float cy, float radius, std::vector<HudLine>& out) const {
    constexpr int kSegments = 16;
    for (int i = 0; i < kSegments; ++i) {
        // 16 chords approximate the circle; the radius is in pixels, so callers scale it with xs.
        const double a0 = 2.0 * kPi * i / kSegments;
        const double a1 = 2.0 * kPi * (i + 1) / kSegments;
        out.push_back({cx + radius * static_cast<float>(std::cos(a0)),
                       cy + radius * static_cast<float>(std::sin(a0)),
                       cx + radius * static_cast<float>(std::cos(a1)),
                       cy + radius * static_cast<float>(std::sin(a1))});
    }
}

void Hud::printText(float x, float y, const char* text, float sx, float sy) const {
    if (textContext == nullptr) return;
    float outline[4];
    outlineColour(outline);
    // Text is placed on the whole window, whatever viewport the symbols use.
    glPushAttrib(GL_CURRENT_BIT | GL_VIEWPORT_BIT);
    glViewport(0, 0, static_cast<GLsizei>(screenWidth), static_cast<GLsizei>(screenHeight));
    glColor4fv(outline);
    // The outline is the text drawn four times, one pixel off along each diagonal, before the
    // coloured copy on top.
    static const float kHalo[4][2] = {{1.0f, 1.0f}, {-1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    for (const auto& d : kHalo) textContext->printText(x + d[0], y + d[1], text, 6, sx, sy);
    glColor4f(red, green, blue, 1.0f);
    textContext->printText(x, y, text, 6, sx, sy);
    glPopAttrib();
}

void Hud::drawTurnedPicture(GLuint texture, const int corners[4][2],
                            const float texCoords[4][2]) const {
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT | GL_COLOR_BUFFER_BIT | GL_TEXTURE_BIT |
                 GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glColor4f(red, green, blue, 1.0f);
    // Modulate tints the texture by the HUD colour set above, and the texture's alpha blends it
    // over the scene.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBegin(GL_POLYGON);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(texCoords[i][0], texCoords[i][1]);
        glVertex2i(corners[i][0], corners[i][1]);
    }
    glEnd();
    glPopAttrib();
}
