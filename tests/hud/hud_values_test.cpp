// The HUD's readouts and layout arithmetic, worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "hud/hud.h"
#include "scene/model.h"

namespace {

// Builds a Hud with one fixed layout, given in pixels of a 1024 x 768 window, at the requested
// screen size. The tests read these values back halved or scaled, so a change here moves their
// expected numbers.
Hud hudOfSize(float w, float h) {
    Hud hud;
    hud.setScreenSize(w, h);
    hud.setMarkerOffsetY(-7.9f);
    hud.setLadderOffsetX(6.5f);
    hud.setWindowAndLadder(403.0f, 200.0f, 610.0f, 379.0f, 450.0f, -30.0f, 563.0f, 470.0f, 1,
                           1.0f / 38.0f, 220.0f, 0.054f, -9.1f);
    hud.setTape(512.0f, 203.0f, 60.0f, 19.0f, 0);
    return hud;
}

// Radar altitude is in metres and 1524 m is 5000 ft. 1523.9 m is 4999.67 ft and shows truncated as
// "R4999", while exactly 1524 m falls back to the barometric value. A radar value of 0 or below
// also shows the barometric value, and 10 m shows "R  32". The text is always five characters,
// right-aligned.
TEST(HudText, AltitudeShowsRadarOnlyStrictlyBelow5000Feet) {
    struct Case {
        float radar, baro;
        const char* text;
    } cases[] = {{1523.9f, 8000.0f, "R4999"}, {1524.0f, 8000.0f, " 8000"}, {0.0f, 8000.0f, " 8000"},
                 {-3.0f, 12.0f, "   12"},   {10.0f, 8000.0f, "R  32"}};
    for (const Case& c : cases) EXPECT_EQ(altitudeText(c.radar, c.baro), c.text) << c.radar;
}

// 1852 m is one nautical mile. A NaN distance prints as 0.0 rather than as a NaN string.
TEST(HudText, WaypointDistanceInNauticalMiles) {
    EXPECT_EQ(waypointText(1852.0, 1), "1.0 WYPT 1");
    EXPECT_EQ(waypointText(0.0, 12), "0.0 WYPT 12");
    EXPECT_EQ(waypointText(std::numeric_limits<double>::quiet_NaN(), 2), "0.0 WYPT 2");
}

// 3725 s is 1:02:05. The second case gives 3725.5 s, so the fraction is dropped. A speed of 0 or
// 0.5 gives all zeros, 1e12 s is held to 99:59:59, and an infinite distance or a NaN speed also
// gives zeros.
TEST(HudText, TimeToGoIsClampedAndBlankBelowACrawl) {
    struct Case {
        double distance, speed;
        int h, m, s;
    } cases[] = {
        {3725.0, 1.0, 1, 2, 5},           // 1:02:05
        {3725.5 * 200.0, 200.0, 1, 2, 5}, // whole seconds
        {1000.0, 0.0, 0, 0, 0},           // standing still
        {1000.0, 0.5, 0, 0, 0},           // a crawl
        {1.0e12, 1.0, 99, 59, 59},        // far beyond 99 hours
        {std::numeric_limits<double>::infinity(), 100.0, 0, 0, 0},
        {1000.0, std::numeric_limits<double>::quiet_NaN(), 0, 0, 0},
    };
    for (const Case& c : cases) {
        const TimeToGo t = timeToGo(c.distance, c.speed);
        EXPECT_EQ(t.hours, c.h) << c.distance << " / " << c.speed;
        EXPECT_EQ(t.minutes, c.m) << c.distance << " / " << c.speed;
        EXPECT_EQ(t.seconds, c.s) << c.distance << " / " << c.speed;
    }
    // Each field is padded to two characters with spaces, not zeros.
    EXPECT_EQ(timeText({1, 2, 5}), " 1: 2: 5");
}

// Falling straight down at 300 m/s has no horizontal speed, so the time reads as zero. With 1 m/s
// north the 3725 m gives 3725 s = 1:02:05, and the vertical 300 m/s plays no part.
TEST(HudText, TimeToGoUsesHorizontalSpeedOnly) {
    Model aircraft;
    aircraft.position = Vector3(0.0f, 0.0f, 0.0f);
    aircraft.velocity = Vector3(0.0f, 0.0f, -300.0f);  // straight down
    Hud hud = hudOfSize(1024, 768);
    hud.aircraft = &aircraft;
    hud.addWaypoint(Vector3(0.0f, 3725.0f, 0.0f));
    EXPECT_EQ(hud.waypointTimeToGo().hours, 0);
    EXPECT_EQ(hud.waypointTimeToGo().seconds, 0);
    aircraft.velocity = Vector3(0.0f, 1.0f, -300.0f);  // 1 m/s across the ground
    const TimeToGo t = hud.waypointTimeToGo();
    EXPECT_EQ(t.hours, 1);
    EXPECT_EQ(t.minutes, 2);
    EXPECT_EQ(t.seconds, 5);
}

// Points are given for 1024 x 768 and scaled to the window, then truncated. At 640 x 480, 405 *
// 640 / 1024 = 253.125 gives 253, and 354 * 480 / 768 = 221.25 gives 221.
TEST(HudLayout, CanvasPointsScaleWithTheWindow) {
    int x, y;
    hudOfSize(640, 480).canvasPoint(405.0f, 354.0f, x, y);
    EXPECT_EQ(x, 253);
    EXPECT_EQ(y, 221);
    hudOfSize(1024, 768).canvasPoint(405.0f, 354.0f, x, y);
    EXPECT_EQ(x, 405);
    EXPECT_EQ(y, 354);
}

// A resize must rescale every stored pixel value, so it matches a Hud built at that size. At half
// size, corner x 450 becomes 225 and corner y 470 becomes 235. The offsets become 3.25 and -3.95,
// the tape centre 256, its right end (512 + 60) / 2 = 286, and its row 101.5.
TEST(HudLayout, AResizeRelaysEveryPixelValue) {
    Hud hud = hudOfSize(1024, 768);
    hud.setScreenSize(512, 384);
    const Hud fresh = hudOfSize(512, 384);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(hud.ladderCorners[i][0], fresh.ladderCorners[i][0]);
        EXPECT_EQ(hud.ladderCorners[i][1], fresh.ladderCorners[i][1]);
    }
    EXPECT_EQ(hud.ladderCorners[0][0], 225);
    EXPECT_EQ(hud.ladderCorners[2][1], 235);
    EXPECT_FLOAT_EQ(hud.ladderOffsetX, 3.25f);
    EXPECT_FLOAT_EQ(hud.markerOffsetY, -3.95f);
    EXPECT_FLOAT_EQ(hud.tapeCenterX, 256.0f);
    EXPECT_FLOAT_EQ(hud.tapeRightX, 286.0f);
    EXPECT_FLOAT_EQ(hud.tapeY, 101.5f);
}

TEST(HudLayout, HeadOffsetsFollowTheFieldOfViewAndStayFinite) {
    Hud hud = hudOfSize(1024, 768);
    // 45 degrees of view over 768 rows: the edge of the view is 384 pixels off.
    EXPECT_NEAR(hud.headOffsetY(22.5f), 384.0f, 0.05f);
    hud.setFieldOfView(67.5f);
    EXPECT_NEAR(hud.headOffsetY(33.75f), 384.0f, 0.05f);
    EXPECT_NEAR(hud.headOffsetX(22.5f), 384.0f * std::tan(0.3927) / std::tan(0.589), 0.05f);
    // Held to 80 degrees; not a number counts as 0.
    EXPECT_FLOAT_EQ(hud.headOffsetY(89.99f), hud.headOffsetY(80.0f));
    EXPECT_FLOAT_EQ(hud.headOffsetY(-200.0f), hud.headOffsetY(-80.0f));
    EXPECT_FLOAT_EQ(hud.headOffsetY(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

// setup clears the list and resets the active index to 0. The list accepts 28 waypoints and
// refuses the 29th, and stepping back from 0 or forward from 27 wraps around.
TEST(HudWaypoints, EachSetupStartsEmptyAndTheListStopsAt28) {
    Hud hud;
    for (int i = 0; i < 5; ++i) hud.addWaypoint(Vector3(float(i), 0.0f, 0.0f));
    hud.activeWaypoint = 3;
    hud.setup(1024, 768, 45, nullptr, nullptr, 0);
    EXPECT_TRUE(hud.waypoints.empty());
    EXPECT_EQ(hud.activeWaypoint, 0);
    for (int i = 0; i < 28; ++i) EXPECT_TRUE(hud.addWaypoint(Vector3(float(i), 0.0f, 0.0f)));
    EXPECT_FALSE(hud.addWaypoint(Vector3(99.0f, 0.0f, 0.0f)));
    EXPECT_EQ(hud.waypoints.size(), 28u);
    hud.previousWaypoint();
    EXPECT_EQ(hud.activeWaypoint, 27);
    hud.nextWaypoint();
    EXPECT_EQ(hud.activeWaypoint, 0);
}

// Raising brightness lifts every component, red included, and clamps it at 1. Lowering takes them
// all to 0, and one step up from black gives 0.02 green.
TEST(HudColour, ColoursByIndexAndBrightnessStaysWithinRange) {
    Hud hud;
    const float expected[5][3] = {{0, 1, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}};
    for (int i = 0; i < 5; ++i) {
        hud.setColourIndex(i);
        EXPECT_EQ(hud.red, expected[i][0]);
        EXPECT_EQ(hud.green, expected[i][1]);
        EXPECT_EQ(hud.blue, expected[i][2]);
    }
    hud.setColourIndex(0);
    for (int i = 0; i < 100; ++i) hud.adjustBrightness(0.02f);
    EXPECT_EQ(hud.green, 1.0f);
    EXPECT_EQ(hud.red, 1.0f);
    for (int i = 0; i < 100; ++i) hud.adjustBrightness(-0.02f);
    EXPECT_EQ(hud.red, 0.0f);
    EXPECT_EQ(hud.green, 0.0f);
    hud.adjustBrightness(0.02f);
    EXPECT_NEAR(hud.green, 0.02f, 1e-6f);
}

// A waypoint straight ahead reads as ±180. Right of the heading is negative and left is positive,
// even though the waypoints lie 500 below the aircraft.
TEST(HudBearing, RelativeBearingOfWaypointsAround) {
    Hud hud;
    const Vector3 at(1000.0f, 1000.0f, 500.0f);
    const Vector3 north(0.0f, 1.0f, 0.0f), east(1.0f, 0.0f, 0.0f);
    EXPECT_NEAR(std::fabs(hud.relativeBearing(at, north, Vector3(1000, 5000, 0))), 180.0f, 1e-3f);
    EXPECT_NEAR(hud.relativeBearing(at, north, Vector3(5000, 1000, 0)), -90.0f, 1e-3f);  // right
    EXPECT_NEAR(hud.relativeBearing(at, north, Vector3(-5000, 1000, 0)), 90.0f, 1e-3f);  // left
    EXPECT_NEAR(std::fabs(hud.relativeBearing(at, east, Vector3(5000, 1000, 0))), 180.0f, 1e-3f);
    EXPECT_NEAR(hud.relativeBearing(at, east, Vector3(1000, -5000, 0)), -90.0f, 1e-3f);
}

// The arguments are the east and north parts of the heading. South maps to 180, west to 270, north
// to 360 and east to 450, so headings ascend from 180 to 540.
TEST(HeadingTape, HeadingsAreBroughtTo180To540) {
    EXPECT_FLOAT_EQ(tapeHeading(0.0f, 1.0f), 360.0f);  // north
    EXPECT_FLOAT_EQ(tapeHeading(1.0f, 0.0f), 450.0f);  // east
    EXPECT_FLOAT_EQ(tapeHeading(0.0f, -1.0f), 180.0f);
    EXPECT_FLOAT_EQ(tapeHeading(-1.0f, 0.0f), 270.0f);  // west
}

// Heading 365 is 5 degrees in the 180..540 range. Ticks fall every 5 degrees within 19 degrees of
// it, and labels every 10. Each tick's x is 512 + (tick - heading) * 60 / 19. The last setTape
// argument switches the labels from two digits to three.
TEST(HeadingTape, LabelsAroundNorth) {
    Hud hud = hudOfSize(1024, 768);
    // Heading 5: ticks from 346 to 24 degrees; labels 35, 36, 01, 02.
    const std::vector<TapeMark> marks = hud.tapeMarks(365.0f);
    std::vector<std::string> labels;
    std::vector<float> ticks;
    for (const TapeMark& m : marks) {
        ticks.push_back(m.x);
        if (m.labelled) labels.push_back(m.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"35", "36", "01", "02"}));
    ASSERT_EQ(ticks.size(), 7u);  // 350 355 360 5 10 15 20
    // 350 lies 15 degrees left of the heading: 60 / 19 pixels per degree.
    EXPECT_NEAR(ticks.front(), 512.0f - 15.0f * 60.0f / 19.0f, 1e-3f);
    EXPECT_NEAR(ticks.back(), 512.0f + 15.0f * 60.0f / 19.0f, 1e-3f);
    // North itself: "36" under the caret.
    const std::vector<TapeMark> north = hud.tapeMarks(360.0f);
    bool found = false;
    for (const TapeMark& m : north)
        if (m.labelled && std::fabs(m.x - 512.0f) < 1e-3f) found = m.label == "36";
    EXPECT_TRUE(found);
    hud.setTape(512.0f, 203.0f, 60.0f, 19.0f, 1);
    std::vector<std::string> fighter;
    for (const TapeMark& m : hud.tapeMarks(365.0f))
        if (m.labelled) fighter.push_back(m.label);
    EXPECT_EQ(fighter, (std::vector<std::string>{"350", "360", "010", "020"}));
}

// The ends are 512 ± 60. A bearing 19 or more degrees off, or behind, is drawn at the end on its
// side, with a positive relative bearing going left. An 18-degree bearing lands at about 568.8.
TEST(HeadingTape, WaypointAtTheHalfRangeGoesToTheEnd) {
    const Hud hud = hudOfSize(1024, 768);
    const float right = 572.0f, left = 452.0f;
    // Bearing 19 degrees right of the heading: at the end, not on the scale.
    EXPECT_FLOAT_EQ(hud.waypointMarkX(360.0f, 379.0f, -19.0f), right);
    EXPECT_FLOAT_EQ(hud.waypointMarkX(379.0f, 360.0f, 19.0f), left);
    // Just inside lies on the scale.
    EXPECT_NEAR(hud.waypointMarkX(360.0f, 378.0f, -18.0f), 512.0f + 18.0f * 60.0f / 19.0f, 1e-3f);
    // Across north: heading 355, bearing 5.
    EXPECT_NEAR(hud.waypointMarkX(355.0f, 365.0f, -10.0f), 512.0f + 10.0f * 60.0f / 19.0f, 1e-3f);
    // Behind the aircraft: the end on the waypoint's side.
    EXPECT_FLOAT_EQ(hud.waypointMarkX(360.0f, 540.0f, 10.0f), left);
}

// All these cases fit one rule: the cross is lit only when ms modulo 400 is between 1 and 199. So
// 0, 200, 400, 600, 800 and 4000200 are off, and 4000100 is on.
TEST(GroundWarning, CrossBlinksOffAtEveryBoundary) {
    struct Case {
        uint32_t ms;
        bool lit;
    } cases[] = {{0, false},   {1, true},    {100, true},  {199, true},  {200, false},
                 {201, false}, {399, false}, {400, false}, {401, true},  {600, false},
                 {800, false}, {4000200, false}, {4000100, true}};
    for (const Case& c : cases) EXPECT_EQ(groundWarningLit(c.ms), c.lit) << c.ms;
}

// Level pitch shows a band 0.08032 either side of the picture's middle. Every 5 degrees of pitch
// moves it 1/38, so 10 degrees gives 0.5 + 2/38 and 90 gives 0.5 + 18/38 = 1 - 1/38. NaN is taken
// as level.
TEST(PitchLadder, WindowOfThePictureByPitch) {
    const Hud hud = hudOfSize(1024, 768);
    float top, bottom;
    hud.ladderWindow(0.0f, top, bottom);
    EXPECT_NEAR(bottom, 0.41968, 1e-4);
    EXPECT_NEAR(top, 0.58032, 1e-4);
    hud.ladderWindow(90.0f, top, bottom);
    EXPECT_NEAR((top + bottom) / 2, 1.0 - 1.0 / 38.0, 1e-5);
    hud.ladderWindow(-90.0f, top, bottom);
    EXPECT_NEAR((top + bottom) / 2, 1.0 / 38.0, 1e-5);
    // 10 degrees up: the strip's bars are 5 degrees per 1/38.
    hud.ladderWindow(10.0f, top, bottom);
    EXPECT_NEAR((top + bottom) / 2, 0.5 + 2.0 / 38.0, 1e-5);
    hud.ladderWindow(std::numeric_limits<float>::quiet_NaN(), top, bottom);
    EXPECT_NEAR((top + bottom) / 2, 0.5, 1e-6);
}

// The ladder's corners are 450..563 by -30..470 plus the shift (6.5, -9.1), truncated toward zero.
// For example, 456.5 gives 456 and -39.1 gives -39. Sideslip is held to ±8 degrees, and at 90
// degrees of bank the 113-pixel edge spans rows 153..266.
TEST(PitchLadder, CornersShiftOnlyWithBankOrSideslip) {
    Hud hud = hudOfSize(1024, 768);
    int level[4][2], climbing[4][2], slipping[4][2];
    hud.ladderQuad(0.0f, 0.0f, 0.0f, level);
    // Centre (506, 220) plus the fixed shift (6.5, -9.1): corners 450..563, -30..470.
    EXPECT_EQ(level[0][0], 456);
    EXPECT_EQ(level[0][1], -39);
    EXPECT_EQ(level[2][0], 569);
    EXPECT_EQ(level[2][1], 460);
    hud.ladderQuad(0.0f, 20.0f, 0.0f, climbing);  // angle of attack alone: no shift
    for (int i = 0; i < 4; ++i) EXPECT_EQ(climbing[i][0], level[i][0]);
    hud.ladderQuad(0.0f, 0.0f, -10.0f, slipping);  // held to -8: moves right by headOffset(8)
    const float shift = hud.headOffsetX(8.0f);
    EXPECT_NEAR(slipping[0][0] - level[0][0], shift, 1.0f);
    hud.ladderQuad(0.0f, 0.0f, -8.0f, climbing);
    EXPECT_EQ(climbing[0][0], slipping[0][0]);
    // Banked right 90 degrees: the tall rectangle lies on its side, its top
    // edge on the left with the right end up, as the horizon of a right bank.
    int banked[4][2];
    hud.ladderQuad(90.0f, 0.0f, 0.0f, banked);
    EXPECT_EQ(banked[0][0], 262);
    EXPECT_EQ(banked[0][1], 266);
    EXPECT_EQ(banked[1][0], 262);
    EXPECT_EQ(banked[1][1], 153);
}

// The marker is 113 * 0.31 ≈ 35 pixels wide and 500 * 0.062 = 31 tall, centred on (506, 220) moved
// by (6.5, -7.9). Its first x is trunc(495.14) = 495. Angle of attack is held to 80 degrees, and
// NaN counts as 0.
TEST(FlightPathMarker, SitsOnTheLadderCentreMovedByTheFlightPath) {
    Hud hud = hudOfSize(1024, 768);
    int q[4][2];
    hud.markerQuad(0.0f, 0.0f, q);
    // 113 x 500 shrunk to 0.31 x 0.062 about (506, 220), then (6.5, -7.9).
    EXPECT_EQ(q[0][0], static_cast<int>(std::trunc(506 - 56 * 0.31f + 6.5f)));
    const float cx = (q[0][0] + q[2][0]) / 2.0f, cy = (q[0][1] + q[2][1]) / 2.0f;
    EXPECT_NEAR(cx, 512.5f, 1.0f);
    EXPECT_NEAR(cy, 212.0f, 1.0f);
    EXPECT_NEAR(q[2][1] - q[0][1], 500 * 0.31f * 0.2f, 1.0f);
    int slip[4][2];
    hud.markerQuad(0.0f, 5.0f, slip);  // slipping right: the marker goes left
    EXPECT_LT(slip[0][0], q[0][0]);
    // A large angle of attack stays on the window's scale instead of running away.
    int high[4][2], nan[4][2];
    hud.markerQuad(89.9f, 0.0f, high);
    EXPECT_EQ(high[0][1] - q[0][1], static_cast<int>(std::trunc(hud.headOffsetY(80.0f))));
    EXPECT_LT(high[0][1], 768 * 10);
    hud.markerQuad(std::numeric_limits<float>::quiet_NaN(), 0.0f, nan);
    EXPECT_EQ(nan[0][1], q[0][1]);
}

// Steps apply in call order. (20, 20) moves to (10, 0), a 90-degree turn on the y-down window
// brings it to (0, -10), and moving back gives (10, 10).
TEST(HudReadoutLayout, TransformComposesInOrder) {
    Transform2d t;
    t.translate(-10.0f, -20.0f);
    t.rotate(90.0f);
    t.translate(10.0f, 20.0f);
    int x, y;
    t.apply(20.0f, 20.0f, x, y);  // 10 right of the centre
    EXPECT_EQ(x, 10);             // turned to straight above on a y-down window
    EXPECT_EQ(y, 10);
    // reset clears the earlier steps, so only the scale acts on (1, 1).
    t.reset();
    t.scale(2.0f, 3.0f);
    t.apply(1.0f, 1.0f, x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3);
}

}  // namespace
