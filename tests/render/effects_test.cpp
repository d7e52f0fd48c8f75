// Projection to the window, the lens flare and the canopy reflection on a
// real GL context: what reached the rasteriser through feedback, and which
// picture shows where through the pixels.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "render/render_context.h"
#include "support/feedback.h"
#include "support/gl_test_context.h"

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        rc.setSize(kWidth, kHeight);
        rc.setFieldOfView(45.0f);
        rc.setPerspective(1.0f, 1000.0f);
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        rc.updateFrustum();
        const unsigned char white[3] = {255, 255, 255};
        for (GLuint& t : flareTextures) t = testsupport::makeTestTexture(1, 1, GL_RGB, white);
    }

    // The eye at the origin looking along -z: the world point 100 m ahead
    // that shows at window position (x, y), y downwards. 289.7056 pixels is
    // the focal length of a 45-degree view 240 pixels high:
    // 120 / tan(22.5 degrees).
    static Vector3 pointShownAt(float x, float y) {
        const float f = 289.70563f;
        return Vector3((x - kWidth / 2.0f) * 100.0f / f, (kHeight / 2.0f - y) * 100.0f / f,
                       -100.0f);
    }

    std::vector<feedback::Primitive> flareAt(const Vector3& sun, bool* drawn = nullptr) {
        return feedback::capture([&] {
            const bool result = rc.drawLensFlare(sun, Vector3(0.2f, 0.4f, 0.6f), flareTextures[0],
                                                 flareTextures[1], flareTextures[2]);
            if (drawn != nullptr) *drawn = result;
        });
    }

    testsupport::GlTestContext gl{kWidth, kHeight};
    RenderContext rc;
    GLuint flareTextures[3] = {0, 0, 0};
};

TEST_F(EffectsTest, ProjectToScreenMatchesHandWorkedAndGluValues) {
    // Identity modelview, worked by hand with f = 289.70563.
    struct Case {
        Vector3 p;
        float x, y;
    } cases[] = {
        {{0.0f, 0.0f, -5.0f}, 160.0f, 120.0f},
        {{1.0f, 2.0f, -10.0f}, 188.97056f, 62.058874f},
        {{-4.0f, -1.0f, -20.0f}, 102.05887f, 134.48528f},
    };
    for (const Case& c : cases) {
        float x = -1.0f, y = -1.0f;
        ASSERT_TRUE(rc.projectToScreen(c.p, x, y));
        EXPECT_NEAR(x, c.x, 1e-3);
        EXPECT_NEAR(y, c.y, 1e-3);
    }

    // An eye elsewhere, turned and tilted: GLU's own projection agrees, y flipped.
    gluLookAt(10.0, -20.0, 5.0, 12.0, 30.0, 8.0, 0.0, 0.0, 1.0);
    GLdouble modelview[16], projection[16];
    GLint viewport[4] = {0, 0, kWidth, kHeight};
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    for (const Vector3& p : {Vector3(0.0f, 0.0f, 0.0f), Vector3(15.0f, 40.0f, 12.0f),
                             Vector3(-3.0f, 60.0f, -10.0f), Vector3(30.0f, 100.0f, 20.0f)}) {
        GLdouble wx = 0, wy = 0, wz = 0;
        ASSERT_TRUE(gluProject(p.x, p.y, p.z, modelview, projection, viewport, &wx, &wy, &wz));
        float x = -1.0f, y = -1.0f;
        ASSERT_TRUE(rc.projectToScreen(p, x, y));
        EXPECT_NEAR(x, wx, 0.01) << p.x << "," << p.y << "," << p.z;
        EXPECT_NEAR(y, kHeight - wy, 0.01) << p.x << "," << p.y << "," << p.z;
    }
}

TEST_F(EffectsTest, ProjectToScreenRefusesWhatHasNoPlaceOnTheScreen) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vector3 p;
        int width, height;
    } cases[] = {
        {"behind the eye", {0.0f, 0.0f, 10.0f}, kWidth, kHeight},
        {"beside the eye", {3.0f, 1.0f, 0.0f}, kWidth, kHeight},
        {"not a number", {nan, 0.0f, -10.0f}, kWidth, kHeight},
        {"beyond float range", {3.0e38f, 0.0f, -1.0e-6f}, kWidth, kHeight},
        {"no window width", {0.0f, 0.0f, -10.0f}, 0, kHeight},
        {"no window height", {0.0f, 0.0f, -10.0f}, kWidth, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rc.width = c.width;
        rc.height = c.height;
        float x = 7.0f, y = 9.0f;
        EXPECT_FALSE(rc.projectToScreen(c.p, x, y));
        EXPECT_EQ(x, 7.0f);
        EXPECT_EQ(y, 9.0f);
    }
}

// One sprite of the flare as it reached the rasteriser, clipped to the window.
struct SpriteSeen {
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;  // pixels, y downwards
    float colour[4] = {0, 0, 0, 0};
    std::vector<feedback::Vertex> vertices;
};

bool sameColour(const float* a, const float* b) {
    for (int k = 0; k < 4; ++k)
        if (std::fabs(a[k] - b[k]) > 1e-4f) return false;
    return true;
}

// Neighbouring elements differ in colour: a run of one colour is one sprite,
// however many pieces clipping cut it into.
std::vector<SpriteSeen> spritesOf(const std::vector<feedback::Primitive>& sent) {
    std::vector<SpriteSeen> out;
    for (const feedback::Primitive& p : sent)
        for (const feedback::Vertex& v : p.vertices) {
            if (out.empty() || !sameColour(out.back().colour, v.colour)) {
                out.emplace_back();
                std::copy(v.colour, v.colour + 4, out.back().colour);
            }
            SpriteSeen& s = out.back();
            s.left = std::min(s.left, v.x);
            s.right = std::max(s.right, v.x);
            s.top = std::min(s.top, kHeight - v.y);
            s.bottom = std::max(s.bottom, kHeight - v.y);
            s.vertices.push_back(v);
        }
    return out;
}

TEST_F(EffectsTest, FlareLinesUpEightSpritesThroughTheCentre) {
    // The sun 80 right and 60 up of the centre: 100 of the 200 pixels from
    // the centre to a corner, alpha 0.5.
    const float sx = 240.0f, sy = 60.0f;
    const std::vector<SpriteSeen> sprites = spritesOf(flareAt(pointShownAt(sx, sy)));
    struct Expected {
        float along, size, r, g, b;
    } expected[8] = {
        {0.0f, 450.0f, 0.2f, 0.4f, 0.6f},  {0.55f, 10.0f, 0.8f, 0.5f, 0.6f},
        {0.57f, 4.0f, 0.7f, 1.0f, 1.0f},   {0.78f, 20.0f, 0.9f, 0.9f, 0.2f},
        {1.52f, 29.0f, 0.7f, 0.7f, 0.4f},  {1.75f, 5.0f, 0.93f, 0.82f, 0.73f},
        {1.76f, 42.0f, 0.5f, 0.5f, 0.7f},  {1.89f, 3.0f, 0.7f, 0.7f, 0.4f},
    };
    ASSERT_EQ(sprites.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE("element " + std::to_string(i));
        const Expected& e = expected[i];
        const SpriteSeen& seen = sprites[i];
        const float cx = sx + e.along * (160.0f - sx);
        const float cy = sy + e.along * (120.0f - sy);
        // 320 / 1024 and 240 / 768 pixels per canvas unit.
        const float half = e.size * 0.3125f;
        EXPECT_NEAR(seen.left, std::max(0.0f, cx - half), 0.01);
        EXPECT_NEAR(seen.right, std::min(320.0f, cx + half), 0.01);
        EXPECT_NEAR(seen.top, std::max(0.0f, cy - half), 0.01);
        EXPECT_NEAR(seen.bottom, std::min(240.0f, cy + half), 0.01);
        EXPECT_NEAR(seen.colour[0], e.r, 1e-3);
        EXPECT_NEAR(seen.colour[1], e.g, 1e-3);
        EXPECT_NEAR(seen.colour[2], e.b, 1e-3);
        EXPECT_NEAR(seen.colour[3], 0.5f, 1e-3);
        // Unclipped: texture row 0 along the top (y downwards), column 0 at the left.
        if (i == 0) continue;
        for (const feedback::Vertex& v : seen.vertices) {
            EXPECT_NEAR(v.tex[0], v.x < cx ? 0.0f : 1.0f, 1e-6);
            EXPECT_NEAR(v.tex[1], kHeight - v.y < cy ? 0.0f : 1.0f, 1e-6);
        }
    }
}

TEST_F(EffectsTest, FlareFadesFromTheCentreToTheCorners) {
    // 200 pixels from the centre to a corner of 320 x 240.
    struct Case {
        float x, y, alpha;
    } cases[] = {
        {160.0f, 120.0f, 1.0f},
        {80.0f, 180.0f, 0.5f},
        {160.0f - 159.8f, 120.0f - 119.85f, 0.00125f},
        {160.0f + 150.0f, 120.0f, 0.25f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        bool drawn = false;
        const std::vector<SpriteSeen> sprites = spritesOf(flareAt(pointShownAt(c.x, c.y), &drawn));
        EXPECT_TRUE(drawn);
        ASSERT_EQ(sprites.size(), 8u);
        for (const SpriteSeen& s : sprites) EXPECT_NEAR(s.colour[3], c.alpha, 1e-3);
    }
}

TEST_F(EffectsTest, FlareIsNotDrawnWithoutSunOrPictures) {
    const Vector3 centre = pointShownAt(160.0f, 120.0f);
    const GLuint t = flareTextures[0];
    struct Case {
        const char* name;
        Vector3 sun;
        GLuint glow, ring, spot;
        int width, height;
    } cases[] = {
        {"sun behind the camera", {0.0f, 0.0f, 100.0f}, t, t, t, kWidth, kHeight},
        {"sun beside the view", {200.0f, 0.0f, -100.0f}, t, t, t, kWidth, kHeight},
        {"sun beyond the far plane", {0.0f, 0.0f, -5000.0f}, t, t, t, kWidth, kHeight},
        {"no glow", centre, 0, t, t, kWidth, kHeight},
        {"no ring", centre, t, 0, t, kWidth, kHeight},
        {"no spot", centre, t, t, 0, kWidth, kHeight},
        {"a window without area", centre, t, t, t, 0, 0},
        // No distance from the centre to a corner to fade over.
        {"a window of one pixel", centre, t, t, t, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rc.width = c.width;
        rc.height = c.height;
        bool drawn = true;
        const auto sent = feedback::capture(
            [&] { drawn = rc.drawLensFlare(c.sun, Vector3(1, 1, 1), c.glow, c.ring, c.spot); });
        EXPECT_FALSE(drawn);
        EXPECT_TRUE(sent.empty());
    }
}

TEST_F(EffectsTest, FlareAddsLightAndGivesTheStateBack) {
    glClearColor(0.2f, 0.2f, 0.2f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    // The glow alone covers 281 pixels square: all of a sun near the centre.
    ASSERT_TRUE(rc.drawLensFlare(pointShownAt(150.0f, 110.0f), Vector3(0.5f, 0.25f, 0.0f),
                                 flareTextures[0], flareTextures[1], flareTextures[2]));
    const std::vector<unsigned char> px = gl.readPixels();
    // Alpha 1 - 14.1 / 200: the glow adds about (118, 59, 0) to the grey.
    const unsigned char* p = &px[(static_cast<size_t>(kHeight - 1 - 110) * kWidth + 150) * 3];
    EXPECT_NEAR(p[0], 51 + 118, 3);
    EXPECT_NEAR(p[1], 51 + 59, 3);
    EXPECT_NEAR(p[2], 51, 3);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

// ---- the canopy reflection

constexpr float kTexLow = 0.001f;
constexpr float kTexHigh = 0.999f;

struct FaceCorner {
    float x, y, z;  // in units of the box's half-size
    float s, t;
};

// The five faces with their corners as drawn: front, back, left, right, top.
const FaceCorner kFaces[5][4] = {
    {{-1, 1, 1, kTexLow, kTexHigh}, {-1, 1, -1, kTexLow, kTexLow}, {1, 1, -1, kTexHigh, kTexLow},
     {1, 1, 1, kTexHigh, kTexHigh}},
    {{1, -1, 1, kTexLow, kTexHigh}, {1, -1, -1, kTexLow, kTexLow}, {-1, -1, -1, kTexHigh, kTexLow},
     {-1, -1, 1, kTexHigh, kTexHigh}},
    {{-1, -1, 1, kTexLow, kTexHigh}, {-1, -1, -1, kTexLow, kTexLow}, {-1, 1, -1, kTexHigh, kTexLow},
     {-1, 1, 1, kTexHigh, kTexHigh}},
    {{1, 1, 1, kTexLow, kTexHigh}, {1, 1, -1, kTexLow, kTexLow}, {1, -1, -1, kTexHigh, kTexLow},
     {1, -1, 1, kTexHigh, kTexHigh}},
    {{-1, -1, 1, kTexLow, kTexHigh}, {-1, 1, 1, kTexLow, kTexLow}, {1, 1, 1, kTexHigh, kTexLow},
     {1, -1, 1, kTexHigh, kTexHigh}},
};

TEST_F(EffectsTest, ReflectionSendsFiveFacesOfTheBoxAroundTheEye) {
    // A box that sees everything within 4 m, so no face is clipped: the
    // reflection's own view looks along +y with z up, so window x is world
    // x, window y is world z and depth grows with world y.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-4.0, 4.0, -4.0, 4.0, -4.0, 4.0);
    glMatrixMode(GL_MODELVIEW);
    GLuint faces[5];
    for (int i = 0; i < 5; ++i) faces[i] = flareTextures[0];
    bool drawn = false;
    const auto sent = feedback::capture([&] { drawn = rc.drawCanopyReflection(2.0f, faces, 0, 0); });
    ASSERT_TRUE(drawn);
    // Each piece sent lies in the plane of one face, and every corner of
    // it is a corner of that face with the face's texture coordinate.
    bool cornerSeen[5][4] = {};
    for (const feedback::Primitive& p : sent) {
        ASSERT_EQ(p.token, static_cast<GLenum>(GL_POLYGON_TOKEN));
        std::vector<FaceCorner> corners;
        for (const feedback::Vertex& v : p.vertices) {
            EXPECT_NEAR(v.colour[0], 1.0f, 1e-3);
            EXPECT_NEAR(v.colour[3], 0.17f, 1e-3);
            corners.push_back({(v.x / kWidth * 2 - 1) * 2, (v.z * 2 - 1) * 2,
                               (v.y / kHeight * 2 - 1) * 2, v.tex[0], v.tex[1]});
        }
        auto cornerOf = [](int f, const FaceCorner& c) {
            for (int k = 0; k < 4; ++k) {
                const FaceCorner& e = kFaces[f][k];
                if (std::fabs(c.x - e.x) < 1e-3f && std::fabs(c.y - e.y) < 1e-3f &&
                    std::fabs(c.z - e.z) < 1e-3f && std::fabs(c.s - e.s) < 1e-6f &&
                    std::fabs(c.t - e.t) < 1e-6f)
                    return k;
            }
            return -1;
        };
        int face = -1;
        for (int f = 0; f < 5 && face < 0; ++f)
            if (std::all_of(corners.begin(), corners.end(),
                            [&](const FaceCorner& c) { return cornerOf(f, c) >= 0; }))
                face = f;
        if (face >= 0)
            for (const FaceCorner& c : corners) cornerSeen[face][cornerOf(face, c)] = true;
        EXPECT_GE(face, 0) << "a piece of no face, at " << corners[0].x << "," << corners[0].y
                           << "," << corners[0].z;
    }
    for (int f = 0; f < 5; ++f)
        for (int k = 0; k < 4; ++k) EXPECT_TRUE(cornerSeen[f][k]) << "face " << f << " corner " << k;
}

TEST_F(EffectsTest, ReflectionShowsTheFaceTheHeadTurnsTo) {
    // One colour per slot, drawn at 0.17 over black: 255 shows as 43.
    const unsigned char colours[5][3] = {
        {255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {255, 0, 255}};
    GLuint faces[5];
    for (int i = 0; i < 5; ++i) faces[i] = testsupport::makeTestTexture(1, 1, GL_RGB, colours[i]);
    rc.setPerspective(0.21f, 1550.0f);
    struct Case {
        float heading, pitch;  // degrees: heading to the left, pitch up
        int slot;              // -1: nothing below the eye
    } cases[] = {
        {0, 0, 0},       {180, 0, 1},     {-180, 0, 1},   {90, 0, 2},   {-90, 0, 3},
        {0, 90, 4},      {90, 60, 4},     {-90, -30, 3},  {0, -90, -1}, {45, -80, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.heading) + "," + std::to_string(c.pitch));
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ASSERT_TRUE(rc.drawCanopyReflection(2.0f, faces, c.heading, c.pitch));
        const std::vector<unsigned char> px = gl.readPixels();
        const unsigned char* centre = &px[(static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2) * 3];
        for (int k = 0; k < 3; ++k) {
            const int expected = c.slot < 0 ? 0 : (colours[c.slot][k] == 255 ? 43 : 0);
            EXPECT_NEAR(centre[k], expected, 2) << "channel " << k;
        }
    }
}

// The box's pictures meet along its edges: filtering there must not mix in
// the far side of a picture, here the black lower half of the front.
TEST_F(EffectsTest, ReflectionEdgesShowNoSeam) {
    std::vector<unsigned char> halves(64 * 3, 0);
    std::fill(halves.begin() + 32 * 3, halves.end(), 255);
    const GLuint front = testsupport::makeTestTexture(1, 64, GL_RGB, halves.data());
    glBindTexture(GL_TEXTURE_2D, front);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const unsigned char white[3] = {255, 255, 255};
    const GLuint top = testsupport::makeTestTexture(1, 1, GL_RGB, white);
    const GLuint faces[5] = {front, top, top, top, top};
    rc.setPerspective(0.21f, 1550.0f);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // Looking 45 degrees up, the front's top edge runs across the middle row.
    ASSERT_TRUE(rc.drawCanopyReflection(2.0f, faces, 0.0f, 45.0f));
    const std::vector<unsigned char> px = gl.readPixels();
    int darkest = 255;
    for (int row = kHeight / 2 - 20; row <= kHeight / 2 + 20; ++row)
        darkest = std::min<int>(darkest, px[(static_cast<size_t>(row) * kWidth + kWidth / 2) * 3]);
    // White at 0.17 over black.
    EXPECT_GE(darkest, 41);
}

TEST_F(EffectsTest, ReflectionWithAMissingPictureDrawsNothing) {
    const unsigned char grey[3] = {128, 128, 128};
    const GLuint t = testsupport::makeTestTexture(1, 1, GL_RGB, grey);
    for (int missing = 0; missing < 5; ++missing) {
        SCOPED_TRACE("slot " + std::to_string(missing));
        GLuint faces[5] = {t, t, t, t, t};
        faces[missing] = 0;
        bool drawn = true;
        const auto sent =
            feedback::capture([&] { drawn = rc.drawCanopyReflection(2.0f, faces, 10.0f, 5.0f); });
        EXPECT_FALSE(drawn);
        EXPECT_TRUE(sent.empty());
    }
    // And the state comes back as it was.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    GLuint faces[5] = {t, t, t, t, t};
    GLfloat before[16], after[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, before);
    ASSERT_TRUE(rc.drawCanopyReflection(2.0f, faces, 10.0f, 5.0f));
    glGetFloatv(GL_MODELVIEW_MATRIX, after);
    EXPECT_TRUE(std::equal(before, before + 16, after));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

}  // namespace
