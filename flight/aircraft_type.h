// The constants that make one aircraft type, built in code for the two
// types the flight model knows: the carrier fighter and the V/STOL "merl".
#pragma once

#include <cstdint>

// Control-surface limits, degrees.
struct SurfaceLimits {
    float aileronDown = 0.0f;
    float aileronUp = 0.0f;
    float leadingEdge = 0.0f;  // largest leading-edge droop of the schedule
    float rudder = 0.0f;
    float stabilator = 0.0f;
};

struct AircraftType {
    float subStep = 0.05f;        // s
    float rollDamping = 0.0f;     // derivatives, shown as "RollDamp", "PitchDamp", "YawDamp"
    float pitchDamping = 0.0f;
    float yawDamping = 0.0f;
    float wingSpan = 0.0f;        // m
    float meanChord = 0.0f;       // m
    float wingArea = 0.0f;        // m^2
    float tailArea = 0.0f;        // one horizontal tail half, m^2
    float finArea = 0.0f;         // one vertical fin, m^2
    float internalFuel = 0.0f;    // kg
    float externalFuel = 0.0f;    // kg
    int32_t finCount = 1;
    float maxSpeedKnots = 0.0f;   // sea-level maximum speed
    float length = 0.0f;          // m
    float rollInertiaFactor = 1.0f;
    float maxThrustLbf = 0.0f;    // both engines together
    float tailLateralArm = 0.0f;  // m, tail forces about the roll axis
    float tailArm = 0.0f;         // m, horizontal tail about the pitch axis
    float finArm = 0.0f;          // m, fin about the yaw axis
    float finHeightArm = 0.0f;    // m, fin about the roll axis
    float zeroLiftDrag = 0.0f;    // subsonic CD0
    float highMachDrag = 0.0f;    // CD0 after the drag rise
    float emptyMass = 0.0f;       // kg
    int32_t tailLiftMode = 0;     // 0: tail curve at (angle - 2); 1: tail curve as an odd function
    float flapLiftFactor = 0.0f;
    float flapLiftScale = 0.0f;
    SurfaceLimits surfaceLimits;
    float pitchMomentBias = 0.0f;  // added to the pitching-moment coefficient
    float incidence = 0.0f;        // degrees added to the angle of attack for the lift curve
    float gearDragFactor = 1.0f;   // drag multiplier slope per sine of the gear angle
};

AircraftType merlType();
AircraftType vardexType();
