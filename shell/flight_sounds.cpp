/*
 * Loads the flight's sound effects and the intro music, and drives them from the aircraft and the
 * flight clock. loadFlightSounds fills flightSounds and skips any file that fails, so every user
 * checks for null. Each call to updateFlightSounds starts or stops the altitude warning, pull-up,
 * flap and gun loops, retunes the engine to its RPM and plays a one-shot thump on touchdown. The
 * intro sound's volume follows introPercent of the seconds since startIntroSound. closeSounds
 * releases both sets and then the sound device.
 */
#include "shell/flight_sounds.h"

#include <algorithm>
#include <cmath>

#include "flight/landing_gear.h"
#include "flight/player_aircraft.h"
#include "media/sound.h"
#include "platform/platform.h"
#include "scene/model.h"
#include "shell/configuration.h"
#include "shell/flight_state.h"
#include "shell/world_loading.h"
#include "world/terrain.h"

Sound* flightSounds[kMaxFlightSounds] = {};
bool soundEnabled = false;
Sound* introSound = nullptr;

namespace {

const char* const kFlightSoundFiles[kFlightSoundCount] = {
    "Data/snd/enginea.wav", "Data/snd/gun.wav",      "Data/snd/alt.wav",
    "Data/snd/pullup.wav",  "Data/snd/flaploop.wav", "Data/snd/runwaycontact.wav",
};
const char* const kIntroFile = "Data/snd/intro.wav";

uint32_t programStartMs = 0;

// Touchdown: armed once the gear has been off the ground long enough.
bool touchdownArmed = false;
double airborneSince = -1.0;  // s of the flight's clock; below 0 while on the ground

Sound* sound(FlightSound which) { return flightSounds[which]; }

// Plays or stops a sound that loaded.
void follow(FlightSound which, bool on, bool loop) {
    Sound* s = sound(which);
    if (s == nullptr) return;
    if (on)
        s->play(loop);
    else
        s->stop();
}

bool gearOnGround() {
    return (landingGear != nullptr && landingGear->onGround) ||
           (playerAircraft != nullptr && playerAircraft->groundContact);
}

// The segment from the aircraft to where it will be in kLookAheadSeconds
// along its nose meets the ground.
bool groundAhead(const Model& root) {
    if (terrain == nullptr) return false;
    const float speed = static_cast<float>(length(root.velocity));
    // The negated comparison also rejects a NaN speed, so a NaN never reaches the terrain test.
    if (!(speed >= kLookAheadMinimumSpeed)) return false;
    // worldAxes[0] is taken as the nose direction, and the segment's length is speed times the
    // look-ahead time.
    const Vector3 ahead = add(root.position, scale(root.worldAxes[0], speed * kLookAheadSeconds));
    Vector3 hit;
    TerrainHit detail;
    return terrain->intersectSegment(root.position, ahead, hit, detail);
}

void updateEngine(const PlayerAircraft& aircraft) {
    Sound* engine = sound(EngineSound);
    if (engine == nullptr) return;
    const float rpm = aircraft.rpmPercent();
    const float idle = aircraft.idleRpmPercent;
    // Off and wound down below half of idle: the loop ends.
    if (!aircraft.fuelAvailable && rpm < 0.5f * idle) {
        engine->stop();
        return;
    }
    engine->setFrequency(
        static_cast<int32_t>(std::lround(enginePitch(rpm, idle) * engine->fileRate())));
    engine->play(true);
}

void updateTouchdown(bool running, bool onGround) {
    if (!running) return;
    if (!onGround) {
        if (airborneSince < 0.0) airborneSince = simTime;
        // The thump is armed only after kTouchdownRearm seconds off the ground, so a bounce
        // shorter than that stays silent.
        if (simTime - airborneSince >= kTouchdownRearm) touchdownArmed = true;
        return;
    }
    airborneSince = -1.0;
    if (!touchdownArmed) return;
    touchdownArmed = false;
    if (Sound* thump = sound(TouchdownSound)) {
        // Stop and then play restarts the one-shot from the beginning even if it is still
        // sounding.
        thump->stop();
        thump->play(false);
    }
}

}  // namespace

float enginePitch(float rpm, float idleRpm) {
    // A NaN RPM counts as 0, and the idle is kept within 1..99 so neither division can be by zero.
    const float r = std::isnan(rpm) ? 0.0f : std::clamp(rpm, 0.0f, 100.0f);
    const float idle = std::clamp(idleRpm, 1.0f, 99.0f);
    // The factor rises from 0.3 at 0 RPM to 0.6 at idle and 1.4 at full. With idle 60, RPM 80
    // gives 0.6+0.8*20/40 = 1.0, and RPM 30 gives 0.3+0.3*30/60 = 0.45.
    if (r >= idle) return 0.6f + 0.8f * (r - idle) / (100.0f - idle);
    return 0.3f + 0.3f * r / idle;
}

float introPercent(float seconds) {
    const float t = seconds + 0.8f;
    float percent = 0.0f;
    // The volume ramps to full over the first 3 s. Once seconds+0.8 passes 47 it falls
    // quadratically to 0 within 0.8 s: at 46.6 s, t is 47.4 and the volume is 100-25 = 75%.
    if (t < 47.0f)
        percent = seconds / 3.0f * 100.0f;
    else
        percent = 100.0f - (t - 47.0f) * (t - 47.0f) / (0.8f * 0.8f) * 100.0f;
    return std::clamp(percent, 0.0f, 100.0f);
}

bool loadFlightSounds() {
    // The intro sound is released before the flight sounds are loaded.
    delete introSound;
    introSound = nullptr;
    unloadFlightSounds();
    for (int i = 0; i < kFlightSoundCount; ++i) {
        Sound* s = new Sound();
        if (!s->initialize() || !s->load(kFlightSoundFiles[i])) {
            delete s;
            continue;
        }
        s->setVolume(static_cast<float>(volume));
        flightSounds[i] = s;
        // Sound counts as enabled if at least one file loaded.
        soundEnabled = true;
    }
    return soundEnabled;
}

void unloadFlightSounds() {
    for (Sound*& s : flightSounds) {
        delete s;
        s = nullptr;
    }
    soundEnabled = false;
    groundWarning = 0;
    touchdownArmed = false;
    airborneSince = -1.0;
}

void startEngineSound() {
    if (Sound* engine = sound(EngineSound)) engine->play(true);
}

void setGunSound(bool firing) {
    follow(GunSound, firing && simStarted != 0 && simPaused == 0, true);
}

void updateFlightSounds() {
    const Model* root = playerAircraft != nullptr ? playerAircraft->model : nullptr;
    if (root == nullptr) return;
    const bool running = simStarted != 0 && simPaused == 0;
    const bool onGround = gearOnGround();

    // With no terrain the height is taken as 1e9, so the altitude warning stays off.
    const double height = terrain != nullptr ? terrain->heightAboveGround(root->position) : 1e9;
    const bool low = std::trunc(height) < kAltitudeWarningHeight;
    follow(AltitudeWarningSound, running && !onGround && low, true);

    updateEngine(*playerAircraft);

    const bool slowClimb =
        playerAircraft->airspeedKnots() < kPullUpSlowKnots && root->pitch() > 0.0f;
    // A slow climb suppresses the pull-up warning even when the ground is ahead.
    groundWarning = !slowClimb && groundAhead(*root) ? 1 : 0;
    follow(PullUpSound, running && !onGround && groundWarning != 0, false);

    const bool flapsMoving = playerAircraft->flapsConfigured && playerAircraft->flaps.settled == 0;
    follow(FlapSound, running && flapsMoving, true);

    updateTouchdown(running, onGround);
    // The gun is turned on only through setGunSound; here it is stopped when paused or when the
    // trigger is released.
    if (!running || triggerHeld == 0) follow(GunSound, false, true);
}

void startIntroSound() {
    if (introSound != nullptr) return;
    programStartMs = platform::milliseconds();
    introSound = new Sound();
    if (!introSound->initialize() || !introSound->load(kIntroFile)) {
        delete introSound;
        introSound = nullptr;
        return;
    }
    updateIntroSound();
    introSound->play(false);
}

void updateIntroSound() {
    if (introSound == nullptr) return;
    const float t = static_cast<float>(platform::milliseconds() - programStartMs) * 0.001f;
    introSound->setVolume(introPercent(t) * static_cast<float>(volume) / 100.0f);
}

void closeSounds() {
    unloadFlightSounds();
    delete introSound;
    introSound = nullptr;
    platform::closeSoundDevice();
}
