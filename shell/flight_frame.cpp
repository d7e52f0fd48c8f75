#include "shell/flight_frame.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "flight/curve_viewer.h"
#include "flight/flight_step.h"
#include "flight/gun_system.h"
#include "flight/landing_gear.h"
#include "flight/player_aircraft.h"
#include "hud/hud.h"
#include "media/texture_library.h"
#include "platform/platform.h"
#include "render/render_context.h"
#include "scene/camera.h"
#include "scene/model.h"
#include "scene/part_actuator.h"
#include "scene/sun_probe.h"
#include "shell/aircraft_loading.h"
#include "shell/debug_overlay.h"
#include "shell/end_frame.h"
#include "shell/flight_sounds.h"
#include "shell/flight_state.h"
#include "shell/interface_setup.h"
#include "shell/main_loop.h"
#include "shell/main_window.h"
#include "shell/menu_drawing.h"
#include "shell/world_loading.h"
#include "world/airport.h"
#include "world/cloud_layer.h"
#include "world/sky.h"
#include "world/terrain.h"

namespace {

// The fog's colour until a sky gives the horizon's.
constexpr float kFogColour[3] = {0.885f, 0.67f, 0.62f};
// Without a sky the sun stands 60 degrees high in the south, so the
// aircraft is lit and its shadow falls on the ground in front of a chase view.
const Vector3 kFixedSunDirection{0.0f, -0.5f, 0.8660254f};
constexpr float kSunLightShare = 0.45f;
// The sun is probed and the flare aimed at a point this far from the eye
// towards it (m): inside every view's near and far planes.
constexpr float kSunDistance = 1000.0f;
const Vector3 kGlowColour{1.0f, 0.92f, 0.78f};
constexpr float kReflectionSize = 2.0f;  // m from the eye to each side of the box

constexpr double kRoundsPerSecond = 60.0;
constexpr float kShadowRay = 3500.0f;  // m from each corner away from the sun
constexpr float kRoundSize = 0.6f;     // m
constexpr int kRoundImage = 24;
constexpr int kPromptImage = 7;

// The free view sees a short way; the planes in use before it come back when
// it is left.
constexpr float kFreeViewNear = 2.3f;
constexpr float kFreeViewFar = 45000.0f;
struct FreeViewPlanes {
    bool active = false;
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
};
FreeViewPlanes freeViewPlanes;

// Whether anything of the frame was drawn over the sun.
SunProbe sunProbe;

Model* part(FighterPart p) { return fighterParts[p]; }

// The sky's horizon colour is the fog's, the clear colour and the terrain's tint.
Vector3 horizonColour() {
    if (sky != nullptr) return sky->horizonColour();
    return Vector3(kFogColour[0], kFogColour[1], kFogColour[2]);
}

Vector3 sunDirection() {
    if (sky == nullptr) return kFixedSunDirection;
    Vector3 sun = sky->sunPosition();
    normalize(sun);
    return sun;
}

// A shadow needs a sun well up: below 4 degrees it would stretch for miles.
bool sunCastsShadows() { return sky == nullptr || sky->sunElevation() > 4.0; }

void showPart(FighterPart p, bool visible) {
    if (part(p) != nullptr) part(p)->showTree(visible);
}

void drawPart(Model* model) {
    if (model != nullptr) model->draw(true, false, 1);
}

void drawTree(Model& model) {
    model.draw(true, false, 1);
    for (int i = 0; i < model.childCount; ++i) {
        Model* child = model.children[i];
        if (child != nullptr && child->attached && child->parent == &model) drawTree(*child);
    }
}

void drawOverlayImage(GLuint texture, float x0, float y0, float x1, float y1, float alpha) {
    renderContext->beginOverlay();
    drawCanvasImage(texture, x0, y0, x1, y1, alpha);
    renderContext->endOverlay();
}

// ---- frame steps

void clearToSky(const Vector3& horizon) {
    glClearColor(horizon.x, horizon.y, horizon.z, 1.0f);
    glViewport(0, 0, screenWidth, screenHeight);
    glEnable(GL_LIGHTING);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void choosePlanes(int mode) {
    RenderContext& rc = *renderContext;
    if (mode == 6) {
        if (!freeViewPlanes.active) freeViewPlanes = {true, rc.nearPlane, rc.farPlane};
        rc.setPerspective(kFreeViewNear, kFreeViewFar);
    } else if (freeViewPlanes.active) {
        rc.setPerspective(freeViewPlanes.nearPlane, freeViewPlanes.farPlane);
        freeViewPlanes.active = false;
    }
}

float targetDistance() {
    if (otherAircraft == nullptr || gunSystem->model == nullptr) return 0.0f;
    return static_cast<float>(length(subtract(otherAircraft->position, gunSystem->model->position)));
}

// The clock, and with it the gun's rounds and sight and the flight. False
// while paused: nothing advances then.
bool advanceClock() {
    if (simPaused != 0) {
        simTime = pausedAt;
        return false;
    }
    simTime = static_cast<double>(platform::milliseconds() - screenTimerStart) * 0.001;
    if (gunSystem != nullptr) {
        gunSystem->advance(simTime);
        gunSystem->predict(simTime, targetDistance());
    }
    if (playerAircraft != nullptr)
        stepFlight(*playerAircraft, carrierFighter != 0 ? landingGear : nullptr, simTime,
                   brakeKey != 0);
    return true;
}

// The HUD's radar altitude: the aircraft's height above the terrain under it.
void giveHudRadarAltitude() {
    Model* root = part(Fuselage);
    if (hud == nullptr || terrain == nullptr || root == nullptr) return;
    hud->radarAltitude = static_cast<float>(terrain->heightAboveGround(root->position));
}

void advanceActuators() {
    if (carrierFighter == 0) return;
    const float time = static_cast<float>(simTime);
    if (canopyActuator != nullptr) canopyActuator->advance(time);
    if (hookActuator != nullptr) hookActuator->advance(time);
}

// 60 rounds per second of trigger time at any frame rate: a frame fires the
// rounds the trigger time has come to since the last one, each with its own
// time 1/60 s apart ending at the frame's, so a burst flies as a stream.
void fireGun(double dt) {
    if (triggerHeld == 0 || !(dt > 0.0)) return;
    firingTime += dt;
    // The clock's milliseconds summed as doubles can fall a hair short of a
    // whole round.
    const double due = std::floor(firingTime * kRoundsPerSecond + 1e-6);
    const int32_t left =
        kShotsPerFlight - static_cast<int32_t>(std::min(due, static_cast<double>(kShotsPerFlight)));
    const int32_t rounds = shotsLeft - left;
    if (rounds <= 0) return;
    for (int32_t k = 0; k < rounds; ++k)
        if (gunSystem != nullptr)
            gunSystem->fire(simTime - static_cast<double>(rounds - 1 - k) / kRoundsPerSecond, 0.0f);
    shotsLeft = left;
}

void setFogAndLight(const Vector3& horizon) {
    glClearDepth(1.0);
    renderContext->setFog(horizon.x, horizon.y, horizon.z, 1.0f, fogStart, fogEnd);
    renderContext->setShading(true);
}

// The aircraft's shadow: its four corners cast away from the sun onto the
// ground, drawn only when all four land.
void drawShadow(const Vector3& sun) {
    Model* root = part(Fuselage);
    if (terrain == nullptr || root == nullptr || shadowTextures == nullptr ||
        shadowTextures->count < 1 || !sunCastsShadows())
        return;
    const Vector3 away = scale(sun, -kShadowRay);
    Vector3 hits[4];
    for (int i = 0; i < 4; ++i) {
        const Vector3 corner = add(root->position, root->worldCorners[i]);
        TerrainHit detail;
        if (!terrain->intersectSegment(corner, add(corner, away), hits[i], detail)) return;
    }
    shadowHitPoint = hits[0];
    // Corners run front-left, back-left, back-right, front-right: the
    // picture's top is the nose.
    static const float kTexCoords[4][2] = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    glPushAttrib(GL_ENABLE_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT | GL_COLOR_BUFFER_BIT |
                 GL_TEXTURE_BIT | GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    // Lifted towards the eye so the ground does not show through it.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    renderContext->setBlendMode(5);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glBindTexture(GL_TEXTURE_2D, shadowTextures->images[0].textureName);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        glTexCoord2f(kTexCoords[i][0], kTexCoords[i][1]);
        glVertex3f(hits[i].x, hits[i].y, hits[i].z);
    }
    glEnd();
    glPopAttrib();
}

// The dome, moon, sun and stars behind everything, for the flight's clock.
void drawSky() {
    if (sky == nullptr || skyEnabled == 0) return;
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_POLYGON_BIT |
                 GL_LIGHTING_BIT | GL_TEXTURE_BIT | GL_CURRENT_BIT);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_FOG);
    sky->update(clockHour, clockMinute);
    sky->drawDome();
    sky->drawMoon();
    sky->drawSun();
    sky->drawStars();
    glPopAttrib();
}

void drawTerrain(const Vector3& tint) {
    if (terrain == nullptr) return;
    terrain->tint = tint;
    terrain->draw(debugMode != 0);
}

// Without a sky the fixed sun stands 60 degrees up: no runway lights.
float sunElevation() { return sky != nullptr ? static_cast<float>(sky->sunElevation()) : 60.0f; }

void drawAirport(const Vector3& eye, const Vector3& horizon) {
    if (airport == nullptr) return;
    uint32_t names[kAirportTextureSlots] = {};
    if (airportTextures != nullptr)
        for (int i = 0; i < kAirportTextureSlots; ++i)
            names[i] = airportTextures->images[i].textureName;
    airport->draw(names, horizon.x, horizon.y, horizon.z, eye, sunElevation(),
                  static_cast<float>(simTime));
}

void drawClouds(const Vector3& eye, const Vector3& horizon) {
    clouds->draw(eye, horizon.x, horizon.y, horizon.z, cloudBlendA, cloudBlendB);
}

// The land and the airport, with the cloud layer drawn before them from
// below and after them from above, so the nearer of the two covers the other.
void drawLandAndClouds(const Vector3& horizon) {
    const Vector3 eye = camera != nullptr ? camera->eye : Vector3();
    const bool cloudsLast = clouds == nullptr || cloudsAfterTerrain(eye, *clouds);
    if (clouds != nullptr && !cloudsLast) drawClouds(eye, horizon);
    drawTerrain(horizon);
    drawAirport(eye, horizon);
    if (clouds != nullptr && cloudsLast) drawClouds(eye, horizon);
    aboveClouds = cloudsLast ? 1 : 0;
}

void setSunLight(const Vector3& sun, const Vector3& horizon) {
    renderContext->setupLight(0, sun.x, sun.y, sun.z, 0.0f, kSunLightShare * horizon.x,
                              kSunLightShare * horizon.y, kSunLightShare * horizon.z, false, 0.0f);
}

// A red line down to the ground, and the ground the aircraft flies at: a red
// line to where a ray ahead meets it, yellow along its normal there.
void drawDebugLines() {
    Model* root = part(Fuselage);
    if (debugMode == 0 || terrain == nullptr || root == nullptr) return;
    glPushAttrib(GL_ENABLE_BIT | GL_CURRENT_BIT);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    const Vector3 at = root->position;
    const Vector3 ground = terrain->groundPoint(at);
    glBegin(GL_LINES);
    glColor3f(1.0f, 0.0f, 0.0f);
    glVertex3f(ground.x, ground.y, ground.z);
    glVertex3f(at.x, at.y, at.z);
    Vector3 hit;
    TerrainHit detail;
    if (terrain->intersectSegment(at, add(at, Vector3(0.0f, 8000.0f, -4000.0f)), hit, detail)) {
        Vector3 normal = cross(subtract(detail.corners[1], detail.corners[0]),
                               subtract(detail.corners[2], detail.corners[0]));
        normalize(normal);
        if (normal.z < 0.0f) normal = scale(normal, -1.0);
        const Vector3 tip = add(hit, scale(normal, 25.0));
        glVertex3f(at.x, at.y, at.z);
        glVertex3f(hit.x, hit.y, hit.z);
        glColor3f(1.0f, 1.0f, 0.0f);
        glVertex3f(hit.x, hit.y, hit.z);
        glVertex3f(tip.x, tip.y, tip.z);
    }
    glEnd();
    glPopAttrib();
}

void drawRounds() {
    renderContext->fogOff();
    renderContext->lightingOn();
    if (gunSystem == nullptr || camera == nullptr) return;
    const GLuint image = interfaceImage(kRoundImage);
    for (const Projectile& round : gunSystem->projectiles)
        if (round.active)
            renderContext->drawBillboard(image, camera->eye, round.position, kRoundSize,
                                         kRoundSize, 1.0f, 0.3f, 0.2f, 1.0f, 5);
}

void drawCarrier() {
    if (carrier == nullptr) return;
    glColor3f(1.0f, 1.0f, 0.0f);
    glDisable(GL_BLEND);
    if (renderContext->sphereVisible(carrier->position, 2.0f * carrier->radius))
        carrier->draw(true, false, 1);
}

// The camera's view again with the aircraft at the origin, so that a close
// view of it keeps the precision floats lose far from the world's origin.
void applyCameraAroundAircraft(const Model& root) {
    const Vector3& o = root.position;
    const Vector3& e = camera->eye;
    const Vector3& t = camera->target;
    gluLookAt(static_cast<double>(e.x) - o.x, static_cast<double>(e.y) - o.y,
              static_cast<double>(e.z) - o.z, static_cast<double>(t.x) - o.x,
              static_cast<double>(t.y) - o.y, static_cast<double>(t.z) - o.z, camera->up.x,
              camera->up.y, camera->up.z);
}

void showSpeedBrake() {
    const bool out = playerAircraft != nullptr && playerAircraft->speedBrakeAngle() > 0.0f;
    showPart(AirBrake, out);
}

void drawOrbitView(Model& root) {
    showSpeedBrake();
    glPushMatrix();
    renderContext->setPerspective(2.0f, 5000.0f);
    glLoadIdentity();
    root.externallyPlaced = true;
    applyCameraAroundAircraft(root);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawTree(root);
    root.externallyPlaced = false;
    renderContext->setPerspective(2.5f, 333333.0f);
    glPopMatrix();
}

bool strictlyBetween(float v, float low, float high) { return v > low && v < high; }

// Reflection slots 0 to 4: front, back, left, right, top. The glass does
// not hide the sun: the probe lets the reflection over its pixel pass.
void drawCanopyReflection(float heading, float pitch) {
    if (reflectionTextures == nullptr || reflectionTextures->count < 5) return;
    GLuint faces[5];
    for (int i = 0; i < 5; ++i) faces[i] = reflectionTextures->images[i].textureName;
    sunProbe.beginSeeThrough(*renderContext);
    renderContext->drawCanopyReflection(kReflectionSize, faces, heading, pitch);
    sunProbe.endSeeThrough(*renderContext);
}

// The virtual cockpit: what the pilot can see of the aircraft from the seat,
// chosen by where the head looks (look angles in degrees, yaw to the left).
void drawCockpitView(Model& root) {
    renderContext->setPerspective(0.21f, 1550.0f);
    root.externallyPlaced = true;
    root.showTree(false);
    for (FighterPart p : {CockpitShell, EjectionSeat, RightElevator, LeftElevator, LeftRearFlap,
                          RightRearFlap, LeftFrontFlap, RightFrontFlap, LeftAileron, RightAileron,
                          LeftRudder, RightRudder, StickBase, Stick})
        showPart(p, true);
    Model* const* pilot = pilotParts[0];
    if (pilot[PilotBody] != nullptr) pilot[PilotBody]->showTree(true);
    for (PilotPart p : {PilotHead, PilotRightUpperArm, PilotLeftUpperArm})
        if (pilot[p] != nullptr) pilot[p]->showTree(false);
    showSpeedBrake();

    glViewport(0, 0, screenWidth, screenHeight);
    glPushMatrix();
    glLoadIdentity();
    applyCameraAroundAircraft(root);
    glClear(GL_DEPTH_BUFFER_BIT);
    const float h = camera->lookYaw;
    const float p = camera->lookPitch;
    if (strictlyBetween(p, -38.8f, 28.8f)) {
        if (strictlyBetween(h, -180.0f, -105.0f))
            for (FighterPart s : {RightAileron, RightElevator, RightRudder, RightFrontFlap,
                                  RightRearFlap})
                drawPart(part(s));
        if (strictlyBetween(h, 105.0f, 180.0f))
            for (FighterPart s : {LeftAileron, LeftElevator, LeftRudder, LeftFrontFlap,
                                  LeftRearFlap})
                drawPart(part(s));
    }
    if (p < 60.0f && std::fabs(h) > 50.0f) {
        drawPart(part(LeftSidePanel));
        drawPart(part(RightSidePanel));
    }
    drawCanopyReflection(h, p);
    if (p < 60.0f) drawPart(part(CockpitShell));
    if (part(EjectionSeat) != nullptr) drawTree(*part(EjectionSeat));
    if (p < -20.0f && strictlyBetween(h, -40.0f, 40.0f)) {
        drawPart(part(Stick));
        drawPart(part(StickBase));
    }
    root.externallyPlaced = false;
    glPopMatrix();
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    renderContext->setPerspective(2.4f, 120000.0f);
}

// The 2D panel over the whole window; its windscreen is transparent, so
// the scene shows through it.
void drawCockpitPicture() {
    if (cockpitTextures == nullptr || cockpitTextures->count < 1) return;
    drawOverlayImage(cockpitTextures->images[0].textureName, 0.0f, 0.0f, 1024.0f, 768.0f, 1.0f);
}

// ---- the HUD

struct HudValues {
    float pitch, roll, angleOfAttack, sideslip;
    float airspeed, altitude, gLoad, mach, verticalSpeed;
    int rpm;
};

HudValues hudValues(const Model& root) {
    HudValues v{root.pitch(), root.bank(), 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0};
    if (const PlayerAircraft* a = playerAircraft) {
        v.angleOfAttack = a->angleOfAttack;
        v.sideslip = a->sideslip;
        v.airspeed = a->airspeedKnots();
        v.altitude = a->altitudeFeet;
        v.gLoad = a->gLoad;
        v.mach = a->speedOfSound > 0.0f ? static_cast<float>(length(a->velocity)) / a->speedOfSound
                                         : 0.0f;
        v.verticalSpeed = a->verticalSpeed();
        v.rpm = static_cast<int>(a->rpmPercent());
    }
    return v;
}

// The HUD window's symbols: a viewport on the window rectangle (canvas
// units, grown by the given margins) moved by (dx, dy) pixels, with window
// pixel coordinates in it, the symbols moved with it.
void beginHudWindow(const Hud& h, float left, float top, float right, float bottom, float dx,
                    float dy) {
    const float x0 = h.xs(h.windowRect[0] - left) + dx;
    const float y0 = h.ys(h.windowRect[1] - top) + dy;
    const float x1 = h.xs(h.windowRect[2] + right) + dx;
    const float y1 = h.ys(h.windowRect[3] + bottom) + dy;
    glViewport(static_cast<GLint>(x0), static_cast<GLint>(h.screenHeight - y1),
               static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(x0, x1, y1, y0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glTranslatef(dx, dy, 0.0f);
}

void endHudWindow() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glViewport(0, 0, screenWidth, screenHeight);
}

void drawHudWindowSymbols(Hud& h, const HudValues& v) {
    h.drawPitchLadder(v.pitch, v.roll, v.angleOfAttack, v.sideslip);
    h.drawFlightPathMarker(v.angleOfAttack, v.sideslip);
    if (groundWarning != 0) h.drawGroundWarning(platform::milliseconds());
    h.drawGunsight();
    h.drawWaypointCue();
}

// The HUD view: the 2D panel, and the HUD on its glass.
void drawHudView(Model& root) {
    root.showTree(false);
    drawCockpitPicture();
    if (hud == nullptr) return;
    Hud& h = *hud;
    h.setFieldOfView(renderContext->fovY);
    renderContext->beginOverlay();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    h.drawElement();
    if (h.displayOn != 0) {
        const HudValues v = hudValues(root);
        h.captureView();
        h.shiftX = 0.0f;
        h.shiftY = 0.0f;
        h.drawCentreMark();
        h.drawReadoutBoxes();
        beginHudWindow(h, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        drawHudWindowSymbols(h, v);
        endHudWindow();
        h.drawHeadingTape(0.0f, 0.0f);
        h.drawGlass(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, true);
        h.drawHudText(v.airspeed, v.altitude, v.gLoad, v.mach, 0.0f, 0.0f, v.angleOfAttack,
                      v.verticalSpeed);
    }
    renderContext->endOverlay();
}

// The HUD as the pilot sees it from the virtual cockpit: fixed to the
// aircraft, so it moves on the window against the head's look angles.
void drawCockpitHud(Model& root) {
    if (hud == nullptr || camera == nullptr || std::fabs(camera->lookYaw) >= 90.0f) return;
    Hud& h = *hud;
    h.setFieldOfView(renderContext->fovY);
    const float yaw = camera->lookYaw;
    const float pitch = camera->lookPitch;
    const float ox = h.headOffsetX(yaw);
    const float oy = h.headOffsetY(pitch);
    // The HUD's boresight stands this far above the window's centre on the panel.
    const float down = h.ys(161.0f);
    h.captureView();
    renderContext->beginOverlay();
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    if (h.displayOn != 0 && std::fabs(yaw) <= 34.0f && pitch >= -36.6f && pitch <= 27.6f) {
        const HudValues v = hudValues(root);
        h.shiftX = ox;
        h.shiftY = oy + down;
        beginHudWindow(h, 6.0f, 171.0f, 6.0f, 89.0f, h.shiftX, h.shiftY);
        drawHudWindowSymbols(h, v);
        h.drawCentreMark();
        h.drawReadoutBoxes();
        endHudWindow();
        // The text moves as the symbols do, so the readouts stay in their boxes.
        h.drawCockpitText(v.airspeed, v.altitude, v.gLoad, v.mach, ox, oy + down, v.rpm,
                          v.angleOfAttack, v.verticalSpeed);
        h.drawHeadingTape(ox, oy + down - h.ys(40.0f));
    }
    h.drawGlass(6.0f, 171.0f, 6.0f, 89.0f, ox, oy + down, false);
    renderContext->endOverlay();
}

void drawAircraft() {
    Model* root = part(Fuselage);
    if (root == nullptr || camera == nullptr) return;
    switch (camera->mode) {
    case 0:
        drawHudView(*root);
        break;
    case 1:
    case 6:
        root->showTree(true);
        drawTree(*root);
        break;
    case 2:
        root->showTree(true);
        drawOrbitView(*root);
        break;
    case 4:
    case 5:
        drawCockpitView(*root);
        drawCockpitHud(*root);
        break;
    default:
        break;
    }
}

Vector3 sunPoint(const Vector3& sun) {
    const Vector3 eye = camera != nullptr ? camera->eye : Vector3();
    return add(eye, scale(sun, kSunDistance));
}

// Lens slots: 0 the glow, 1 the ring, 2 the spot.
void drawLensFlare(const Vector3& sun) {
    if (lensTextures == nullptr || lensTextures->count < 3) return;
    if (!(sun.z > 0.0f) || !sunProbe.unobscured(*renderContext)) return;
    renderContext->drawLensFlare(sunPoint(sun), kGlowColour, lensTextures->images[0].textureName,
                                 lensTextures->images[1].textureName,
                                 lensTextures->images[2].textureName);
}

void drawPrompt(float x0, float x1, const char* text, float x, float scaleY) {
    renderContext->beginOverlay();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawCanvasImage(interfaceImage(kPromptImage), x0, 236.0f, x1, 344.0f, 0.92f);
    glColor3f(0.0f, 0.0f, 0.0f);
    renderContext->printScaled(x, 300.0f, text, 6, 1.0f, scaleY);
    renderContext->endOverlay();
}

void drawPrompts() {
    if (simStarted == 0) drawPrompt(250.0f, 774.0f, "PRESS 'P' KEY TO START SIMULATION", 369.0f, 1.0f);
    if (exitButton.isEnabled()) {
        drawPrompt(347.0f, 677.0f, "EXIT ?(Y/N)", 449.0f, 1.3f);
        renderContext->beginOverlay();
        exitButton.draw(mouseX, mouseY);
        renderContext->endOverlay();
    }
}

}  // namespace

void flightFrame() {
    if (renderContext == nullptr) return;
    const Vector3 horizon = horizonColour();
    const Vector3 sun = sunDirection();
    clearToSky(horizon);
    updateFlightSounds();

    const double previousTime = simTime;
    if (advanceClock()) {
        advanceActuators();
        fireGun(simTime - previousTime);
    }

    giveHudRadarAltitude();

    if (camera != nullptr) {
        choosePlanes(camera->mode);
        camera->update();
    }
    if (viewVolumeUpdate != 0) renderContext->updateFrustum();

    setFogAndLight(horizon);
    drawSky();
    sunProbe.readBefore(*renderContext, sunPoint(sun));
    drawLandAndClouds(horizon);
    drawShadow(sun);
    setSunLight(sun, horizon);
    drawDebugLines();
    drawRounds();
    drawCarrier();
    drawAircraft();
    drawPrompts();
    drawLensFlare(sun);
    if (debugMode != 0) drawCurveViewer(*renderContext, curveViewIndex);
    drawDebugOverlay();
    endFrame();
}
