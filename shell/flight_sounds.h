// The flight's sounds and the intro: loaded with the world, updated once per
// flight frame, deleted with the world. Every sound that loads is usable on
// its own; a missing one is silent.
#pragma once

#include <cstdint>

struct Sound;

enum FlightSound {
    EngineSound,
    GunSound,
    AltitudeWarningSound,
    PullUpSound,
    FlapSound,
    TouchdownSound,
    kFlightSoundCount
};
constexpr int kMaxFlightSounds = 100;

// Entries in FlightSound order; null where a sound did not load.
extern Sound* flightSounds[kMaxFlightSounds];
// True while at least one flight sound is loaded.
extern bool soundEnabled;

// Null once a flight has loaded, and when it could not load.
extern Sound* introSound;

constexpr float kAltitudeWarningHeight = 100.0f;  // m above ground
constexpr float kLookAheadSeconds = 7.0f;         // s of flight ahead tested for ground
constexpr float kLookAheadMinimumSpeed = 1.0f;    // m/s; slower looks nowhere
constexpr float kPullUpSlowKnots = 150.0f;        // slower while climbing: no warning
// An arrival on the ground counts after the gear was off it this long, s of
// the flight's clock, so a wheel skipping on the runway does not thump again.
constexpr double kTouchdownRearm = 0.5;

// Engine playback rate as a factor of the file's: 0.6 at idle to 1.4 at
// full rpm, falling toward 0.3 as a stopped engine winds down. rpm and idle
// in percent.
float enginePitch(float rpm, float idleRpm);
// The intro's level in percent at t s after the program started: up over the
// first 3 s, down to nothing at 47 s.
float introPercent(float seconds);

// Stops the intro for good, then loads every flight sound at the master
// volume; true when any loaded.
bool loadFlightSounds();
void updateFlightSounds();
void unloadFlightSounds();
// The engine loop, when its sound loaded: the world starts it as the flight begins.
void startEngineSound();
// The gun's loop follows the trigger while the flight runs.
void setGunSound(bool firing);

// At program start: opens the sound device and plays the intro.
void startIntroSound();
// The intro's level from the time since the program started and the master
// volume; the menus call it every frame.
void updateIntroSound();
// At exit: the intro is deleted and the sound device closed.
void closeSounds();
