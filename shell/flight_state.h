// The flight's own state: the simulation clock and its pause, the gun's
// counters, the prompts, the debug switches and the keyboard's control
// axes. World loading sets up the flight's part; the time of day, the
// keyboard axes and the debug switches keep their values from flight to
// flight.
#pragma once

#include <cstdint>

#include "math/vector3.h"

// ---- simulation clock
// s since the flight began, frozen while paused. A double keeps a long
// flight's frame times exact.
extern double simTime;
extern double pausedAt;   // s, the simTime at which the pause began
extern uint8_t simStarted;  // 0 until the first P of a flight
extern uint8_t simPaused;

// ---- gun
constexpr int32_t kShotsPerFlight = 12000;
extern int32_t shotsLeft;
extern double firingTime;  // s the trigger has been held this flight
extern uint8_t triggerHeld;

// ---- prompts, switches
extern uint8_t exitPrompt;
extern uint8_t debugMode;
extern int32_t curveViewIndex;  // 0..8
extern uint8_t carrierFighter;  // always 1: the menu flies the carrier fighter
extern uint8_t brakeKey;        // W held
extern uint8_t aboveClouds;
extern uint8_t viewVolumeUpdate;  // 1: culling follows the camera
extern uint8_t zoomed;
extern uint8_t mouseMoved;
extern int32_t hudColourIndex;  // 0..4
// 1 while the ground lies ahead along the aircraft's motion; the HUD shows
// its warning cross then.
extern uint8_t groundWarning;

// ---- fog and clouds
constexpr float kFogStart = 5000.0f;  // m
constexpr float kFogEnd = 28000.0f;   // m
extern float fogStart;  // m
extern float fogEnd;    // m, never closer than fogStart + 100
// The cloud pass's two blend selectors, 0..10 each, stepped by B in debug mode.
extern int32_t cloudBlendA;
extern int32_t cloudBlendB;
// The sky is drawn while this is on; world loading turns it on.
extern uint8_t skyEnabled;

// ---- developer values shown by the debug overlay
extern int32_t debugCounter;   // D steps it by 100, J by 1 in debug mode
extern int32_t lastKey;        // the virtual-key code of the last key pressed
extern Vector3 shadowHitPoint; // m, where the shadow's first corner met the ground

// ---- time of day, hour 1..24 and minutes 0..50 in tens
extern int32_t clockHour;
extern int32_t clockMinute;

// ---- keyboard control axes, 0..100 with 50 centred
extern float keyPitch;
extern float keyRoll;
extern float keyYaw;
extern float keyThrottle;

// ---- where and how fast a flight starts (the main menu's F sets them)
extern Vector3 startPosition;  // m
extern float startSpeed;       // knots
