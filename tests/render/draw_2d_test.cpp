/*
 * Tests RenderContext's overlay drawing on a real 256 x 256 GL context. Most tests capture what
 * reached the rasteriser through feedback and match vertices with expectCorners; two read the
 * framebuffer back through pixelAt. Every test brackets its drawing with beginOverlay or
 * beginOverlayBox and endOverlay. Several set lighting, texturing, blending, colour or matrices
 * first and check that those survive the drawing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "render/render_context.h"
#include "support/feedback.h"
#include "support/gl_test_context.h"

namespace {

// One expected vertex: its position in window pixels and its texture coordinate.
struct Corner {
    float x, y;  // window coordinates, y upwards
    // Compared only when expectCorners is called with checkTexture true.
    float s, t;
};

// Every expected corner was sent, with its texture coordinate and the
// colour, and nothing else was.
void expectCorners(const std::vector<feedback::Primitive>& sent, GLenum token,
                   const std::vector<Corner>& expected, const float (&colour)[4],
                   bool checkTexture = true) {
    const std::vector<feedback::Vertex> got = feedback::corners(sent, token);
    // The count check fails on extra or missing vertices before any matching. Being an ASSERT, it
    // returns only from this helper, not from the test.
    ASSERT_EQ(got.size(), expected.size());
    for (const Corner& e : expected) {
        bool found = false;
        for (const feedback::Vertex& v : got) {
            // Vertices are matched by position within a thousandth of a pixel, so their order does
            // not matter. Every vertex at that spot is checked.
            if (std::fabs(v.x - e.x) > 1e-3f || std::fabs(v.y - e.y) > 1e-3f) continue;
            found = true;
            if (checkTexture) {
                EXPECT_NEAR(v.tex[0], e.s, 1e-6) << e.x << "," << e.y;
                EXPECT_NEAR(v.tex[1], e.t, 1e-6) << e.x << "," << e.y;
            }
            for (int k = 0; k < 4; ++k)
                EXPECT_NEAR(v.colour[k], colour[k], 1e-3) << e.x << "," << e.y;
        }
        EXPECT_TRUE(found) << "no corner at " << e.x << "," << e.y;
    }
}

// A 2 x 2 picture: bottom row red, green; top row blue, yellow.
GLuint quadrantTexture() {
    // Texture rows start at t = 0, so the first eight bytes (red, green) form the bottom row.
    const unsigned char rgba[16] = {255, 0, 0,   255, 0,   255, 0, 255,
                                    0,   0, 255, 255, 255, 255, 0, 255};
    return testsupport::makeTestTexture(2, 2, GL_RGBA, rgba);
}

class Draw2d : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        // With the size equal to the context, overlay units are pixels: overlay y maps to window y
        // = 256 - y.
        rc.setSize(256, 256);
        texture = quadrantTexture();
    }
    // The rows of readPixels run upwards; overlay y runs downwards.
    std::vector<int> pixelAt(const std::vector<unsigned char>& px, int x, int overlayY) const {
        // readPixels gives 3 bytes per pixel, bottom row first. Overlay row 20 is therefore buffer
        // row 235.
        const size_t i = (static_cast<size_t>(255 - overlayY) * 256 + x) * 3;
        return {px[i], px[i + 1], px[i + 2]};
    }
    testsupport::GlTestContext gl{256, 256};
    RenderContext rc;
    GLuint texture = 0;
};

TEST_F(Draw2d, lineAndQuadDrawUnlitAndGiveTheCallersStateBack) {
    rc.beginOverlay();
    glEnable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
    glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
    // Overlay y 80..100 becomes window y 176..156.
    const Vector3 quad[4] = {{10, 100, 0}, {60, 100, 0}, {60, 80, 0}, {10, 80, 0}};
    const auto sent = feedback::capture([&] {
        rc.drawLine(1, 0, 0, 1, 10, 20, 100, 50);
        rc.drawQuad(0, 1, 0, 0.5f, quad);
    });
    // Line ends (10, 20) and (100, 50) become window (10, 236) and (100, 206). Lines carry no
    // texture, so texture coordinates are not checked.
    expectCorners(sent, GL_LINE_TOKEN, {{10, 236, 0, 0}, {100, 206, 0, 0}}, {1, 0, 0, 1}, false);
    expectCorners(sent, GL_POLYGON_TOKEN,
                  {{10, 156, 0, 0}, {60, 156, 0, 0}, {60, 176, 0, 0}, {10, 176, 0, 0}},
                  {0, 1, 0, 0.5f}, false);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    GLfloat colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_EQ(colour[2], 0.3f);
    EXPECT_EQ(colour[3], 0.4f);
    rc.endOverlay();
}

TEST_F(Draw2d, panelSendsItsCornersTurnedAboutItsCentre) {
    rc.beginOverlay();
    const float colour[4] = {0.2f, 0.4f, 0.6f, 0.5f};
    auto sent = feedback::capture(
        [&] { rc.drawPanel(texture, 0.2f, 0.4f, 0.6f, 100, 140, 50, 70, 0.5f, true, 0); });
    // Texture (0, 0) sits at the panel's lower left, so the picture stands upright.
    expectCorners(sent, GL_POLYGON_TOKEN,
                  {{100, 186, 0, 0}, {140, 186, 1, 0}, {140, 206, 1, 1}, {100, 206, 0, 1}}, colour);
    // The outline runs one pixel outside, in the opaque panel colour.
    expectCorners(sent, GL_LINE_TOKEN,
                  {{99, 207, 0, 0}, {99, 185, 0, 0}, {141, 185, 0, 0}, {141, 207, 0, 0}},
                  {0.2f, 0.4f, 0.6f, 1}, false);
    // The outline arrives as four separate line primitives, one per edge.
    EXPECT_EQ(std::count_if(sent.begin(), sent.end(),
                            [](const feedback::Primitive& p) { return p.token == GL_LINE_TOKEN; }),
              4);

    // Turned 90 degrees about its centre (120, 196), the 40 x 20 panel becomes 20 wide and 40
    // high: x 110..130, y 176..216. With the outline off, no lines are sent.
    sent = feedback::capture(
        [&] { rc.drawPanel(texture, 0.2f, 0.4f, 0.6f, 100, 140, 50, 70, 0.5f, false, 90); });
    expectCorners(sent, GL_POLYGON_TOKEN,
                  {{110, 216, 0, 0}, {110, 176, 1, 0}, {130, 176, 1, 1}, {130, 216, 0, 1}}, colour);
    EXPECT_TRUE(feedback::corners(sent, GL_LINE_TOKEN).empty());
    rc.endOverlay();
}

TEST_F(Draw2d, boxSendsAnUntexturedQuadAndAnInsetOutline) {
    rc.beginOverlay();
    // The box spans x 20..60 and overlay y 30..50, which is window y 206..226.
    const auto sent = feedback::capture([&] { rc.drawBox(0.5f, 0.25f, 1, 20, 60, 30, 50, 0.7f); });
    expectCorners(sent, GL_POLYGON_TOKEN,
                  {{20, 206, 0, 0}, {60, 206, 0, 0}, {60, 226, 0, 0}, {20, 226, 0, 0}},
                  {0.5f, 0.25f, 1, 0.7f}, false);
    // The outline sits 2 pixels inside the box on x and 1 pixel outside it on y.
    expectCorners(sent, GL_LINE_TOKEN,
                  {{22, 227, 0, 0}, {22, 205, 0, 0}, {58, 205, 0, 0}, {58, 227, 0, 0}},
                  {0.5f, 0.25f, 1, 1}, false);
    rc.endOverlay();
}

TEST_F(Draw2d, iconIsAWhiteTexturedSquare) {
    rc.beginOverlay();
    // The current red colour must not tint the icon.
    glColor3f(1, 0, 0);
    // The icon is centred on (50, 60), which is window y 196. Its half size of 8 gives a 16-pixel
    // square.
    const auto sent = feedback::capture([&] { rc.drawIcon(50, 60, texture, 8); });
    expectCorners(sent, GL_POLYGON_TOKEN,
                  {{42, 188, 0, 0}, {58, 188, 1, 0}, {58, 204, 1, 1}, {42, 204, 0, 1}},
                  {1, 1, 1, 1});
    rc.endOverlay();
}

// What the caller had set must come back after each overlay piece.
TEST_F(Draw2d, overlayPiecesLeaveTheStateAsFound) {
    const std::vector<std::function<void()>> pieces = {
        [&] { rc.drawPanel(texture, 1, 1, 1, 0, 10, 0, 10, 1, true, 30); },
        [&] { rc.drawBox(1, 1, 1, 0, 10, 0, 10, 1); },
        [&] { rc.drawIcon(5, 5, texture, 5); },
    };
    for (size_t i = 0; i < pieces.size(); ++i) {
        rc.beginOverlay();
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        glDisable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
        glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
        // The translation shows up as m[12] after the piece is drawn.
        glTranslatef(3, 4, 0);
        pieces[i]();
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << i;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << i;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << i;
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << i;
        GLint v = 0;
        glGetIntegerv(GL_BLEND_SRC, &v);
        EXPECT_EQ(v, GL_ONE) << i;
        glGetIntegerv(GL_BLEND_DST, &v);
        EXPECT_EQ(v, GL_ONE) << i;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &v);
        EXPECT_EQ(v, GL_DECAL) << i;
        GLfloat colour[4], m[16];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_EQ(colour[1], 0.5f) << i;
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        EXPECT_EQ(m[0], 1.0f) << i;
        EXPECT_EQ(m[12], 3.0f) << i;
        glDisable(GL_LIGHTING);
        rc.endOverlay();
    }
    // Checked once, after all three pieces.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// A panel, a tinting box and an icon on grey; each must land where its
// overlay coordinates (y downwards) put it.
TEST_F(Draw2d, piecesLandWhereTheOverlaySaysOnScreen) {
    // A clear value of 0.6 reads back as 153.
    glClearColor(0.6f, 0.6f, 0.6f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    rc.beginOverlay();
    // The panel spans x 32..96 and overlay y 16..48. The texture's top row (blue, yellow) shows at
    // the top.
    rc.drawPanel(texture, 1, 1, 1, 32, 96, 16, 48, 1, true, 0);
    // The box covers x 128..224 and overlay y 160..224. Pixels under it become the grey times the
    // box colour.
    rc.drawBox(1, 0.5f, 0, 128, 224, 160, 224, 1);
    // The icon covers 48..80 on x and 176..208 on y.
    rc.drawIcon(64, 192, texture, 16);
    rc.endOverlay();
    gl.saveScreenshot("overlay_pieces");
    const std::vector<unsigned char> px = gl.readPixels();
    using Rgb = std::vector<int>;
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, yellow{255, 255, 0};
    const Rgb grey{153, 153, 153};
    EXPECT_EQ(pixelAt(px, 40, 20), blue);  // panel, upper left
    EXPECT_EQ(pixelAt(px, 88, 20), yellow);
    EXPECT_EQ(pixelAt(px, 40, 44), red);
    EXPECT_EQ(pixelAt(px, 88, 44), green);
    EXPECT_EQ(pixelAt(px, 20, 20), grey);   // left of it
    EXPECT_EQ(pixelAt(px, 40, 60), grey);   // below it
    EXPECT_EQ(pixelAt(px, 56, 184), blue);  // icon, upper left
    EXPECT_EQ(pixelAt(px, 72, 200), green);
    const Rgb tinted = pixelAt(px, 176, 192);  // grey times (1, 0.5, 0)
    EXPECT_EQ(tinted[0], 153);
    EXPECT_NEAR(tinted[1], 77, 1);
    EXPECT_EQ(tinted[2], 0);
    // Overlay row 150 lies above the box's top at 160, so it stays grey.
    EXPECT_EQ(pixelAt(px, 176, 150), grey);
}

TEST_F(Draw2d, overlayBoxMapsItsEdgesToTheWindowAndRestores) {
    glMatrixMode(GL_PROJECTION);
    // For this ortho, m[0] = 2 / 10 = 0.2, which is checked once the overlay ends.
    glOrtho(-5, 5, -5, 5, -5, 5);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1, 2, 3);
    glEnable(GL_DEPTH_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Maps a 1024 x 768 canvas onto the 256 x 256 window. Canvas y also runs downwards.
    rc.beginOverlayBox(0, 0, 1024, 768);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    glColor3f(1, 1, 1);
    glRectf(512, 384, 1024, 768);  // the lower right quarter of a 1024 x 768 canvas
    rc.endOverlay();

    const std::vector<unsigned char> px = gl.readPixels();
    // Canvas x 512 and y 384 both fall at pixel 128. Pixel (200, 200) therefore lies inside the
    // rectangle, and (50, 200) and (200, 50) lie outside it.
    EXPECT_EQ(pixelAt(px, 200, 200)[0], 255);
    EXPECT_EQ(pixelAt(px, 50, 200)[0], 0);
    EXPECT_EQ(pixelAt(px, 200, 50)[0], 0);

    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLfloat m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // m[13] holds the caller's y translation of 2.
    EXPECT_EQ(m[13], 2.0f);
    glGetFloatv(GL_PROJECTION_MATRIX, m);
    EXPECT_EQ(m[0], 0.2f);
}

}  // namespace
