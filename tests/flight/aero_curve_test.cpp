/*
 * Tests for AeroCurve, which loads a curve text file and then evaluates it as straight segments
 * between points. Each test writes its files into a TempWorkingDir and loads them by relative
 * name, so no files from the repository are involved. Together the tests fix four behaviours:
 * header values and point numbers are read from fixed columns, points count only after the single
 * "Pto" line and only up to its count, x outside the first and last points gives 0, and a failed
 * load clears everything a previous good load set.
 */
#include "flight/aero_curve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/temp_working_dir.h"

namespace {

// Four points with a flat middle segment:
//   (-4, -0.5) - (0, 0.25) - (4, 0.25) - (10, 1.75)
// slopes 0.75 / 4 = 0.1875, 0, 1.5 / 6 = 0.25.
const char* const kLiftFile =
    "# wing lift\n"
    "Name: wing lift\n"
    "xMax:  10\n"
    "xMin:  -4\n"
    "yMax:  2\n"
    "yMin:  -1\n"
    "Pto:   4\n"
    "AP -4 -0.5\n"
    "\n"
    "AP 0 0.25\r\n"
    "AP 4 0.25\n"
    "AP 10 1.75";

// Builds a count line declaring `declared` points, followed by `given` points at (i, 2i), so the
// curve is y = 2x; for example pointFile(2, 3) gives "Pto:   2\nAP 0 0\nAP 1 2\nAP 2 4\n".
std::string pointFile(int declared, int given) {
    std::string text = "Pto:   " + std::to_string(declared) + "\n";
    for (int i = 0; i < given; ++i)
        text += "AP " + std::to_string(i) + " " + std::to_string(2 * i) + "\n";
    return text;
}

// kLiftFile also holds a blank line, a CRLF line ending and a last line with no newline, and all
// four points must still be read.
TEST(AeroCurve, LooksUpPointsSegmentsAndOutside) {
    testsupport::TempWorkingDir dir;
    dir.writeFile("lift.cuv", kLiftFile);
    AeroCurve curve;
    ASSERT_TRUE(curve.load("lift.cuv"));
    ASSERT_TRUE(curve.isLoaded());

    struct Case {
        float x;
        float y;
    };
    // The nextafter cases sit one float step outside [-4, 10] and expect 0, so both end points are
    // inclusive and anything beyond them is zero rather than held at the end value.
    const Case cases[] = {
        {-4.0f, -0.5f},                               // first point
        {0.0f, 0.25f},                                // inner point
        {4.0f, 0.25f},                                // inner point ending the flat segment
        {10.0f, 1.75f},                               // last point
        {-2.0f, -0.125f},                             // -0.5 + 2 x 0.1875
        {-1.0f, 0.0625f},                             // -0.5 + 3 x 0.1875
        {2.0f, 0.25f},                                // flat segment
        {3.5f, 0.25f},                                // flat segment
        {7.0f, 1.0f},                                 // 0.25 + 3 x 0.25
        {9.0f, 1.5f},                                 // last segment, 0.25 + 5 x 0.25
        {std::nextafter(-4.0f, -10.0f), 0.0f},        // just below the first point
        {std::nextafter(10.0f, 20.0f), 0.0f},         // just above the last point
        {-100.0f, 0.0f},
        {100.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(curve.evaluate(c.x), c.y) << "x = " << c.x;
        // The last input is recorded for every x, including those outside the curve.
        EXPECT_EQ(curve.getLastInput(), c.x);
    }
}

TEST(AeroCurve, GivesAPointsOwnYWhereTheRoundedSlopeWouldMissIt) {
    testsupport::TempWorkingDir dir;
    // 0.1 / 3 rounded to a float, times 3, lands eight parts in a billion
    // above 0.1: the last point must still give exactly the y it was given.
    dir.writeFile("thin.cuv", "Pto:   2\nAP 0 0\nAP 3 0.1\n");
    AeroCurve curve;
    ASSERT_TRUE(curve.load("thin.cuv"));
    // EXPECT_EQ compares exactly here, because EXPECT_FLOAT_EQ's four-ULP tolerance would let the
    // rounded-slope result pass.
    EXPECT_EQ(curve.evaluate(3.0f), 0.1f);
    EXPECT_EQ(curve.evaluate(0.0f), 0.0f);
}

TEST(AeroCurve, ReadsHeaderValuesFromTheirFixedColumns) {
    testsupport::TempWorkingDir dir;
    // The header value starts at the eighth character and a point at the
    // fourth, whatever stands between the key and there.
    dir.writeFile("cols.cuv",
                  "Nam\n"
                  "xMax=-9 12.5\n"
                  "xMin:  -3\n"
                  "yMa    7\n"
                  "yMin\t\t\t-2.5\n"
                  "Pto=-1 2\n"
                  "APx0 1\n"
                  "AP-8 3\n");
    // Worked through the columns: "xMax=-9 12.5" from the eighth character is " 12.5", "Pto=-1 2"
    // gives 2, "APx0 1" gives (0, 1) and "AP-8 3" gives (8, 3), so the "-9", "-1", "x" and "-"
    // before those columns are never read.
    AeroCurve curve;
    ASSERT_TRUE(curve.load("cols.cuv"));
    EXPECT_EQ(curve.getName(), "Nam");
    EXPECT_FLOAT_EQ(curve.getXMax(), 12.5f);
    EXPECT_FLOAT_EQ(curve.getXMin(), -3.0f);
    EXPECT_FLOAT_EQ(curve.getYMax(), 7.0f);
    EXPECT_FLOAT_EQ(curve.getYMin(), -2.5f);
    ASSERT_EQ(curve.getPointCount(), 2);
    EXPECT_FLOAT_EQ(curve.getPoints()[0].x, 0.0f);
    EXPECT_FLOAT_EQ(curve.getPoints()[0].y, 1.0f);
    EXPECT_FLOAT_EQ(curve.getPoints()[1].x, 8.0f);
    EXPECT_FLOAT_EQ(curve.getPoints()[1].y, 3.0f);
    // Halfway: 1 + 4 x (2 / 8).
    EXPECT_FLOAT_EQ(curve.evaluate(4.0f), 2.0f);
}

TEST(AeroCurve, DropsPointsBeforeTheCountAndBeyondIt) {
    testsupport::TempWorkingDir dir;
    dir.writeFile("extra.cuv", "Pto:   3\nAP 0 0\nAP 1 2\nAP 2 3\nAP 3 9\n");
    dir.writeFile("early.cuv", "AP 0 0\nAP 1 1\nPto:   2\n");
    dir.writeFile("late.cuv", "AP 5 5\nPto:   2\nAP 0 0\nAP 1 4\n");

    // Only the first three points after the count are kept, so 2.5 lies beyond the last point and
    // evaluates to 0.
    AeroCurve extra;
    ASSERT_TRUE(extra.load("extra.cuv"));
    EXPECT_EQ(extra.getPointCount(), 3);
    EXPECT_EQ(extra.getPoints().size(), 3u);
    EXPECT_FLOAT_EQ(extra.evaluate(2.0f), 3.0f);
    EXPECT_FLOAT_EQ(extra.evaluate(2.5f), 0.0f);  // the dropped fourth point is not there

    // Points that come before the count line are ignored, which leaves this file with no points,
    // so the load fails.
    AeroCurve early;
    EXPECT_FALSE(early.load("early.cuv"));
    EXPECT_FALSE(early.isLoaded());

    // The stray (5, 5) before the count is dropped, which leaves (0, 0) and (1, 4); halfway
    // between them is 2.
    AeroCurve late;
    ASSERT_TRUE(late.load("late.cuv"));
    ASSERT_EQ(late.getPoints().size(), 2u);
    EXPECT_FLOAT_EQ(late.getPoints()[0].x, 0.0f);
    EXPECT_FLOAT_EQ(late.evaluate(0.5f), 2.0f);
}

TEST(AeroCurve, CutsALongNameTo254Characters) {
    testsupport::TempWorkingDir dir;
    const std::string line = "Name: " + std::string(300, 'q');
    dir.writeFile("long.cuv", line + "\nPto:   2\nAP 0 0\nAP 1 1\n");
    AeroCurve curve;
    ASSERT_TRUE(curve.load("long.cuv"));
    // The name is the whole line, "Name: " included, cut to 254 characters.
    EXPECT_EQ(curve.getName().size(), 254u);
    EXPECT_EQ(curve.getName(), line.substr(0, 254));
}

// A thousand points is accepted, while 1001 is refused below; 500.5 lies between (500, 1000) and
// (501, 1002), which gives 1001.
TEST(AeroCurve, HoldsAThousandPoints) {
    testsupport::TempWorkingDir dir;
    dir.writeFile("full.cuv", pointFile(1000, 1000));
    AeroCurve curve;
    ASSERT_TRUE(curve.load("full.cuv"));
    EXPECT_EQ(curve.getPointCount(), 1000);
    EXPECT_FLOAT_EQ(curve.evaluate(999.0f), 1998.0f);
    EXPECT_FLOAT_EQ(curve.evaluate(500.5f), 1001.0f);
}

TEST(AeroCurve, MissingFileIsNotLoaded) {
    testsupport::TempWorkingDir dir;
    AeroCurve curve;
    EXPECT_FALSE(curve.load("absent.cuv"));
    EXPECT_FALSE(curve.isLoaded());
    EXPECT_EQ(curve.evaluate(0.0f), 0.0f);
    // A null path is refused instead of being opened.
    EXPECT_FALSE(curve.load(nullptr));
}

TEST(AeroCurve, RefusesBadFilesAndForgetsTheLastGoodOne) {
    struct Case {
        const char* what;
        std::string text;
    };
    // In "slope beyond a float", (3e38 - (-3e38)) / 1e-30 exceeds the largest float, about 3.4e38,
    // and 1e39 in "infinite x" also exceeds it.
    const Case cases[] = {
        {"one point", "Pto:   1\nAP 0 1\n"},
        {"no points", "Pto:   0\n"},
        {"no count", "AP 0 0\nAP 1 1\n"},
        {"fewer points than declared", "Pto:   3\nAP 0 0\nAP 1 1\n"},
        {"count over the limit", pointFile(1001, 1001)},
        {"negative count", "Pto:   -2\nAP 0 0\nAP 1 1\n"},
        {"count out of range of a long", "Pto:   99999999999999999999\nAP 0 0\nAP 1 1\n"},
        {"count not a number", "Pto:   two\nAP 0 0\nAP 1 1\n"},
        {"count line too short", "Pto 2\nAP 0 0\nAP 1 1\n"},
        {"second count", "Pto:   2\nAP 0 0\nPto:   2\nAP 1 1\nAP 2 2\n"},
        {"point without numbers", "Pto:   2\nAP\nAP 0 0\nAP 1 1\n"},
        {"point with one number", "Pto:   2\nAP 0\nAP 1 1\n"},
        {"point that is not a number", "Pto:   2\nAP x 0\nAP 1 1\n"},
        {"equal x", "Pto:   3\nAP 0 0\nAP 1 1\nAP 1 2\n"},
        {"decreasing x", "Pto:   2\nAP 2 0\nAP 1 1\n"},
        {"x not a number", "Pto:   2\nAP nan 0\nAP 1 1\n"},
        {"infinite y", "Pto:   2\nAP 0 0\nAP 1 inf\n"},
        {"infinite x", "Pto:   2\nAP 0 0\nAP 1e39 1\n"},
        {"slope beyond a float", "Pto:   2\nAP 0 -3e38\nAP 1e-30 3e38\n"},
        {"range line too short", "xMax 1\nPto:   2\nAP 0 0\nAP 1 1\n"},
        {"range not a number", "yMin:  nan\nPto:   2\nAP 0 0\nAP 1 1\n"},
    };
    testsupport::TempWorkingDir dir;
    dir.writeFile("good.cuv", "Name: good\nPto:   2\nAP 0 0\nAP 1 1\n");
    for (const Case& c : cases) {
        dir.writeFile("bad.cuv", c.text);
        AeroCurve curve;
        // The good file is loaded again before each bad one, so a failed load must clear the name,
        // the points and the count left by the earlier success.
        ASSERT_TRUE(curve.load("good.cuv"));
        EXPECT_FALSE(curve.load("bad.cuv")) << c.what;
        EXPECT_FALSE(curve.isLoaded()) << c.what;
        EXPECT_EQ(curve.getPointCount(), 0) << c.what;
        EXPECT_TRUE(curve.getPoints().empty()) << c.what;
        EXPECT_EQ(curve.getName(), "") << c.what;
        // 0.5 and 1.0 lie inside the good curve, so a nonzero result would mean its points had
        // survived the failure.
        EXPECT_EQ(curve.evaluate(0.5f), 0.0f) << c.what;
        EXPECT_EQ(curve.evaluate(1.0f), 0.0f) << c.what;
    }
}

}  // namespace
