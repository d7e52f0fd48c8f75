// The feedback helper itself: a draw too big for its buffer must fail the
// test rather than read as "nothing drawn".
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "support/feedback.h"
#include "support/gl_test_context.h"

namespace {

// Each point takes 12 floats in the buffer: its token, x y z, RGBA and STRQ.
void drawPoints(int n) {
    glBegin(GL_POINTS);
    for (int i = 0; i < n; ++i) glVertex2f(0.0f, 0.0f);
    glEnd();
}

TEST(FeedbackHelper, anOverflowingDrawFailsTheTest) {
    testsupport::GlTestContext gl(64, 64);
    ASSERT_TRUE(gl.ok());
    // 65536 floats hold 5461 points.
    EXPECT_EQ(feedback::capture([] { drawPoints(5461); }).size(), 5461u);
    EXPECT_NONFATAL_FAILURE(feedback::capture([] { drawPoints(5462); }), "overflowed");
}

}  // namespace
