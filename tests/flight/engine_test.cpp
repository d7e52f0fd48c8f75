#include <gtest/gtest.h>

#include <cmath>

#include "flight/aero_curve.h"
#include "flight/aircraft_type.h"
#include "flight/player_aircraft.h"
#include "support/temp_working_dir.h"

namespace {

// The spool settles where drive - c S^2 + 0.05 = 0, drive = throttle x
// 199000 + idle setting x 199000 x 0.85:
//   Vardex (idle setting 50, c 0.01): full 28357500, idle 8457500;
//     idle rpm = sqrt(8457500.05 / 28357500.05) = 54.6119 %.
//   merl (10, 0.11): full 21591500, idle 1691500; idle rpm 27.9895 %.
struct EngineCase {
    const char* name;
    AircraftType (*type)();
    float idleSetting, spoolDrag;
    float idleRpm;        // %
    float spoolMax;       // sqrt(full drive / c)
};
const EngineCase kEngines[] = {
    {"Vardex", vardexType, 50.0f, 0.01f, 54.6119f, 53251.76f},
    {"merl", merlType, 10.0f, 0.11f, 27.9895f, 14010.22f},
};

PlayerAircraft engineOf(const EngineCase& c) {
    PlayerAircraft a;
    a.applyType(c.type());
    a.setupEngine(c.idleSetting, c.spoolDrag);
    return a;
}

PlayerAircraft fighter() {
    PlayerAircraft a;
    a.applyType(vardexType());
    a.setupEngine(50.0f, 0.01f);
    a.setFuelFlows(700.0f, 10000.0f);
    return a;
}

void run(PlayerAircraft& a, float seconds, float dt, float throttle) {
    const int steps = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < steps; ++i) a.stepEngine(dt, throttle);
}

TEST(Engine, SettlesAtItsEquilibria) {
    for (const EngineCase& c : kEngines) {
        SCOPED_TRACE(c.name);
        PlayerAircraft a = engineOf(c);
        EXPECT_TRUE(a.enginePresent);
        EXPECT_EQ(a.spoolState, 0.0f);
        EXPECT_EQ(a.rpmPercent(), 0.0f);
        EXPECT_NEAR(a.spoolMax, c.spoolMax, c.spoolMax * 1e-6f);
        EXPECT_NEAR(a.idleRpmPercent, c.idleRpm, 1e-3f);

        // The real step, run long, lands on the same equilibria.
        run(a, 60.0f, 0.01f, 0.0f);
        EXPECT_NEAR(a.rpmPercent(), c.idleRpm, 1e-3f);
        run(a, 60.0f, 0.01f, 100.0f);
        EXPECT_EQ(a.rpmPercent(), 100.0f);
        run(a, 200.0f, 0.5f, 100.0f);
        EXPECT_EQ(a.rpmPercent(), 100.0f);
        run(a, 60.0f, 0.01f, 0.0f);
        EXPECT_NEAR(a.rpmPercent(), c.idleRpm, 1e-3f);
    }
}

// From idle, full throttle: S / A = tanh(r t + atanh(0.546119)) with
// r = 5.0867e-4 x 0.01 x 53251.76 = 0.270876 /s; 95 % takes
// (atanh 0.95 - atanh 0.546119) / r = (1.831781 - 0.612832) / 0.270876 = 4.500 s,
// and after 3 s the rpm is tanh(0.812627 + 0.612832) = 89.073 %.
TEST(Engine, SpoolsUpInTheSameTimeAtAnyStep) {
    for (float dt : {0.001f, 1.0f / 60.0f, 0.05f, 0.25f}) {
        SCOPED_TRACE(dt);
        PlayerAircraft a = fighter();
        run(a, 100.0f, 0.25f, 0.0f);
        run(a, 3.0f, dt, 100.0f);
        EXPECT_NEAR(a.rpmPercent(), 89.073f, 89.073f * 0.005f);
    }
    PlayerAircraft a = fighter();
    run(a, 100.0f, 0.25f, 0.0f);
    float seconds = 0.0f;
    while (a.rpmPercent() < 95.0f && seconds < 20.0f) {
        a.stepEngine(0.01f, 100.0f);
        seconds += 0.01f;
    }
    EXPECT_NEAR(seconds, 4.5f, 0.05f);
    // One long step never overshoots the equilibrium.
    PlayerAircraft b = fighter();
    b.stepEngine(1000.0f, 100.0f);
    EXPECT_LE(b.spoolState, b.spoolMax);
    EXPECT_EQ(b.rpmPercent(), 100.0f);
}

// Fuel flow, lb/h: 700 at idle, 10000 at 100 %; halfway between idle and
// full rpm, 700 + 0.5 x 9300 = 5350. Below idle it scales down to 0.
TEST(Engine, FuelFlowAndBurn) {
    PlayerAircraft a = fighter();
    EXPECT_EQ(a.fuelFlow(), 0.0f);  // spooled down
    struct Case {
        float rpm, flow;
    };
    const float idle = a.idleRpmPercent;
    const Case cases[] = {
        {idle, 700.0f},
        {100.0f, 10000.0f},
        {(idle + 100.0f) / 2.0f, 5350.0f},
        {idle / 2.0f, 350.0f},
    };
    for (const Case& c : cases) {
        a.spoolState = c.rpm / 100.0f * a.spoolMax;
        EXPECT_NEAR(a.fuelFlow(), c.flow, c.flow * 1e-5f) << c.rpm;
    }
    // A minute at full: 10000 x 0.4536 / 3600 x 60 = 75.6 kg.
    a.spoolState = a.spoolMax;
    for (int i = 0; i < 600; ++i) a.burnFuel(0.1f);
    EXPECT_NEAR(a.fuelMass, 6600.0f - 75.6f, 0.05f);
}

TEST(Engine, RunsDryAndSpoolsDown) {
    PlayerAircraft a = fighter();
    run(a, 100.0f, 0.25f, 100.0f);
    ASSERT_EQ(a.rpmPercent(), 100.0f);
    // 10000 lb/h burns 1.26 kg/s: 0.05 kg lasts 0.04 s.
    a.fuelMass = 0.05f;
    a.burnFuel(0.1f);
    EXPECT_EQ(a.fuelMass, 0.0f);
    EXPECT_EQ(a.fuelFlow(), 0.0f);
    a.burnFuel(0.1f);
    EXPECT_EQ(a.fuelMass, 0.0f);

    // With no drive the spool follows dS/dt = -k c S^2 (the 0.05 bias is
    // negligible): S = S0 / (1 + 0.270876 t), 26.963 % after 10 s.
    float previous = a.rpmPercent();
    for (int i = 0; i < 100; ++i) {
        a.stepEngine(0.1f, 100.0f);
        a.burnFuel(0.1f);
        EXPECT_LT(a.rpmPercent(), previous);
        previous = a.rpmPercent();
    }
    EXPECT_FALSE(a.fuelAvailable);
    EXPECT_EQ(a.spoolGain, 0.0f);
    EXPECT_NEAR(a.rpmPercent(), 26.963f, 0.01f);
    EXPECT_EQ(a.fuelMass, 0.0f);

    // Switching on without fuel does not last past the next step.
    a.engineOn();
    EXPECT_EQ(a.spoolGain, 199000.0f);
    a.stepEngine(0.1f, 100.0f);
    EXPECT_EQ(a.spoolGain, 0.0f);
    EXPECT_LT(a.rpmPercent(), previous);
}

TEST(Engine, OffAndOnAgain) {
    PlayerAircraft a = fighter();
    run(a, 100.0f, 0.25f, 100.0f);
    a.engineOff();
    run(a, 10.0f, 0.1f, 100.0f);
    EXPECT_NEAR(a.rpmPercent(), 26.963f, 0.01f);
    a.engineOn();
    run(a, 100.0f, 0.25f, 100.0f);
    EXPECT_EQ(a.rpmPercent(), 100.0f);
}

// The curve fixtures: thrust share = rpm / 100; thrust ratio 1 at sea level
// to 0.5 at 50000 ft; envelope 600 kn at every height; drag rise M / 2.
struct ThrustCurves {
    ThrustCurves() {
        dir.writeFile("rpm.cuv", "Pto:   2\nAP 0 0\nAP 100 1\n");
        dir.writeFile("ratio.cuv", "Pto:   2\nAP 0 1\nAP 50000 0.5\n");
        dir.writeFile("envelope.cuv", "Pto:   2\nAP -1000 600\nAP 80000 600\n");
        dir.writeFile("rise.cuv", "Pto:   2\nAP 0 0\nAP 3 1.5\n");
        rpm.load("rpm.cuv");
        ratio.load("ratio.cuv");
        envelope.load("envelope.cuv");
        rise.load("rise.cuv");
    }
    testsupport::TempWorkingDir dir;
    AeroCurve rpm, ratio, envelope, rise, missing;
};

TEST(Engine, ThrustOnEachPath) {
    ThrustCurves curves;
    ASSERT_TRUE(curves.rpm.isLoaded() && curves.ratio.isLoaded() && curves.envelope.isLoaded() &&
                curves.rise.isLoaded());

    // Without a thrust curve: idle gives nothing, full rpm all of maxThrust
    // scaled by density; 161915.28 N for the fighter.
    PlayerAircraft plain = fighter();
    plain.airDensity = 1.224065f;
    EXPECT_NEAR(plain.thrust(), 0.0001f, 1e-6f);
    plain.spoolState = plain.idleRpmPercent / 100.0f * plain.spoolMax;
    EXPECT_NEAR(plain.thrust(), 0.0f, 1.0f);
    plain.spoolState = plain.spoolMax;
    EXPECT_NEAR(plain.thrust(), 161915.28f, 0.1f);
    plain.airDensity = 1.224065f / 2.0f;
    EXPECT_NEAR(plain.thrust(), 161915.28f / 2.0f, 0.1f);
    // The envelope alone does not make the fighter's path.
    plain.setEnvelopeCurve(&curves.envelope);
    EXPECT_NEAR(plain.thrust(), 161915.28f / 2.0f, 0.1f);

    // merl path: 90209.94 N x rpm share x ratio; at 20000 ft the ratio is 0.8.
    PlayerAircraft merl;
    merl.applyType(merlType());
    merl.setupEngine(10.0f, 0.11f);
    merl.setThrustVsRpmCurve(&curves.rpm);
    merl.spoolState = merl.spoolMax / 2.0f;
    merl.altitudeFeet = 20000.0f;
    merl.airDensity = 0.6f;
    EXPECT_NEAR(merl.thrust(), 90209.94f * 0.5f * 0.6f / 1.224065f, 0.1f);
    merl.setThrustRatioVsAltitudeCurve(&curves.ratio);
    EXPECT_NEAR(merl.thrust(), 90209.94f * 0.5f * 0.8f, 0.05f);

    // Fighter path at 10000 m (32808 ft): V = 600 x 0.5144 = 308.64 m/s,
    // speed of sound 299.621 m/s there, M = 1.030101, rise = M / 2 x 0.0175
    // = 0.00901338; density 0.413168; dragArea 59.7725 (see the type test):
    // E = (0.00901338 + 0.0239) x 59.7725 x 0.5 x 0.413168 x 308.64^2 = 38714.65 N.
    PlayerAircraft vardex;
    vardex.setDragRiseVsMachCurve(&curves.rise);
    vardex.setEnvelopeCurve(&curves.envelope);
    vardex.setThrustVsRpmCurve(&curves.rpm);
    vardex.applyType(vardexType());
    vardex.setupEngine(50.0f, 0.01f);
    vardex.altitudeMetres = 10000.0f;
    vardex.altitudeFeet = 32808.0f;
    vardex.spoolState = vardex.spoolMax;
    EXPECT_NEAR(vardex.thrust(), 38714.65f, 38714.65f * 2e-4f);
    vardex.spoolState = vardex.spoolMax / 4.0f;
    EXPECT_NEAR(vardex.thrust(), 38714.65f / 4.0f, 38714.65f * 2e-4f);
    // Without its envelope file the fighter's path gives maxThrust x share.
    vardex.envelopeCurve = &curves.missing;
    EXPECT_NEAR(vardex.thrust(), 161915.28f / 4.0f, 0.1f);
}

TEST(Engine, DegenerateSetupsGiveNumbers) {
    PlayerAircraft none;
    EXPECT_EQ(none.rpmPercent(), 0.0f);
    EXPECT_EQ(none.fuelFlow(), 0.0f);
    EXPECT_TRUE(std::isfinite(none.thrust()));
    none.stepEngine(0.1f, 100.0f);
    EXPECT_EQ(none.spoolState, 0.0f);

    for (float drag : {0.0f, -1.0f, NAN}) {
        SCOPED_TRACE(drag);
        PlayerAircraft a;
        a.applyType(vardexType());
        a.setupEngine(50.0f, drag);
        for (float dt : {0.1f, 0.0f, -1.0f, NAN, 1e9f}) a.stepEngine(dt, 100.0f);
        a.stepEngine(0.1f, NAN);
        EXPECT_TRUE(std::isfinite(a.spoolState));
        EXPECT_TRUE(std::isfinite(a.rpmPercent()));
        EXPECT_TRUE(std::isfinite(a.thrust()));
        EXPECT_TRUE(std::isfinite(a.fuelFlow()));
        a.burnFuel(NAN);
        EXPECT_TRUE(std::isfinite(a.fuelMass));
    }
}

}  // namespace
