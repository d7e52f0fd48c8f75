#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "render/render_context.h"
#include "support/gl_test_context.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A box-shaped view volume whose planes are exact in floats: x in -8..8,
// y in -4..4, and, after the eye moves back by 6, z from -4 (far) to 4 (near).
class Frustum : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-8, 8, -4, 4, 2, 10);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0, 0, -6);
        rc.updateFrustum();
    }
    testsupport::GlTestContext gl;
    RenderContext rc;
};

TEST_F(Frustum, planesComeOutInOrderAndNormalized) {
    const float expected[6][4] = {
        {-1, 0, 0, 8}, {1, 0, 0, 8}, {0, 1, 0, 4},   // right, left, bottom
        {0, -1, 0, 4}, {0, 0, 1, 4}, {0, 0, -1, 4},  // top, far, near
    };
    for (int i = 0; i < 6; ++i)
        for (int k = 0; k < 4; ++k) EXPECT_NEAR(rc.frustum[i][k], expected[i][k], 1e-6) << i;
}

TEST_F(Frustum, pointVisibleOnlyStrictlyInside) {
    struct Case {
        Vector3 p;
        bool visible;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},   {{7.5f, 0, 0}, true}, {{0, 0, 3.5f}, true},  {{0, 0, -3.5f}, true},
        {{8, 0, 0}, false},  {{-8, 0, 0}, false},  {{0, 4, 0}, false},    {{0, 0, 4}, false},
        {{0, 0, -4}, false}, {{0, 0, 9}, false},   {{kNaN, 0, 0}, false}, {{0, kNaN, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rc.pointVisible(c.p), c.visible) << c.p.x << " " << c.p.y << " " << c.p.z;
}

TEST_F(Frustum, sphereVisibleWhileLessThanItsRadiusBehind) {
    struct Case {
        Vector3 centre;
        bool visible;
    };
    const Case cases[] = {
        {{13, 0, 0}, true},   // 5 behind the right plane
        {{18, 0, 0}, false},  // 10 behind: just touching from outside
        {{0, 0, -9}, true},   // 5 behind the far plane
        {{0, 0, 14}, false},  // 10 behind the near plane
        {{kNaN, 0, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rc.sphereVisible(c.centre, 10.0f), c.visible) << c.centre.x;
}

TEST_F(Frustum, pointsHiddenOnlyWhenOnePlaneHasThemAll) {
    const std::vector<Vector3> behindRight = {{9, 0, 0}, {12, 3, 1}, {8, -2, 0}};
    const std::vector<Vector3> straddling = {{20, 0, 0}, {-20, 0, 0}};
    const std::vector<Vector3> oneInside = {{9, 0, 0}, {0, 0, 0}};
    EXPECT_FALSE(rc.pointsVisible(behindRight.data(), 3));
    EXPECT_TRUE(rc.pointsVisible(straddling.data(), 2));
    EXPECT_TRUE(rc.pointsVisible(oneInside.data(), 2));
    EXPECT_FALSE(rc.pointsVisible(oneInside.data(), 0));
}

}  // namespace
