/*
 * Checks that PlayerAircraft turns an aircraft type into derived flight values and readouts. The
 * expected numbers are worked by hand at sea level. The tests cover aspect ratio, thrust, drag
 * area with and without a Mach drag-rise curve, masses, and the reset of per-flight state. They
 * also cover unit conversions, nozzle clamping and how it turns a model's thrust axis, curve
 * setters ignoring null, and zero-size types. The drag-rise curve is written into a temporary
 * working directory and loaded before any type is applied.
 */
#include "flight/player_aircraft.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flight/aero_curve.h"
#include "flight/aircraft_type.h"
#include "scene/model.h"
#include "support/temp_working_dir.h"

namespace {

// y = M / 2 between Mach 0 and 3.
const char* const kDragRiseFile =
    "Name: drag rise\n"
    "Pto:   2\n"
    "AP 0 0\n"
    "AP 3 1.5\n";

// Sea level by hand: density 1.224065 kg/m^3, speed of sound 340.397 m/s.
// merl: V = 575 x 0.5144 = 295.78 m/s, q = 0.5 x 1.224065 x 295.78^2 =
// 53544.15 Pa, T = 20280 x 4.448222 = 90209.94 N, M = 0.868927.
// Vardex: V = 709 x 0.5144 = 364.7096 m/s, q = 81408.32 Pa,
// T = 36400 x 4.448222 = 161915.28 N, M = 1.071424.
struct TypeCase {
    // Each row pairs a type factory with the values applyType should derive from it, and the
    // comments above the table show the arithmetic.
    const char* name;
    AircraftType (*type)();
    float aspectRatio;       // span^2 / area
    float maxThrust;         // N
    float dragAreaNoCurve;   // T / (q (1 + CD0))
    float dragAreaWithCurve; // T / (q (M / 2 x (CDhigh - CD0) + CD0))
    float fuel;              // kg
    float emptyMass;         // kg
};
// In the curved case the drag-rise term is M / 2 from the curve times (CDhigh - CD0), plus CD0;
// for merl that is 0.868927 / 2 = 0.434463.
const TypeCase kTypes[] = {
    // 9.25^2 / 21.37 = 4.003861; 90209.94 / (53544.15 x 1.0276) = 1.639526;
    // rise 0.434463 x 0.0338 = 0.0146849: 90209.94 / (53544.15 x 0.0422849) = 39.8435.
    {"merl", merlType, 4.003861f, 90209.94f, 1.639526f, 39.8435f, 1500.0f, 6336.0f},
    // 11.43^2 / 37.1 = 3.521426; 161915.28 / (81408.32 x 1.0239) = 1.942502;
    // rise 0.535712 x 0.0175 = 0.00937496: 161915.28 / (81408.32 x 0.03327496) = 59.7725.
    {"Vardex", vardexType, 3.521426f, 161915.28f, 1.942502f, 59.7725f, 6600.0f, 10810.0f},
};

TEST(PlayerAircraft, TypesThroughApplyType) {
    testsupport::TempWorkingDir dir;
    dir.writeFile("rise.cuv", kDragRiseFile);
    AeroCurve rise;
    ASSERT_TRUE(rise.load("rise.cuv"));
    for (const TypeCase& c : kTypes) {
        SCOPED_TRACE(c.name);
        PlayerAircraft plain;
        // These fields start away from what applyType leaves behind, so the checks below show that
        // applying a type resets them.
        plain.firstStep = false;
        plain.hoverControl = true;
        plain.nozzleAngle = 50.0f;
        plain.fuelAvailable = false;
        plain.applyType(c.type());
        EXPECT_NEAR(plain.aspectRatio, c.aspectRatio, 1e-5f);
        EXPECT_NEAR(plain.maxThrust, c.maxThrust, 0.05f);
        // The tolerance is relative to the expected drag area, so both types are held to the same
        // precision.
        EXPECT_NEAR(plain.dragArea, c.dragAreaNoCurve, c.dragAreaNoCurve * 1e-5f);
        EXPECT_EQ(plain.fuelMass, c.fuel);
        EXPECT_EQ(plain.emptyMass, c.emptyMass);
        EXPECT_TRUE(plain.firstStep);
        EXPECT_FALSE(plain.hoverControl);
        EXPECT_EQ(plain.nozzleAngle, 0.0f);
        EXPECT_TRUE(plain.fuelAvailable);

        PlayerAircraft curved;
        // The curve is set before applyType so that the drag area computed there uses M / 2 x
        // (CDhigh - CD0) + CD0 in place of 1 + CD0.
        curved.setDragRiseVsMachCurve(&rise);
        curved.applyType(c.type());
        // This is a looser relative tolerance than the plain case, over the curve-based product.
        EXPECT_NEAR(curved.dragArea, c.dragAreaWithCurve, c.dragAreaWithCurve * 1e-4f);
    }
}

// Spot-checks that single table fields are copied across unchanged, including the surface
// deflection limits.
TEST(PlayerAircraft, TableValuesReachTheAircraft) {
    PlayerAircraft merl;
    merl.applyType(merlType());
    EXPECT_EQ(merl.finCount, 1);
    EXPECT_EQ(merl.tailLiftMode, 0);
    EXPECT_FLOAT_EQ(merl.pitchDamping, 92.62f);
    EXPECT_FLOAT_EQ(merl.incidence, -3.61f);
    EXPECT_FLOAT_EQ(merl.surfaceLimits.stabilator, 22.0f);
    EXPECT_FLOAT_EQ(merl.surfaceLimits.leadingEdge, 0.0f);

    PlayerAircraft vardex;
    vardex.applyType(vardexType());
    EXPECT_EQ(vardex.finCount, 2);
    EXPECT_EQ(vardex.tailLiftMode, 1);
    EXPECT_FLOAT_EQ(vardex.meanChord, 3.5112f);
    EXPECT_FLOAT_EQ(vardex.rollInertiaFactor, 1.3f);
    EXPECT_FLOAT_EQ(vardex.flapLiftFactor, 1.75f);
    EXPECT_FLOAT_EQ(vardex.pitchMomentBias, 0.04394f);
    EXPECT_FLOAT_EQ(vardex.surfaceLimits.aileronUp, 45.0f);
    EXPECT_FLOAT_EQ(vardex.surfaceLimits.leadingEdge, 33.0f);
    EXPECT_FLOAT_EQ(vardex.surfaceLimits.rudder, 30.0f);
    EXPECT_FLOAT_EQ(vardex.highMachDrag, 0.0414f);
}

TEST(PlayerAircraft, WeightsAndSpeedsReadOut) {
    PlayerAircraft a;
    a.applyType(vardexType());
    // A fresh fighter carries 4600 + 2000 kg: 6600 x 2.20462 = 14550.49 lb,
    // and weighs (10810 + 6600) x 2.20462 = 38382.43 lb.
    EXPECT_NEAR(a.fuelPounds(), 14550.49f, 0.01f);
    // (10810 + 6600) x 2.20462 = 38382.43 lb, which is empty mass plus a full load of fuel.
    EXPECT_NEAR(a.grossWeightPounds(), 38382.43f, 0.02f);
    // Mass is empty mass plus fuel in kilograms: 10810 + 6600 = 17410.
    EXPECT_EQ(a.mass(), 17410.0f);
    // |(30, 40, 0)| = 50 m/s x 1.944 = 97.2 kn; 5 m/s up x 3.281 x 60 = 984.3 ft/min.
    a.velocity = Vector3(30.0f, 40.0f, 0.0f);
    // The two vectors differ on purpose. Airspeed reads velocity, while vertical speed reads the z
    // of velocityNext, so mixing them up would fail.
    a.velocityNext = Vector3(0.0f, 0.0f, 5.0f);
    EXPECT_NEAR(a.airspeedKnots(), 97.2f, 1e-4f);
    EXPECT_NEAR(a.verticalSpeed(), 984.3f, 1e-3f);
}

TEST(PlayerAircraft, NozzleAngleIsClampedAndTurnsTheThrust) {
    struct Case {
        float asked, stored;
        Vector3 thrust;  // world thrust axis of an unturned model: (0, cos a, sin a)
    };
    // Angles are clamped to the range 0 to 110 and NaN ends up as 0. For example, 120 is stored as
    // 110, so its thrust axis is (0, cos 110, sin 110).
    const Case cases[] = {
        {-5.0f, 0.0f, {0.0f, 1.0f, 0.0f}},
        {0.0f, 0.0f, {0.0f, 1.0f, 0.0f}},
        {30.0f, 30.0f, {0.0f, 0.8660254f, 0.5f}},
        {90.0f, 90.0f, {0.0f, 0.0f, 1.0f}},
        {110.0f, 110.0f, {0.0f, -0.3420201f, 0.9396926f}},
        {120.0f, 110.0f, {0.0f, -0.3420201f, 0.9396926f}},
        {NAN, 0.0f, {0.0f, 1.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        Model root;
        PlayerAircraft a;
        // With a root model attached, the thrust axis is written into root.worldAxes[3] and the
        // other parts are left null.
        a.setModelParts(&root, nullptr, nullptr);
        a.setNozzleAngle(c.asked);
        EXPECT_EQ(a.nozzleAngle, c.stored);
        const Vector3& t = root.worldAxes[3];
        EXPECT_NEAR(t.x, c.thrust.x, 1e-5f);
        EXPECT_NEAR(t.y, c.thrust.y, 1e-5f);
        EXPECT_NEAR(t.z, c.thrust.z, 1e-5f);
        // The nose stays where it was.
        EXPECT_NEAR(root.worldAxes[0].y, 1.0f, 1e-6f);
    }
    // With no model parts set, the clamp still applies.
    PlayerAircraft bare;
    bare.setNozzleAngle(120.0f);
    EXPECT_EQ(bare.nozzleAngle, 110.0f);
}

// Each setter given nullptr must leave the previously set curve in place.
TEST(PlayerAircraft, CurveSettersKeepTheSlotOnNull) {
    using Setter = void (PlayerAircraft::*)(AeroCurve*);
    struct Slot {
        Setter set;
        AeroCurve* PlayerAircraft::*slot;
    };
    const Slot slots[] = {
        {&PlayerAircraft::setLiftCurve, &PlayerAircraft::liftCurve},
        {&PlayerAircraft::setPitchMomentCurve, &PlayerAircraft::pitchMomentCurve},
        {&PlayerAircraft::setThrustVsRpmCurve, &PlayerAircraft::thrustVsRpmCurve},
        {&PlayerAircraft::setThrustRatioVsAltitudeCurve,
         &PlayerAircraft::thrustRatioVsAltitudeCurve},
        {&PlayerAircraft::setTailLiftCurve, &PlayerAircraft::tailLiftCurve},
        {&PlayerAircraft::setFuelFlowVsAltitudeCurve, &PlayerAircraft::fuelFlowVsAltitudeCurve},
        {&PlayerAircraft::setDragRiseVsMachCurve, &PlayerAircraft::dragRiseVsMachCurve},
        {&PlayerAircraft::setEnvelopeCurve, &PlayerAircraft::envelopeCurve},
        {&PlayerAircraft::setInducedDragCurve, &PlayerAircraft::inducedDragCurve},
    };
    AeroCurve curves[9];
    PlayerAircraft a;
    // Member pointers let all nine setter and slot pairs run through the same loop, each slot
    // getting its own curve.
    for (int i = 0; i < 9; ++i) (a.*slots[i].set)(&curves[i]);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(a.*slots[i].slot, &curves[i]) << i;
        (a.*slots[i].set)(nullptr);
        EXPECT_EQ(a.*slots[i].slot, &curves[i]) << i;
    }
}

// With zero span and area, the aspect ratio must come out 0, not the NaN of 0 / 0. Drag area and
// thrust must also be 0.
TEST(PlayerAircraft, DegenerateTypesGiveNumbers) {
    AircraftType t;  // every size zero
    PlayerAircraft a;
    a.applyType(t);
    EXPECT_EQ(a.aspectRatio, 0.0f);
    EXPECT_EQ(a.dragArea, 0.0f);
    EXPECT_EQ(a.maxThrust, 0.0f);
}

}  // namespace
