/*
 * Checks that SurfaceActuator moves its angle toward the end angle or back to zero at a fixed rate
 * per step and clamps at either end. When a target is reached it marks itself settled. Each step
 * reports whether it moved the surface, including the step that lands on the end angle. A toggle
 * reverses direction from wherever the angle is.
 */
#include "flight/surface_actuator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A speed brake: 60 degrees at 24 degrees/s, stepped 0.3 s at a time, so
// each step moves 7.2 degrees.
TEST(SurfaceActuator, MovesAtItsRateAndSettlesOnArrival) {
    struct Step {
        char action;     // 't' toggle, 's' step
        bool posed;      // step's answer
        float angle;     // degrees after it
        bool settled;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"deploys to the end and stops there",
         {{'s', false, 0.0f, true},
          {'t', false, 0.0f, false},
          {'s', true, 7.2f, false},
          {'s', true, 14.4f, false},
          {'s', true, 21.6f, false},
          {'s', true, 28.8f, false},
          {'s', true, 36.0f, false},
          {'s', true, 43.2f, false},
          {'s', true, 50.4f, false},
          {'s', true, 57.6f, false},
          // The settling step still poses: the end angle is drawn.
          {'s', true, 60.0f, true},
          {'s', false, 60.0f, true}}},
        {"a second toggle reverses from the angle reached",
         {{'t', false, 0.0f, false},
          {'s', true, 7.2f, false},
          {'s', true, 14.4f, false},
          {'t', false, 14.4f, false},
          {'s', true, 7.2f, false},
          {'t', false, 7.2f, false},
          {'s', true, 14.4f, false}}},
        {"retracts to 0 and settles there",
         {{'t', false, 0.0f, false},
          {'s', true, 7.2f, false},
          {'t', false, 7.2f, false},
          {'s', true, 0.0f, true},
          {'s', false, 0.0f, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arguments are an end angle of 60 and a rate of -24. Each step still moves 24 x 0.3 =
        // 7.2 degrees, so the sign is ignored.
        SurfaceActuator a(60.0f, -24.0f, false, 2.05f);  // the rate's sign does not matter
        int i = 0;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(i++);
            if (s.action == 't')
                a.toggle();
            else
                EXPECT_EQ(a.step(0.3f), s.posed);
            EXPECT_NEAR(a.angle, s.angle, 1e-4f);
            // settled is compared as nonzero, not as an exact value.
            EXPECT_EQ(a.settled != 0, s.settled);
        }
    }
}

TEST(SurfaceActuator, NoTimeOrNoRateNeverArrives) {
    // With a zero rate the surface never arrives. Each step still reports a move, while the angle
    // stays 0 and settled stays false.
    SurfaceActuator still(45.0f, 0.0f, true, 8.02f);
    still.toggle();
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(still.step(1.0f));
    EXPECT_EQ(still.angle, 0.0f);
    EXPECT_FALSE(still.settled);

    SurfaceActuator flaps(45.0f, 18.0f, true, 8.02f);
    flaps.toggle();
    // Zero, negative and NaN time steps leave the angle at 0. A 100 s step would move 1800 degrees
    // but clamps to 45 and settles.
    for (float dt : {0.0f, -1.0f, NAN}) flaps.step(dt);
    EXPECT_EQ(flaps.angle, 0.0f);
    flaps.step(100.0f);
    EXPECT_EQ(flaps.angle, 45.0f);
    EXPECT_TRUE(flaps.settled);
}

}  // namespace
