#include "scene/part_actuator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scene/model.h"

namespace {

// A canopy-like part: pivot 1 is its hinge.
class Actuator : public ::testing::Test {
protected:
    void SetUp() override {
        for (Model* m : {&part, &expected}) {
            m->pivots[0] = Vector3(0, 0, 0);
            m->pivots[1] = Vector3(0, -2, 1);
            m->pivotCount = 2;
            m->resetMatrices();
        }
        canopy.setup(&part, 1, 0.0f, 30.0f, 30.0f, true);
    }
    // Whether the part is posed exactly at angle about its hinge.
    bool posedAt(float angle) {
        expected.resetMatrices();
        expected.selectPivot(1);
        expected.rotatePitch(angle);
        for (int i = 0; i < 16; ++i)
            if (std::fabs(part.localMatrix.m[i] - expected.localMatrix.m[i]) > 1e-6f) return false;
        return true;
    }
    Model part, expected;
    PartActuator canopy;
};

TEST_F(Actuator, needsAPartAndAMove) {
    PartActuator empty;
    EXPECT_FALSE(empty.toggle(1.0f));
    EXPECT_FALSE(empty.advance(1.0f));
    EXPECT_EQ(canopy.angle, 0.0f);
    EXPECT_FALSE(canopy.advance(1.0f));  // no move yet: the rest pose stays
    EXPECT_TRUE(posedAt(0.0f));
}

TEST_F(Actuator, opensAndClosesAtItsRate) {
    ASSERT_TRUE(canopy.toggle(10.0f));
    EXPECT_EQ(canopy.opening, 1);
    ASSERT_TRUE(canopy.advance(10.5f));
    EXPECT_FLOAT_EQ(canopy.angle, 15.0f);
    EXPECT_EQ(canopy.moving, 1);
    EXPECT_TRUE(posedAt(15.0f));
    EXPECT_EQ(part.currentPivot, 1);

    // A toggle during the move is ignored; the move completes.
    EXPECT_TRUE(canopy.toggle(10.6f));
    EXPECT_EQ(canopy.startTime, 10.0f);
    EXPECT_EQ(canopy.opening, 1);
    // A late frame poses exactly the end angle and ends the move.
    ASSERT_TRUE(canopy.advance(14.0f));
    EXPECT_EQ(canopy.angle, 30.0f);
    EXPECT_EQ(canopy.moving, 0);
    EXPECT_TRUE(posedAt(30.0f));
    EXPECT_FALSE(canopy.advance(15.0f));
    EXPECT_TRUE(posedAt(30.0f));

    ASSERT_TRUE(canopy.toggle(20.0f));
    EXPECT_EQ(canopy.opening, 0);
    ASSERT_TRUE(canopy.advance(20.25f));
    EXPECT_FLOAT_EQ(canopy.angle, 22.5f);
    ASSERT_TRUE(canopy.advance(21.5f));
    EXPECT_EQ(canopy.angle, 0.0f);
    EXPECT_EQ(canopy.moving, 0);
    EXPECT_TRUE(posedAt(0.0f));
}

TEST_F(Actuator, aPausedClockEndsTheMoveAtItsStartingEnd) {
    ASSERT_TRUE(canopy.toggle(5.0f));
    ASSERT_TRUE(canopy.advance(5.0f));
    EXPECT_EQ(canopy.moving, 0);
    EXPECT_EQ(canopy.angle, 0.0f);
    EXPECT_EQ(canopy.opening, 1);

    // The flipped direction stands: the next toggle closes, from the closed end.
    canopy.toggle(6.0f);
    canopy.advance(8.0f);
    EXPECT_EQ(canopy.angle, 0.0f);
    canopy.toggle(8.0f);
    canopy.advance(10.0f);
    ASSERT_EQ(canopy.angle, 30.0f);
    ASSERT_TRUE(canopy.toggle(11.0f));
    ASSERT_TRUE(canopy.advance(11.0f));
    EXPECT_EQ(canopy.moving, 0);
    EXPECT_EQ(canopy.angle, 30.0f);
    EXPECT_EQ(canopy.opening, 0);
    EXPECT_TRUE(posedAt(30.0f));
}

TEST_F(Actuator, negativePartsTurnTheOtherWayAboutTheirPivot) {
    PartActuator hook;
    hook.setup(&part, 7, 0.0f, 65.0f, 40.0f, false);  // no pivot 7: the current one stays
    part.selectPivot(1);
    hook.toggle(0.0f);
    hook.advance(0.5f);
    EXPECT_FLOAT_EQ(hook.angle, 20.0f);
    EXPECT_TRUE(posedAt(-20.0f));
}

}  // namespace
