// The landing gear on the real fighter's legs over small terrains of our own.
//
// Hand-worked figures used below (design mass 22317 kg, arms 4.48 and 0.36 m,
// swing limit 78 degrees; the legs' geometry from the generated data: main
// trailing arm 0.30 m, wheel radius 0.36 m, nose strut travel 0.30 m; the
// main wheels' bottoms 1.95 m under the centre of gravity, the nose wheels'
// 0.12 m higher):
//   nose static load 22317 x 0.36 / 4.84 = 1659.94 kg, main 20657.06 kg,
//   10328.53 kg per main leg;
//   nose stiffness 1659.94 x 9.8 / 0.30 x 3.35 = 181653 N/m;
//   main stiffness 10328.53 x 9.8 / 78 = 1297.687 N per degree;
//   a main leg pushed up c metres swings acos(1 - c / 0.3) degrees, less 8,
//   so it carries nothing up to c = 0.3 (1 - cos 8) = 2.92 mm;
//   each leg bears at most three times its static load: nose 48802 N,
//   main 303659 N.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "flight/landing_gear.h"
#include "scene/model.h"
#include "shell/aircraft_loading.h"
#include "world/terrain_fixture.h"

namespace {

constexpr float kDesignMass = 22317.0f;  // kg
constexpr double kGravity = 9.8;
constexpr double kWheelDrop = 1.95;       // m from the centre of gravity to the main wheels' bottom
constexpr double kNoseRise = 0.12;        // m the nose wheels stand higher, unloaded
constexpr double kNoseLimit = 48802.3;    // N
constexpr double kMainLimit = 303658.8;   // N
constexpr double kGroundHeight = 224.0;   // m, the height of sample 100

// A spot inside terrain cell column 448 (x 240073 .. 240609 m).
constexpr float kSpotX = 240341.0f;
constexpr float kSpotY = -635071.0f;

class LandingGearTest : public terraintest::TerrainFolder {
protected:
    void SetUp() override {
        terraintest::TerrainFolder::SetUp();
        loadAircraft();
        root().resetMatrices();
    }
    void TearDown() override { unloadAircraft(); }

    Model& part(FighterPart p) { return *fighterParts[p]; }
    Model& root() { return part(Fuselage); }

    void flatGround() {
        writeHeights([](int, int) { return uint8_t(100); });
        terrain = loadTerrain();
        ASSERT_NEAR(terrain->groundPoint(Vector3(kSpotX, kSpotY, 0.0f)).z, kGroundHeight, 1e-3);
    }

    // The legs' movers on the gear-up parts and the gear on the gear-down
    // parts, as world loading sets them up.
    std::unique_ptr<LandingGear> makeGear(Terrain* ground) {
        auto gear = std::make_unique<LandingGear>();
        gear->legs[NoseLeg].setup(46.0f, true, 110.0f, &part(NoseGearUp));
        gear->legs[LeftMainLeg].setup(40.0f, 0.0f, 40.0f, false, true, true, 90.0f, 20.0f, 90.0f,
                                      &part(LeftGearUp));
        gear->legs[RightMainLeg].setup(40.0f, 0.0f, 40.0f, false, false, false, 90.0f, 20.0f,
                                       90.0f, &part(RightGearUp));
        gear->configure(&part(LeftGearDown), &part(RightGearDown), &part(NoseGearDown), &root(),
                        4.48f, 0.36f, 1.2f, kDesignMass, 78.0f, true, ground);
        return gear;
    }

    // Level over the spot with the main wheels `depth` metres into flat
    // ground, the nose wheels kNoseRise less.
    void sinkLevel(double depth) {
        root().resetMatrices();
        root().setPosition(kSpotX, kSpotY, static_cast<float>(kGroundHeight + kWheelDrop - depth));
    }

    std::unique_ptr<Terrain> terrain;
};

TEST_F(LandingGearTest, LegForcesFollowTheCompression) {
    flatGround();
    // After posing, a main wheel swung s degrees has risen 0.3 (1 - cos s) and
    // trailed 0.3 sin s behind its pivot (y -0.36); the nose strut slides in
    // by the compression, up to its 0.30 m of travel.
    struct Case {
        const char* name;
        double depth;  // m, the main wheels; the nose wheels 0.12 less
        bool onGround;
        double nose, main;              // N
        double noseHeight, mainHeight;  // m, after posing
        double axleY;                   // m
    } cases[] = {
        {"0.1 m above the ground", -0.1, false, 0.0, 0.0, 0.22, 0.1, -0.36},
        // 2.5 mm is inside the main legs' 8 degrees of play; the nose is clear.
        {"main legs within their play", 0.0025, true, 0.0, 0.0, 0.1175, -0.0025, -0.36},
        // acos(1 - 0.0115 / 0.3) = 15.916 degrees: 7.916 x 1297.687.
        {"just past the play", 0.0115, true, 0.0, 10272.0, 0.1085, -0.008641, -0.40131},
        // acos(0.4667) = 62.182 degrees: 54.182 x 1297.687; nose 181653 x 0.04.
        {"half way", 0.16, true, 7266.1, 70311.1, 0.0, -0.035635, -0.60323},
        // Past the arm's travel the main leg goes on at its end slope:
        // (82 + 0.05 / 0.3 x 57.296) x 1297.687; nose 181653 x 0.23.
        // The arms are drawn at the 78 degree limit.
        {"past the travel", 0.35, true, 41780.2, 118802.3, 0.0, -0.112373, -0.65344},
        // (82 + 0.9 / 0.3 x 57.296) x 1297.687 would exceed the limit; the nose
        // strut bottoms at 0.30 of its 1.08 m and is at its limit.
        {"far past the travel", 1.2, true, kNoseLimit, kMainLimit, -0.78, -0.962373, -0.65344},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto gear = makeGear(terrain.get());
        sinkLevel(c.depth);
        ASSERT_TRUE(gear->step(0.0, false, 17000.0f, 0.0f));
        EXPECT_EQ(gear->onGround, c.onGround);
        EXPECT_NEAR(gear->noseForce, c.nose, 0.002 * c.nose + 1.0);
        EXPECT_NEAR(gear->leftForce, c.main, 0.002 * c.main + 1.0);
        EXPECT_NEAR(gear->rightForce, c.main, 0.002 * c.main + 1.0);
        EXPECT_NEAR(gear->totalReaction(), 2.0 * c.main + c.nose, 0.002 * (2 * c.main + c.nose) + 2);
        // Rolling friction goes with the load, and is none in the air.
        EXPECT_NEAR(gear->friction, 0.15 * gear->totalReaction(), 1.0);
        EXPECT_NEAR(gear->noseHeight, c.noseHeight, 1e-3);
        EXPECT_NEAR(gear->leftHeight, c.mainHeight, 1e-3);
        EXPECT_NEAR(gear->rightHeight, c.mainHeight, 1e-3);
        // A nose wheel left in the ground lifts the nose (which moves the
        // legs with it): atan(0.05 / 4.48) = 0.64 degrees.
        if (c.noseHeight < 0.0) {
            EXPECT_NEAR(root().pitch(), std::atan2(-c.noseHeight, 4.48) * 180.0 / M_PI, 0.02);
        } else {
            EXPECT_NEAR(root().pitch(), 0.0, 1e-4);
            EXPECT_NEAR(part(LeftGearDown).worldPivots[1].y, c.axleY, 1e-3);
            EXPECT_NEAR(part(RightGearDown).worldPivots[1].y, c.axleY, 1e-3);
        }
        if (c.depth < 0.0) {
            EXPECT_EQ(gear->friction, 0.0f);
            EXPECT_EQ(gear->moment.x, 0.0f);
        }
    }
}

TEST_F(LandingGearTest, ParkedAtTheStaticCompressionTheLegsCarryTheWeight) {
    flatGround();
    // At the design mass the nose strut carries 1659.94 x 9.8 = 16267 N at
    // 0.30 / 3.35 = 0.08955 m and each main leg 101220 N at 78 degrees of
    // swing, 0.3 (1 - cos 86) = 0.27907 m. The nose then sits 0.18952 m
    // higher relative to the mains, less the 0.12 m the nose wheels stand
    // higher unloaded, over 4.84 m: 4.84 sin t + 0.36 (1 - cos t) = 0.06952
    // gives a nose-up attitude t = 0.82256 degrees.
    const double theta = 0.82256 * M_PI / 180.0;
    const double mainDepth = 0.27907;
    // The main axle sits at (x, -0.36, -1.59) and the wheel 0.36 under it.
    const double z = kGroundHeight - mainDepth + 0.36 + 0.36 * std::sin(theta) +
                     1.59 * std::cos(theta);
    const double weight = kDesignMass * kGravity;  // 218707 N

    struct Case {
        bool brake;
        float speed;         // m/s
        double mu;           // friction per newton of load
        double brakePitch;   // N m per newton of friction
    } cases[] = {
        {false, 0.0f, 0.15, 0.0},  {false, 10.0f, 0.15, 0.0}, {true, 0.0f, 1.0, 0.0},
        {true, 10.0f, 1.0, -2.0},  {true, 3.0f, 1.0, -2.0},   {true, -3.0f, 1.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "brake " << c.brake << " speed " << c.speed);
        auto gear = makeGear(terrain.get());
        root().resetMatrices();
        root().rotatePitch(static_cast<float>(theta * 180.0 / M_PI));
        root().setPosition(kSpotX, kSpotY, static_cast<float>(z));
        ASSERT_TRUE(gear->step(0.0, c.brake, 17000.0f, c.speed));
        EXPECT_TRUE(gear->onGround);
        EXPECT_NEAR(gear->noseForce, 16267.4, 60.0);
        EXPECT_NEAR(gear->leftForce, 101219.6, 150.0);
        EXPECT_NEAR(gear->rightForce, 101219.6, 150.0);
        EXPECT_NEAR(gear->totalReaction(), weight, 0.002 * weight);
        EXPECT_NEAR(gear->friction, c.mu * weight, 0.002 * weight);
        // The legs' moments balance: 16267 x 4.48 = 2 x 101220 x 0.36.
        EXPECT_NEAR(gear->moment.x, c.brakePitch * c.mu * weight, 400.0);
        EXPECT_NEAR(gear->moment.y, 0.0, 1.0);
        EXPECT_EQ(gear->moment.z, 0.0f);
    }
}

TEST_F(LandingGearTest, OnASlopeTheRollMomentLevelsTheAircraft) {
    // Columns up to 448 at sample 100 (224 m), from 449 on at sample 102
    // (238 m): across cell 448 (x 240073 .. 240609) the ground rises 14 m in
    // 536 m to the east, so the right wheel (1.21 m east of the centre) sits
    // on ground 2.42 x 14 / 536 = 0.0632 m higher than the left one.
    writeHeights([](int column, int) { return uint8_t(column <= 448 ? 100 : 102); });
    terrain = loadTerrain();
    const double leftGround = 224.0 + (kSpotX - 1.21 - 240073.0) * 14.0 / 536.0;  // 230.96843
    auto gear = makeGear(terrain.get());
    root().resetMatrices();
    root().setPosition(kSpotX, kSpotY, static_cast<float>(leftGround + kWheelDrop - 0.15));
    ASSERT_TRUE(gear->step(0.0, false, 17000.0f, 0.0f));
    // The left leg 0.15 m in: 70311 - ... by hand acos(0.5) = 60 degrees:
    // 52 x 1297.687 = 67480 N; the right 0.2132 m: acos(0.2893) = 73.18
    // degrees, 65.18 x 1297.687 = 84584 N; (67480 - 84584) x 1.2.
    EXPECT_NEAR(gear->leftForce, 67479.7, 150.0);
    EXPECT_NEAR(gear->rightForce, 84584.0, 300.0);
    EXPECT_NEAR(gear->moment.y, -20525.0, 500.0);
    const float before = gear->rightForce - gear->leftForce;

    // A positive roll turns the right wing down; the moment's way lifts the
    // pressed side and evens the legs.
    root().rotateRoll(gear->moment.y > 0.0f ? 1.0f : -1.0f);
    gear->step(0.0, false, 17000.0f, 0.0f);
    EXPECT_LT(std::fabs(gear->rightForce - gear->leftForce), 0.5f * std::fabs(before));
}

TEST_F(LandingGearTest, TheDamperOpposesTheCompressionRate) {
    flatGround();
    // Both cases end with the mains 0.16 m in (the nose 0.04) after 0.01 s,
    // one sinking and one rising at 1 m/s. The dampers: main 0.7 sqrt(1297.687 x 82 / 0.3 x 10328.53) =
    // 42369 N s/m, nose 0.7 sqrt(181653 x 1659.94) = 12155 N s/m.
    struct Case {
        const char* name;
        double from;   // m
        double nose, main;  // N
    } cases[] = {
        {"sinking", 0.15, 7266.1 + 12155.3, 70311.1 + 42369.0},
        // The nose strut's damper outweighs its spring: let go, never pulled.
        {"rising", 0.17, 0.0, 70311.1 - 42369.0},
        {"standing", 0.16, 7266.1, 70311.1},
        // A wheel leaving the ground fast is let go, never pulled.
        {"leaving fast", 0.21, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto gear = makeGear(terrain.get());
        sinkLevel(c.from);
        gear->step(3.0, false, 17000.0f, 0.0f);
        sinkLevel(0.16);
        gear->step(3.01, false, 17000.0f, 0.0f);
        EXPECT_NEAR(gear->noseForce, c.nose, 0.003 * c.nose + 1.0);
        EXPECT_NEAR(gear->leftForce, c.main, 0.003 * c.main + 1.0);
        EXPECT_NEAR(gear->rightForce, c.main, 0.003 * c.main + 1.0);
    }
    // The first step of a flight has no rate to damp, whatever came before.
    auto gear = makeGear(terrain.get());
    sinkLevel(0.16);
    gear->step(0.0, false, 17000.0f, 0.0f);
    EXPECT_NEAR(gear->leftForce, 70311.1, 200.0);
}

// The aircraft held level and moved only up and down on its gear, from
// `height` m of wheel clearance at `sink` m/s, for `seconds`.
struct Heave {
    double deepest = 0.0;      // m, the main wheels' greatest compression
    double rebound = 1e9;      // m, the least compression after the deepest
    double final = 0.0;        // m
    double finalSpeed = 0.0;   // m/s, upward
    double largestForce = 0.0; // N, on one main leg
};

TEST_F(LandingGearTest, ASinkIsArrestedAndTheBounceDiesAway) {
    flatGround();
    auto heave = [&](double mass, double startDepth, double sink, double seconds) {
        auto gear = makeGear(terrain.get());
        Heave h;
        const double dt = 0.002;
        double depth = startDepth, speed = -sink;  // upward speed
        bool passedDeepest = false;
        for (int i = 0; i * dt < seconds; ++i) {
            sinkLevel(depth);
            gear->step(i * dt, false, static_cast<float>(mass), 0.0f);
            h.largestForce = std::max(h.largestForce, double(gear->leftForce));
            speed += (gear->totalReaction() / mass - kGravity) * dt;
            depth -= speed * dt;
            if (depth > h.deepest) h.deepest = depth;
            if (speed > 0.0) passedDeepest = true;
            if (passedDeepest && speed < 0.0 && h.rebound > 1e8) h.rebound = depth;
        }
        h.final = depth;
        h.finalSpeed = speed;
        return h;
    };

    // A hard carrier-style arrival, 3 m/s down at 17 t: stopped within the
    // legs' reach (about half a metre before the belly would touch), below
    // the structural limit.
    Heave hard = heave(17000.0, -0.01, 3.0, 3.0);
    EXPECT_LT(hard.deepest, 0.45);
    EXPECT_LE(hard.largestForce, kMainLimit + 1.0);
    EXPECT_NEAR(hard.finalSpeed, 0.0, 0.05);

    // Let go 5 cm below where it rests: with 0.3 to 0.6 of critical damping
    // it overshoots its rest by exp(-pi z / sqrt(1 - z^2)) = 0.37 .. 0.09 of
    // that, and has stopped after three seconds.
    for (double mass : {15000.0, 17000.0, 20000.0}) {
        SCOPED_TRACE(testing::Message() << mass << " kg");
        Heave settle = heave(mass, 0.2, 0.0, 6.0);
        const double rest = settle.final;
        Heave bounce = heave(mass, rest + 0.05, 0.0, 3.0);
        const double overshoot = (rest - bounce.rebound) / 0.05;
        EXPECT_GT(overshoot, 0.06);
        EXPECT_LT(overshoot, 0.40);
        EXPECT_NEAR(bounce.final, rest, 0.005);
    }
}

TEST_F(LandingGearTest, LegsFoldAndUnfoldAtTheirRates) {
    auto gear = makeGear(nullptr);
    Model& noseUp = part(NoseGearUp);
    ASSERT_TRUE(gear->step(0.0, false, 17000.0f, 100.0f)) << "no ground is no contact";
    EXPECT_FALSE(gear->onGround);
    EXPECT_EQ(gear->totalReaction(), 0.0f);
    EXPECT_FLOAT_EQ(gear->extensionAngle(), 40.0f);
    gear->toggleGear();

    // Nose 110 degrees/s to 46; mains 90 degrees/s to 40 in swing and in
    // their third turn, which the right leg makes the other way.
    struct Case {
        double time;       // s
        float nose, main;  // degrees
        bool noseUp, mainsUp;  // settled raised, and so hidden
    } raising[] = {
        {0.2, 22.0f, 18.0f, false, false},
        {0.4, 44.0f, 36.0f, false, false},
        {0.43, 46.0f, 38.7f, true, false},
        {0.5, 46.0f, 40.0f, true, true},
    };
    for (const Case& c : raising) {
        SCOPED_TRACE(c.time);
        gear->step(c.time, false, 17000.0f, 100.0f);
        EXPECT_NEAR(gear->legs[NoseLeg].swing, c.nose, 1e-3);
        for (int leg : {LeftMainLeg, RightMainLeg}) {
            EXPECT_NEAR(gear->legs[leg].swing, c.main, 1e-3);
            EXPECT_NEAR(gear->legs[leg].turnC, c.main, 1e-3);
            EXPECT_EQ(gear->legs[leg].turnB, 0.0f);
            EXPECT_EQ(gear->legs[leg].settled, c.mainsUp);
            EXPECT_EQ(gear->legs[leg].part->visible, !c.mainsUp);
        }
        EXPECT_EQ(gear->legs[NoseLeg].settled, c.noseUp);
        EXPECT_EQ(noseUp.visible, !c.noseUp);
        EXPECT_EQ(part(NoseGearDown).visible, !c.noseUp) << "the wheels go with their leg";
        EXPECT_EQ(part(LeftGearDown).visible, !c.mainsUp);
        EXPECT_NEAR(gear->extensionAngle(), 40.0f - c.main, 1e-3);
        for (const GearLegActuator& leg : gear->legs) EXPECT_FALSE(leg.lowered);
        if (c.time == 0.2) {
            // The nose strut stays on its leg's foot: the wheels' bottom, 1.38 m
            // under the hinge, swung 22 degrees forward.
            const Model& strut = part(NoseGearDown);
            const Vector3 top = add(strut.worldOffset(), strut.worldPivots[0]);
            const Vector3 wheel = add(strut.worldOffset(), strut.worldPivots[2]);
            EXPECT_NEAR(top.y, noseUp.worldPivots[1].y, 1e-3);
            EXPECT_NEAR(top.z, noseUp.worldPivots[1].z, 1e-3);
            EXPECT_NEAR(wheel.y, 4.48 + 1.38 * std::sin(22.0 * M_PI / 180.0), 2e-3);
            EXPECT_NEAR(wheel.z, -0.45 - 1.38 * std::cos(22.0 * M_PI / 180.0), 2e-3);
        }
        if (c.time == 0.43) {
            // Posed on the step that settled it: the nose leg's foot, 0.50 m
            // under its hinge (0, 4.48, -0.45), swung 46 degrees forward:
            // (0, 4.48 + 0.50 sin 46, -0.45 - 0.50 cos 46).
            EXPECT_NEAR(noseUp.worldPivots[1].y, 4.8397, 2e-3);
            EXPECT_NEAR(noseUp.worldPivots[1].z, -0.7973, 2e-3);
        }
    }
    // The left leg's foot, (-0.09, 0, -0.74) from its hinge (-1.12, -0.36,
    // -0.55), turned 40 degrees about y, then -40 about x; the right one is
    // its mirror image.
    EXPECT_NEAR(part(LeftGearUp).worldPivots[1].x, -1.6646, 2e-3);
    EXPECT_NEAR(part(LeftGearUp).worldPivots[1].y, -0.6872, 2e-3);
    EXPECT_NEAR(part(LeftGearUp).worldPivots[1].z, -0.9399, 2e-3);
    EXPECT_NEAR(part(RightGearUp).worldPivots[1].x, 1.6646, 2e-3);
    EXPECT_NEAR(part(RightGearUp).worldPivots[1].z, -0.9399, 2e-3);

    // Down again, shown at once, and down before a second.
    gear->toggleGear();
    gear->step(0.6, false, 17000.0f, 100.0f);
    EXPECT_NEAR(gear->legs[NoseLeg].swing, 35.0f, 1e-3);
    EXPECT_TRUE(noseUp.visible);
    gear->step(1.5, false, 17000.0f, 100.0f);
    for (const GearLegActuator& leg : gear->legs) {
        EXPECT_TRUE(leg.settled);
        EXPECT_TRUE(leg.lowered);
        EXPECT_TRUE(leg.part->visible);
    }
    EXPECT_NEAR(noseUp.worldPivots[1].y, 4.48, 2e-3);
    EXPECT_NEAR(noseUp.worldPivots[1].z, -0.95, 2e-3);
}

TEST_F(LandingGearTest, ALegSettlesOnlyWhenEveryAngleHasArrived) {
    // Swing 40 at 90 degrees/s (0.44 s), the second turn 20 at 10 degrees/s
    // (2 s).
    GearLegActuator leg;
    leg.setup(40.0f, 20.0f, 0.0f, true, true, true, 90.0f, 10.0f, 0.0f, &part(LeftGearUp));
    leg.raise = true;
    leg.settled = false;
    leg.step(1.0f);
    EXPECT_FLOAT_EQ(leg.swing, 40.0f);
    EXPECT_FLOAT_EQ(leg.turnB, 10.0f);
    EXPECT_FALSE(leg.settled);
    EXPECT_TRUE(leg.part->visible);
    leg.step(1.0f);
    EXPECT_FLOAT_EQ(leg.turnB, 20.0f);
    EXPECT_TRUE(leg.settled);
    EXPECT_FALSE(leg.part->visible);
}

TEST_F(LandingGearTest, TogglingIsRefusedOnTheGroundAndReversesAMove) {
    flatGround();
    auto gear = makeGear(terrain.get());
    sinkLevel(0.1);
    gear->step(0.0, false, 17000.0f, 0.0f);
    ASSERT_TRUE(gear->onGround);
    gear->toggleGear();
    gear->step(0.5, false, 17000.0f, 0.0f);
    for (const GearLegActuator& leg : gear->legs) {
        EXPECT_FALSE(leg.raise);
        EXPECT_TRUE(leg.settled);
        EXPECT_EQ(leg.swing, 0.0f);
    }

    // Airborne, half way up, toggled again: straight back down.
    sinkLevel(-5.0);
    gear->step(1.0, false, 17000.0f, 50.0f);
    gear->toggleGear();
    gear->step(1.2, false, 17000.0f, 50.0f);
    EXPECT_NEAR(gear->legs[NoseLeg].swing, 22.0f, 1e-3);
    gear->toggleGear();
    gear->step(1.3, false, 17000.0f, 50.0f);
    EXPECT_NEAR(gear->legs[NoseLeg].swing, 11.0f, 1e-3);
    EXPECT_FALSE(gear->legs[NoseLeg].raise);
}

TEST_F(LandingGearTest, EachFlightStartsItsOwnClock) {
    struct Flight {
        double start, end;  // s of its clock
    } flights[] = {{0.0, 40.0}, {0.0, 0.2}, {0.0, 0.2}};
    for (const Flight& f : flights) {
        SCOPED_TRACE(f.end);
        auto gear = makeGear(nullptr);
        gear->toggleGear();
        // The first step only starts the clock, however late it comes.
        gear->step(f.start, false, 17000.0f, 50.0f);
        EXPECT_EQ(gear->legs[NoseLeg].swing, 0.0f);
        for (double t = f.start + 0.1; t <= f.end + 1e-9; t += 0.1)
            gear->step(t, false, 17000.0f, 50.0f);
        EXPECT_NEAR(gear->legs[NoseLeg].swing, std::min(46.0, 110.0 * (f.end - f.start)), 1e-2);
    }
}

TEST_F(LandingGearTest, NothingBreaksOnMissingPartsOrRepeatedTimes) {
    flatGround();
    Model bare;  // no pivots: no strut, no arm
    struct Case {
        const char* name;
        Model* left;
        Model* right;
        Model* nose;
        Terrain* ground;
    } cases[] = {
        {"no terrain", &part(LeftGearDown), &part(RightGearDown), &part(NoseGearDown), nullptr},
        {"legs without points", &bare, &bare, &bare, terrain.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LandingGear gear;
        gear.configure(c.left, c.right, c.nose, &root(), 4.48f, 0.36f, 1.2f, kDesignMass, 78.0f,
                       true, c.ground);
        sinkLevel(0.2);
        for (double t : {0.0, 0.0, 0.1, 0.1}) {
            EXPECT_TRUE(gear.step(t, true, 17000.0f, 10.0f));
            EXPECT_EQ(gear.totalReaction(), 0.0f);
            EXPECT_EQ(gear.friction, 0.0f);
            EXPECT_FALSE(gear.onGround);
            EXPECT_EQ(gear.moment.x, 0.0f);
            EXPECT_EQ(gear.moment.y, 0.0f);
        }
    }
    // Two steps at one time on the real legs: no rate, no NaN.
    auto gear = makeGear(terrain.get());
    sinkLevel(0.16);
    gear->step(2.0, false, 17000.0f, 0.0f);
    gear->step(2.0, false, 17000.0f, 0.0f);
    EXPECT_NEAR(gear->leftForce, 70311.1, 200.0);
    // Switched off, it reports nothing.
    gear->enabled = false;
    EXPECT_FALSE(gear->step(2.1, false, 17000.0f, 0.0f));
    EXPECT_EQ(gear->totalReaction(), 0.0f);
}

}  // namespace

TEST_F(LandingGearTest, TheLegsFoldAwayOnScreen) {
    // Seen from the left, level with the wheels: the band under the belly
    // (z -1.95 .. -1.0 m, y -1.5 .. 5.5 m; the belly is at -0.86) holds only
    // the legs. Down they fill part of it, half way less, up nothing.
    auto gear = makeGear(nullptr);
    glViewport(0, 0, 256, 256);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(45.0, 1.0, 0.5, 500.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    gluLookAt(-16.0, 1.5, -1.0, 0.0, 1.5, -0.6, 0.0, 0.0, 1.0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    const GLfloat sun[4] = {-0.6f, 0.3f, 0.7f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, sun);

    GLdouble model[16], projection[16];
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, model);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    auto onScreen = [&](double x, double y, double z, int& px, int& py) {
        GLdouble wx, wy, wz;
        gluProject(x, y, z, model, projection, viewport, &wx, &wy, &wz);
        px = static_cast<int>(wx);
        py = 255 - static_cast<int>(wy);
    };
    int left, top, right, bottom;
    onScreen(-1.3, 5.5, -1.0, left, top);  // the nose is to the left of the picture
    onScreen(-1.3, -1.5, -1.95, right, bottom);
    ASSERT_LT(left, right);
    ASSERT_LT(top, bottom);

    // The nose wheels' axle, 1.22 m under the leg's hinge (0, 4.48, -0.45):
    // hanging straight down, then swung 22 degrees forward; raised, the leg
    // is put away and the sky shows where the wheels hung.
    struct Shot {
        const char* name;
        double time;           // s after raising began
        int minBand, maxBand;  // pixels of the band that are not sky
        double axleY, axleZ;   // m
        bool wheelsShown;
    } shots[] = {
        {"gear_down", 0.0, 350, 700, 4.48, -1.67, true},
        {"gear_half_way", 0.2, 300, 650, 4.937, -1.581, true},
        {"gear_up", 0.6, 0, 0, 4.48, -1.67, false},
    };
    auto isSky = [](const unsigned char* c) {
        return std::abs(c[0] - 115) + std::abs(c[1] - 153) + std::abs(c[2] - 204) <= 30;
    };
    gear->step(0.0, false, 17000.0f, 100.0f);
    gear->toggleGear();
    int previousBand = 1 << 30;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.name);
        if (s.time > 0.0) gear->step(s.time, false, 17000.0f, 100.0f);
        glClearColor(0.45f, 0.6f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (Model* p : fighterParts) p->draw(true, false, 1);
        testsupport::Picture picture = testsupport::readPicture(256, 256, false);
        testsupport::saveScreenshot(picture, s.name);
        int band = 0, whole = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                if (isSky(picture.at(x, y))) continue;
                ++whole;
                if (x >= left && x <= right && y >= top && y <= bottom) ++band;
            }
        int axleX, axleRow, wheel = 0;
        onScreen(0.0, s.axleY, s.axleZ, axleX, axleRow);
        for (int y = axleRow - 2; y <= axleRow + 2; ++y)
            for (int x = axleX - 2; x <= axleX + 2; ++x)
                if (!isSky(picture.at(x, y))) ++wheel;
        if (s.wheelsShown)
            EXPECT_GE(wheel, 15) << "the nose wheels at " << axleX << ", " << axleRow;
        else
            EXPECT_EQ(wheel, 0);
        SCOPED_TRACE(testing::Message() << band << " of the band, " << whole << " in all");
        EXPECT_GE(band, s.minBand);
        EXPECT_LE(band, s.maxBand);
        EXPECT_LT(band, previousBand);
        // The aircraft, 17 m long, spans most of the picture's width at 16 m.
        EXPECT_GT(whole, 256 * 256 / 10);
        EXPECT_LT(whole, 256 * 256 / 2);
        previousBand = band;
    }
}
