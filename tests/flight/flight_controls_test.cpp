#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "flight/aircraft_type.h"
#include "flight/atmosphere.h"
#include "flight/player_aircraft.h"
#include "math/matrix4.h"
#include "scene/model.h"
#include "support/gl_test_context.h"

namespace {

// The signed angle (degrees) a part's local rotation turns about an axis.
float turnAbout(const Model& part, Vector3 axis) {
    normalize(axis);
    Vector3 across = cross(axis, std::fabs(axis.z) < 0.9f ? Vector3(0, 0, 1) : Vector3(1, 0, 0));
    normalize(across);
    const Vector3 turned = transformPoint(part.localRotation, across);
    return static_cast<float>(std::atan2(dot(axis, cross(across, turned)), dot(across, turned)) *
                              57.29578);
}

float hingeTurn(const Model& part) {
    return turnAbout(part, subtract(part.pivots[1], part.pivots[0]));
}

float pitchTurn(const Model& part) { return turnAbout(part, Vector3(1, 0, 0)); }

// The vertex furthest aft (the trailing edge) or forward, where it is drawn.
Vector3 edgePoint(const Model& part, bool aft) {
    int best = 1;
    for (int i = 1; i < part.vertexCount(); ++i)
        if (aft ? part.vertices[i].y < part.vertices[best].y
                : part.vertices[i].y > part.vertices[best].y)
            best = i;
    return transformPoint(part.chainMatrix(false), part.vertices[best]);
}

// The fighter's moving parts, loaded as aircraft loading loads them.
class FlightControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        aircraft.applyType(vardexType());
        aircraft.setModelParts(&root, load(leftStabilator, "Lelev.obj"),
                               load(rightStabilator, "Relev.obj"));
        aircraft.setSurfaceParts(load(leftAileron, "Lail.obj"), load(rightAileron, "Rail.obj"),
                                 load(leftFlap, "LRflap.obj"), load(rightFlap, "RRflap.obj"),
                                 load(leftRudder, "Lrdr.obj"), load(rightRudder, "Rrdr.obj"));
        aircraft.setLeadingEdgeParts(load(leftLeadingEdge, "LFFlap.obj"),
                                     load(rightLeadingEdge, "RFflap.obj"));
        aircraft.setSpeedBrake(load(brake, "brake.obj", 1), SurfaceActuator(60, 24, false, 2.05f));
        aircraft.setFlaps(SurfaceActuator(45, 18, true, 8.02f));
        // Fast enough that the leading edges stay up.
        aircraft.velocity = Vector3(0.0f, knotsToMetresPerSecond(400.0f), 0.0f);
    }

    // Hinged parts carry two pivots, the brake one.
    Model* load(std::unique_ptr<Model>& part, const char* file, int pivots = 2) {
        part = std::make_unique<Model>();
        part->setPresetScale(1.13187f);
        EXPECT_TRUE(part->load((std::string("data/vdx/") + file).c_str())) << file;
        part->bakeRotation(90.0f);
        EXPECT_GE(part->pivotCount, pivots) << file;
        return part.get();
    }

    void deployFlaps() {
        aircraft.toggleFlaps();
        for (int i = 0; i < 30; ++i) aircraft.stepFlaps(0.1f);
        ASSERT_EQ(aircraft.flapAngle(), 45.0f);
    }

    testsupport::GlTestContext gl{64, 64};
    PlayerAircraft aircraft;
    Model root;
    std::unique_ptr<Model> leftStabilator, rightStabilator, leftAileron, rightAileron, leftFlap,
        rightFlap, leftRudder, rightRudder, leftLeadingEdge, rightLeadingEdge, brake;
};

// Fighter limits: aileron up 45, down 25, stabilator 25, rudder 30.
// Outside its band an input x becomes (|x| - band) x 50 / (50 - band);
// roll is then 50 (x'/50)^3, pitch 50 (x'/50)^2, both with x's sign, and a
// negative pitch is divided by 2.5. Ailerons: left -(r/50) x (45 for r >= 0,
// else 25), right -(r/50) x (25 for r > 0, else 45). Stabilators: m = r
// within +-18, left -(p - m)/50 x 25, right -(p + m)/50 x 25, within +-25.
// Rudders: -y'/50 x 30.
TEST_F(FlightControlsTest, ShapingAndDeadBands) {
    struct Case {
        float roll, pitch, yaw;
        float leftAileron, rightAileron, leftStabilator, rightStabilator, rudder;
    };
    const Case cases[] = {
        // Inside the bands nothing moves.
        {5, 5, 25, 0, 0, 0, 0, 0},
        {-5, -5, -25, 0, 0, 0, 0, 0},
        // roll 7: x' = 2 x 50/45 = 2.2222, r = 50 x 0.044444^3 = 0.0043896.
        {7, 0, 0, -0.0039506f, -0.0021948f, 0.0021948f, -0.0021948f, 0},
        // pitch 7: p = 50 x 0.044444^2 = 0.098765.
        {0, 7, 0, 0, 0, -0.0493827f, -0.0493827f, 0},
        // roll 30: x' = 27.7778, r = 50 x 0.555556^3 = 8.57339.
        {30, 0, 0, -7.71605f, -4.28669f, 4.28669f, -4.28669f, 0},
        // pitch 30: p = 50 x 0.555556^2 = 15.4321.
        {0, 30, 0, 0, 0, -7.71605f, -7.71605f, 0},
        // Full stick is full: r = p = 50.
        {50, 0, 0, -45, -25, 9, -9, 0},
        {-50, 0, 0, 25, 45, -9, 9, 0},
        {0, 50, 0, 0, 0, -25, -25, 0},
        // Forward stick: -50 / 2.5 = -20.
        {0, -50, 0, 0, 0, 10, 10, 0},
        // Back and right together: left -(50 - 18)/2, right -(50 + 18)/2 held at -25.
        {50, 50, 0, -45, -25, -16, -25, 0},
        // yaw 30: y' = 5 x 50/25 = 10, rudder -6; full pedal is full rudder.
        {0, 0, 30, 0, 0, 0, 0, -6},
        {0, 0, 50, 0, 0, 0, 0, -30},
        {0, 0, -50, 0, 0, 0, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.roll << " " << c.pitch << " " << c.yaw);
        aircraft.setControls(c.roll, c.pitch, c.yaw, 70.0f, 3);
        EXPECT_EQ(aircraft.rollInput, c.roll);
        EXPECT_EQ(aircraft.pitchInput, c.pitch);
        EXPECT_EQ(aircraft.yawInput, c.yaw);
        EXPECT_EQ(aircraft.throttle, 70.0f);
        EXPECT_EQ(aircraft.buttonState, 3);
        const float tolerance = 2e-4f;
        EXPECT_NEAR(hingeTurn(*leftAileron), c.leftAileron, tolerance);
        EXPECT_NEAR(hingeTurn(*rightAileron), c.rightAileron, tolerance);
        EXPECT_NEAR(pitchTurn(*leftStabilator), c.leftStabilator, tolerance);
        EXPECT_NEAR(pitchTurn(*rightStabilator), c.rightStabilator, tolerance);
        EXPECT_NEAR(hingeTurn(*leftRudder), c.rudder, tolerance);
        EXPECT_NEAR(hingeTurn(*rightRudder), c.rudder, tolerance);
    }
}

// Full right roll, r = 50, held to 18 for the stabilators, then scaled by
// min(1, 50000 / (q / 2)): all of it up to q = 100000 Pa, half at 200000.
TEST_F(FlightControlsTest, StabilatorRollFadesWithDynamicPressure) {
    struct Case {
        float pressure, left;
    };
    const Case cases[] = {{0, 9}, {50000, 9}, {100000, 9}, {200000, 4.5f}, {400000, 2.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressure);
        aircraft.dynamicPressure = c.pressure;
        aircraft.setControls(50, 0, 0, 0, -1);
        EXPECT_NEAR(pitchTurn(*leftStabilator), c.left, 1e-4f);
        EXPECT_NEAR(pitchTurn(*rightStabilator), -c.left, 1e-4f);
    }
}

TEST_F(FlightControlsTest, TrimAndHoverControl) {
    struct Case {
        float trim;
        bool hover;
        float pitch, stabilator;
    };
    const Case cases[] = {
        {10, false, 0, -5},     // p = 10
        {-10, false, 0, 2},     // p = -10 / 2.5
        {10, true, 0, 0},       // no trim in the hover
        {0, true, -50, 25},     // nor the division
        {0, true, 30, -7.71605f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.trim << " " << c.hover << " " << c.pitch);
        aircraft.setPitchTrim(c.trim);
        aircraft.setHoverControl(c.hover);
        aircraft.setControls(0, c.pitch, 0, 0, -1);
        EXPECT_NEAR(pitchTurn(*leftStabilator), c.stabilator, 2e-4f);
        EXPECT_NEAR(pitchTurn(*rightStabilator), c.stabilator, 2e-4f);
    }
}

// Limit 33: full below 130 kn, 33 x (1 - (v - 130)/120) up to 250 kn, 0
// above; the angle of attack adds when positive; never above 33.
TEST_F(FlightControlsTest, LeadingEdgeSchedule) {
    struct Case {
        float knots, angleOfAttack, leadingEdge;
    };
    const Case cases[] = {
        {100, 0, 33},  {100, 5, 33},  {100, -3, 33},
        {190, 2, 18.5f},   // 16.5 + 2
        {220, 0, 8.25f},   // 33 x 0.25
        {220, -4, 8.25f},
        {300, 4, 4},   {300, 40, 33}, {300, -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.knots << " kn, " << c.angleOfAttack);
        aircraft.velocity = Vector3(0.0f, c.knots / 1.944f, 0.0f);
        aircraft.angleOfAttack = c.angleOfAttack;
        aircraft.setControls(0, 0, 0, 0, -1);
        EXPECT_NEAR(hingeTurn(*leftLeadingEdge), c.leadingEdge, 2e-3f);
        EXPECT_NEAR(hingeTurn(*rightLeadingEdge), c.leadingEdge, 2e-3f);
    }
    // Only the fighter has them.
    aircraft.tailLiftMode = 0;
    aircraft.velocity = Vector3();
    aircraft.setControls(0, 0, 0, 0, -1);
    EXPECT_NEAR(hingeTurn(*leftLeadingEdge), 0.0f, 1e-6f);
}

// Where the trailing edges go, in the parts' own geometry: z up, x right.
TEST_F(FlightControlsTest, SurfacesMoveTheWayThePilotAsks) {
    aircraft.setControls(0, 0, 0, 0, -1);
    const Vector3 restLeftStab = edgePoint(*leftStabilator, true);
    const Vector3 restRightStab = edgePoint(*rightStabilator, true);
    const Vector3 restLeftAileron = edgePoint(*leftAileron, true);
    const Vector3 restRightAileron = edgePoint(*rightAileron, true);
    const Vector3 restLeftRudder = edgePoint(*leftRudder, true);
    const Vector3 restRightRudder = edgePoint(*rightRudder, true);
    const Vector3 restLeftLeading = edgePoint(*leftLeadingEdge, false);
    const Vector3 restRightLeading = edgePoint(*rightLeadingEdge, false);
    const float moved = 0.05f;  // m

    aircraft.setControls(0, 50, 0, 0, -1);  // full back stick
    EXPECT_GT(edgePoint(*leftStabilator, true).z, restLeftStab.z + moved);
    EXPECT_GT(edgePoint(*rightStabilator, true).z, restRightStab.z + moved);

    aircraft.setControls(50, 0, 0, 0, -1);  // full right roll
    EXPECT_GT(edgePoint(*rightAileron, true).z, restRightAileron.z + moved);
    EXPECT_LT(edgePoint(*leftAileron, true).z, restLeftAileron.z - moved);
    EXPECT_GT(edgePoint(*rightStabilator, true).z, restRightStab.z + moved);
    EXPECT_LT(edgePoint(*leftStabilator, true).z, restLeftStab.z - moved);

    aircraft.setControls(0, 0, 50, 0, -1);  // full right pedal
    EXPECT_GT(edgePoint(*leftRudder, true).x, restLeftRudder.x + moved);
    EXPECT_GT(edgePoint(*rightRudder, true).x, restRightRudder.x + moved);

    aircraft.velocity = Vector3(0.0f, 50.0f, 0.0f);  // slow: leading edges down
    aircraft.setControls(0, 0, 0, 0, -1);
    EXPECT_LT(edgePoint(*leftLeadingEdge, false).z, restLeftLeading.z - moved);
    EXPECT_LT(edgePoint(*rightLeadingEdge, false).z, restRightLeading.z - moved);
}

TEST_F(FlightControlsTest, FlapsDroopFlapsAndAilerons) {
    const Vector3 restLeftFlap = edgePoint(*leftFlap, true);
    const Vector3 restRightFlap = edgePoint(*rightFlap, true);
    aircraft.setControls(0, 0, 0, 0, -1);
    const Vector3 restLeftAileron = edgePoint(*leftAileron, true);
    const Vector3 restRightAileron = edgePoint(*rightAileron, true);
    deployFlaps();
    EXPECT_NEAR(hingeTurn(*leftFlap), 45.0f, 1e-3f);
    EXPECT_NEAR(hingeTurn(*rightFlap), 45.0f, 1e-3f);
    EXPECT_LT(edgePoint(*leftFlap, true).z, restLeftFlap.z - 0.3f);
    EXPECT_LT(edgePoint(*rightFlap, true).z, restRightFlap.z - 0.3f);
    // The ailerons droop with them: left -45, right +45 (45 within +-45 / 25).
    aircraft.setControls(0, 0, 0, 0, -1);
    EXPECT_NEAR(hingeTurn(*leftAileron), -45.0f, 1e-3f);
    EXPECT_NEAR(hingeTurn(*rightAileron), 45.0f, 1e-3f);
    EXPECT_LT(edgePoint(*leftAileron, true).z, restLeftAileron.z - 0.2f);
    EXPECT_LT(edgePoint(*rightAileron, true).z, restRightAileron.z - 0.2f);
}

// 24 degrees/s in 0.3 s steps: 57.6 after eight, 60 on the ninth.
TEST_F(FlightControlsTest, SpeedBrakeIsPosedAtItsEndAndHiddenWhenStowed) {
    aircraft.stepSpeedBrake(0.3f);
    EXPECT_FALSE(brake->visible);
    const Vector3 rest = edgePoint(*brake, true);
    aircraft.toggleSpeedBrake();
    for (int i = 0; i < 8; ++i) aircraft.stepSpeedBrake(0.3f);
    EXPECT_NEAR(aircraft.speedBrakeAngle(), 57.6f, 1e-3f);
    EXPECT_TRUE(brake->visible);
    aircraft.stepSpeedBrake(0.3f);
    EXPECT_EQ(aircraft.speedBrakeAngle(), 60.0f);
    // Turned on its third matrix by minus the angle about its front hinge:
    // its back rises.
    EXPECT_NEAR(turnAbout(*brake, Vector3(1, 0, 0)), 0.0f, 1e-6f);
    const Vector3 turned = transformPoint(brake->pitchRotation, Vector3(0, 1, 0));
    EXPECT_NEAR(std::atan2(turned.z, turned.y) * 57.29578, -60.0, 1e-3);
    EXPECT_GT(edgePoint(*brake, true).z, rest.z + 0.5f);

    aircraft.toggleSpeedBrake();
    for (int i = 0; i < 9; ++i) aircraft.stepSpeedBrake(0.3f);
    EXPECT_EQ(aircraft.speedBrakeAngle(), 0.0f);
    EXPECT_NEAR(edgePoint(*brake, true).z, rest.z, 1e-5f);
    EXPECT_FALSE(brake->visible);
}

TEST_F(FlightControlsTest, UnconfiguredSurfacesStayPut) {
    PlayerAircraft merl;
    merl.applyType(merlType());
    merl.toggleFlaps();
    merl.toggleSpeedBrake();
    merl.stepFlaps(1.0f);
    merl.stepSpeedBrake(1.0f);
    EXPECT_EQ(merl.flapAngle(), 0.0f);
    EXPECT_EQ(merl.speedBrakeAngle(), 0.0f);
    // No parts at all: nothing to pose, nothing breaks.
    merl.setControls(50, -50, 50, 100, 0);
    EXPECT_EQ(merl.pitchInput, -50.0f);
}

TEST_F(FlightControlsTest, WildInputsGiveNumbers) {
    for (float x : {NAN, 1e30f, -1e30f, 60.0f}) {
        SCOPED_TRACE(x);
        aircraft.dynamicPressure = x;
        aircraft.angleOfAttack = x;
        aircraft.setControls(x, x, x, x, 0);
        for (const Model* part : {leftAileron.get(), rightStabilator.get(), leftRudder.get(),
                                  leftLeadingEdge.get()})
            for (float v : part->localMatrix.m) EXPECT_TRUE(std::isfinite(v));
        EXPECT_LE(std::fabs(pitchTurn(*leftStabilator)), 25.0f + 1e-4f);
    }
}

}  // namespace
