#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "flight/gun_system.h"
#include "math/random_generator.h"
#include "scene/model.h"
#include "support/temp_working_dir.h"

namespace {

// The fighter's muzzle point and the rounds it fires.
const Vector3 kMuzzlePoint(0.0f, 7.45f, 0.37f);  // m from the root's reference point
constexpr float kMuzzleSpeed = 1015.98f;          // m/s
constexpr float kGravity = 9.8f;                  // m/s^2
// Sea-level density, worked out by hand: 2116 / (1718 x 518.6) x 515.4.
constexpr double kSeaLevelDensity = 1.2240648;    // kg/m^3

Ammunition heavyRound() { return makeAmmunition(1015.98f, 0.43f, 720.0f, 12.7f, 10.35f); }
// No cross-section, so no drag: the round flies in a vacuum.
Ammunition vacuumRound() { return makeAmmunition(1015.98f, 0.43f, 720.0f, 0.0f, 10.35f); }

// A root whose point 0 is the muzzle, forward along +y until it is turned.
std::unique_ptr<Model> loadAircraft() {
    testsupport::TempWorkingDir dir;
    dir.writeFile("gun.obj", "CG 0 0 0\nEP 0 7.45 0.37\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    auto model = std::make_unique<Model>();
    EXPECT_TRUE(model->load("gun.obj"));
    return model;
}

struct Gun {
    std::unique_ptr<Model> model = loadAircraft();
    RandomGenerator random;
    GunSystem gun;

    Gun(const Ammunition& ammo, bool dispersed, int32_t rounds = 444300) {
        random.reset(12345.0f, 678.0f);
        gun.configure(model.get(), 0.01f, rounds, ammo, 1.5f, dispersed ? &random : nullptr);
    }
};

int activeRounds(const GunSystem& gun) {
    int n = 0;
    for (const Projectile& p : gun.projectiles) n += p.active ? 1 : 0;
    return n;
}

void expectNear(const Vector3& actual, const Vector3& expected, double tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Angle in degrees between two directions, good for tiny angles.
double degreesBetween(const Vector3& a, const Vector3& b) {
    const double cx = double(a.y) * b.z - double(a.z) * b.y;
    const double cy = double(a.z) * b.x - double(a.x) * b.z;
    const double cz = double(a.x) * b.y - double(a.y) * b.x;
    const double d = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), d) * 57.29577951308232;
}

// Advances the gun from 0 to `end` in frames of `frame` seconds.
void fly(GunSystem& gun, double frame, double end) {
    const int frames = int(std::lround(end / frame));
    for (int k = 1; k <= frames; ++k) gun.advance(k * frame);
}

}  // namespace

TEST(GunSystem, ammunitionComesFromTheCartridgeFigures) {
    const Ammunition a = heavyRound();
    EXPECT_FLOAT_EQ(a.muzzleSpeed, 1015.98f);
    EXPECT_FLOAT_EQ(a.formFactor, 0.43f);
    EXPECT_NEAR(a.mass, 0.0466552, 1e-7);           // 720 grains x 6.479891e-05 kg
    EXPECT_NEAR(a.crossSection, 1.266769e-4, 1e-9);  // pi x (0.00635 m)^2
    EXPECT_FLOAT_EQ(a.dispersion, 10.35f);
}

// The 12.7 mm round leaves the muzzle near Mach 3.1, and faster still with
// the aircraft's own speed: past the table's last point the coefficient holds.
TEST(GunSystem, dragCoefficientFollowsItsTable) {
    struct Case {
        const char* name;
        float calibreMm, mach, coefficient;
    };
    const Case cases[] = {
        {"subsonic", 12.7f, 0.5f, 0.111f},
        {"start of the rise", 12.7f, 0.75f, 0.111f},
        {"half-way up the half sine", 12.7f, 1.0f, 0.2455f},
        {"peak", 12.7f, 1.25f, 0.38f},
        {"half-way to the third point", 12.7f, 1.625f, 0.361f},
        {"third point", 12.7f, 2.0f, 0.342f},
        {"half-way to the last point", 12.7f, 2.5f, 0.3185f},
        {"last point", 12.7f, 3.0f, 0.295f},
        {"muzzle speed plus the aircraft's", 12.7f, 3.67f, 0.295f},
        {"far past the table", 12.7f, 10.0f, 0.295f},
        {"negative", 12.7f, -1.0f, 0.111f},
        {"7.62 mm half sine", 7.62f, 0.875f, 0.268f},
        {"7.62 mm past its table", 7.62f, 3.0f, 0.24f},
        {"63 mm third point", 63.25f, 2.0f, 0.322f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GunSystem gun;
        gun.ammunition = makeAmmunition(1000.0f, 0.4f, 100.0f, c.calibreMm, 1.0f);
        EXPECT_NEAR(gun.dragCoefficient(c.mach), c.coefficient, 1e-5);
    }
    GunSystem gun;
    gun.ammunition = heavyRound();
    EXPECT_FLOAT_EQ(gun.dragCoefficient(std::nanf("")), 0.111f);
}

TEST(GunSystem, allSlotsBusyRefusesFireUntilARoundExpires) {
    Gun g(heavyRound(), true);
    for (int i = 0; i < kProjectileSlots; ++i) ASSERT_TRUE(g.gun.fire(0.0, 0.0f)) << i;
    EXPECT_EQ(g.gun.projectilesLeft, 444300 - kProjectileSlots);
    EXPECT_FALSE(g.gun.fire(0.0, 0.0f));
    g.gun.advance(1.5);  // exactly the lifetime: still flying
    EXPECT_EQ(activeRounds(g.gun), kProjectileSlots);
    EXPECT_FALSE(g.gun.fire(1.5, 0.0f));
    g.gun.advance(1.5001);
    EXPECT_EQ(activeRounds(g.gun), 0);
    EXPECT_TRUE(g.gun.fire(1.5001, 0.0f));
    EXPECT_TRUE(g.gun.projectiles[0].active);
    EXPECT_EQ(g.gun.projectilesLeft, 444300 - kProjectileSlots - 1);
}

TEST(GunSystem, roundIsGoneAfterTheFirstAdvancePastItsLifetime) {
    Gun g(heavyRound(), true);
    ASSERT_TRUE(g.gun.fire(2.0, 0.0f));
    for (double t : {2.5, 3.0, 3.5}) {
        g.gun.advance(t);
        EXPECT_TRUE(g.gun.projectiles[0].active) << t;
    }
    g.gun.advance(3.51);
    EXPECT_FALSE(g.gun.projectiles[0].active);
}

TEST(GunSystem, theMagazineEmpties) {
    Gun g(heavyRound(), true, 2);
    EXPECT_TRUE(g.gun.fire(0.0, 0.0f));
    EXPECT_TRUE(g.gun.fire(0.0, 0.0f));
    EXPECT_FALSE(g.gun.fire(0.0, 0.0f));
    EXPECT_EQ(g.gun.projectilesLeft, 0);
    EXPECT_EQ(activeRounds(g.gun), 2);
}

TEST(GunSystem, dispersionAngleGrowsFromNoneToTheWholeSpread) {
    GunSystem gun;
    gun.ammunition = heavyRound();
    // 10.35 / 60 x (1 - e^(-x^2 / 2)) degrees.
    EXPECT_FLOAT_EQ(gun.dispersionAngle(0.0f), 0.0f);
    EXPECT_NEAR(gun.dispersionAngle(1.0f), 0.0678735, 1e-6);
    EXPECT_NEAR(gun.dispersionAngle(3.0f), 0.1705837, 1e-6);
    EXPECT_NEAR(gun.dispersionAngle(-3.0f), 0.1705837, 1e-6);
    EXPECT_LT(gun.dispersionAngle(3.0f), 10.35f / 60.0f);
}

// Turned 90 degrees to the left and moving, the aircraft fires from its
// turned muzzle along its turned nose, each round within the dispersion cone
// and the burst spread to every side.
TEST(GunSystem, roundsLeaveTheMuzzleWithinTheDispersionCone) {
    Gun g(heavyRound(), true);
    Model& aircraft = *g.model;
    aircraft.rotateYaw(90.0f);
    aircraft.velocity = Vector3(-200.0f, 0.0f, 10.0f);
    aircraft.setPosition(100.0f, 200.0f, 3000.0f);
    const Vector3 forward(-1.0f, 0.0f, 0.0f);
    const Vector3 muzzle(100.0f - 7.45f, 200.0f, 3000.37f);  // (0, 7.45) turned to (-7.45, 0)

    double widest = 0.0;
    int up = 0, down = 0, left = 0, right = 0;
    for (int shot = 0; shot < 300; ++shot) {
        g.gun.reset();
        ASSERT_TRUE(g.gun.fire(1.0, 0.0f));
        const Projectile& p = g.gun.projectiles[0];
        expectNear(p.position, muzzle, 1e-3);
        EXPECT_DOUBLE_EQ(p.fireTime, 1.0);
        EXPECT_DOUBLE_EQ(p.lastUpdate, 1.0);
        const Vector3 own = subtract(p.velocity, aircraft.velocity);
        EXPECT_NEAR(length(own), kMuzzleSpeed, 0.01);
        const double angle = degreesBetween(own, forward);
        EXPECT_LE(angle, 10.35 / 60.0 + 1e-4);
        widest = std::max(widest, angle);
        (own.z > 0 ? up : down)++;
        (own.y > 0 ? left : right)++;
    }
    EXPECT_GT(widest, 0.12);
    EXPECT_GT(std::min({up, down, left, right}), 60);
}

TEST(GunSystem, aLeadStartsTheRoundFurtherAlongItsPath) {
    Gun g(vacuumRound(), false);
    ASSERT_TRUE(g.gun.fire(0.0, 0.1f));
    const Projectile& p = g.gun.projectiles[0];
    expectNear(p.position, Vector3(0.0f, 7.45f + 101.598f, 0.37f), 1e-3);
    expectNear(p.positionNext, p.position, 0.0);
}

// Level along +y at the muzzle speed: the vacuum gives the parabola; sea
// level air slows the round at 0.5 x rho x v^2 x Cd x A / m.
TEST(GunSystem, roundsFallAndSlowAsWorkedOutByHand) {
    struct Case {
        const char* name;
        Ammunition ammo;
        float aircraftSpeed;  // m/s along +y
        double flight;        // s
        double frame;         // s
        Vector3 position, velocity;
        double tolerance;
    };
    const float muzzleY = 7.45f, muzzleZ = 0.37f;
    const Ammunition massless = makeAmmunition(1015.98f, 0.43f, 0.0f, 12.7f, 10.35f);
    const Ammunition resting = makeAmmunition(0.0f, 0.43f, 720.0f, 12.7f, 10.35f);
    const Case cases[] = {
        // y = 1015.98 t, z = -4.9 t^2.
        {"vacuum after 1 s", vacuumRound(), 0.0f, 1.0, 1.0 / 60.0,
         {0, muzzleY + 1015.98f, muzzleZ - 4.9f}, {0, 1015.98f, -9.8f}, 0.02},
        {"vacuum after 1.4 s", vacuumRound(), 0.0f, 1.4, 1.0 / 60.0,
         {0, muzzleY + 1422.372f, muzzleZ - 9.604f}, {0, 1015.98f, -13.72f}, 0.03},
        {"vacuum, aircraft at 200 m/s", vacuumRound(), 200.0f, 1.0, 1.0 / 60.0,
         {0, muzzleY + 1215.98f, muzzleZ - 4.9f}, {0, 1215.98f, -9.8f}, 0.02},
        // Dropped from rest: only gravity, no drag from a zero speed.
        {"at rest", resting, 0.0f, 1.0, 1.0 / 60.0, {0, muzzleY, muzzleZ - 4.9f}, {0, 0, -9.8f},
         0.01},
        // Without mass the drag has nothing to act on: gravity alone.
        {"no mass", massless, 0.0f, 1.0, 1.0 / 60.0,
         {0, muzzleY + 1015.98f, muzzleZ - 4.9f}, {0, 1015.98f, -9.8f}, 0.02},
        // 1215.98 m/s is Mach 3.67, Cd 0.295: 33.818 N, 724.85 m/s^2 in the
        // first 0.01 s step.
        {"sea-level drag, first step", heavyRound(), 200.0f, 0.01, 0.01,
         {0, muzzleY + 12.1598f - 0.03624f, muzzleZ - 0.00049f}, {0, 1208.7315f, -0.098f},
         2e-3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gun g(c.ammo, false);
        g.model->velocity = Vector3(0.0f, c.aircraftSpeed, 0.0f);
        ASSERT_TRUE(g.gun.fire(0.0, 0.0f));
        fly(g.gun, c.frame, c.flight);
        const Projectile& p = g.gun.projectiles[0];
        ASSERT_TRUE(p.active);
        ASSERT_TRUE(finite(p.position));
        expectNear(p.position, c.position, c.tolerance);
        expectNear(p.velocity, c.velocity, c.tolerance);
    }
    Gun g(heavyRound(), false);
    g.model->velocity = Vector3(0.0f, 200.0f, 0.0f);
    ASSERT_TRUE(g.gun.fire(0.0, 0.0f));
    g.gun.advance(0.01);
    // Gravity 0.0466552 x 9.8 and the drag, both in newtons.
    expectNear(g.gun.projectiles[0].force, Vector3(0.0f, -33.8179f, -0.457221f), 2e-3);
    EXPECT_NEAR(kSeaLevelDensity * 0.5 * 1215.98 * 1215.98 * 0.295 * 1.266769e-4, 33.8179, 1e-3);
}

// A round's path does not depend on the frame rate, however the frames cut it.
TEST(GunSystem, aRoundFliesTheSamePathAtAnyFrameRate) {
    struct Run {
        double frame;
        Vector3 position, velocity;
    };
    std::vector<Run> runs = {{1.0 / 200.0, {}, {}}, {1.0 / 60.0, {}, {}}, {1.0 / 20.0, {}, {}}};
    for (Run& run : runs) {
        Gun g(heavyRound(), false);
        g.model->velocity = Vector3(0.0f, 200.0f, 0.0f);
        ASSERT_TRUE(g.gun.fire(0.0, 0.0f));
        fly(g.gun, run.frame, 1.2);
        run.position = g.gun.projectiles[0].position;
        run.velocity = g.gun.projectiles[0].velocity;
    }
    // The air takes a good part of the speed: the drag is really there.
    EXPECT_LT(runs[0].velocity.y, 0.7 * 1215.98);
    // Steps of 0.005 s against 0.01 s leave some 0.6 m in 1100 m; one step
    // per frame would be 1.4 m off at 60 frames a second, 5.6 m at 20.
    for (const Run& run : runs) {
        SCOPED_TRACE(run.frame);
        expectNear(run.position, runs[0].position, 1.0);
        expectNear(run.velocity, runs[0].velocity, 1.0);
    }
}

// The frame fires a burst's rounds at their own times 1/60 s apart; the next
// advance strings them out along the path.
TEST(GunSystem, aBurstFiredInOneFrameFliesAsAStream) {
    Gun g(vacuumRound(), false);
    const double frame = 1.0;
    for (int k = 0; k < 3; ++k) ASSERT_TRUE(g.gun.fire(frame - (2 - k) / 60.0, 0.0f));
    g.gun.advance(frame + 1.0 / 60.0);
    // 1015.98 m/s x 3/60, 2/60 and 1/60 s.
    const double flown[] = {50.799, 33.866, 16.933};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(g.gun.projectiles[k].position.y, 7.45 + flown[k], 1e-3);
        EXPECT_DOUBLE_EQ(g.gun.projectiles[k].lastUpdate, frame + 1.0 / 60.0);
    }
    // Its own firing time decides when a round expires.
    g.gun.advance(frame + 1.5 - 1.0 / 40.0);
    EXPECT_FALSE(g.gun.projectiles[0].active);
    EXPECT_TRUE(g.gun.projectiles[1].active);
    EXPECT_TRUE(g.gun.projectiles[2].active);
}

// Each mark's sight point lies on the predicted path where it first reaches
// the mark: in a vacuum, at the first n steps of 0.01 s with v x 0.01 x n
// metres along the nose at or past the mark, 4.9 (0.01 n)^2 metres below it.
TEST(GunSystem, sightPointsLieOnThePredictedPathAtTheirMarks) {
    struct Case {
        const char* name;
        float aircraftSpeed;  // m/s along the nose
        int steps[4];         // marks 300, 600 and 900 m, target 450 m
    };
    const Case cases[] = {
        {"standing", 0.0f, {30, 60, 89, 45}},         // 10.1598 m a step
        {"at 200 m/s", 200.0f, {25, 50, 75, 38}},     // 12.1598 m a step
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gun g(vacuumRound(), false);
        g.model->velocity = Vector3(0.0f, c.aircraftSpeed, 0.0f);
        g.model->setPosition(0.0f, 0.0f, 1000.0f);
        const Vector3 muzzle(0.0f, 7.45f, 1000.37f);
        ASSERT_EQ(g.gun.rangeMarkCount, 4);
        g.gun.predict(10.0, 450.0f);
        const float distances[] = {300, 600, 900, 450};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(g.gun.rangeMarks[i], distances[i]);
            const double t = c.steps[i] * 0.01;
            const Vector3 expected(0.0f, float(muzzle.y + (kMuzzleSpeed + c.aircraftSpeed) * t),
                                   float(muzzle.z - 0.5 * kGravity * t * t));
            expectNear(g.gun.sightPoints[i], expected, 0.01);
            ASSERT_EQ(g.gun.histories[i].count, 1);
            EXPECT_NEAR(g.gun.histories[i].stamps[0], 10.0 + t, 1e-6);
        }
    }

    // In sea-level air: still at the mark, below the boresight by about the
    // drop of its time of flight (a little less, the air slows the fall too).
    Gun air(heavyRound(), false);
    air.gun.predict(3.0, 450.0f);
    const Vector3 airMuzzle = kMuzzlePoint;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const Vector3 point = air.gun.sightPoints[i];
        const double flown = length(subtract(point, airMuzzle));
        EXPECT_GE(flown, air.gun.rangeMarks[i]);
        EXPECT_LT(flown, air.gun.rangeMarks[i] + 10.2);
        const double t = air.gun.histories[i].stamps[0] - 3.0;
        const double drop = airMuzzle.z - point.z;
        EXPECT_GT(drop, 0.75 * 0.5 * kGravity * t * t);
        EXPECT_LE(drop, 0.5 * kGravity * t * t);
        EXPECT_NEAR(point.x, 0.0, 1e-4);
    }
    // Slower than in the vacuum: the 900 m mark takes longer than 0.89 s.
    EXPECT_GT(air.gun.histories[2].stamps[0] - 3.0, 0.95);
}

// One entry per frame and mark into a ring of 255; the sight shows the entry
// stamped nearest to now, the one predicted a time of flight ago.
TEST(GunSystem, sightHistoryWrapsAndShowsThePointDueNow) {
    Gun g(vacuumRound(), false);
    for (int k = 0; k <= 255; ++k) {
        g.model->setPosition(0.0f, 0.0f, 1000.0f + k);  // climbing 1 m a frame
        g.gun.predict(k * 0.01, 450.0f);
    }
    const int steps[] = {30, 60, 89, 45};  // time of flight in 0.01 s
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const SightHistory& h = g.gun.histories[i];
        const double t = steps[i] * 0.01;
        const double drop = 0.5 * kGravity * t * t;
        EXPECT_EQ(h.count, kSightHistory);
        EXPECT_EQ(h.next, 1);
        EXPECT_NEAR(h.stamps[0], 2.55 + t, 1e-6);  // the 256th frame's went to entry 0
        EXPECT_NEAR(h.stamps[1], 0.01 + t, 1e-6);
        EXPECT_NEAR(h.points[0].z, 1255.37 - drop, 0.01);
        // Predicted at frame 255 - n, due now.
        const int source = 255 - steps[i];
        EXPECT_NEAR(g.gun.sightPoints[i].z, 1000.37 + source - drop, 0.01);
    }
}

TEST(GunSystem, predictWithoutMarksChangesNothing) {
    Gun g(heavyRound(), true);
    ASSERT_TRUE(g.gun.fire(0.0, 0.0f));
    g.gun.rangeMarkCount = 0;
    std::vector<unsigned char> before(sizeof(GunSystem));
    std::memcpy(before.data(), &g.gun, sizeof(GunSystem));
    g.gun.predict(1.0, 500.0f);
    EXPECT_EQ(std::memcmp(before.data(), &g.gun, sizeof(GunSystem)), 0);
}

// Each flight restarts the clock at 0: a new flight starts with no round in
// the air and no sight history, however late the last one ended.
TEST(GunSystem, aNewFlightStartsFresh) {
    struct Case {
        const char* name;
        void (*restart)(Gun&);
    };
    const Case cases[] = {
        {"reset", [](Gun& g) { g.gun.reset(); }},
        {"configure", [](Gun& g) {
             g.gun.configure(g.model.get(), 0.01f, 444300, vacuumRound(), 1.5f, &g.random);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gun g(vacuumRound(), true);
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(g.gun.fire(100.0, 0.0f));
        g.gun.predict(100.0, 450.0f);
        c.restart(g);
        EXPECT_EQ(activeRounds(g.gun), 0);
        for (int i = 0; i < g.gun.rangeMarkCount; ++i) {
            EXPECT_EQ(g.gun.histories[i].count, 0);
            EXPECT_EQ(g.gun.histories[i].next, 0);
            expectNear(g.gun.sightPoints[i], Vector3(), 0.0);
        }
        ASSERT_TRUE(g.gun.fire(0.05, 0.0f));
        g.gun.advance(0.1);
        EXPECT_EQ(activeRounds(g.gun), 1);
        EXPECT_NEAR(g.gun.projectiles[0].position.y, 7.45 + 0.05 * kMuzzleSpeed, 0.1);
        g.gun.predict(0.1, 450.0f);
        EXPECT_NEAR(g.gun.histories[0].stamps[0], 0.4, 1e-6);
        EXPECT_NEAR(g.gun.sightPoints[0].y, 7.45 + 0.3 * kMuzzleSpeed, 0.1);
    }
}

// Bad set-up values give the usual gun (a step of 0.01 s, a lifetime of
// 1.5 s), never a hang or a NaN.
TEST(GunSystem, badSettingsFlyAsTheUsualGun) {
    Gun reference(heavyRound(), false);
    ASSERT_TRUE(reference.gun.fire(0.0, 0.0f));
    reference.gun.advance(1.0);
    const Vector3 expected = reference.gun.projectiles[0].position;
    ASSERT_TRUE(finite(expected));

    struct Case {
        const char* name;
        float step, lifetime;
        bool clearStepAfterwards;
    };
    const Case cases[] = {
        {"zero step", 0.0f, 1.5f, false},
        {"negative step", -1.0f, 1.5f, false},
        {"step not a number", std::nanf(""), 1.5f, false},
        {"step cleared after set-up", 0.01f, 1.5f, true},
        // Finer than any frame needs: the steps per frame are bounded.
        {"step far too small", 1e-12f, 1.5f, false},
        {"lifetime not a number", 0.01f, std::nanf(""), false},
        {"negative lifetime", 0.01f, -2.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gun g(heavyRound(), false);
        g.gun.configure(g.model.get(), c.step, 10, heavyRound(), c.lifetime, nullptr);
        if (c.clearStepAfterwards) g.gun.step = 0.0f;
        ASSERT_TRUE(g.gun.fire(0.0, 0.0f));
        g.gun.advance(1.0);
        ASSERT_TRUE(g.gun.projectiles[0].active);
        expectNear(g.gun.projectiles[0].position, expected, c.step < 1e-6f ? 2.0 : 1e-3);
        g.gun.advance(1.6);
        EXPECT_FALSE(g.gun.projectiles[0].active);
    }
    // Without a model nothing fires and nothing breaks.
    GunSystem bare;
    EXPECT_FALSE(bare.fire(0.0, 0.0f));
    bare.predict(0.0, 100.0f);
    bare.advance(1.0);
    EXPECT_EQ(activeRounds(bare), 0);
}
