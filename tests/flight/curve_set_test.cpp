#include "flight/curve_set.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "flight/aero_curve.h"
#include "support/temp_working_dir.h"

namespace fs = std::filesystem;

namespace {

const float kPi = 3.14159265f;
float sinDeg(float d) { return std::sin(d * kPi / 180.0f); }
float cosDeg(float d) { return std::cos(d * kPi / 180.0f); }

AeroCurve& curve(CurveFile file) { return *aeroCurves[file]; }

// Loads the committed curves for one test and releases them after it.
class CommittedCurves : public ::testing::Test {
protected:
    void SetUp() override {
        testing::internal::CaptureStderr();
        loadCurves();
        complaints = testing::internal::GetCapturedStderr();
        for (AeroCurve* c : aeroCurves) ASSERT_TRUE(c != nullptr && c->isLoaded()) << complaints;
    }
    void TearDown() override { unloadCurves(); }

    std::string complaints;
};

TEST_F(CommittedCurves, AllThirteenLoadAndCoverTheirUsersInputs) {
    for (int i = 0; i < kCurveFileCount; ++i) {
        ASSERT_NE(aeroCurves[i], nullptr) << kCurveFilePaths[i];
        EXPECT_TRUE(aeroCurves[i]->isLoaded()) << kCurveFilePaths[i];
    }
    EXPECT_EQ(complaints, "");
    unloadCurves();
    for (AeroCurve* c : aeroCurves) EXPECT_EQ(c, nullptr);
}

TEST_F(CommittedCurves, FighterLiftStallsNearThirtyFiveAtItsLargestValue) {
    AeroCurve& lift = curve(VardexLiftCurve);
    CurvePoint top = lift.getPoints().front();
    float lowest = top.y;
    for (const CurvePoint& p : lift.getPoints()) {
        if (p.y > top.y) top = p;
        lowest = std::fmin(lowest, p.y);
    }
    // The dynamics take CLmax from the declared top of the range.
    EXPECT_EQ(lift.getYMax(), top.y);
    EXPECT_NEAR(top.y, 1.75f, 0.05f);
    EXPECT_NEAR(top.x, 35.0f, 2.0f);
    EXPECT_NEAR(lowest, -1.2f, 0.1f);
    // Through zero at wing angle 0, about 0.06 per degree there.
    EXPECT_EQ(lift.evaluate(0.0f), 0.0f);
    EXPECT_NEAR((lift.evaluate(2.0f) - lift.evaluate(-2.0f)) / 4.0f, 0.06f, 0.005f);
    // Past the stall the lift falls away; at 90 a flat plate gives none.
    EXPECT_LT(lift.evaluate(45.0f), top.y - 0.3f);
    EXPECT_NEAR(lift.evaluate(90.0f), 0.0f, 0.05f);
    // 1 g at 17.4 t: V = sqrt(2 x 170520 N / (1.225 x 1.75 x 37.1)) = 65.5 m/s, 127 kn.
    const float stallKnots = std::sqrt(2.0f * 17400.0f * 9.8f / (1.225f * top.y * 37.1f)) / 0.5144f;
    EXPECT_GT(stallKnots, 115.0f);
    EXPECT_LT(stallKnots, 150.0f);
}

TEST_F(CommittedCurves, EngineAndAtmosphereCurvesHitTheirFigures) {
    struct Case {
        CurveFile file;
        float x;
        float low;
        float high;
    };
    const Case cases[] = {
        {ThrustVsRpmCurve, 100.0f, 1.0f, 1.0f},
        {ThrustVsRpmCurve, 95.0f, 0.6f, 0.65f},     // military power
        {ThrustVsRpmCurve, 55.0f, 0.05f, 0.08f},    // the fighter's idle
        {ThrustVsRpmCurve, 0.0f, 0.0f, 0.0f},
        {ThrustRatioVsAltitudeCurve, 0.0f, 1.0f, 1.0f},
        // Density ratio at 36000 ft: T = 518.6 - 128.16 = 390.44 R,
        // p = 2116 (390.44 / 518.6)^5.256 = 475.5 lbf/ft^2, sigma = 0.2974.
        {ThrustRatioVsAltitudeCurve, 36000.0f, 0.28f, 0.32f},
        {FuelFlowVsAltitudeCurve, 0.0f, 1.0f, 1.0f},
        {FuelFlowVsAltitudeCurve, 36000.0f, 0.28f, 0.36f},
        {VardexEnvelopeCurve, 0.0f, 709.0f, 709.0f},
        // Mach 1.8 with a = sqrt(1.4 x 1718 x 390.44) = 968.6 ft/s = 573.9 kn.
        {VardexEnvelopeCurve, 36000.0f, 1.75f * 573.9f, 1.85f * 573.9f},
        {VardexEnvelopeCurve, 40000.0f, 1.75f * 573.9f, 1.85f * 573.9f},
        {VardexEnvelopeCurve, 100000.0f, 1.0f, 400.0f},
        {DragRiseVsMachCurve, 0.8f, 0.0f, 0.0f},
        {DragRiseVsMachCurve, 0.5f, 0.0f, 0.0f},
        {DragRiseVsMachCurve, 1.2f, 0.9f, 1.05f},
        {DragRiseVsMachCurve, 5.0f, 0.3f, 0.9f},
    };
    for (const Case& c : cases) {
        const float y = curve(c.file).evaluate(c.x);
        EXPECT_GE(y, c.low) << kCurveFilePaths[c.file] << " at " << c.x;
        EXPECT_LE(y, c.high) << kCurveFilePaths[c.file] << " at " << c.x;
    }
    // The afterburner band climbs far faster than the dry range below it.
    AeroCurve& thrust = curve(ThrustVsRpmCurve);
    const float dry = (thrust.evaluate(95.0f) - thrust.evaluate(85.0f)) / 10.0f;
    const float wet = (thrust.evaluate(100.0f) - thrust.evaluate(95.0f)) / 5.0f;
    EXPECT_GT(wet, 2.0f * dry);
    // Lit from the start of the band: a step above military power.
    EXPECT_GT(thrust.evaluate(96.0f), 0.7f);
    // The steep part of the drag rise lies between Mach 0.95 and 1.1.
    AeroCurve& rise = curve(DragRiseVsMachCurve);
    EXPECT_GT(rise.evaluate(1.1f) - rise.evaluate(0.95f), 0.6f);
    EXPECT_LT(rise.evaluate(1.5f), rise.evaluate(1.3f));
    // The lapses fall all the way up.
    for (CurveFile file : {ThrustRatioVsAltitudeCurve, FuelFlowVsAltitudeCurve})
        for (float feet = -1000.0f; feet < 100000.0f; feet += 1000.0f)
            EXPECT_GT(curve(file).evaluate(feet), curve(file).evaluate(feet + 1000.0f))
                << kCurveFilePaths[file] << " at " << feet;
}

// One stabilator half's lift, read as an odd function as the fighter does.
float tailLift(float angle) {
    AeroCurve& tail = curve(VardexTailLiftCurve);
    return angle >= 0.0f ? tail.evaluate(angle) : -tail.evaluate(-angle);
}

// The fighter's whole pitching-moment coefficient with the stabilators at
// angle a + deflection: the file, the bias, the two halves' lift (4.09 m^2
// each on a 5.4 m arm over S c = 37.1 x 3.5112: 0.3392) which stops at 60
// degrees, and their drag (x 1.225: 0.4148).
float netPitchMoment(float a, float deflection = 0.0f) {
    const float lift = a >= 60.0f ? 0.0f : 0.3392f * cosDeg(a) * tailLift(a + deflection);
    const float drag = 0.4148f * sinDeg(a) * sinDeg(std::fabs(a));
    return curve(VardexPitchMomentCurve).evaluate(a) + 0.04394f - lift - drag;
}

TEST_F(CommittedCurves, FighterTrimsBetweenFourAndSevenDegreesAndIsStable) {
    EXPECT_GT(netPitchMoment(4.0f), 0.0f);
    EXPECT_LT(netPitchMoment(7.0f), 0.0f);
    const float slope = (netPitchMoment(7.0f) - netPitchMoment(4.0f)) / 3.0f;
    EXPECT_NEAR(slope, -0.005f, 0.0015f);
    // Nose down everywhere above trim, nose up below it, so past the stall
    // (and when flying backwards) the nose drops.
    for (float a = 10.0f; a <= 170.0f; a += 5.0f) EXPECT_LT(netPitchMoment(a), 0.0f) << a;
    for (float a = -170.0f; a <= 0.0f; a += 5.0f) EXPECT_GT(netPitchMoment(a), 0.0f) << a;
    // Full back stick (-25 degrees of stabilator) still holds 30 degrees.
    EXPECT_GT(netPitchMoment(30.0f, -25.0f), 0.0f);
    // No jump where the stabilators stop lifting.
    EXPECT_NEAR(netPitchMoment(59.99f), netPitchMoment(60.0f), 0.002f);
}

TEST_F(CommittedCurves, FighterTailHasTheSlopeAndStallOfAnAllMovingStabilator) {
    AeroCurve& tail = curve(VardexTailLiftCurve);
    EXPECT_EQ(tail.evaluate(0.0f), 0.0f);
    const float slope = tail.evaluate(8.0f) / 8.0f;
    EXPECT_GE(slope, 0.06f);
    EXPECT_LE(slope, 0.07f);
    CurvePoint top = tail.getPoints().front();
    for (const CurvePoint& p : tail.getPoints())
        if (p.y > top.y) top = p;
    EXPECT_GE(top.x, 20.0f);
    EXPECT_LE(top.x, 25.0f);
}

TEST_F(CommittedCurves, InducedDragFollowsThePolarThenTheFlatPlate) {
    AeroCurve& lift = curve(VardexLiftCurve);
    AeroCurve& induced = curve(VardexInducedDragCurve);
    // CL^2 / (pi e AR) with e 0.8 and AR = 11.43^2 / 37.1 = 3.52.
    const float piEAr = kPi * 0.8f * 3.52f;
    // Both are read at the wing angle, so the wing that lifts nothing drags nothing.
    for (float w = 0.0f; w <= 34.0f; w += 0.5f) {
        const float cl = lift.evaluate(w);
        EXPECT_NEAR(induced.evaluate(w), cl * cl / piEAr, 0.03f * cl * cl / piEAr + 0.001f)
            << "wing angle " << w;
    }
    EXPECT_FLOAT_EQ(induced.evaluate(0.0f), 0.0f);
    EXPECT_GE(induced.evaluate(90.0f), 1.2f);
    EXPECT_LE(induced.evaluate(90.0f), 1.4f);
    for (float w = 0.0f; w <= 184.3f; w += 1.0f) EXPECT_GE(induced.evaluate(w), 0.0f) << w;
}

TEST_F(CommittedCurves, DeclaredRangesFrameEveryCurve) {
    for (int i = 0; i < kCurveFileCount; ++i) {
        const AeroCurve& c = *aeroCurves[i];
        const std::vector<CurvePoint>& points = c.getPoints();
        const float xSpan = c.getXMax() - c.getXMin();
        const float ySpan = c.getYMax() - c.getYMin();
        ASSERT_GT(xSpan, 0.0f) << kCurveFilePaths[i];
        ASSERT_GT(ySpan, 0.0f) << kCurveFilePaths[i];
        float low = points.front().y, high = low;
        for (const CurvePoint& p : points) {
            if (p.x < c.getXMin() || p.x > c.getXMax()) continue;
            low = std::fmin(low, p.y);
            high = std::fmax(high, p.y);
        }
        // Every point shown lies inside the frame, and the curve fills most of it.
        EXPECT_GE(low, c.getYMin()) << kCurveFilePaths[i];
        EXPECT_LE(high, c.getYMax()) << kCurveFilePaths[i];
        EXPECT_GT(high - low, 0.6f * ySpan) << kCurveFilePaths[i];
        EXPECT_LE(points.front().x, c.getXMin() + 0.05f * xSpan) << kCurveFilePaths[i];
        EXPECT_GE(points.back().x, c.getXMax() - 0.05f * xSpan) << kCurveFilePaths[i];
    }
}

// A working folder whose curve folder is a real copy of the committed one,
// so a test may break its files.
class CurveFixture : public ::testing::Test {
protected:
    void SetUp() override {
        committed = fs::current_path() / "data" / "curv";
        dir = std::make_unique<testsupport::TempWorkingDir>();
        // The folder's link leads to the committed files: replace it by a copy.
        fs::remove("data/curv");
    }
    void TearDown() override {
        unloadCurves();
        dir.reset();
    }

    // A fresh copy of the committed curves with one file replaced, or
    // removed when contents is null.
    void writeTree(CurveFile file, const char* contents) {
        fs::remove_all("data/curv");
        fs::copy(committed, "data/curv");
        if (contents == nullptr)
            ASSERT_TRUE(fs::remove(kCurveFilePaths[file]));
        else
            dir->writeFile(kCurveFilePaths[file], contents);
    }

    std::string loadAndCapture() {
        testing::internal::CaptureStderr();
        loadCurves();
        return testing::internal::GetCapturedStderr();
    }

    fs::path committed;
    std::unique_ptr<testsupport::TempWorkingDir> dir;
};

TEST_F(CurveFixture, MissingOrShortFileLeavesItsCurveUnloadedAndSaysSo) {
    struct Case {
        CurveFile file;
        const char* contents;  // null: the file is removed
        const char* message;
    };
    const Case cases[] = {
        {VardexLiftCurve, nullptr,
         "Curve data/curv/vdxcl.cuv is missing or unreadable; fallback in force: the built-in "
         "lift curve\n"},
        // Three points declared, two given.
        {DragRiseVsMachCurve, "Pto:   3\nAP 0 0\nAP 1 1\n",
         "Curve Data/curv/CDvsMach.cuv is missing or unreadable; fallback in force: the full "
         "high-Mach drag at every speed\n"},
        // Points before their count are dropped.
        {VardexEnvelopeCurve, "AP -1000 700\nAP 100000 100\nPto:   2\n",
         "Curve data/curv/vdxenv.cuv is missing or unreadable; fallback in force: the maximum "
         "thrust at every height\n"},
        {SpCurve, nullptr,
         "Curve data/curv/sp.cuv is missing or unreadable; fallback in force: an empty plot in "
         "the viewer\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(kCurveFilePaths[c.file]);
        writeTree(c.file, c.contents);
        EXPECT_EQ(loadAndCapture(), c.message);
        for (int i = 0; i < kCurveFileCount; ++i) {
            ASSERT_NE(aeroCurves[i], nullptr) << kCurveFilePaths[i];
            EXPECT_EQ(aeroCurves[i]->isLoaded(), i != c.file) << kCurveFilePaths[i];
        }
        EXPECT_EQ(aeroCurves[c.file]->evaluate(0.0f), 0.0f);
        unloadCurves();
    }
}

TEST_F(CurveFixture, NamesTheInputsACurveDoesNotCover) {
    struct Case {
        CurveFile file;
        const char* contents;
        const char* message;  // empty: covered
    };
    const Case cases[] = {
        // Asked for -180 + 4.309 = -175.691 to 180 + 4.309 = 184.309.
        {VardexLiftCurve, "Pto:   2\nAP -170 -1\nAP 180 1\n",
         "Curve data/curv/vdxcl.cuv has no points for inputs -175.69..-170.00 and "
         "180.00..184.31: it gives 0 there\n"},
        {VardexLiftCurve, "Pto:   2\nAP -175.691 -1\nAP 184.309 1\n", ""},
        // The merl's lift at -180 - 3.61 = -183.61 to 176.39.
        {MerlLiftCurve, "Pto:   2\nAP -183 -1\nAP 177 1\n",
         "Curve data/curv/merl_clmw.cuv has no points for inputs -183.61..-183.00: it gives 0 "
         "there\n"},
        // Its tail at -182 to 178.
        {MerlTailLiftCurve, "Pto:   2\nAP -182 -1\nAP 177 1\n",
         "Curve Data/curv/merl_clEle.cuv has no points for inputs 177.00..178.00: it gives 0 "
         "there\n"},
        {ThrustVsRpmCurve, "Pto:   2\nAP 10 0\nAP 100 1\n",
         "Curve data/curv/merl_rpm_t.cuv has no points for inputs 0.00..10.00: it gives 0 "
         "there\n"},
        {ThrustRatioVsAltitudeCurve, "Pto:   2\nAP -1000 1\nAP 50000 0.1\n",
         "Curve data/curv/altvstratio.cuv has no points for inputs 50000.00..100000.00: it gives "
         "0 there\n"},
        {FuelFlowVsAltitudeCurve, "Pto:   2\nAP 0 1\nAP 100000 0.1\n",
         "Curve Data/curv/altvsff.cuv has no points for inputs -1000.00..0.00: it gives 0 "
         "there\n"},
        {VardexEnvelopeCurve, "Pto:   2\nAP -1000 700\nAP 60000 600\n",
         "Curve data/curv/vdxenv.cuv has no points for inputs 60000.00..100000.00: it gives 0 "
         "there\n"},
        // Wholly above the Mach numbers asked for, then wholly below them.
        {DragRiseVsMachCurve, "Pto:   2\nAP 6 0\nAP 7 1\n",
         "Curve Data/curv/CDvsMach.cuv has no points for inputs 0.00..5.00: it gives 0 there\n"},
        {DragRiseVsMachCurve, "Pto:   2\nAP -2 0\nAP -1 1\n",
         "Curve Data/curv/CDvsMach.cuv has no points for inputs 0.00..5.00: it gives 0 there\n"},
        {VardexPitchMomentCurve, "Pto:   2\nAP -179 0\nAP 180 0\n",
         "Curve Data/curv/vdxcm2.cuv has no points for inputs -180.00..-179.00: it gives 0 "
         "there\n"},
        {MerlPitchMomentCurve, "Pto:   2\nAP -180 0\nAP 179.5 0\n",
         "Curve data/curv/merl_CM.cuv has no points for inputs 179.50..180.00: it gives 0 "
         "there\n"},
        // Read as odd functions of 0..180.
        {VardexTailLiftCurve, "Pto:   2\nAP 0 0\nAP 90 1\n",
         "Curve data/curv/vdxelevcl.cuv has no points for inputs 90.00..180.00: it gives 0 "
         "there\n"},
        {VardexInducedDragCurve, "Pto:   2\nAP 1 0\nAP 185 1\n",
         "Curve data/curv/vdxwingcdi.cuv has no points for inputs 0.00..1.00: it gives 0 "
         "there\n"},
        // Nothing but the viewer looks the spare curve up.
        {SpCurve, "Pto:   2\nAP 0.5 0\nAP 0.6 1\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(kCurveFilePaths[c.file]) + ": " + c.contents);
        writeTree(c.file, c.contents);
        EXPECT_EQ(loadAndCapture(), c.message);
        EXPECT_TRUE(aeroCurves[c.file]->isLoaded());
        unloadCurves();
    }
}

TEST(CurveSet, LoadingAgainReplacesTheCurvesAndUnloadingTwiceIsHarmless) {
    testing::internal::CaptureStderr();
    loadCurves();
    loadCurves();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    for (AeroCurve* c : aeroCurves) EXPECT_TRUE(c != nullptr && c->isLoaded());
    unloadCurves();
    unloadCurves();
    for (AeroCurve* c : aeroCurves) EXPECT_EQ(c, nullptr);
}

}  // namespace
