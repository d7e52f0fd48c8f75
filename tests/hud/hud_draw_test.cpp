// The HUD's symbols drawn on a real Mesa context: what reaches the
// rasteriser (feedback) and which pixels turn the HUD colour.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "hud/hud.h"
#include "scene/model.h"
#include "support/feedback.h"
#include "support/gl_test_context.h"

namespace {

constexpr int kW = 1024;
constexpr int kH = 768;

class HudDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        hud.setScreenSize(kW, kH);
        hud.setMarkerOffsetY(-7.9f);
        hud.setLadderOffsetX(6.5f);
        hud.setTape(512.0f, 203.0f, 60.0f, 19.0f, 0);
        hud.setColourIndex(0);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        if (texture != 0) glDeleteTextures(1, &texture);
    }

    // Window pixels, y downwards, over the whole window.
    static void windowProjection() {
        glViewport(0, 0, kW, kH);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, kW, kH, 0.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }
    // The HUD window (403, 200)-(610, 379) with window pixel coordinates in it.
    static void hudWindowProjection() {
        glViewport(403, kH - 379, 207, 179);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(403.0, 610.0, 379.0, 200.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    void useLadder(GLuint picture) {
        hud.setWindowAndLadder(403.0f, 200.0f, 610.0f, 379.0f, 450.0f, -30.0f, 563.0f, 470.0f,
                               picture, 1.0f / 38.0f, 220.0f, 0.054f, -9.1f);
    }

    // A strip of 3800 rows, transparent but for the two rows at its middle:
    // the horizon, 1/10 degree thick.
    GLuint horizonStrip() {
        std::vector<unsigned char> texels(2 * 3800 * 4, 0);
        for (int row = 1899; row <= 1900; ++row)
            for (int x = 0; x < 2; ++x)
                for (int c = 0; c < 4; ++c) texels[(row * 2 + x) * 4 + c] = 255;
        texture = testsupport::makeTestTexture(2, 3800, GL_RGBA, texels.data());
        return texture;
    }

    GLuint whitePicture() {
        const std::vector<unsigned char> texels(2 * 2 * 4, 255);
        texture = testsupport::makeTestTexture(2, 2, GL_RGBA, texels.data());
        return texture;
    }

    static bool green(const unsigned char* p) { return p[1] > 200 && p[0] < 60 && p[2] < 60; }

    // Rows (y from the top) of the HUD-coloured pixels in column x.
    std::vector<int> greenRows(const testsupport::Picture& pic, int x) {
        std::vector<int> rows;
        for (int y = 0; y < kH; ++y)
            if (green(pic.at(x, y))) rows.push_back(y);
        return rows;
    }

    struct Box {
        int count = 0;
        double cx = 0.0, cy = 0.0;
        int x0 = kW, y0 = kH, x1 = -1, y1 = -1;
    };
    static Box greenBox(const testsupport::Picture& pic) {
        Box b;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                if (green(pic.at(x, y))) {
                    ++b.count;
                    b.cx += x;
                    b.cy += y;
                    b.x0 = std::min(b.x0, x);
                    b.y0 = std::min(b.y0, y);
                    b.x1 = std::max(b.x1, x);
                    b.y1 = std::max(b.y1, y);
                }
        if (b.count > 0) {
            b.cx /= b.count;
            b.cy /= b.count;
        }
        return b;
    }

    testsupport::GlTestContext gl{kW, kH};
    Hud hud;
    GLuint texture = 0;
};

TEST_F(HudDrawTest, HeadingTapeTicksStandAtTheirBearingsOverTheirOutline) {
    Model aircraft;
    const double h = 5.0 * 0.0174532925;
    aircraft.worldAxes[0] = Vector3(static_cast<float>(std::sin(h)), static_cast<float>(std::cos(h)), 0.0f);
    hud.aircraft = &aircraft;
    windowProjection();
    const auto prims = feedback::capture([&] { EXPECT_TRUE(hud.drawHeadingTape(0.0f, 0.0f)); });
    std::vector<float> longTicks, shortTicks;
    int coloured = 0, outlined = 0;
    for (const feedback::Primitive& p : prims) {
        if (p.token != GL_LINE_TOKEN) continue;
        const feedback::Vertex& a = p.vertices[0];
        const feedback::Vertex& b = p.vertices[1];
        const bool isGreen = a.colour[1] > 0.99f && a.colour[0] < 0.01f;
        (isGreen ? coloured : outlined)++;
        if (!isGreen || std::fabs(a.x - b.x) > 1e-3f) continue;
        // Feedback y counts from the bottom: the base line is row 203.
        const float top = kH - std::max(a.y, b.y);
        EXPECT_NEAR(kH - std::min(a.y, b.y), 203.0f, 1e-3f);
        (std::fabs(top - 196.0f) < 1e-3f ? longTicks : shortTicks).push_back(a.x);
    }
    EXPECT_EQ(coloured, outlined);
    // 350, 360, 010, 020 degrees: 60 pixels per 19 degrees from 512.
    const float step = 60.0f / 19.0f;
    const std::vector<float> expected{512 - 15 * step, 512 - 5 * step, 512 + 5 * step, 512 + 15 * step};
    ASSERT_EQ(longTicks.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(longTicks[i], expected[i], 0.01f);
    // 355, 005 and 015 degrees have short ticks.
    ASSERT_EQ(shortTicks.size(), 3u);
    EXPECT_NEAR(shortTicks[1], 512.0f, 0.01f);
}

TEST_F(HudDrawTest, LadderHorizonSlidesWithPitchAndTurnsWithBank) {
    useLadder(horizonStrip());
    struct Case {
        float pitch;
        int row;  // y of the horizon in column 512
    } cases[] = {{0.0f, 210}, {5.0f, 292}, {10.0f, 374}};
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        hudWindowProjection();
        hud.drawPitchLadder(c.pitch, 0.0f, 0.0f, 0.0f);
        const testsupport::Picture pic = testsupport::readPicture(kW, kH, false);
        const std::vector<int> rows = greenRows(pic, 512);
        ASSERT_FALSE(rows.empty()) << c.pitch;
        EXPECT_LE(rows.size(), 3u) << c.pitch;
        EXPECT_NEAR(rows.front(), c.row, 2) << c.pitch;
        // Level: the horizon runs across the ladder's width only.
        const Box box = greenBox(pic);
        EXPECT_NEAR(box.x0, 456, 2) << c.pitch;
        EXPECT_NEAR(box.x1, 568, 2) << c.pitch;
        EXPECT_LE(box.y1 - box.y0, 2) << c.pitch;
    }
    testsupport::saveScreenshot(testsupport::readPicture(kW, kH, false), "hud_ladder_pitch_up");

    // Banked 90 degrees right at pitch 5: the horizon stands upright on the
    // side of the lowered wing, 5 degrees right of the ladder's centre.
    glClear(GL_COLOR_BUFFER_BIT);
    hudWindowProjection();
    hud.drawPitchLadder(5.0f, 90.0f, 0.0f, 0.0f);
    const Box banked = greenBox(testsupport::readPicture(kW, kH, false));
    EXPECT_LE(banked.x1 - banked.x0, 2);
    EXPECT_NEAR(banked.cx, 512.5 + 81.8, 3.0);
    // Across the turned ladder's width (113 pixels about row 211), clipped
    // above by the HUD window.
    EXPECT_EQ(banked.y0, 200);
    EXPECT_NEAR(banked.y1, 266, 2);
}

TEST_F(HudDrawTest, MarkerMovesWithAngleOfAttackAndSideslip) {
    useLadder(1);
    hud.setMarker(0, 0, 0, 0, whitePicture());
    struct Case {
        float alpha, beta;
        double dx, dy;
    } cases[] = {{0.0f, 0.0f, 0.0, 0.0}, {5.0f, 0.0f, 0.0, 81.0}, {0.0f, 3.0f, -48.0, 0.0},
                 {-2.0f, -1.0f, 16.0, -32.0}};
    Box level;
    for (const Case& c : cases) {
        glClear(GL_COLOR_BUFFER_BIT);
        windowProjection();
        hud.drawFlightPathMarker(c.alpha, c.beta);
        const Box box = greenBox(testsupport::readPicture(kW, kH, false));
        // 113 x 500 shrunk to 0.31 x 0.062: 35 x 31 pixels.
        EXPECT_NEAR(box.x1 - box.x0 + 1, 35, 1) << c.alpha << " " << c.beta;
        EXPECT_NEAR(box.y1 - box.y0 + 1, 31, 1) << c.alpha << " " << c.beta;
        EXPECT_NEAR(box.count, 35 * 31, 70);
        if (c.alpha == 0.0f && c.beta == 0.0f) {
            level = box;
            EXPECT_NEAR(box.cx, 512.5, 1.0);
            EXPECT_NEAR(box.cy, 211.5, 1.0);
        } else {
            EXPECT_NEAR(box.cx - level.cx, c.dx, 1.0) << c.alpha << " " << c.beta;
            EXPECT_NEAR(box.cy - level.cy, c.dy, 1.0) << c.alpha << " " << c.beta;
        }
    }
}

}  // namespace
