/*
 * Defines the flight's globals with their starting values: the clock at zero and not started, a
 * full gun, centred keyboard axes, the default fog range and the clock at 12:30.
 */
#include "shell/flight_state.h"

double simTime = 0.0;
double pausedAt = 0.0;
uint8_t simStarted = 0;
uint8_t simPaused = 0;

int32_t shotsLeft = kShotsPerFlight;
double firingTime = 0.0;
uint8_t triggerHeld = 0;

uint8_t exitPrompt = 0;
uint8_t debugMode = 0;
int32_t curveViewIndex = 0;
uint8_t carrierFighter = 1;
uint8_t brakeKey = 0;
uint8_t aboveClouds = 0;
uint8_t viewVolumeUpdate = 1;
uint8_t zoomed = 0;
uint8_t mouseMoved = 0;
int32_t hudColourIndex = 0;
uint8_t groundWarning = 0;

float fogStart = kFogStart;
float fogEnd = kFogEnd;
int32_t cloudBlendA = 0;
int32_t cloudBlendB = 0;
uint8_t skyEnabled = 0;

int32_t debugCounter = 0;
int32_t lastKey = 0;
Vector3 shadowHitPoint;

int32_t clockHour = 12;
int32_t clockMinute = 30;

float keyPitch = 50.0f;
float keyRoll = 50.0f;
float keyYaw = 50.0f;
float keyThrottle = 50.0f;

// The same start point and speed that the main menu's F writes before loading the world, so a
// flight begins here either way.
Vector3 startPosition{240000.0f, -635071.0f, 500.0f};
float startSpeed = 230.0f;
