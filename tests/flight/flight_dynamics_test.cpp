// The dynamics step on the fighter's real parts (fuselage mesh as the root,
// the two stabilators) over a real, flat terrain written for the test.
//
// Hand values used below, for the fighter with full internal and external
// fuel (mass 10810 + 6600 = 17410 kg, length 17.07 m):
//   pitch inertia 0.3 x 10810 x 17.07^2 x 0.24274       = 229380 kg m^2
//   roll inertia  17410 x 1.3 x 0.7 x 2.7064              = 42877.8 kg m^2
//   yaw inertia   17.07^2 x 17410 x 0.13333 x 0.529       = 357807 kg m^2
//   roll-yaw determinant 42877.8 x 357807 - 2889^2        = 1.53336e10
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "flight/aero_curve.h"
#include "flight/aircraft_type.h"
#include "flight/atmosphere.h"
#include "flight/player_aircraft.h"
#include "scene/group_mesh.h"
#include "scene/model.h"
#include "world/terrain_fixture.h"

namespace {

constexpr float kMass = 17410.0f;               // kg
constexpr float kPitchInertia = 229380.0f;      // kg m^2
constexpr float kRollInertia = 42877.8f;
constexpr float kYawInertia = 357807.0f;
constexpr float kRollYawDeterminant = 1.53336e10f;
constexpr float kProduct = -2889.0f;
constexpr float kDegrees = 57.29578f;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Mid-map, where the flat ground lies at 0 m.
const Vector3 kStart{240000.0f, -500000.0f, 1000.0f};

bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float distance(const Vector3& a, const Vector3& b) {
    return static_cast<float>(length(subtract(a, b)));
}

// The fighter's root, stabilators and left rudder, loaded and baked as the
// aircraft loading does.
struct FighterParts {
    GroupMesh fuselageMesh;
    Model root;
    Model leftStabilator;
    Model rightStabilator;
    Model leftRudder;

    bool load() {
        if (!fuselageMesh.load("data/vdx/fuselage.obj", 1.13187f)) return false;
        if (!root.attachMesh(fuselageMesh, 0)) return false;
        Model* halves[3] = {&leftStabilator, &rightStabilator, &leftRudder};
        const char* files[3] = {"data/vdx/Lelev.obj", "data/vdx/Relev.obj", "data/vdx/Lrdr.obj"};
        for (int i = 0; i < 3; ++i) {
            halves[i]->setPresetScale(1.13187f);
            if (!halves[i]->load(files[i])) return false;
            halves[i]->bakeRotation(90.0f);
            if (!root.attach(*halves[i])) return false;
        }
        return true;
    }

    // Both halves at an absolute deflection, degrees (negative: trailing
    // edges up, the nose-up command); differential adds to the left half
    // and takes from the right.
    void setStabilators(float collective, float differential = 0.0f) {
        leftStabilator.resetMatrices();
        rightStabilator.resetMatrices();
        leftStabilator.rotatePitch(collective + differential);
        rightStabilator.rotatePitch(collective - differential);
    }

    // The rudder swung about its own up axis, degrees: positive turns its
    // leading edge left and its trailing edge right.
    void setRudder(float angle) {
        leftRudder.resetMatrices();
        leftRudder.rotateYaw(angle);
    }
};

class FlightDynamics : public terraintest::TerrainFolder {
protected:
    void SetUp() override {
        TerrainFolder::SetUp();
        writeHeights([](int, int) { return uint8_t{0}; });
        terrain = loadTerrain();
        ASSERT_TRUE(parts.load());
    }

    // A fresh fighter at position with the given velocity (m/s), pitched up
    // by pitchDegrees and banked right by bankDegrees, its clock started at
    // startTime (s).
    std::unique_ptr<PlayerAircraft> fighter(const Vector3& position, const Vector3& velocity,
                                            float pitchDegrees = 0.0f, float bankDegrees = 0.0f,
                                            double startTime = 0.0) {
        auto a = std::make_unique<PlayerAircraft>();
        a->applyType(vardexType());
        a->setModelParts(&parts.root, &parts.leftStabilator, &parts.rightStabilator);
        a->leftRudder = &parts.leftRudder;
        a->setTerrain(terrain.get());
        parts.root.resetMatrices();
        parts.root.rotatePitch(pitchDegrees);
        parts.root.rotateRoll(bankDegrees);
        parts.setStabilators(0.0f);
        parts.setRudder(0.0f);
        parts.root.velocity = velocity;
        parts.root.setPosition(position.x, position.y, position.z);
        a->advance(startTime, 0.0f);
        return a;
    }

    // Advances in equal frames of dt for duration seconds from the aircraft's clock.
    static void fly(PlayerAircraft& a, double dt, double duration) {
        const double start = a.previousTime;
        const int frames = static_cast<int>(std::lround(duration / dt));
        for (int i = 1; i <= frames; ++i) a.advance(start + i * dt, 0.0f);
    }

    // Stands the aircraft on its wheels: the gear carries its weight.
    static void onWheels(PlayerAircraft& a, float friction) {
        a.setGroundContact(Vector3(0.0f, 0.0f, 1.0f), a.mass() * kGravity);
        a.setWheelsOnGround(true);
        a.setGroundFriction(friction);
    }

    std::unique_ptr<Terrain> terrain;
    FighterParts parts;
};

TEST_F(FlightDynamics, aFrameIsSplitIntoEqualSubStepsOfAtMostTheStepLength) {
    // At rest in the air under a constant pitching moment: the rate grows by
    // the simulated time and the last sub-step turns acc x s x (T - s / 2).
    struct Case {
        double frame;     // s
        float simulated;  // s
        float subStep;    // s
    };
    const Case cases[] = {
        {0.03, 0.03f, 0.03f},  {0.05, 0.05f, 0.05f}, {0.1, 0.1f, 0.05f},
        {0.12, 0.12f, 0.04f},  {0.2, 0.2f, 0.05f},   {1.0, 0.25f, 0.05f},
    };
    const float acceleration = 2.0f;  // rad/s^2
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        auto a = fighter(kStart, Vector3());
        a->setGroundMoment(Vector3(acceleration * kPitchInertia, 0.0f, 0.0f));
        a->advance(c.frame, 0.0f);
        EXPECT_NEAR(a->bodyRate.x, acceleration * c.simulated, 2e-3f * c.simulated);
        EXPECT_NEAR(a->rotationStep.x,
                    acceleration * c.subStep * (c.simulated - c.subStep / 2.0f) * kDegrees,
                    2e-3f);
        // Free fall over the simulated time.
        EXPECT_NEAR(a->velocity.z, -kGravity * c.simulated, 1e-4f);
        EXPECT_NEAR(a->position.z, kStart.z - 0.5f * kGravity * c.simulated * c.simulated, 2e-3f);
        EXPECT_EQ(parts.root.position.z, a->position.z);
    }
}

TEST_F(FlightDynamics, theClockIsKeptInDoublesFromTheFirstCall) {
    // A frame of 0.05 s is a frame of 0.05 s however long the program has
    // been running when the flight starts; the first call only sets the clock.
    for (double start : {0.0, 1000.0, 1.0e6, 3.0e7}) {
        SCOPED_TRACE(start);
        auto a = fighter(kStart, Vector3(), 0.0f, 0.0f, start);
        EXPECT_EQ(a->previousTime, start);
        EXPECT_EQ(a->velocity.z, 0.0f);
        a->advance(start + 0.05, 0.0f);
        EXPECT_NEAR(a->velocity.z, -kGravity * 0.05f, 1e-4f);
        // A second of free fall at 60 frames a second.
        fly(*a, 1.0 / 60.0, 1.0);
        EXPECT_NEAR(a->velocity.z, -kGravity * 1.05f, 1e-3f);
        EXPECT_NEAR(a->position.z, kStart.z - 0.5f * kGravity * 1.05f * 1.05f, 1e-2f);
    }
}

TEST_F(FlightDynamics, aerodynamicsActOnlyAboveTwentyAndAHalfMetresPerSecond) {
    // Nose up 10 degrees, flying level: at 20 m/s the wing would lift if the
    // air acted. The engine runs at full throttle and the gear carries half
    // the weight, and those forces act at both speeds.
    struct Case {
        float speed;  // m/s
        bool aerodynamic;
    };
    for (const Case& c : {Case{20.0f, false}, Case{21.0f, true}}) {
        SCOPED_TRACE(c.speed);
        auto a = fighter(kStart, Vector3(0.0f, c.speed, 0.0f), 10.0f);
        a->setupEngine(50.0f, 0.01f);
        for (int i = 0; i < 20000; ++i) a->stepEngine(0.01f, 100.0f);
        a->throttle = 100.0f;
        const float mass = a->mass();
        a->setGroundContact(Vector3(0.0f, 0.0f, 1.0f), 0.5f * mass * kGravity);
        const Vector3 thrustAxis = parts.root.worldAxes[3];
        a->advance(0.05, 0.0f);
        const float thrust = a->thrust();
        ASSERT_GT(thrust, 1000.0f);
        // Thrust along the nose, half the weight held: a = (T axis + (0, 0, -g m / 2)) / m.
        const Vector3 expected(
            thrustAxis.x * thrust / mass * 0.05f,
            c.speed + thrustAxis.y * thrust / mass * 0.05f,
            (thrustAxis.z * thrust / mass - 0.5f * kGravity) * 0.05f);
        const float difference = distance(a->velocity, expected);
        if (c.aerodynamic)
            EXPECT_GT(difference, 5e-3f);
        else
            EXPECT_LT(difference, 1e-4f);
    }
}

TEST_F(FlightDynamics, tailFinAndRudderStallAtSixtyDegrees) {
    // The total moment of one sub-step, from rest in rotation. A differential
    // stabilator rolls the aircraft through the tail forces (its drag yaws
    // it); sideslip yaws it through the fins and the rudder.
    struct Case {
        const char* name;
        float angleOfAttack;  // degrees
        float sideslip;       // degrees, air from the left
        float collective;     // degrees
        float differential;   // degrees
        bool rollAlive;
        bool yawAlive;
    };
    // The built-in tail curve is flat beyond 35 degrees, so one half is
    // brought below that to make the halves differ.
    const Case cases[] = {
        {"tail below the stall", 58.0f, 0.0f, -13.0f, 13.0f, true, true},
        {"tail stalled", 60.5f, 0.0f, -13.0f, 13.0f, false, true},
        {"tail stalled, negative", -60.5f, 0.0f, 13.0f, -13.0f, false, true},
        // The rudder, low on the fin, also rolls a little.
        {"fin below the stall", 58.0f, 4.0f, 0.0f, 0.0f, true, true},
        {"fin stalled", 60.5f, 4.0f, 0.0f, 0.0f, false, false},
        {"fin stalled, negative", -60.5f, 4.0f, 0.0f, 0.0f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float alpha = c.angleOfAttack / kDegrees, beta = c.sideslip / kDegrees;
        // Forward +y, up +z, right wing +x on the unturned root.
        Vector3 path(-std::sin(beta), std::cos(alpha) * std::cos(beta),
                     -std::sin(alpha) * std::cos(beta));
        auto a = fighter(kStart, scale(path, 100.0));
        parts.setStabilators(c.collective, c.differential);
        a->advance(0.05, 0.0f);
        EXPECT_GT(std::fabs(a->angleOfAttack), 57.0f);
        EXPECT_EQ(std::fabs(a->moment.y) > 1.0f, c.rollAlive) << a->moment.y;
        EXPECT_EQ(std::fabs(a->moment.z) > 1.0f, c.yawAlive) << a->moment.z;
    }
}

TEST_F(FlightDynamics, yawInputsInsideTenAreIgnored) {
    // Direct yaw moment of the hover mode: -input / 50 x 24 x 2500 N m; a
    // positive (right) input swings the nose right.
    struct Case {
        float input;
        float moment;  // N m
    };
    const Case cases[] = {{9.0f, 0.0f},       {-9.0f, 0.0f},        {9.99f, 0.0f},
                          {10.0f, -12000.0f}, {-10.0f, 12000.0f},   {50.0f, -60000.0f},
                          {kNaN, 0.0f},       {1.0e30f, -60000.0f}, {-kInf, 60000.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        auto a = fighter(kStart, Vector3());
        onWheels(*a, 0.0f);
        a->setWheelsOnGround(false);
        a->setHoverControl(true);
        a->yawInput = c.input;
        a->advance(0.05, 0.0f);
        EXPECT_NEAR(a->moment.z, c.moment, 1.0f);
        fly(*a, 0.05, 1.0);
        if (c.moment < 0.0f) {
            EXPECT_TRUE(a->heading > 0.2f && a->heading < 90.0f) << a->heading;
        } else if (c.moment > 0.0f) {
            EXPECT_TRUE(a->heading > 270.0f && a->heading < 359.8f) << a->heading;
        } else {
            EXPECT_NEAR(a->bodyRate.z, 0.0f, 1e-7f);
        }
    }
}

TEST_F(FlightDynamics, theGroundLiftsTheAircraftToItsClearanceAndStopsItsSink) {
    struct Case {
        const char* name;
        float height;         // m above the flat ground
        float verticalSpeed;  // m/s
        float endHeight;      // m, after one 0.05 s frame
        float endSpeed;       // m/s
    };
    const Case cases[] = {
        // Lifted from 1 m: 1.6 m and no more sinking.
        {"sinking at 1 m", 1.0f, -3.0f, 1.6f, 0.0f},
        // Climbing but still low: lifted, and the climb (2 - 9.8 x 0.05) kept.
        {"climbing at 1 m", 1.0f, 2.0f, 1.6f, 1.51f},
        // High enough: 10 - 3 x 0.05 - 4.9 x 0.05^2, speed -3 - 0.49.
        {"sinking at 10 m", 10.0f, -3.0f, 9.83775f, -3.49f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 start = kStart;
        start.z = c.height;
        auto a = fighter(start, Vector3(0.0f, 0.0f, c.verticalSpeed));
        a->advance(0.05, 0.0f);
        EXPECT_NEAR(a->position.z, c.endHeight, 1e-3f);
        EXPECT_NEAR(parts.root.position.z, c.endHeight, 1e-3f);
        EXPECT_NEAR(a->velocity.z, c.endSpeed, 1e-4f);
        EXPECT_NEAR(a->velocityNext.z, c.endSpeed, 1e-4f);
        EXPECT_NEAR(parts.root.velocity.z, c.endSpeed, 1e-4f);
    }
}

TEST_F(FlightDynamics, theWheelsHoldAndSlowTheAircraftAlongItsNose) {
    const float weight = kMass * kGravity;
    struct Case {
        const char* name;
        float speed;     // m/s along the nose, negative backwards
        float friction;  // N, the most the wheels give
        float endSpeed;  // m/s after 1 s
    };
    const Case cases[] = {
        {"parked on the brakes", 0.0f, weight, 0.0f},
        // Rolling: 0.15 g slows it by 1.47 m/s in a second, either way.
        {"rolling forward", 20.0f, 0.15f * weight, 18.53f},
        {"rolling backward", -5.0f, 0.15f * weight, -3.53f},
        // Braked at 1 m/s: stopped within the second, not rolled back.
        {"stopping on the brakes", 1.0f, weight, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 start = kStart;
        start.z = 1.6f;
        auto a = fighter(start, Vector3(0.0f, c.speed, 0.0f));
        onWheels(*a, c.friction);
        fly(*a, 1.0 / 60.0, 1.0);
        EXPECT_NEAR(a->velocity.y, c.endSpeed, 2e-3f);
        EXPECT_NEAR(a->velocity.x, 0.0f, 1e-4f);
    }
}

TEST_F(FlightDynamics, aBrakedAircraftStaysParked) {
    // The brakes hold the weight's worth (170.6 kN); no thrust reaches the
    // fighter's 161.9 kN maximum, so idle and full power both stay parked,
    // on level ground and nose down on the wheels.
    struct Case {
        float throttle;
        float pitch;  // degrees
    };
    const Case cases[] = {{0.0f, 0.0f}, {0.0f, -3.0f}, {100.0f, 0.0f}, {100.0f, -3.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.throttle << " " << c.pitch);
        Vector3 start = kStart;
        start.z = 1.6f;
        auto a = fighter(start, Vector3(), c.pitch);
        a->setupEngine(50.0f, 0.01f);
        a->throttle = c.throttle;
        onWheels(*a, kMass * kGravity);
        fly(*a, 0.02, 10.0);
        EXPECT_LT(std::fabs(a->position.y - start.y), 1e-3f);
        EXPECT_LT(std::fabs(a->velocity.y), 1e-4f);
    }
}

TEST_F(FlightDynamics, theGroundAddsToTheLoadOncePerFrame) {
    // Standing still on the gear: no aerodynamic load, one g from the wheels,
    // however many sub-steps the frame takes.
    for (double frame : {0.01, 0.05, 0.12, 0.25}) {
        SCOPED_TRACE(frame);
        Vector3 start = kStart;
        start.z = 1.6f;
        auto a = fighter(start, Vector3());
        onWheels(*a, kMass * kGravity);
        a->advance(frame, 0.0f);
        EXPECT_NEAR(a->gLoad, 1.0f, 1e-5f);
    }
}

TEST_F(FlightDynamics, oneLongFrameFliesAsItsShortFramesDo) {
    // A fast dive through thickening air: a 0.25 s frame must see the air
    // of each of its sub-steps, as five 0.05 s frames do.
    const Vector3 velocity(0.0f, 200.0f, -150.0f);
    auto once = fighter(kStart, velocity, -30.0f);
    once->advance(0.25, 0.0f);
    const Vector3 position = once->position, speed = once->velocity, rate = once->bodyRate;
    const Vector3 forward = parts.root.worldAxes[0];

    auto often = fighter(kStart, velocity, -30.0f);
    fly(*often, 0.05, 0.25);
    EXPECT_LT(distance(often->position, position), 1e-3f);
    EXPECT_LT(distance(often->velocity, speed), 1e-3f);
    EXPECT_LT(distance(often->bodyRate, rate), 1e-5f);
    EXPECT_LT(distance(parts.root.worldAxes[0], forward), 1e-5f);
}

TEST_F(FlightDynamics, aFlightIsTheSameAtAnyFrameRate) {
    struct Case {
        const char* name;
        float height;       // m
        Vector3 velocity;   // m/s
        float pitch;        // degrees, nose up
        float stabilator;   // degrees
        bool wheels;
        Vector3 rates;      // rad/s, pitch roll yaw
        double duration;    // s
        float moved;        // m, at least, from the start
        float tolerance;    // m between the end points
        float noseTolerance;  // between the end noses (unit vectors)
    };
    const Case cases[] = {
        // 750 m flown: the steps' own truncation keeps them within centimetres
        // (0.03 m measured) and, rolling, within half a metre (0.44 m).
        {"glide", 3000.0f, {0.0f, 150.0f, -5.0f}, 2.0f, -3.0f, false, {}, 5.0, 700.0f, 0.2f,
         0.001f},
        {"gliding roll", 3000.0f, {0.0f, 150.0f, -5.0f}, 2.0f, -3.0f, false, {0.0f, 0.3f, 0.0f},
         5.0, 700.0f, 1.0f, 0.005f},
        // Touching down nose high and rocking: the wheels damp the sink, the
        // nodding and the rocking.
        // Measured: 3.5 mm and 0.005 apart.
        {"touchdown", 1.6f, {0.0f, 40.0f, -2.0f}, 0.0f, 0.0f, true, {0.2f, 0.1f, 0.0f}, 1.0,
         35.0f, 0.02f, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 start = kStart;
        start.z = c.height;
        Vector3 ends[3];
        Vector3 noses[3];
        const double frames[3] = {1.0 / 200.0, 1.0 / 60.0, 1.0 / 20.0};
        for (int i = 0; i < 3; ++i) {
            auto a = fighter(start, c.velocity, c.pitch);
            parts.setStabilators(c.stabilator);
            a->bodyRate = c.rates;
            if (c.wheels) onWheels(*a, 0.15f * kMass * kGravity);
            fly(*a, frames[i], c.duration);
            ends[i] = a->position;
            noses[i] = parts.root.worldAxes[0];
        }
        for (int i = 1; i < 3; ++i) {
            SCOPED_TRACE(frames[i]);
            EXPECT_LT(distance(ends[0], ends[i]), c.tolerance);
            EXPECT_LT(distance(noses[0], noses[i]), c.noseTolerance);
        }
        EXPECT_GT(distance(ends[0], start), c.moved);
    }
}

TEST_F(FlightDynamics, noInputTurnsTheStateIntoNaN) {
    struct Case {
        const char* name;
        std::function<void(PlayerAircraft&)> mutate;
        Vector3 velocity;
        bool moves;  // the flight goes on: it falls or flies and turns
    };
    const Case cases[] = {
        {"at rest on the ground", [](PlayerAircraft& a) { onWheels(a, kMass * kGravity); }, {},
         false},
        {"at rest in the air", [](PlayerAircraft&) {}, {}, true},
        {"no mass at all", [](PlayerAircraft& a) { a.emptyMass = 0.0f; a.fuelMass = 0.0f; },
         {0.0f, 100.0f, 0.0f}, false},
        {"still but turning",
         [](PlayerAircraft& a) { a.bodyRate = Vector3(3.0f, -5.0f, 2.0f); }, {},
         true},
        {"absurd stick", [](PlayerAircraft& a) {
             a.pitchInput = 1.0e30f; a.rollInput = -kInf; a.yawInput = kNaN; a.throttle = kNaN;
             a.setHoverControl(true);
         }, {0.0f, 150.0f, 0.0f}, true},
        {"absurd ground", [](PlayerAircraft& a) {
             a.setGroundContact(Vector3(0.0f, 0.0f, 1.0f), kInf);
             a.setGroundFriction(kNaN);
             a.setGroundMoment(Vector3(kNaN, kInf, -kInf));
             a.setWheelsOnGround(true);
         }, {0.0f, 150.0f, 0.0f}, true},
        {"absurd speed", [](PlayerAircraft&) {}, {1.0e20f, -1.0e20f, 1.0e20f}, true},
        {"no step length", [](PlayerAircraft& a) { a.subStep = kNaN; }, {0.0f, 100.0f, 0.0f}, true},
        {"no wing", [](PlayerAircraft& a) {
             a.wingArea = 0.0f; a.wingSpan = 0.0f; a.meanChord = 0.0f; a.length = 0.0f;
         }, {0.0f, 100.0f, 0.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 start = kStart;
        auto a = fighter(start, c.velocity);
        c.mutate(*a);
        const Vector3 nose = parts.root.worldAxes[0];
        a->advance(kNaN, kNaN);
        fly(*a, 1.0 / 60.0, 2.0);
        a->advance(a->previousTime + 1.0e9, kInf);
        a->advance(a->previousTime - 5.0, 0.0f);
        EXPECT_TRUE(finite(a->position));
        EXPECT_TRUE(finite(a->velocity));
        EXPECT_TRUE(finite(a->bodyRate));
        EXPECT_TRUE(finite(a->moment));
        EXPECT_TRUE(finite(parts.root.position));
        for (const Vector3& axis : parts.root.worldAxes) EXPECT_TRUE(finite(axis));
        for (float value : {a->gLoad, a->angleOfAttack, a->sideslip, a->dynamicPressure,
                            a->heading, a->turnRate, a->airDensity, a->lastLiftCoefficient})
            EXPECT_TRUE(std::isfinite(value));
        if (c.moves) {
            EXPECT_GT(distance(a->position, start), 1.0f);
        }
        if (c.name == std::string("still but turning")) {
            EXPECT_GT(distance(parts.root.worldAxes[0], nose), 0.1f);
        }
    }
}

TEST_F(FlightDynamics, rollAndYawAreCoupledSymmetrically) {
    // From rest in the air, one 0.05 s step under a pure moment of 1e6 N m:
    // [roll; yaw] acceleration = [[Iy, J], [J, Ir]] / det x [M.roll; M.yaw].
    const float m = 1.0e6f, s = 0.05f;
    struct Case {
        const char* name;
        Vector3 moment;
        float rollRate, yawRate;  // rad/s
    };
    const Case cases[] = {
        // 357807 x 1e6 / 1.53336e10 x 0.05 = 1.16674; -2889 x 1e6 / 1.53336e10 x 0.05 = -0.0094205
        {"roll moment", {0.0f, m, 0.0f}, kYawInertia * m / kRollYawDeterminant * s,
         kProduct * m / kRollYawDeterminant * s},
        // 42877.8 x 1e6 / 1.53336e10 x 0.05 = 0.139814
        {"yaw moment", {0.0f, 0.0f, m}, kProduct * m / kRollYawDeterminant * s,
         kRollInertia * m / kRollYawDeterminant * s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = fighter(kStart, Vector3());
        a->setGroundMoment(c.moment);
        a->advance(s, 0.0f);
        EXPECT_NEAR(a->bodyRate.y, c.rollRate, 1e-4f * std::fabs(c.rollRate) + 1e-6f);
        EXPECT_NEAR(a->bodyRate.z, c.yawRate, 1e-4f * std::fabs(c.yawRate) + 1e-6f);
        EXPECT_EQ(a->bodyRate.x, 0.0f);
    }
}

TEST_F(FlightDynamics, aFreeTumbleKeepsItsAngularMomentum) {
    // Held on the gear at rest (no air, no weight left over), spinning about
    // all three axes: no moment acts, so the angular momentum I w, carried
    // into the world along the body axes, must not change.
    auto a = fighter(kStart, Vector3());
    a->setGroundContact(Vector3(0.0f, 0.0f, 1.0f), a->mass() * kGravity);
    a->bodyRate = Vector3(0.6f, 1.5f, 0.4f);
    auto momentum = [&]() {
        const Vector3 w = a->bodyRate;
        const float pitch = a->pitchInertia * w.x;
        const float roll = a->rollInertia * w.y - kProduct * w.z;
        const float yaw = a->yawInertia * w.z - kProduct * w.y;
        return add(add(scale(parts.root.worldAxes[2], pitch), scale(parts.root.worldAxes[0], roll)),
                   scale(parts.root.worldAxes[1], yaw));
    };
    a->advance(0.001, 0.0f);
    const Vector3 start = momentum();
    fly(*a, 0.005, 3.0);
    EXPECT_LT(distance(momentum(), start) / length(start), 0.02);
}

TEST_F(FlightDynamics, theBuiltInCurvesAreOddInTheAngle) {
    auto a = fighter(kStart, Vector3());
    a->dynamicPressure = 1000.0f;
    struct Case {
        float angle;  // degrees
        float lift;   // coefficient
        float tail;   // N, 4.09 m^2 at 1000 Pa
        float fin;    // N, 4.84 m^2 at 1000 Pa
    };
    // Up to 20 degrees: 0.0605 per degree; beyond, the wing loses 0.0968 and
    // the tail and fin 0.0605 per degree until 35 degrees.
    const Case cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},
        {0.5f, 0.03025f, 0.03025f * 4090.0f, 0.03025f * 4840.0f},
        {10.0f, 0.605f, 0.605f * 4090.0f, 0.605f * 4840.0f},
        {20.0f, 1.21f, 1.21f * 4090.0f, 1.21f * 4840.0f},
        {25.0f, 0.726f, 0.9075f * 4090.0f, 0.9075f * 4840.0f},
        {40.0f, -0.242f, 0.3025f * 4090.0f, 0.3025f * 4840.0f},
        {90.0f, -0.242f, 0.3025f * 4090.0f, 0.3025f * 4840.0f},
    };
    for (int mode : {0, 1}) {
        a->tailLiftMode = mode;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.angle);
            for (float sign : {1.0f, -1.0f}) {
                EXPECT_NEAR(a->liftCoefficient(sign * c.angle, false), sign * c.lift, 1e-5f);
                EXPECT_NEAR(a->tailForce(sign * c.angle), sign * c.tail, 0.05f);
                EXPECT_NEAR(a->finForce(sign * c.angle), sign * c.fin, 0.05f);
            }
        }
    }
    EXPECT_NEAR(a->liftCoefficient(10.0f, true), 1.055f, 1e-5f);
}

TEST_F(FlightDynamics, dragGrowsSmoothlyAndNeverTurnsNegative) {
    auto a = fighter(kStart, Vector3());
    a->dynamicPressure = 1000.0f;
    a->velocity = Vector3();
    const float zeroLift = a->drag(0.0f, 0.0f);
    EXPECT_GT(zeroLift, 0.0f);
    // The built-in induced drag sin|a| x 1.225 x 37.1 m^2 x 1000 Pa, at every angle.
    for (float angle : {1.0f, 2.9f, 3.0f, 3.1f, -6.0f, 15.0f}) {
        SCOPED_TRACE(angle);
        EXPECT_NEAR(a->drag(angle, 0.0f) - zeroLift,
                    std::sin(std::fabs(angle) / kDegrees) * 1.225f * 37.1f * 1000.0f, 0.5f);
    }

    // Flaps down 5 degrees and the speed brake out 30 degrees, 2 degrees of sideslip.
    SurfaceActuator flaps(45.0f, 18.0f, true, 8.02f);
    flaps.angle = 5.0f;
    a->setFlaps(flaps);
    SurfaceActuator brake(60.0f, 24.0f, false, 2.05f);
    brake.angle = 30.0f;
    a->setSpeedBrake(nullptr, brake);
    a->sideslip = 2.0f;
    struct Case {
        float angleOfAttack;  // degrees
        float flap;           // N: 1.2 |sin(a + 5)| cos 2 x 8.02 x 1000
        float speedBrake;     // N: 1.22 |cos a| cos 2 x sin 30 x 2.05 x 1000
    };
    const float cosBeta = std::cos(2.0f / kDegrees);
    const Case cases[] = {
        {10.0f, 1.2f * 0.258819f * cosBeta * 8020.0f, 1.22f * 0.984808f * cosBeta * 0.5f * 2050.0f},
        // sin(-20 + 5) < 0: the flaps still hold the air back.
        {-20.0f, 1.2f * 0.258819f * cosBeta * 8020.0f,
         1.22f * 0.939693f * cosBeta * 0.5f * 2050.0f},
        {120.0f, 1.2f * 0.819152f * cosBeta * 8020.0f, 1.22f * 0.5f * cosBeta * 0.5f * 2050.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angleOfAttack);
        a->angleOfAttack = c.angleOfAttack;
        EXPECT_NEAR(a->flapDrag(), c.flap, 0.5f);
        EXPECT_NEAR(a->speedBrakeDrag(), c.speedBrake, 0.5f);
    }
}

TEST_F(FlightDynamics, rollDampingGrowsWithLiftUpToTheCurvesLargestPoint) {
    // A lift curve of 0.6 everywhere but one point of 1.5 beyond the angles
    // flown; its declared largest y says otherwise. Rolling at 1 rad/s, level
    // at 150 m/s: M.roll = -1 x 0.419 x (1 + 4 x 0.6 / CLmax) x rho x 150 / 4
    // x 11.43 x 37.1 x 11.43.
    struct Case {
        const char* name;
        const char* count;
        const char* points;
        float factor;  // 1 + 4 |C| / CLmax
    };
    const Case cases[] = {
        {"largest point 1.5", "3", "AP -90 0.6\nAP 90 0.6\nAP 95 1.5\n",
         1.0f + 4.0f * 0.6f / 1.5f},
        {"no positive point", "2", "AP -90 -0.6\nAP 90 -0.6\n", 1.0f + 4.0f * 0.6f / 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* declared : {"0", "3"}) {
            dir.writeFile("lift.cuv", std::string("Name: lift\nxMax:  95\nxMin:  -90\nyMax:  ") +
                                          declared + "\nyMin:  -1\nPto:   " +
                                          c.count + "\n" + c.points);
            AeroCurve curve;
            ASSERT_TRUE(curve.load("lift.cuv"));
            auto a = fighter(kStart, Vector3(0.0f, 150.0f, 0.0f));
            a->setLiftCurve(&curve);
            a->bodyRate = Vector3(0.0f, 1.0f, 0.0f);
            a->advance(0.01, 0.0f);
            const float expected = -0.419f * c.factor * a->airDensity * 150.0f / 4.0f * 11.43f *
                                   37.1f * 11.43f;
            EXPECT_NEAR(a->moment.y, expected, 1e-3f * std::fabs(expected));
        }
    }
}

TEST_F(FlightDynamics, theControlsAndTheAirframeTurnTheRightWay) {
    // Level at 150 m/s: the first sub-step's moments (pitch, roll, yaw).
    const float speed = 150.0f;
    auto momentWith = [&](const Vector3& velocity, float stabilator, float differential,
                          const Vector3& rates, float rudder = 0.0f) {
        auto a = fighter(kStart, velocity);
        parts.setStabilators(stabilator, differential);
        parts.setRudder(rudder);
        a->bodyRate = rates;
        a->advance(0.01, 0.0f);
        return a->moment;
    };
    const Vector3 level(0.0f, speed, 0.0f);
    const Vector3 neutral = momentWith(level, 0.0f, 0.0f, Vector3());
    // Stick back: both trailing edges up, the nose rises.
    EXPECT_GT(momentWith(level, -5.0f, 0.0f, Vector3()).x, neutral.x + 1000.0f);
    EXPECT_LT(momentWith(level, 5.0f, 0.0f, Vector3()).x, neutral.x - 1000.0f);
    // Right stick: the left half's leading edge up, the right half's down,
    // the right wing goes down.
    EXPECT_GT(momentWith(level, 0.0f, 5.0f, Vector3()).y, neutral.y + 1000.0f);
    // Only the left half deflected: its drag holds the left side back and
    // swings the nose left.
    EXPECT_GT(momentWith(level, 4.0f, 4.0f, Vector3()).z, 100.0f);
    // Air from the left (the aircraft slides left): the fins swing the nose
    // left, into the wind; from the right, right.
    const float beta = 5.0f / kDegrees;
    EXPECT_GT(momentWith(Vector3(-speed * std::sin(beta), speed * std::cos(beta), 0.0f), 0.0f,
                         0.0f, Vector3()).z, 1000.0f);
    EXPECT_LT(momentWith(Vector3(speed * std::sin(beta), speed * std::cos(beta), 0.0f), 0.0f,
                         0.0f, Vector3()).z, -1000.0f);
    // Rudder trailing edge right (right pedal): the nose swings right.
    EXPECT_LT(momentWith(level, 0.0f, 0.0f, Vector3(), 8.0f).z, -1000.0f);
    EXPECT_GT(momentWith(level, 0.0f, 0.0f, Vector3(), -8.0f).z, 1000.0f);
    // Damping opposes each rate.
    EXPECT_LT(momentWith(level, 0.0f, 0.0f, Vector3(0.0f, 1.0f, 0.0f)).y, neutral.y - 1000.0f);
    EXPECT_GT(momentWith(level, 0.0f, 0.0f, Vector3(0.0f, -1.0f, 0.0f)).y, neutral.y + 1000.0f);
    EXPECT_LT(momentWith(level, 0.0f, 0.0f, Vector3(0.5f, 0.0f, 0.0f)).x, neutral.x - 1000.0f);
    EXPECT_LT(momentWith(level, 0.0f, 0.0f, Vector3(0.0f, 0.0f, 0.5f)).z, -1000.0f);
}

TEST_F(FlightDynamics, aRightBankWithBackStickTurnsRight) {
    Vector3 start = kStart;
    start.z = 3000.0f;
    auto a = fighter(start, Vector3(0.0f, 200.0f, 0.0f), 0.0f, 45.0f);
    ASSERT_NEAR(parts.root.bank(), 45.0f, 0.01f);
    parts.setStabilators(-6.0f);
    fly(*a, 1.0 / 60.0, 3.0);
    EXPECT_GT(a->heading, 3.0f);
    EXPECT_LT(a->heading, 90.0f);
    EXPECT_GT(a->turnRate, 0.5f);
    EXPECT_GT(a->velocity.x, 5.0f);  // the path bends east
}

TEST_F(FlightDynamics, theAttitudeStaysSquareThroughALongTumble) {
    // Twenty thousand sub-steps of rolling, pitching and yawing at once. Left
    // to itself the root's rotation drifts to 7e-7 off square (measured);
    // squared up each step it stays at rounding, 2e-8.
    auto a = fighter(kStart, Vector3());
    a->setGroundContact(Vector3(0.0f, 0.0f, 1.0f), a->mass() * kGravity);
    a->bodyRate = Vector3(0.9f, 2.3f, -0.7f);
    fly(*a, 0.05, 1000.0);
    const auto& axes = parts.root.worldAxes;
    const float* m = parts.root.localRotation.m;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(dot(axes[i], axes[(i + 1) % 3]), 0.0, 2e-7);
        const Vector3 column(m[i * 4], m[i * 4 + 1], m[i * 4 + 2]);
        EXPECT_NEAR(length(column), 1.0, 2e-7);
    }
}

}  // namespace
