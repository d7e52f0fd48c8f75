// The program's pseudo-random source: a doubling state with a feedback
// constant drives a multiply-with-carry over a table of 128 multipliers.
// Trees, clouds, sky, flight model, world loading and the texture
// unscrambler each own one.
#pragma once

#include <cstdint>

struct RandomGenerator {
    int32_t seedA = 0;  // calendar seconds at seeding
    int32_t seedB = 0;  // the same, kept apart for the carry
    int32_t state = 0;
    int32_t carry = 0;
    uint32_t multiplier[128];

    // Fills the multipliers, then seeds from the clocks.
    RandomGenerator();
    // Starts from the calendar time and the seconds the system has been up.
    void seed();
    // Starts a repeatable sequence from the integer parts of a and b.
    void reset(float a, float b);
    // A float strictly between 0 and 1.
    float next();
};
