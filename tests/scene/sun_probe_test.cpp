// The sun probe on a real GL context: the pixel where the sun shows is read
// before and after some drawing, and only a sun that stayed in sight counts.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "render/render_context.h"
#include "scene/sun_probe.h"
#include "support/gl_test_context.h"

namespace {

constexpr int kSize = 64;
// 32 / tan(22.5 degrees): pixels per unit of sideways offset at 1 m ahead.
constexpr float kFocal = 77.254834f;

class SunProbeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        rc.setSize(kSize, kSize);
        rc.setFieldOfView(45.0f);
        rc.setPerspective(1.0f, 1000.0f);
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        clearTo(100, 150, 200);
    }

    static void clearTo(int r, int g, int b) {
        glClearColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    // The point 100 m ahead that shows at window position (x, y), y downwards.
    static Vector3 shownAt(float x, float y) {
        return Vector3((x - kSize / 2.0f) * 100.0f / kFocal, (kSize / 2.0f - y) * 100.0f / kFocal,
                       -100.0f);
    }

    // One red pixel at column x, row y counted from the top.
    static void paintPixel(int x, int y) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, kSize - 1 - y, 1, 1);
        glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }

    testsupport::GlTestContext gl{kSize, kSize};
    RenderContext rc;
};

TEST_F(SunProbeTest, OnlyWhatIsDrawnOverTheSunsPixelHidesIt) {
    struct Case {
        const char* name;
        Vector3 sun;
        std::function<void()> drawBetween;
        bool unobscured;
    } cases[] = {
        {"nothing drawn", shownAt(20.5f, 40.5f), [] {}, true},
        {"a pixel over the sun", shownAt(20.5f, 40.5f), [] { paintPixel(20, 40); }, false},
        {"a pixel beside the sun", shownAt(20.5f, 40.5f), [] { paintPixel(21, 40); }, true},
        {"a pixel above the sun", shownAt(20.5f, 40.5f), [] { paintPixel(20, 39); }, true},
        {"a pixel below the sun", shownAt(20.5f, 40.5f), [] { paintPixel(20, 41); }, true},
        {"the top-left pixel", shownAt(0.5f, 0.5f), [] { paintPixel(0, 0); }, false},
        {"the bottom-right pixel", shownAt(63.5f, 63.5f), [] { paintPixel(63, 63); }, false},
        // A mean change of 6 in the three channels is still the sky; 7 is not.
        {"sky a shade lighter", shownAt(32.0f, 32.0f), [] { clearTo(106, 156, 206); }, true},
        {"sky two shades lighter", shownAt(32.0f, 32.0f), [] { clearTo(107, 157, 207); }, false},
        {"one channel changed by 18", shownAt(32.0f, 32.0f), [] { clearTo(118, 150, 200); }, true},
        {"one channel changed by 19", shownAt(32.0f, 32.0f), [] { clearTo(100, 150, 181); }, false},
        // A sun out of the window is never read, so never counts as in sight.
        {"sun behind the eye", {0.0f, 0.0f, 100.0f}, [] {}, false},
        {"sun left of the window", shownAt(-0.5f, 32.0f), [] {}, false},
        {"sun right of the window", shownAt(64.5f, 32.0f), [] {}, false},
        {"sun above the window", shownAt(32.0f, -0.5f), [] {}, false},
        {"sun below the window", shownAt(32.0f, 64.5f), [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTo(100, 150, 200);
        SunProbe probe;
        probe.readBefore(rc, c.sun);
        c.drawBetween();
        EXPECT_EQ(probe.unobscured(rc), c.unobscured);
    }
}

// Faint glass drawn over the whole view does not hide the sun; what is drawn
// over it before or after the glass does.
TEST_F(SunProbeTest, ASeeThroughLayerOverTheSunDoesNotHideIt) {
    const Vector3 sun = shownAt(20.5f, 40.5f);
    struct Case {
        const char* name;
        std::function<void()> beforeLayer, afterLayer;
        bool unobscured;
    } cases[] = {
        {"nothing but the layer", [] {}, [] {}, true},
        {"covered before the layer", [] { paintPixel(20, 40); }, [] {}, false},
        {"covered after the layer", [] {}, [] { paintPixel(20, 40); }, false},
        {"covered before the layer again", [] { paintPixel(20, 40); }, [] {}, false},
        {"something beside the sun", [] { paintPixel(22, 40); }, [] { paintPixel(20, 42); }, true},
        // The next frame starts afresh.
        {"nothing but the layer again", [] {}, [] {}, true},
    };
    SunProbe probe;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearTo(100, 150, 200);
        probe.readBefore(rc, sun);
        c.beforeLayer();
        probe.beginSeeThrough(rc);
        // The layer: a different colour everywhere.
        clearTo(140, 170, 210);
        probe.endSeeThrough(rc);
        c.afterLayer();
        EXPECT_EQ(probe.unobscured(rc), c.unobscured);
    }
    // A sun out of the window stays out of sight through a layer.
    probe.readBefore(rc, Vector3(0.0f, 0.0f, 100.0f));
    probe.beginSeeThrough(rc);
    probe.endSeeThrough(rc);
    EXPECT_FALSE(probe.unobscured(rc));
}

// A probe that read the sun in one frame and lost it in the next forgets
// the old pixel: an unchanged sky there says nothing about the new frame.
TEST_F(SunProbeTest, ASunThatLeftTheWindowForgetsTheEarlierRead) {
    SunProbe probe;
    probe.readBefore(rc, shownAt(32.0f, 32.0f));
    ASSERT_TRUE(probe.unobscured(rc));
    for (const Vector3& gone : {Vector3(0.0f, 0.0f, 100.0f), shownAt(-10.0f, 32.0f)}) {
        probe.readBefore(rc, gone);
        EXPECT_FALSE(probe.unobscured(rc));
    }
}

// Black sky before and after: a probe that never read must not compare
// against the black it starts with.
TEST_F(SunProbeTest, AProbeThatNeverReadSeesNoSun) {
    clearTo(0, 0, 0);
    SunProbe probe;
    EXPECT_FALSE(probe.unobscured(rc));
    probe.readBefore(rc, Vector3(0.0f, 0.0f, 100.0f));
    EXPECT_FALSE(probe.unobscured(rc));
}

}  // namespace
