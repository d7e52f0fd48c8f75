#include "scene/part_actuator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "model_fixtures.h"
#include "scene/model.h"

namespace {

using scenetest::near;

const Vector3 kOrigin(0, 0, 0);
const Vector3 kHinge(0, -2, 1);
const Vector3 kTip(0, 2, 1);

// Where a point ends up when turned by degrees about a line parallel to x
// through pivot (right-handed: +y swings towards +z).
Vector3 turnedAboutX(const Vector3& point, const Vector3& pivot, double degrees) {
    const double a = degrees * M_PI / 180.0;
    const double dy = point.y - pivot.y, dz = point.z - pivot.z;
    return Vector3(point.x, static_cast<float>(pivot.y + dy * std::cos(a) - dz * std::sin(a)),
                   static_cast<float>(pivot.z + dy * std::sin(a) + dz * std::cos(a)));
}

// A canopy-like part: pivot 1 is its hinge, point 0 its tip.
class Actuator : public ::testing::Test {
protected:
    void SetUp() override {
        part.pivots[0] = kOrigin;
        part.pivots[1] = kHinge;
        part.pivotCount = 2;
        part.points[0] = kTip;
        part.pointCount = 1;
        part.resetMatrices();
    }
    // Whether the tip is where a turn of degrees about the hinge puts it.
    bool posedAt(double degrees, const Vector3& pivot = kHinge) {
        return near(part.worldPoints[0], turnedAboutX(kTip, pivot, degrees), 1e-4f);
    }
    Model part;
};

TEST_F(Actuator, needsAPartAndAMove) {
    PartActuator empty;
    EXPECT_FALSE(empty.toggle(1.0f));
    EXPECT_FALSE(empty.advance(1.0f));
    PartActuator canopy;
    canopy.setup(&part, 1, 10.0f, 40.0f, 30.0f, true);
    EXPECT_EQ(canopy.angle, 10.0f);
    EXPECT_FALSE(canopy.advance(1.0f));  // no move yet: the rest pose stays
    EXPECT_TRUE(near(part.worldPoints[0], kTip));
}

TEST_F(Actuator, opensAndClosesAtItsRateFromEitherClosedAngle) {
    struct Case {
        const char* name;
        float minAngle, maxAngle, rate;
        bool positive;
        float halfSecondOpen;      // degrees, 0.5 s into opening
        float quarterSecondClose;  // degrees, 0.25 s into closing
    };
    const Case cases[] = {
        {"canopy", 0, 30, 30, true, 15, 22.5f},
        {"closed at 10", 10, 40, 30, true, 25, 32.5f},
        {"hook, turned negative", 0, 65, 40, false, 20, 55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        PartActuator a;
        a.setup(&part, 1, c.minAngle, c.maxAngle, c.rate, c.positive);
        const double sign = c.positive ? 1.0 : -1.0;

        ASSERT_TRUE(a.toggle(10.0f));
        EXPECT_EQ(a.opening, 1);
        ASSERT_TRUE(a.advance(10.5f));
        EXPECT_FLOAT_EQ(a.angle, c.halfSecondOpen);
        EXPECT_EQ(a.moving, 1);
        EXPECT_TRUE(posedAt(sign * c.halfSecondOpen));
        EXPECT_EQ(part.currentPivot, 1);

        // A toggle during the move is ignored; the move completes.
        EXPECT_TRUE(a.toggle(10.6f));
        EXPECT_EQ(a.startTime, 10.0f);
        EXPECT_EQ(a.opening, 1);
        // A late frame poses exactly the end angle and ends the move.
        ASSERT_TRUE(a.advance(14.0f));
        EXPECT_EQ(a.angle, c.maxAngle);
        EXPECT_EQ(a.moving, 0);
        EXPECT_TRUE(posedAt(sign * c.maxAngle));
        EXPECT_FALSE(a.advance(15.0f));
        EXPECT_TRUE(posedAt(sign * c.maxAngle));

        ASSERT_TRUE(a.toggle(20.0f));
        EXPECT_EQ(a.opening, 0);
        ASSERT_TRUE(a.advance(20.25f));
        EXPECT_FLOAT_EQ(a.angle, c.quarterSecondClose);
        EXPECT_EQ(a.moving, 1);
        EXPECT_TRUE(posedAt(sign * c.quarterSecondClose));
        ASSERT_TRUE(a.advance(23.0f));
        EXPECT_EQ(a.angle, c.minAngle);
        EXPECT_EQ(a.moving, 0);
        EXPECT_TRUE(posedAt(sign * c.minAngle));
    }
}

// The flight starts paused, and two frames can fall in one millisecond: a
// toggle and a frame at the same time start the move without ending it.
TEST_F(Actuator, aToggleWithTheClockStandingStillStartsTheMove) {
    PartActuator a;
    a.setup(&part, 1, 10.0f, 40.0f, 30.0f, true);
    ASSERT_TRUE(a.toggle(5.0f));
    ASSERT_TRUE(a.advance(5.0f));
    EXPECT_EQ(a.moving, 1);
    EXPECT_EQ(a.opening, 1);
    EXPECT_EQ(a.angle, 10.0f);
    EXPECT_TRUE(posedAt(10.0));
    ASSERT_TRUE(a.advance(5.0f));
    EXPECT_EQ(a.moving, 1);

    // Still under way, so a second toggle is refused.
    EXPECT_TRUE(a.toggle(5.0f));
    EXPECT_EQ(a.opening, 1);
    EXPECT_EQ(a.startTime, 5.0f);

    ASSERT_TRUE(a.advance(5.5f));
    EXPECT_FLOAT_EQ(a.angle, 25.0f);
    EXPECT_TRUE(posedAt(25.0));
    ASSERT_TRUE(a.advance(6.0f));
    EXPECT_EQ(a.angle, 40.0f);
    EXPECT_EQ(a.moving, 0);

    ASSERT_TRUE(a.toggle(7.0f));
    ASSERT_TRUE(a.advance(7.0f));
    EXPECT_EQ(a.moving, 1);
    EXPECT_EQ(a.opening, 0);
    EXPECT_EQ(a.angle, 40.0f);
    ASSERT_TRUE(a.advance(7.5f));
    EXPECT_FLOAT_EQ(a.angle, 25.0f);
    ASSERT_TRUE(a.advance(8.0f));
    EXPECT_EQ(a.angle, 10.0f);
    EXPECT_EQ(a.moving, 0);
    EXPECT_TRUE(posedAt(10.0));
}

TEST_F(Actuator, anUnknownPivotLeavesTheCurrentOne) {
    PartActuator hook;
    hook.setup(&part, 7, 0.0f, 65.0f, 40.0f, false);
    hook.toggle(0.0f);
    hook.advance(0.5f);
    EXPECT_FLOAT_EQ(hook.angle, 20.0f);
    EXPECT_EQ(part.currentPivot, 0);
    EXPECT_TRUE(posedAt(-20.0, kOrigin));
}

}  // namespace
