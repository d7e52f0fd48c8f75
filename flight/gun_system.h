// The aircraft's gun: rounds fired from the muzzle point with a small
// random dispersion, flown as point masses under gravity and Mach-dependent
// drag for a fixed lifetime, and a predicted trajectory from which the
// gunsight is drawn.
//
// Firing times: fire(time) takes the round's own firing time. A frame that
// fires several rounds fires the k-th of n at frameTime - (n - 1 - k) / 60 s;
// each starts at the muzzle and the next advance carries it from its own
// firing time to the frame's, so a burst flies as a stream 1/60 s apart.
//
// Range marks: configure sets the fixed marks 300, 600 and 900 m and a
// fourth, last entry that predict overwrites with the target's distance; the
// gunsight draws sightPoints[0..rangeMarkCount-1].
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
    // lead (s) > 0 starts the round where it would be after flying straight
    // for that long.
    bool fire(double time, float lead);
    // Carries every live round to time (s) in steps of at most `step`; a
    // round older than its lifetime is retired instead.
    void advance(double time);
    // Flies one undispersed round from the muzzle and keeps, per mark, the
    // point it reaches stamped with time plus its time of flight; each sight
    // point is the kept point whose stamp is nearest to time.
    void predict(double time, float targetDistance);
    // Drag coefficient of the round at a Mach number.
    float dragCoefficient(float mach) const;
    // Angle (degrees) a round is turned off the boresight for a draw x in
    // [-3, 3]: none at 0, the whole dispersion approached at the ends.
    float dispersionAngle(float x) const;
};
