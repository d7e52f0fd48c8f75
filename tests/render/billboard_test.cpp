#include <gtest/gtest.h>

#include <vector>

#include "render/render_context.h"
#include "support/feedback.h"
#include "support/gl_test_context.h"

namespace {

GLuint whiteTexture() {
    const unsigned char white[4] = {255, 255, 255, 255};
    return testsupport::makeTestTexture(1, 1, GL_RGBA, white);
}

// An orthographic camera of 8 pixels per unit, centred on the window.
class Billboard : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        texture = whiteTexture();
        glMatrixMode(GL_PROJECTION);
        glOrtho(-16, 16, -16, 16, -100, 100);
        glMatrixMode(GL_MODELVIEW);
    }
    testsupport::GlTestContext gl{256, 256};
    RenderContext rc;
    GLuint texture = 0;
};

struct Corner {
    float x, y, s, t;
};

void expectQuad(const std::vector<feedback::Primitive>& sent, const std::vector<Corner>& expected,
                const char* label) {
    const std::vector<feedback::Vertex> got = feedback::corners(sent, GL_POLYGON_TOKEN);
    ASSERT_EQ(got.size(), 4u) << label;
    for (const Corner& e : expected) {
        bool found = false;
        for (const feedback::Vertex& v : got) {
            if (std::fabs(v.x - e.x) > 1e-2f || std::fabs(v.y - e.y) > 1e-2f) continue;
            found = true;
            EXPECT_EQ(v.tex[0], e.s) << label << " " << e.x << "," << e.y;
            EXPECT_EQ(v.tex[1], e.t) << label << " " << e.x << "," << e.y;
            EXPECT_NEAR(v.colour[3], 0.8f, 1e-3) << label;
        }
        EXPECT_TRUE(found) << label << ": no corner at " << e.x << "," << e.y;
    }
}

// Seen from its own eye the billboard is an upright 4 x 2 rectangle with
// the picture the right way round, from any side, above or below.
TEST_F(Billboard, facesTheEyeFromEveryDirection) {
    const Vector3 position(100, -50, 20);
    const Vector3 directions[] = {
        {0, 1, 0}, {-1, 0, 0}, {1, -1, 0.8f}, {0.3f, 0.2f, -0.5f}, {0, -1, 0}};
    for (const Vector3& dir : directions) {
        const Vector3 eye = add(position, scale(dir, 30));
        glLoadIdentity();
        gluLookAt(eye.x, eye.y, eye.z, position.x, position.y, position.z, 0, 0, 1);
        const auto sent = feedback::capture(
            [&] { rc.drawBillboard(texture, eye, position, 4, 2, 0.5f, 0.6f, 0.7f, 0.8f, 5); });
        expectQuad(sent, {{112, 120, 0, 0}, {144, 120, 1, 0}, {144, 136, 1, 1}, {112, 136, 0, 1}},
                   "upright");
    }
    // A quarter turn of roll stands it on its side, lower left going to lower right.
    const Vector3 eye = add(position, Vector3(30, -30, 24));
    glLoadIdentity();
    gluLookAt(eye.x, eye.y, eye.z, position.x, position.y, position.z, 0, 0, 1);
    const auto sent = feedback::capture([&] {
        rc.drawBillboardRolled(texture, eye, position, 4, 2, 0.5f, 0.6f, 0.7f, 0.8f, 90, 5);
    });
    expectQuad(sent, {{136, 112, 0, 0}, {136, 144, 1, 0}, {120, 144, 1, 1}, {120, 112, 0, 1}},
               "rolled");
}

TEST_F(Billboard, leavesTheSceneStateForTheNextDraw) {
    glTranslatef(1, 2, 3);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    rc.drawBillboard(texture, Vector3(0, 0, 10), Vector3(0, 0, 0), 1, 1, 1, 1, 1, 1, 16);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    GLint v = 0;
    glGetIntegerv(GL_BLEND_SRC, &v);  // mode 16 is mode 5
    EXPECT_EQ(v, GL_SRC_ALPHA);
    glGetIntegerv(GL_BLEND_DST, &v);
    EXPECT_EQ(v, GL_ONE_MINUS_SRC_ALPHA);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &v);
    EXPECT_EQ(static_cast<GLuint>(v), texture);
    GLfloat emission[4], m[16];
    glGetMaterialfv(GL_FRONT, GL_EMISSION, emission);
    EXPECT_EQ(std::vector<float>(emission, emission + 4), (std::vector<float>{0, 0, 0, 1}));
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m[14], 3.0f);
    EXPECT_EQ(m[1], 0.0f);

    // A negative selector still picks a mode from the table.
    rc.drawBillboard(texture, Vector3(0, 0, 10), Vector3(0, 0, 0), 1, 1, 1, 1, 1, 1, -1);
    glGetIntegerv(GL_BLEND_SRC, &v);  // -1 is mode 10
    EXPECT_EQ(v, GL_ONE);
    glGetIntegerv(GL_BLEND_DST, &v);
    EXPECT_EQ(v, GL_ONE_MINUS_SRC_ALPHA);
}

// The factor variant: any pair of the factor table, the caller's function
// for indices outside it, and only texels above the alpha threshold.
TEST_F(Billboard, FactorVariantBlendsByTheTableAndTestsAlpha) {
    const unsigned char halfClear[4] = {255, 255, 255, 64};
    const GLuint faint = testsupport::makeTestTexture(1, 1, GL_RGBA, halfClear);
    const struct {
        int source, destination;
        float threshold;
        GLenum expectSource, expectDestination;
        int red;  // of the middle pixel over black
    } cases[] = {
        {1, 1, 0.1f, GL_ONE, GL_ONE, 255},        // alpha 0.25 passes 0.1
        {1, 1, 0.3f, GL_ONE, GL_ONE, 0},          // and fails 0.3
        {4, 0, 0.1f, GL_SRC_ALPHA, GL_ZERO, 64},  // a quarter of white
        {11, 2, 0.1f, GL_SRC_ALPHA, GL_ZERO, 64}, // out of the table: kept
    };
    for (const auto& c : cases) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        rc.drawBillboardFactors(faint, Vector3(0, 0, 50), Vector3(0, 0, 0), 8, 8, 1, 1, 1, 1,
                                c.threshold, c.source, c.destination);
        GLint v = 0;
        glGetIntegerv(GL_BLEND_SRC, &v);
        EXPECT_EQ(static_cast<GLenum>(v), c.expectSource) << c.source;
        glGetIntegerv(GL_BLEND_DST, &v);
        EXPECT_EQ(static_cast<GLenum>(v), c.expectDestination) << c.destination;
        EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
        const std::vector<unsigned char> px = gl.readPixels();
        EXPECT_NEAR(px[(128 * 256 + 128) * 3], c.red, 2) << c.source << " " << c.threshold;
        EXPECT_EQ(px[(4 * 256 + 4) * 3], 0);  // outside the 64-pixel square
    }
}

// A red band lies in front of three green billboards seen from above: the
// plain one is drawn over it, the rolled ones are hidden behind it.
TEST_F(Billboard, onlyThePlainOneIgnoresDepth) {
    glClearColor(0, 0, 0.3f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glColor3f(1, 0, 0);
    glBegin(GL_QUADS);
    glVertex3f(-16, -4, 5);
    glVertex3f(16, -4, 5);
    glVertex3f(16, 4, 5);
    glVertex3f(-16, 4, 5);
    glEnd();

    // Each seen from straight above, so all three stand as 4 x 16 bars.
    const Vector3 above(0, 0, 50);
    const Vector3 left(-10, 0, 0), right(10, 0, 0), middle(0, 0, 0);
    rc.drawBillboard(texture, add(left, above), left, 4, 16, 0, 1, 0, 1, 5);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE);
    rc.drawBillboardRolledKeepBlend(texture, add(right, above), right, 4, 16, 0, 1, 0, 1, 0);
    GLint v = 0;
    glGetIntegerv(GL_BLEND_DST, &v);
    EXPECT_EQ(v, GL_ONE);  // the caller's additive blending was kept
    rc.drawBillboardRolled(texture, add(middle, above), middle, 4, 16, 0, 1, 0, 1, 0, 5);
    glGetIntegerv(GL_BLEND_DST, &v);
    EXPECT_EQ(v, GL_ONE_MINUS_SRC_ALPHA);
    gl.saveScreenshot("billboards_depth");

    const std::vector<unsigned char> px = gl.readPixels();
    auto at = [&](float x, float y) {
        const int col = static_cast<int>((x + 16) * 8), row = static_cast<int>((y + 16) * 8);
        const size_t i = (static_cast<size_t>(row) * 256 + col) * 3;
        return std::vector<int>{px[i], px[i + 1], px[i + 2]};
    };
    EXPECT_EQ(at(-10, 0), (std::vector<int>{0, 255, 0}));  // over the band
    EXPECT_EQ(at(0, 0), (std::vector<int>{255, 0, 0}));    // hidden
    EXPECT_EQ(at(10, 0), (std::vector<int>{255, 0, 0}));   // hidden
    EXPECT_EQ(at(0, 6), (std::vector<int>{0, 255, 0}));    // beyond the band
    EXPECT_EQ(at(10, 6), (std::vector<int>{0, 255, 76}));  // added to the background
    EXPECT_EQ(at(5, 6), (std::vector<int>{0, 0, 76}));     // background
}

}  // namespace
