/*
 * Checks the Vector3 helpers on hand-worked values. Most cases pick inputs where single-precision
 * arithmetic would overflow or underflow, divide by zero or give a cosine outside -1..1, and each
 * of these requires a finite, stated answer. transformPoint is tested for when it divides by w and
 * when it must not.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "math/matrix4.h"
#include "math/vector3.h"

namespace {

// Each component is checked on its own, so a failure names it; the default of 1e-6 suits results
// near unit size.
void expectVector(const Vector3& v, float x, float y, float z, float tolerance = 1e-6f) {
    EXPECT_NEAR(v.x, x, tolerance);
    EXPECT_NEAR(v.y, y, tolerance);
    EXPECT_NEAR(v.z, z, tolerance);
}

// A normalised vector whose dot product with itself, divided by its squared
// length, rounds to just above 1 in double precision.
const Vector3 kRoundsPastOne(0x1.50cd3p-3f, -0x1.93b54cp-7f, 0x1.f8fd58p-1f);

}  // namespace

TEST(Vector3, arithmetic) {
    Vector3 a(1.0f, -2.0f, 3.0f);
    Vector3 b(0.5f, 4.0f, -1.0f);
    expectVector(add(a, b), 1.5f, 2.0f, 2.0f);
    expectVector(subtract(a, b), 0.5f, -6.0f, 4.0f);
    expectVector(scale(a, -2.5), -2.5f, 5.0f, -7.5f);
    // 1 x 0.5 + -2 x 4 + 3 x -1 = -10.5, which is exact in binary, so DOUBLE_EQ can demand it.
    EXPECT_DOUBLE_EQ(dot(a, b), 0.5 - 8.0 - 3.0);
    // 4 + 9 + 36 = 49, whose root 7 is exact.
    EXPECT_DOUBLE_EQ(length(Vector3(2.0f, -3.0f, 6.0f)), 7.0);
    // Right-handed: x cross y is z; a x b by hand: (-2 * -1 - 3 * 4,
    // 3 * 0.5 - 1 * -1, 1 * 4 - -2 * 0.5) = (-10, 2.5, 5).
    expectVector(cross(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)), 0.0f, 0.0f, 1.0f);
    expectVector(cross(a, b), -10.0f, 2.5f, 5.0f);
    // Swapping the operands must negate every component.
    expectVector(cross(b, a), 10.0f, -2.5f, -5.0f);
}

TEST(Vector3, normalize) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // The zero vector must come back as zero and not as NaN from 0/0. 1e-30 squared is 1e-60,
    // below the range of float, and 1e30 squared is 1e60, above it, so both expected results need
    // the length taken in wider precision.
    const Case cases[] = {
        {{3.0f, 0.0f, -4.0f}, {0.6f, 0.0f, -0.8f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        // Squares of these underflow in single precision but not in double.
        {{1e-30f, 0.0f, 1e-30f}, {0.70710678f, 0.0f, 0.70710678f}},
        {{-1e30f, 0.0f, 0.0f}, {-1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Vector3 v = c.in;
        normalize(v);
        SCOPED_TRACE(testing::Message() << c.in.x << " " << c.in.y << " " << c.in.z);
        EXPECT_FALSE(std::isnan(v.x) || std::isnan(v.y) || std::isnan(v.z));
        expectVector(v, c.out.x, c.out.y, c.out.z);
    }
}

TEST(Vector3, angleBetween) {
    const float pi = static_cast<float>(M_PI);
    const Vector3 zero;
    // The exact negation, so the angle between it and the original must be pi.
    const Vector3 opposite = scale(kRoundsPastOne, -1.0);
    // The fixture only proves something if the raw cosine really leaves -1..1.
    ASSERT_GT(dot(kRoundsPastOne, kRoundsPastOne) /
                  (length(kRoundsPastOne) * length(kRoundsPastOne)), 1.0);

    struct Case {
        Vector3 a;
        Vector3 b;
        float radians;
    };
    // A zero vector on either side, or on both, gives 0. The last two cases demand exactly 0 and
    // pi from a cosine that rounds past 1 and past -1.
    const Case cases[] = {
        {{1.0f, 0.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, pi / 2},
        {{1.0f, 1.0f, 0.0f}, {2.0f, 0.0f, 0.0f}, pi / 4},
        {{0.0f, 0.0f, 3.0f}, {0.0f, 0.0f, -0.5f}, pi},
        {{1.0f, 2.0f, 3.0f}, zero, 0.0f},
        {zero, {1.0f, 2.0f, 3.0f}, 0.0f},
        {zero, zero, 0.0f},
        {kRoundsPastOne, kRoundsPastOne, 0.0f},
        {kRoundsPastOne, opposite, pi},
    };
    for (const Case& c : cases) {
        float angle = angleBetween(c.a, c.b);
        SCOPED_TRACE(testing::Message() << "(" << c.a.x << " " << c.a.y << " " << c.a.z
                                        << ") (" << c.b.x << " " << c.b.y << " " << c.b.z << ")");
        EXPECT_FALSE(std::isnan(angle));
        EXPECT_NEAR(angle, c.radians, 1e-6f);
    }
}

TEST(Vector3, transformPointDividesByUsableW) {
    // Translation (10, 20, 30); w = m11 * z + m15 for the point (1, -2, 2).
    struct Case {
        float m11;
        float m15;
        float divisor;  // 1 where the point must come back undivided
    };
    // Translation takes (1, -2, 2) to (11, 18, 32). With m11 = 0.5, w = 0.5 x 2 + 1 = 2, giving
    // (5.5, 9, 16), and with m11 = -1.5, w = -3 + 1 = -2. A w of 5e-5, -5e-5 or 0, or -0.5 x 2 + 1
    // = 0, counts as unusable and leaves the point undivided.
    const Case cases[] = {
        {0.0f, 1.0f, 1.0f},   {0.0f, 2.0f, 2.0f},    {0.5f, 1.0f, 2.0f},
        {-1.5f, 1.0f, -2.0f}, {0.0f, 5e-5f, 1.0f},   {0.0f, -5e-5f, 1.0f},
        {0.0f, 0.0f, 1.0f},   {-0.5f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Matrix4 m;
        identity(m);
        m.m[12] = 10.0f;
        m.m[13] = 20.0f;
        m.m[14] = 30.0f;
        m.m[11] = c.m11;
        m.m[15] = c.m15;
        SCOPED_TRACE(testing::Message() << "m11 " << c.m11 << " m15 " << c.m15);
        Vector3 out = transformPoint(m, Vector3(1.0f, -2.0f, 2.0f));
        expectVector(out, 11.0f / c.divisor, 18.0f / c.divisor, 32.0f / c.divisor, 1e-5f);
    }
}
