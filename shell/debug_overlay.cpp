/*
 * Prints text on the 1024 x 768 overlay canvas: the frame rate always, and in debug mode the
 * flight, camera, gear, terrain and sky values. drawDebugOverlay reads shared globals and swaps a
 * zero for any missing pointer. It hands each present aircraft, terrain and sky to its own print
 * helper. Every line goes through line, which formats into a fixed buffer and prints in the
 * current colour. The GL attributes are pushed before the overlay and popped after it, so the
 * blending enabled for debug mode does not reach later drawing.
 */
#include "shell/debug_overlay.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "flight/landing_gear.h"
#include "flight/player_aircraft.h"
#include "hud/hud.h"
#include "render/render_context.h"
#include "scene/camera.h"
#include "scene/model.h"
#include "shell/configuration.h"
#include "shell/flight_state.h"
#include "shell/interface_setup.h"
#include "shell/joystick.h"
#include "shell/screen_state.h"
#include "shell/window_state.h"
#include "shell/world_loading.h"
#include "world/sky.h"
#include "world/terrain.h"

namespace {

constexpr float kFeetPerMetre = 3.2808399f;

// One line in the current colour at a point of the 1024 x 768 canvas.
void line(float x, float y, float scale, const char* format, ...) {
    // vsnprintf cuts longer text off at 511 characters and always terminates the buffer.
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    renderContext->printScaled(x, y, text, 6, scale, scale);
}

void printFlightLines(const PlayerAircraft& a) {
    const Vector3& p = a.position;
    line(25.0f, 60.0f, 1.0f,
         "time:%d:%d (sun%3.2f) CL: %3.2f X:%4.1f Y:%4.1f Z:%4.1f hudpitchR:%f blend:%d %d %d",
         clockHour, clockMinute, sky != nullptr ? sky->sunElevation() : 0.0,
         a.lastLiftCoefficient, p.x, p.y, p.z,
         a.model != nullptr ? a.model->pitch() : 0.0f, cloudBlendA, cloudBlendB, debugCounter);
    line(110.0f, 364.0f, 1.0f, "LE aoa: %3.2f RE aoa:%3.2f", a.leftTailAngleOfAttack,
         a.rightTailAngleOfAttack);
    line(52.0f, 169.0f, 1.0f,
         "RollDamp:%2.3f YawDamp:%2.3f PitchDamp:%3.3f  AOA=%3.1f   %3.0f=Beta:  ", a.rollDamping,
         a.yawDamping, a.pitchDamping, a.angleOfAttack, a.sideslip);
    line(110.0f, 326.0f, 1.0f, "Heading=%3.0f/TRate:%3.1f d/s b%d h=%d", a.heading, a.turnRate,
         joystick.button, joystick.hat);
    // Without terrain the height falls back to the aircraft's z coordinate. For example, 100.7 m
    // prints as "100 m 330 ft", because both casts truncate toward zero.
    const double ground = terrain != nullptr ? terrain->heightAboveGround(p) : p.z;
    line(400.0f, 150.0f, 0.8f, "RAlt: %d m  %d ft", static_cast<int>(ground),
         static_cast<int>(ground * kFeetPerMetre));
}

void printSkyLines(const Sky& s) {
    const Vector3 fog = s.horizonColour();
    line(200.0f, 225.0f, 1.0f, "fog r:%1.5f, g:%1.5f, b:%1.5f", fog.x, fog.y, fog.z);
    const double age = s.lunarAge();
    line(810.0f, 45.0f, 1.0f, "lunarday: %2.3f , %2.1f", age, static_cast<double>(s.moonSlot));
    // When terrain or camera is missing, the block is a value-initialised BlockIndex.
    const BlockIndex block =
        terrain != nullptr && camera != nullptr ? terrain->blockOf(camera->eye) : BlockIndex{};
    line(100.0f, 250.0f, 0.8f,
         "R: %d s:%f t:%f Block:%d/%d rpm:%6.0f %d vol:%d /sun:%d y:%d m:%d d:%d  / %d:%d lat:%2.1f",
         terrain != nullptr ? terrain->blocksDrawn : 0, simTime,
         playerAircraft != nullptr ? playerAircraft->throttle : 0.0f, block.column, block.row,
         playerAircraft != nullptr ? playerAircraft->spoolState * 100.0f : 0.0f,
         playerAircraft != nullptr && playerAircraft->fuelAvailable ? 1 : 0, volume,
         static_cast<int>(s.sunElevation()), s.year, s.month, s.day, s.hour, s.minute,
         s.latitude);
}

void printTerrainLines(const Terrain& t, const Vector3& eye) {
    const BlockIndex block = t.blockOf(eye);
    line(100.0f, 750.0f, 1.0f, "BLOCK:%d - %d mult:%d mcc:%f %d %d %d", block.column, block.row,
         t.multitexture, t.insetU, t.blocksDrawn, t.blocksVisited, t.treesEnabled);
    // Only the low 32 bits of the terrain's address are printed, so the value fits %x where
    // pointers are 64 bits wide.
    line(200.0f, 700.0f, 1.0f, "gTerrain:%x /size:%d brake:%d",
         static_cast<unsigned>(reinterpret_cast<uintptr_t>(&t) & 0xFFFFFFFFu),
         static_cast<int>(t.vertices.size()),
         playerAircraft != nullptr ? playerAircraft->speedBrake.deploy : 0);
}

}  // namespace

void drawDebugOverlay() {
    // With no render context nothing is pushed or drawn.
    if (renderContext == nullptr) return;
    // Without a camera the rate reads 0.
    const float framesPerSecond = camera != nullptr ? static_cast<float>(camera->framesPerSecond) : 0.0f;
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    renderContext->beginOverlay();
    glColor3f(0.0f, 1.0f, 0.0f);
    line(25.0f, 25.0f, 1.0f, "%3.0fFPS", framesPerSecond);
    // Outside debug mode the frame-rate line is the only one drawn.
    if (debugMode != 0) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // With no camera the eye is the origin, and this eye is also the one passed to the terrain
        // lines.
        const Vector3 eye = camera != nullptr ? camera->eye : Vector3();
        const float lengthFeet =
            playerAircraft != nullptr ? playerAircraft->length * kFeetPerMetre : 0.0f;
        // The joystick's y is shown as pitch and its x as roll, both truncated to whole numbers.
        line(25.0f, 85.0f, 1.0f, "%3.0fFPS LB: %5.1f ft pitch= %d roll=%d ", framesPerSecond,
             lengthFeet, static_cast<int>(joystick.y), static_cast<int>(joystick.x));
        line(200.0f, 640.0f, 1.0f, "shadow p1.x%f, %f %f ", shadowHitPoint.x, shadowHitPoint.y,
             shadowHitPoint.z);
        line(800.0f, 25.0f, 1.0f, "sec:%f", simTime);
        const LandingGear* gear = landingGear;
        // Each value missing its camera or gear prints as 0.
        line(110.0f, 345.0f, 1.0f, "head: %3.1f , pitch: %3.1f  gearh:%f,%f,%f",
             camera != nullptr ? camera->heading() : 0.0f,
             camera != nullptr ? camera->pitch() : 0.0f, gear != nullptr ? gear->noseHeight : 0.0f,
             gear != nullptr ? gear->leftHeight : 0.0f, gear != nullptr ? gear->rightHeight : 0.0f);
        line(610.0f, 750.0f, 1.0f, "ev:%.1f %.1f %.1f", eye.x, eye.y, eye.z);
        line(100.0f, 380.0f, 1.0f, "gA: %d     gB:%d  %d", cloudBlendA, cloudBlendB, debugCounter);
        line(400.0f, 100.0f, 0.8f, "fog close %5.1f  far %5.1f", fogStart, fogEnd);
        line(113.0f, 720.0f, 1.0f, "ms x:%d y:%d p:%3.1f b:%3.1f  KEY:%d", mouseX, mouseY,
             camera != nullptr ? camera->lookPitch : 0.0f,
             camera != nullptr ? camera->lookYaw : 0.0f, lastKey);
        if (hud != nullptr)
            line(400.0f, 120.0f, 0.8f, "hud: %d %d %d", hud->debugCounters[0],
                 hud->debugCounters[1], hud->debugCounters[2]);
        // The helpers take references, so each runs only when its object exists. Inside, they
        // still check the other globals they read.
        if (playerAircraft != nullptr) printFlightLines(*playerAircraft);
        if (terrain != nullptr) printTerrainLines(*terrain, eye);
        if (sky != nullptr) printSkyLines(*sky);
    }
    renderContext->endOverlay();
    glPopAttrib();
}
