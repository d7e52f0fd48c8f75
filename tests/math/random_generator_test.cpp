#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

#include "math/random_generator.h"
#include "platform/platform.h"

namespace {

// Inverse of an odd number modulo 2^32 (Newton's iteration doubles the good bits).
uint32_t inverseOdd(uint32_t m) {
    uint32_t inv = m;
    for (int i = 0; i < 5; ++i) inv *= 2u - m * inv;
    return inv;
}

void expectOpenUnit(float r) {
    EXPECT_GT(r, 0.0f);
    EXPECT_LT(r, 1.0f);
}

}  // namespace

TEST(RandomGenerator, multipliersAreOneModuloFour) {
    RandomGenerator g;
    for (uint32_t m : g.multiplier) EXPECT_EQ(m % 4u, 1u) << std::hex << m;
}

// Scrambled files are read back with the same sequence that wrote them, so
// the sequence of a reset is fixed once and for all. This one runs through
// both doubling branches and both signs of the carry.
TEST(RandomGenerator, resetSequenceIsFixed) {
    struct Draw {
        int32_t state;
        int32_t carry;
        float value;
    };
    const Draw draws[] = {
        {200000000, -1507321287, 0.701901197f},  {400000000, -1334869528, 0.621597052f},
        {800000000, -1444491929, 0.67264396f},   {1600000000, 637536182, 0.296875924f},
        {-1094967296, 565301205, 0.263238877f},  {1579091543, 1932569699, 0.899922907f},
        {-1136784210, 1776510764, 0.827252269f}, {1528520459, -2023004170, 0.942034721f},
    };
    RandomGenerator g;
    g.reset(100000000.0f, -678.9f);
    EXPECT_EQ(g.state, 100000000);
    EXPECT_EQ(g.carry, -678);
    for (const Draw& d : draws) {
        float value = g.next();
        EXPECT_EQ(g.state, d.state);
        EXPECT_EQ(g.carry, d.carry);
        EXPECT_EQ(value, d.value);
    }

    RandomGenerator again;
    again.reset(100000000.5f, -678.0f);
    for (const Draw& d : draws) EXPECT_EQ(again.next(), d.value);
}

TEST(RandomGenerator, drawsStayInsideTheOpenInterval) {
    const float seeds[][2] = {
        {0.0f, 0.0f},          {1.0f, 1.0f},         {-1.0f, -1.0f},
        {12345.0f, 678.0f},    {2147483520.0f, -2147483648.0f},
        // Out of range and not-a-number seeds saturate instead of being undefined.
        {3e9f, -3e9f},         {NAN, INFINITY},
    };
    for (const auto& s : seeds) {
        SCOPED_TRACE(testing::Message() << "reset " << s[0] << " " << s[1]);
        RandomGenerator g;
        g.reset(s[0], s[1]);
        int outside = 0;
        double sum = 0.0;
        const int n = 200000;
        for (int i = 0; i < n; ++i) {
            float r = g.next();
            if (!(r > 0.0f && r < 1.0f)) ++outside;
            sum += r;
        }
        EXPECT_EQ(outside, 0);
        EXPECT_NEAR(sum / n, 0.5, 0.01);
    }
}

// Pushes the carry to its extremes: 0 and -1 must not give 0, and the largest
// magnitudes must not round up to 1.
TEST(RandomGenerator, extremeCarriesStayInsideTheOpenInterval) {
    const int32_t targets[] = {0, -1, 1, INT_MAX, INT_MIN, INT_MAX - 40, INT_MIN + 40};
    for (int32_t target : targets) {
        SCOPED_TRACE(testing::Message() << "carry " << target);
        RandomGenerator g;
        g.state = 0;  // the first draw doubles it to 0x23674657
        const uint32_t k = 0x23674657u - 1u;
        g.carry = static_cast<int32_t>((static_cast<uint32_t>(target) - k) *
                                       inverseOdd(g.multiplier[k & 127u]));
        float r = g.next();
        ASSERT_EQ(g.carry, target);
        expectOpenUnit(r);
    }
}

class SeededRandomGenerator : public testing::Test {
protected:
    void SetUp() override { platform::headless::enable({}); }
    void TearDown() override { platform::headless::disable(); }
};

TEST_F(SeededRandomGenerator, seedsFromCalendarAndUptime) {
    struct Case {
        int64_t calendar;  // seconds since 1970
        uint32_t clockMs;
        int32_t state, carry;
    };
    // t = whole seconds of clockMs x 0.001 (in float); state = calendar x t
    // wrapped to 32 signed bits, / 3025 towards zero; carry = calendar / t.
    const Case cases[] = {
        // Under a second up there is no whole second; t = 1 stands in.
        // 1700000000 / 3025 = 561983 remainder 1425.
        {1700000000, 0, 561983, 1700000000},
        {1700000000, 999, 561983, 1700000000},
        // t = 2: 172800 / 3025 = 57 remainder 375; 86400 / 2 = 43200.
        {86400, 2999, 57, 43200},
        // t = 7: 11900000000 - 2 x 2^32 = 3310065408, as signed -984901888;
        // / 3025 = -325587 (remainder -1213); 1700000000 / 7 = 242857142.
        {1700000000, 7500, -325587, 242857142},
        // 4e9 x 0.001f = 4000000.19, in float 4000000.25, t = 4000000:
        // 6.8e15 - 1583248 x 2^32 = 1618542592; / 3025 = 535055 remainder
        // 1217; 1700000000 / 4000000 = 425.
        {1700000000, 4000000000u, 535055, 425},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "calendar " << c.calendar << " s, clock " << c.clockMs
                                        << " ms");
        platform::headless::setCalendarSeconds(c.calendar);
        platform::headless::setClock(c.clockMs);
        RandomGenerator g;
        EXPECT_EQ(g.seedA, c.calendar);
        EXPECT_EQ(g.seedB, c.calendar);
        EXPECT_EQ(g.state, c.state);
        EXPECT_EQ(g.carry, c.carry);
        expectOpenUnit(g.next());
    }
}
