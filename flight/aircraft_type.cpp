/*
 * Builds the two aircraft types as AircraftType values returned by copy. Any field a builder does
 * not set keeps the default from the struct, so the merl's flap lift factor and scale stay 0. Some
 * of these numbers are repeated in the curve set's coverage check, so both places must change
 * together.
 */
#include "flight/aircraft_type.h"

AircraftType merlType() {
    AircraftType t;
    t.subStep = 0.05f;
    t.rollDamping = 0.324f;
    t.pitchDamping = 92.62f;
    t.yawDamping = 3.25f;
    t.wingSpan = 9.25f;
    t.meanChord = 2.7f;
    t.wingArea = 21.37f;
    t.tailArea = 2.225f;
    t.finArea = 2.98f;
    t.internalFuel = 1500.0f;
    t.externalFuel = 0.0f;
    t.finCount = 1;
    t.maxSpeedKnots = 575.0f;
    t.length = 15.0f;
    t.rollInertiaFactor = 1.0f;
    t.maxThrustLbf = 20280.0f;
    t.tailLateralArm = 2.1f;
    t.tailArm = 7.12f;
    t.finArm = 7.92f;
    t.finHeightArm = 1.0f;
    t.zeroLiftDrag = 0.0276f;
    t.highMachDrag = 0.0614f;
    t.emptyMass = 6336.0f;
    // Mode 0 looks up the tail curve at angle minus 2, which matches kMerlTailOffset in the curve
    // set.
    t.tailLiftMode = 0;
    // A leading-edge limit of 0 means no droop, and setupMerl attaches no leading-edge parts.
    t.surfaceLimits = {25.0f, 35.0f, 0.0f, 25.0f, 22.0f};
    t.pitchMomentBias = -0.127f;
    // This must equal kMerlIncidence in curve_set.cpp, or the coverage check tests the wrong input
    // range.
    t.incidence = -3.61f;
    t.gearDragFactor = 1.0f;
    return t;
}

AircraftType vardexType() {
    AircraftType t;
    t.subStep = 0.05f;
    t.rollDamping = 0.419f;
    t.pitchDamping = 35.62f;
    t.yawDamping = 3.2f;
    t.wingSpan = 11.43f;
    t.meanChord = 3.5112f;
    t.wingArea = 37.1f;
    t.tailArea = 4.09f;
    t.finArea = 4.84f;
    t.internalFuel = 4600.0f;
    t.externalFuel = 2000.0f;
    // finArea is per fin, so this type has twice that fin area in all.
    t.finCount = 2;
    t.maxSpeedKnots = 709.0f;
    t.length = 17.07f;
    t.rollInertiaFactor = 1.3f;
    t.maxThrustLbf = 36400.0f;
    t.tailLateralArm = 3.2f;
    t.tailArm = 5.4f;
    t.finArm = 3.0f;
    t.finHeightArm = 1.4f;
    t.zeroLiftDrag = 0.0239f;
    t.highMachDrag = 0.0414f;
    t.emptyMass = 10810.0f;
    t.tailLiftMode = 1;
    t.flapLiftFactor = 1.75f;
    t.flapLiftScale = 0.46f;
    t.surfaceLimits = {25.0f, 45.0f, 33.0f, 30.0f, 25.0f};
    t.pitchMomentBias = 0.04394f;
    // This must equal kVardexIncidence in curve_set.cpp.
    t.incidence = 4.309f;
    t.gearDragFactor = 1.0f;
    return t;
}
