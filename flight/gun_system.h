// The aircraft's gun: rounds fired from the muzzle point with a small
// random dispersion, flown as point masses under gravity and Mach-dependent
// drag for a fixed lifetime, and a predicted trajectory from which the
// gunsight is drawn.
#pragma once

#include <cstdint>

#include "math/vector3.h"

struct Model;
struct RandomGenerator;

struct Ammunition {
    float muzzleSpeed = 0.0f;   // m/s
    float formFactor = 0.0f;
    float mass = 0.0f;          // kg
    float crossSection = 0.0f;  // m^2
    float dispersion = 0.0f;    // arc-minutes
};

// muzzle speed (m/s), form factor, bullet weight (grains), calibre (mm),
// dispersion (arc-minutes).
Ammunition makeAmmunition(float muzzleSpeed, float formFactor, float grains, float calibreMm,
                          float dispersion);

struct Projectile {
    Vector3 force, forceNext;
    Vector3 position, positionNext;
    Vector3 velocity, velocityNext;
    double lastUpdate = 0.0;  // s
    bool active = false;
    double fireTime = 0.0;    // s
};

constexpr int kProjectileSlots = 100;
constexpr int kMaxRangeMarks = 8;
constexpr int kSightHistory = 255;

struct SightHistory {
    Vector3 points[kSightHistory];
    double stamps[kSightHistory] = {};
    int next = 0;
    int count = 0;
};

struct GunSystem {
    Model* model = nullptr;  // the aircraft's root; its point 0 is the muzzle
    RandomGenerator* random = nullptr;
    Projectile projectiles[kProjectileSlots];
    float rangeMarks[kMaxRangeMarks] = {};  // m; the last is the target's distance
    int rangeMarkCount = 0;
    Vector3 sightPoints[kMaxRangeMarks];    // what the gunsight draws
    SightHistory histories[kMaxRangeMarks];
    float lifetime = 1.5f;  // s
    float step = 0.01f;     // s, a round's integration step
    int32_t projectilesLeft = 0;
    Ammunition ammunition;

    void configure(Model* model_, float step_, int32_t projectiles, const Ammunition& ammunition_,
                   float lifetime_, RandomGenerator* random_);
    // Every round gone and the sight's history cleared, for a new flight.
    void reset();
    bool fire(double time, float lead);
    void advance(double time);
    void predict(double time, float targetDistance);
    // Drag coefficient of the round at a Mach number.
    float dragCoefficient(float mach) const;
};
