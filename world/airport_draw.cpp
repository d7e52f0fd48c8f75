// Drawing the airport, more of it the nearer the eye: the surface out to
// 38 km, the runway markings to 23 km, the buildings to 7 km and the fence
// to 5 km; the runway lights at dusk and at night.
#include <GL/gl.h>

#include <cmath>

#include "render/render_context.h"
#include "scene/mesh_list.h"
#include "world/airport.h"

namespace {

constexpr float kDegree = 0.01745329f;  // radians per degree

// Places on the runway: u metres to the right of its centreline (seen from
// the start, looking along it) and v metres along it from the start.
struct RunwayFrame {
    float startX, startY, z;
    float alongX, alongY;  // unit vector along the runway
    float rightX, rightY;  // unit vector to the right of it

    RunwayFrame(float x, float y, float elevation, float heading)
        : startX(x),
          startY(y),
          z(elevation),
          alongX(std::sin(heading * kDegree)),
          alongY(std::cos(heading * kDegree)),
          rightX(std::cos(heading * kDegree)),
          rightY(-std::sin(heading * kDegree)) {}

    void vertex(float u, float v, float height = 0.0f) const {
        glVertex3f(startX + rightX * u + alongX * v, startY + rightY * u + alongY * v, z + height);
    }
};

// Each end picture (half of the ends texture) and each repeat of the body
// picture covers the runway's width across and twice its width along.
constexpr float kPictureLengthPerWidth = 2.0f;

// Light spacing and layout, m.
constexpr float kEdgeLightSpacing = 60.0f;
constexpr float kEdgeLightOffset = 1.5f;    // outside the runway's edge
constexpr float kCautionZone = 600.0f;      // last part of the runway: yellow edge lights
constexpr float kEndLightSpacing = 3.0f;
constexpr float kApproachLength = 900.0f;
constexpr float kApproachSpacing = 30.0f;
constexpr float kApproachBarAt = 300.0f;    // before the start
constexpr float kApproachBarHalf = 15.0f;
constexpr float kLightHeight = 0.5f;
constexpr float kApproachLightHeight = 2.0f;
constexpr float kLightSize = 3.0f;  // pixels

// Light counts stay bounded whatever sizes the airport file gives.
constexpr int kMaxLightsInARow = 1000;

int lightIntervals(float span, float spacing) {
    const float n = std::ceil(span / spacing);
    return n < 1.0f ? 1 : n > kMaxLightsInARow ? kMaxLightsInARow : static_cast<int>(n);
}

// A row of lights across the runway at v, edge to edge, evenly spaced.
void endLights(const RunwayFrame& frame, float halfWidth, float v) {
    const int n = lightIntervals(2.0f * halfWidth, kEndLightSpacing);
    for (int i = 0; i <= n; ++i) frame.vertex(-halfWidth + 2.0f * halfWidth * i / n, v, kLightHeight);
}

}  // namespace

float Airport::domeAngle(float simTime) {
    if (!std::isfinite(simTime)) return 0.0f;
    double angle = std::fmod(static_cast<double>(simTime) * kDomeTurnRate, 360.0);
    if (angle < 0.0) angle += 360.0;
    return static_cast<float>(angle);
}

void Airport::draw(const uint32_t textures[kAirportTextureSlots], float r, float g, float b,
                   const Vector3& eye, float sunElevation, float simTime) const {
    if (renderContext == nullptr || textures == nullptr) return;
    const double dx = static_cast<double>(eye.x) - center.x;
    const double dy = static_cast<double>(eye.y) - center.y;
    const double dz = static_cast<double>(eye.z) - center.z;
    const double d = std::sqrt(dx * dx + dy * dy + dz * dz) / 1000.0;  // km
    if (!(d <= kAirportFarthest) || !renderContext->sphereVisible(center, radius)) return;

    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT |
                 GL_TEXTURE_BIT | GL_POINT_BIT | GL_LIGHTING_BIT | GL_POLYGON_BIT);
    // The surface lies on the levelled ground, which the terrain's coarse
    // levels of detail only approximate: it is painted over the land drawn
    // before it, without a depth test.
    glDepthMask(GL_FALSE);
    glDepthFunc(GL_EQUAL);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glColor4f(r, g, b, 1.0f);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (surfaceTexture != kNoTexture) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, textures[surfaceTexture]);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        const float z = static_cast<float>(elevation);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(x0, y0, z);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(x0 + width, y0, z);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(x0 + width, y0 + length, z);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(x0, y0 + length, z);
        glEnd();
    }

    if (d < kMarkingsReach && runwayTextureA != kNoTexture && runwayTextureB != kNoTexture)
        drawMarkings(textures[runwayTextureA], textures[runwayTextureB]);
    if (sunElevation < kLightsOnBelow) drawLights();
    if (d < kBuildingsReach) drawBuildings(simTime);
    glColor4f(r, g, b, 1.0f);
    if (d < kFenceReach && fenceTexture != kNoTexture) drawFence(textures[fenceTexture]);
    glPopAttrib();
}

void Airport::drawMarkings(uint32_t body, uint32_t ends) const {
    const float w = runway[2];
    const float l = runway[3];
    if (!(w > 0.0f && l > 0.0f)) return;
    const RunwayFrame frame(runwayStartX, runwayStartY, static_cast<float>(elevation), valueR5);
    const float half = w / 2.0f;
    // The end pictures take their full length unless the runway is shorter
    // than both together.
    const float endLength = std::fmin(w * kPictureLengthPerWidth, l / 2.0f);
    const float bodyLength = l - 2.0f * endLength;

    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, ends);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glBegin(GL_QUADS);
    // The start: the lower half, upright for an aircraft landing from v < 0.
    glTexCoord2f(0.0f, 0.0f);
    frame.vertex(-half, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    frame.vertex(half, 0.0f);
    glTexCoord2f(1.0f, 0.5f);
    frame.vertex(half, endLength);
    glTexCoord2f(0.0f, 0.5f);
    frame.vertex(-half, endLength);
    // The far end: the upper half, upright for one landing the other way.
    glTexCoord2f(0.0f, 0.5f);
    frame.vertex(half, l);
    glTexCoord2f(1.0f, 0.5f);
    frame.vertex(-half, l);
    glTexCoord2f(1.0f, 1.0f);
    frame.vertex(-half, l - endLength);
    glTexCoord2f(0.0f, 1.0f);
    frame.vertex(half, l - endLength);
    glEnd();

    if (bodyLength <= 0.0f) return;
    glBindTexture(GL_TEXTURE_2D, body);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    const float repeats = bodyLength / (w * kPictureLengthPerWidth);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    frame.vertex(-half, endLength);
    glTexCoord2f(1.0f, 0.0f);
    frame.vertex(half, endLength);
    glTexCoord2f(1.0f, repeats);
    frame.vertex(half, l - endLength);
    glTexCoord2f(0.0f, repeats);
    frame.vertex(-half, l - endLength);
    glEnd();
}

// Points of light added to the picture: white edge lights along both sides,
// yellow over the last stretch, green across the start, red across the far
// end, and a line of white approach lights with a crossbar before the start.
void Airport::drawLights() const {
    const float w = runway[2];
    const float l = runway[3];
    if (!(w > 0.0f && l > 0.0f)) return;
    const RunwayFrame frame(runwayStartX, runwayStartY, static_cast<float>(elevation), valueR5);
    const float half = w / 2.0f;
    const float edge = half + kEdgeLightOffset;

    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    // Hidden by the land and the buildings in front of them, hiding nothing.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    glEnable(GL_POINT_SMOOTH);
    glPointSize(kLightSize);
    glBegin(GL_POINTS);
    const int edgeIntervals = lightIntervals(l, kEdgeLightSpacing);
    for (int i = 0; i <= edgeIntervals; ++i) {
        const float v = l * i / edgeIntervals;
        if (v > l - kCautionZone)
            glColor3f(1.0f, 0.8f, 0.25f);
        else
            glColor3f(1.0f, 0.95f, 0.85f);
        frame.vertex(-edge, v, kLightHeight);
        frame.vertex(edge, v, kLightHeight);
    }
    glColor3f(0.2f, 1.0f, 0.35f);
    endLights(frame, half, -1.0f);
    glColor3f(1.0f, 0.15f, 0.1f);
    endLights(frame, half, l + 1.0f);
    glColor3f(1.0f, 1.0f, 0.9f);
    const int approachLights = static_cast<int>(kApproachLength / kApproachSpacing);
    for (int i = 1; i <= approachLights; ++i)
        frame.vertex(0.0f, -i * kApproachSpacing, kApproachLightHeight);
    const int barIntervals = lightIntervals(2.0f * kApproachBarHalf, kEndLightSpacing);
    for (int i = 0; i <= barIntervals; ++i)
        frame.vertex(-kApproachBarHalf + 2.0f * kApproachBarHalf * i / barIntervals,
                     -kApproachBarAt, kApproachLightHeight);
    glEnd();
    glDisable(GL_POINT_SMOOTH);
}

void Airport::drawBuildings(float simTime) const {
    if (meshes == nullptr) return;
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_LIGHTING);
    glDepthFunc(GL_LESS);
    glDisable(GL_TEXTURE_2D);
    const float z = static_cast<float>(elevation);
    for (int i = 0; i < buildingCount; ++i) {
        Model* mesh = meshes->find(buildingNames[i]);
        if (mesh == nullptr) continue;
        const Vector3 at(buildingPositions[i].x, buildingPositions[i].y, z);
        // The model stands on its origin: twice its radius about the
        // origin holds all of it.
        if (!renderContext->sphereVisible(at, 2.0f * mesh->radius)) continue;
        glMatrixMode(GL_MODELVIEW);
        glPushMatrix();
        glTranslatef(at.x, at.y, at.z);
        glRotatef(i == kTurningBuilding ? domeAngle(simTime) : buildingAngles[i], 0.0f, 0.0f,
                  1.0f);
        mesh->draw(true, false, 1);
        glPopMatrix();
    }
    glDisable(GL_LIGHTING);
}

// Strips of fence standing on the rectangle's four edges; the picture covers
// 24 m along by the fence's height and repeats along each side.
void Airport::drawFence(uint32_t texture) const {
    const float z0 = static_cast<float>(elevation);
    const float z1 = z0 + kFenceHeight;
    const float corners[5][2] = {
        {x0, y0}, {x0 + width, y0}, {x0 + width, y0 + length}, {x0, y0 + length}, {x0, y0}};
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.3f);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glBegin(GL_QUADS);
    for (int side = 0; side < 4; ++side) {
        const float* a = corners[side];
        const float* b = corners[side + 1];
        const float s = std::hypot(b[0] - a[0], b[1] - a[1]) / (2.0f * kFenceHeight);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(a[0], a[1], z0);
        glTexCoord2f(s, 0.0f);
        glVertex3f(b[0], b[1], z0);
        glTexCoord2f(s, 1.0f);
        glVertex3f(b[0], b[1], z1);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(a[0], a[1], z1);
    }
    glEnd();
}
