// The carrier fighter's three-leg landing gear: each wheel's height above
// the terrain becomes a spring-and-damper force, summed into one upward
// reaction, a pitch and roll moment and the wheels' friction; the legs are
// posed on the model, and extended or retracted on demand.
#pragma once

#include <cstdint>

#include "math/vector3.h"

struct Model;
struct Terrain;

// Swings one leg between its lowered pose (all angles 0) and its raised
// pose (the end values) at fixed rates, degrees and degrees per second.
struct GearLegActuator {
    bool lowered = true;
    float swing = 0.0f, turnB = 0.0f, turnC = 0.0f;
    float swingEnd = 0.0f, turnBEnd = 0.0f, turnCEnd = 0.0f;
    float swingRate = 0.0f, turnBRate = 0.0f, turnCRate = 0.0f;
    bool swingPositive = true, turnBPositive = true, turnCPositive = true;
    bool settled = true;
    bool raise = false;
    Model* part = nullptr;

    // A leg that only swings (the nose leg).
    void setup(float swingEnd_, bool swingPositive_, float swingRate_, Model* part_);
    // A leg that swings and turns about two more axes (the main legs).
    void setup(float swingEnd_, float turnBEnd_, float turnCEnd_, bool swingPositive_,
               bool turnBPositive_, bool turnCPositive_, float swingRate_, float turnBRate_,
               float turnCRate_, Model* part_);
    void step(float dt);
};

enum GearLeg { NoseLeg, LeftMainLeg, RightMainLeg, kGearLegCount };

struct LandingGear {
    GearLegActuator legs[kGearLegCount];  // the retraction movers, on the gear-up parts
    bool onGround = false;                // both main wheels touch
    float noseArm = 0.0f;                 // m ahead of the centre of gravity
    float mainArm = 0.0f;                 // m behind it
    float halfTrack = 0.0f;               // m
    float noseStiffness = 0.0f;           // N per m of compression
    float mainStiffness = 0.0f;           // N per degree of swing
    float leftSwing = 0.0f, rightSwing = 0.0f;  // degrees
    float noseForce = 0.0f, leftForce = 0.0f, rightForce = 0.0f;  // N
    float friction = 0.0f;                // N, the most the wheels can oppose motion with
    Model* noseLeg = nullptr;             // the gear-down parts
    Model* leftMainLeg = nullptr;
    Model* rightMainLeg = nullptr;
    Model* model = nullptr;               // the aircraft's root
    Terrain* terrain = nullptr;
    bool enabled = false;
    Vector3 moment;                       // N m, pitch, roll, yaw
    float noseHeight = 0.0f, leftHeight = 0.0f, rightHeight = 0.0f;  // m, "gearh"
    float swingLimit = 0.0f;              // degrees
    double previousTime = -1.0;           // s; below 0 until the first step of a flight
    float noseDamping = 0.0f, mainDamping = 0.0f;        // N per m/s of compression rate
    float noseForceLimit = 0.0f, mainForceLimit = 0.0f;  // N, what each leg can bear
    float noseCompression = 0.0f, leftCompression = 0.0f, rightCompression = 0.0f;  // m, last step

    void configure(Model* leftMainLeg_, Model* rightMainLeg_, Model* noseLeg_, Model* model_,
                   float noseArm_, float mainArm_, float halfTrack_, float designMass,
                   float swingLimit_, bool enabled_, Terrain* terrain_);
    // time (s); brake held; aircraftMass (kg); forwardSpeed (m/s along the
    // nose, negative backwards). False when the gear is not in use.
    bool step(double time, bool brake, float aircraftMass, float forwardSpeed);
    float totalReaction() const;
    // Refused on the ground: reverses every leg's move.
    void toggleGear();
    // 0 with the gear up, the leg's full swing with it down, degrees.
    float extensionAngle() const;
};
