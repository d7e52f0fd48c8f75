/*
 * Tests for setupAircraft, which fills a PlayerAircraft for either aircraft type. The tests check
 * which global curve each slot takes, the type's engine, fuel and control-surface figures, that
 * the drag area is computed after the drag-rise curve is in place, and where the fighter's model
 * parts start. CurveGlobals points the shared aeroCurves array at its own curves so a pointer
 * shows which file was chosen. The fighter fixture needs a GL context, loads the aircraft models
 * in SetUp, maps fighterParts into an AircraftParts, and unloads them in TearDown.
 */
#include "flight/aircraft_setup.h"

#include <gtest/gtest.h>

#include <cmath>

#include "flight/aero_curve.h"
#include "flight/curve_set.h"
#include "flight/player_aircraft.h"
#include "scene/model.h"
#include "shell/aircraft_loading.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

// Fills the curve globals with distinct curves for one test and empties
// them again.
struct CurveGlobals {
    // Gives each global slot its own distinct curve, so comparing a slot's pointer with &curves[i]
    // shows which file index setup used.
    CurveGlobals() {
        for (int i = 0; i < kCurveFileCount; ++i) aeroCurves[i] = &curves[i];
    }
    // Nulls every slot so no pointer into this destroyed object is left for later tests.
    ~CurveGlobals() {
        for (AeroCurve*& curve : aeroCurves) curve = nullptr;
    }
    AeroCurve curves[kCurveFileCount];
};

TEST(AircraftSetup, EachTypeTakesItsOwnCurveFiles) {
    CurveGlobals globals;
    using Slot = AeroCurve* PlayerAircraft::*;
    struct Case {
        Slot slot;
        int merl, vardex;  // curve file, -1 for none
    };
    const Case cases[] = {
        {&PlayerAircraft::liftCurve, MerlLiftCurve, VardexLiftCurve},
        {&PlayerAircraft::pitchMomentCurve, MerlPitchMomentCurve, VardexPitchMomentCurve},
        {&PlayerAircraft::thrustVsRpmCurve, ThrustVsRpmCurve, ThrustVsRpmCurve},
        {&PlayerAircraft::thrustRatioVsAltitudeCurve, ThrustRatioVsAltitudeCurve,
         ThrustRatioVsAltitudeCurve},
        {&PlayerAircraft::tailLiftCurve, MerlTailLiftCurve, VardexTailLiftCurve},
        {&PlayerAircraft::fuelFlowVsAltitudeCurve, FuelFlowVsAltitudeCurve,
         FuelFlowVsAltitudeCurve},
        {&PlayerAircraft::dragRiseVsMachCurve, DragRiseVsMachCurve, DragRiseVsMachCurve},
        {&PlayerAircraft::envelopeCurve, -1, VardexEnvelopeCurve},
        {&PlayerAircraft::inducedDragCurve, -1, VardexInducedDragCurve},
    };
    PlayerAircraft merl, vardex;
    // Empty parts, no extra argument, the origin and zero speed and heading: only the
    // type-dependent data is checked here.
    setupAircraft(merl, MerlAircraft, AircraftParts(), nullptr, Vector3(), 0.0f, 0.0f);
    setupAircraft(vardex, VardexAircraft, AircraftParts(), nullptr, Vector3(), 0.0f, 0.0f);
    for (const Case& c : cases) {
        // Tags each case with its fighter file index, so a failing slot can be told apart.
        SCOPED_TRACE(c.vardex);
        EXPECT_EQ(merl.*c.slot, c.merl < 0 ? nullptr : &globals.curves[c.merl]);
        EXPECT_EQ(vardex.*c.slot, &globals.curves[c.vardex]);
    }
}

// The engine, fuel and surfaces of each type: idle rpm sqrt(idle drive /
// full drive), 27.99 % for the merl (setting 10, drag 0.11) and 54.61 % for
// the fighter (50, 0.01).
TEST(AircraftSetup, EngineFuelAndSurfacesOfEachType) {
    PlayerAircraft merl, vardex;
    setupAircraft(merl, MerlAircraft, AircraftParts(), nullptr, Vector3(), 0.0f, 0.0f);
    setupAircraft(vardex, VardexAircraft, AircraftParts(), nullptr, Vector3(), 0.0f, 0.0f);
    // Exact float equality: these constants must come through without arithmetic.
    EXPECT_EQ(merl.emptyMass, 6336.0f);
    EXPECT_NEAR(merl.idleRpmPercent, 27.99f, 0.01f);
    EXPECT_EQ(merl.maxFuelFlow, 12868.0f);
    EXPECT_FALSE(merl.speedBrakeConfigured);
    EXPECT_FALSE(merl.flapsConfigured);
    EXPECT_EQ(vardex.emptyMass, 10810.0f);
    EXPECT_NEAR(vardex.idleRpmPercent, 54.61f, 0.01f);
    EXPECT_EQ(vardex.idleFuelFlow, 700.0f);
    EXPECT_EQ(vardex.maxFuelFlow, 10000.0f);
    ASSERT_TRUE(vardex.speedBrakeConfigured);
    ASSERT_TRUE(vardex.flapsConfigured);
    EXPECT_EQ(vardex.speedBrake.travel, 60.0f);
    EXPECT_EQ(vardex.speedBrake.rate, 24.0f);
    EXPECT_EQ(vardex.speedBrake.positiveTurn, 0);
    EXPECT_EQ(vardex.speedBrake.area, 2.05f);
    EXPECT_EQ(vardex.flaps.travel, 45.0f);
    EXPECT_EQ(vardex.flaps.rate, 18.0f);
    EXPECT_EQ(vardex.flaps.positiveTurn, 1);
    EXPECT_EQ(vardex.flaps.area, 8.02f);
    // Both types start with the engine at zero rpm and no pitch trim.
    for (const PlayerAircraft* a : {&merl, &vardex}) {
        EXPECT_EQ(a->rpmPercent(), 0.0f);
        EXPECT_EQ(a->pitchTrim, 0.0f);
    }
}

// The drag-rise curve is in place before the type works out its drag area
// (59.7725 m^2 with y = M / 2, against 1.9425 without; see the type test).
TEST(AircraftSetup, DragAreaSeesTheDragRiseCurve) {
    testsupport::TempWorkingDir dir;
    // Two points, (0, 0) and (3, 1.5), so the curve gives y = M / 2 between them.
    dir.writeFile("rise.cuv", "Pto:   2\nAP 0 0\nAP 3 1.5\n");
    AeroCurve rise;
    ASSERT_TRUE(rise.load("rise.cuv"));
    // Setup reads the global slot while it runs, so the curve must be installed before the call.
    aeroCurves[DragRiseVsMachCurve] = &rise;
    PlayerAircraft a;
    setupAircraft(a, VardexAircraft, AircraftParts(), nullptr, Vector3(), 0.0f, 0.0f);
    // Cleared at once so the slot never points at the local curve after the test ends.
    aeroCurves[DragRiseVsMachCurve] = nullptr;
    EXPECT_NEAR(a.dragArea, 59.7725f, 59.7725f * 1e-4f);
}

class AircraftSetupOnTheFighter : public ::testing::Test {
protected:
    // Stops the test if no GL context exists. loadAircraft fills fighterParts, which part() reads
    // by index.
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        loadAircraft();
        parts.root = part(Fuselage);
        parts.leftStabilator = part(LeftElevator);
        parts.rightStabilator = part(RightElevator);
        parts.leftAileron = part(LeftAileron);
        parts.rightAileron = part(RightAileron);
        parts.leftFlap = part(LeftRearFlap);
        parts.rightFlap = part(RightRearFlap);
        parts.leftRudder = part(LeftRudder);
        parts.rightRudder = part(RightRudder);
        parts.leftLeadingEdge = part(LeftFrontFlap);
        parts.rightLeadingEdge = part(RightFrontFlap);
        parts.speedBrake = part(AirBrake);
    }
    // Releases the models after every test, so each test starts from freshly loaded parts.
    void TearDown() override { unloadAircraft(); }
    Model* part(FighterPart p) { return fighterParts[p]; }

    testsupport::TempWorkingDir dir;
    testsupport::GlTestContext gl{64, 64};
    AircraftParts parts;
};

// The nose points north after loading; a heading h puts it along
// (sin h, cos h, 0), and the start speed along it: 150 kn x 0.5144 = 77.16 m/s.
TEST_F(AircraftSetupOnTheFighter, StartsWhereAndHowTheWorldSays) {
    // The start position is compared with exact equality below, so setup must copy it into the
    // parts unchanged.
    const Vector3 start(312000.0f, -417000.0f, 25.5f);
    for (float heading : {0.0f, 90.0f, 137.5f, 225.0f, 359.5f}) {
        SCOPED_TRACE(heading);
        PlayerAircraft a;
        setupAircraft(a, VardexAircraft, parts, nullptr, start, 150.0f, heading);
        Model& root = *parts.root;
        EXPECT_EQ(a.model, &root);
        EXPECT_EQ(a.leftStabilator, parts.leftStabilator);
        EXPECT_EQ(a.speedBrakePart, parts.speedBrake);
        EXPECT_EQ(a.leftLeadingEdge, parts.leftLeadingEdge);
        EXPECT_NEAR(root.heading(), heading, 1e-3f);
        EXPECT_NEAR(root.pitch(), 0.0f, 1e-3f);
        EXPECT_NEAR(root.bank(), 0.0f, 1e-3f);
        // Degrees to radians. For example, 90 degrees gives a nose of (1, 0, 0), pointing east.
        const double h = heading * 3.14159265358979 / 180.0;
        const Vector3 nose(std::sin(h), std::cos(h), 0.0);
        EXPECT_NEAR(root.velocity.x, 77.16 * nose.x, 1e-3);
        EXPECT_NEAR(root.velocity.y, 77.16 * nose.y, 1e-3);
        EXPECT_NEAR(root.velocity.z, 0.0, 1e-4);
        // A child part is checked as well as the root, to show the parts are moved along with it.
        for (const Model* m : {&root, parts.leftAileron}) {
            EXPECT_EQ(m->position.x, start.x);
            EXPECT_EQ(m->position.y, start.y);
            EXPECT_EQ(m->position.z, start.z);
        }
        // The nose direction is kept among the root's directions.
        const Vector3& kept = root.worldDirections[root.directionCount - 1];
        EXPECT_NEAR(kept.x, nose.x, 1e-5);
        EXPECT_NEAR(kept.y, nose.y, 1e-5);
    }
}

// With NaN speed and heading, the fighter must still face north, stand still and have a finite
// matrix.
TEST_F(AircraftSetupOnTheFighter, NoNumberStartsNorthAndStill) {
    PlayerAircraft a;
    setupAircraft(a, VardexAircraft, parts, nullptr, Vector3(), NAN, NAN);
    EXPECT_EQ(parts.root->heading(), 0.0f);
    EXPECT_EQ(parts.root->velocity.y, 0.0f);
    for (float v : parts.root->localMatrix.m) EXPECT_TRUE(std::isfinite(v));
}

}  // namespace
