// The cloud layer: where generation puts the clouds, which clouds are sent
// to the screen, what one cloud does to the pixels behind it, and the
// layer without its pictures. Screen geometry is worked out from the
// camera: a 256 x 256 window, 45 degrees of field each way, so a point
// x m to the side at d m depth lands 309.0 x / d pixels from the centre
// (128 / tan 22.5 = 309.02).
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "render/render_context.h"
#include "support/feedback.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"
#include "world/cloud_layer.h"

namespace {

constexpr float kFocal = 309.02f;  // pixels per unit of x / depth

// ---- generation -------------------------------------------------------------

TEST(CloudGeneration, FillsTheSquareAndTheSlabOnceWithEveryKind) {
    const float seeds[][2] = {{1, 2}, {97, 31}, {123456, 7}};
    const Vector3 centers[] = {{231500, -623000, 40}, {0, 0, 0}};
    for (const auto& seed : seeds)
        for (const Vector3& c : centers) {
            SCOPED_TRACE(std::to_string(seed[0]) + " at " + std::to_string(c.x));
            CloudLayer layer;
            layer.random.reset(seed[0], seed[1]);
            layer.generate(c, 7500.0f, 1000.0f);
            EXPECT_EQ(layer.generated, 1);
            EXPECT_EQ(layer.baseAltitude(), 7500.0f);
            EXPECT_EQ(layer.lastCenter.x, c.x);
            float lowX = 1e9f, highX = -1e9f, lowY = 1e9f, highY = -1e9f;
            bool kinds[kCloudKinds] = {};
            for (const Cloud& cloud : layer.clouds) {
                // 1 m of slack for the float sums at 600 km from the origin.
                EXPECT_GE(cloud.position.x, c.x - 85001.0f);
                EXPECT_LE(cloud.position.x, c.x + 85001.0f);
                EXPECT_GE(cloud.position.y, c.y - 85001.0f);
                EXPECT_LE(cloud.position.y, c.y + 85001.0f);
                EXPECT_GE(cloud.position.z, 7500.0f);
                EXPECT_LE(cloud.position.z, 8500.0f);
                EXPECT_GE(cloud.width, 4550.0f);
                EXPECT_LE(cloud.width, 11050.0f);
                EXPECT_GE(cloud.height, 2550.0f);
                EXPECT_LE(cloud.height, 7050.0f);
                ASSERT_GE(cloud.kind, 0);
                ASSERT_LT(cloud.kind, kCloudKinds);
                kinds[cloud.kind] = true;
                lowX = std::min(lowX, cloud.position.x - c.x);
                highX = std::max(highX, cloud.position.x - c.x);
                lowY = std::min(lowY, cloud.position.y - c.y);
                highY = std::max(highY, cloud.position.y - c.y);
            }
            // 300 clouds spread over the whole square, not a corner of it.
            EXPECT_LT(lowX, -75000.0f);
            EXPECT_GT(highX, 75000.0f);
            EXPECT_LT(lowY, -75000.0f);
            EXPECT_GT(highY, 75000.0f);
            for (int k = 0; k < kCloudKinds; ++k) EXPECT_TRUE(kinds[k]) << "kind " << k;

            // A second call, elsewhere and higher, changes nothing.
            std::vector<float> before;
            for (const Cloud& cloud : layer.clouds)
                before.insert(before.end(), {cloud.position.x, cloud.position.y, cloud.position.z,
                                             cloud.width, cloud.height,
                                             static_cast<float>(cloud.kind)});
            layer.generate(Vector3(5000, 5000, 0), 9000.0f, 50.0f);
            std::vector<float> after;
            for (const Cloud& cloud : layer.clouds)
                after.insert(after.end(), {cloud.position.x, cloud.position.y, cloud.position.z,
                                           cloud.width, cloud.height,
                                           static_cast<float>(cloud.kind)});
            EXPECT_EQ(before, after);
            EXPECT_EQ(layer.baseAltitude(), 7500.0f);
            EXPECT_EQ(layer.lastCenter.x, c.x);
        }
}

TEST(CloudOrder, TerrainFirstFromTheBaseUpwards) {
    CloudLayer layer;
    layer.generate(Vector3(), 7500.0f, 1000.0f);
    const struct {
        float eyeZ;
        bool after;
    } cases[] = {{500.0f, false}, {7499.99f, false}, {7500.0f, true}, {8000.0f, true},
                 {9000.0f, true}};
    for (const auto& c : cases)
        EXPECT_EQ(cloudsAfterTerrain(Vector3(10, 20, c.eyeZ), layer), c.after) << c.eyeZ;
}

TEST(CloudFog, FarDistanceStaysBeyondTheNearOne) {
    const struct {
        float start, end, expected;
    } cases[] = {{5000, 28000, 28000}, {5000, 5100, 5100}, {5000, 5099, 5100},
                 {5000, 5000, 5100},   {5000, 200, 5100},  {0, -100, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(clampFogEnd(c.start, c.end), c.expected) << c.start << " " << c.end;
}

// ---- drawing ----------------------------------------------------------------

// A 16 x 16 picture: an opaque white disc of radius 6 texels on a ring that
// is white in colour but clear in alpha, so only the alpha test keeps the
// ring off the screen.
GLuint discTexture() {
    std::vector<unsigned char> texels(16 * 16 * 4);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const float dx = x + 0.5f - 8.0f, dy = y + 0.5f - 8.0f;
            unsigned char* t = &texels[(y * 16 + x) * 4];
            t[0] = t[1] = t[2] = 255;
            t[3] = dx * dx + dy * dy < 36.0f ? 255 : 0;
        }
    return testsupport::makeTestTexture(16, 16, GL_RGBA, texels.data());
}

// The layer with one cloud in front of the eye and the other 299 behind it.
class CloudScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        rc.setSize(256, 256);
        rc.setPerspective(1.5f, 330000.0f);
        glViewport(0, 0, 256, 256);
        glDisable(GL_FOG);
        glEnable(GL_DEPTH_TEST);
    }

    void look(const Vector3& at, const Vector3& up = Vector3(0, 0, 1)) {
        glLoadIdentity();
        gluLookAt(eye.x, eye.y, eye.z, at.x, at.y, at.z, up.x, up.y, up.z);
        rc.updateFrustum();
    }

    // Every cloud behind the eye but one, w x h m at `ahead`.
    void placeOneCloud(CloudLayer& layer, const Vector3& ahead, float w, float h) {
        layer.generate(eye, 7500.0f, 1000.0f);
        for (Cloud& c : layer.clouds) {
            c.position = add(eye, Vector3(0, -60000, 0));
            c.width = 1000;
            c.height = 1000;
        }
        layer.clouds[17].position = ahead;
        layer.clouds[17].width = w;
        layer.clouds[17].height = h;
        layer.clouds[17].kind = 0;
    }

    void clear(float r, float g, float b) {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    testsupport::GlTestContext gl{256, 256};
    RenderContext rc;
    Vector3 eye{1000, 2000, 8000};
};

// A cloud 20 km ahead whose bounding sphere only reaches over the right
// edge of the view is still sent, and shows at that edge; one wholly
// outside is not.
TEST_F(CloudScreen, ACloudReachingOverTheViewEdgeIsDrawn) {
    look(add(eye, Vector3(0, 1, 0)));
    const float depth = 20000.0f, w = 4000.0f;
    const float edgeX = depth * 0.41421356f;  // tan 22.5 degrees
    const float cosHalf = 0.92387953f;        // cos 22.5 degrees
    const struct {
        float outside;  // m of the centre's distance beyond the right plane
        bool sent;
    } cases[] = {{0.0f, true}, {0.3f * w, true}, {0.45f * w, true}, {1.1f * w, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outside);
        CloudLayer layer;
        ASSERT_TRUE(layer.load(&rc));
        placeOneCloud(layer, add(eye, Vector3(edgeX + c.outside / cosHalf, depth, 0)), w, w);
        const auto sent = feedback::capture([&] { layer.draw(eye, 1, 1, 1, 0, 0); });
        const auto corners = feedback::corners(sent, GL_POLYGON_TOKEN);
        if (!c.sent) {
            EXPECT_TRUE(corners.empty());
            continue;
        }
        ASSERT_FALSE(corners.empty());
        float right = 0.0f, left = 256.0f;
        for (const auto& v : corners) {
            right = std::max(right, v.x);
            left = std::min(left, v.x);
        }
        EXPECT_NEAR(right, 256.0f, 0.5f);
        // The picture's inner edge: half its width across the line of sight,
        // towards the middle and a little farther away.
        const float centreX = edgeX + c.outside / cosHalf;
        const float sight = std::atan2(centreX, depth);
        const float innerX = centreX - 0.5f * w * std::cos(sight);
        const float innerDepth = depth + 0.5f * w * std::sin(sight);
        EXPECT_NEAR(left, 128.0f + kFocal * innerX / innerDepth, 1.0f);
    }
}

// In fog, a cloud whose bounding sphere (radius 4000 m) lies wholly beyond
// the far distance (28 km) is not sent; one reaching inside it is.
TEST_F(CloudScreen, ACloudWhollyBeyondTheFogIsNotSent) {
    look(add(eye, Vector3(0, 1, 0)));
    const struct {
        float depth;
        bool fog;
        bool sent;
    } cases[] = {{40000, true, false}, {32500, true, false}, {31500, true, true},
                 {40000, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.depth) + (c.fog ? " in fog" : " clear"));
        CloudLayer layer;
        ASSERT_TRUE(layer.load(&rc));
        placeOneCloud(layer, add(eye, Vector3(0, c.depth, 0)), 4000, 3000);
        rc.setFog(0.9f, 0.85f, 0.8f, 1.0f, 5000.0f, 28000.0f);
        if (!c.fog) rc.fogOff();
        const auto sent = feedback::capture([&] { layer.draw(eye, 1, 1, 1, 0, 0); });
        EXPECT_EQ(feedback::corners(sent, GL_POLYGON_TOKEN).empty(), !c.sent);
    }
    rc.fogOff();
}

struct Rect {
    int x0, y0, x1, y1;  // pixel columns and rows from the top, inclusive
    bool contains(int x, int y, int margin) const {
        return x >= x0 - margin && x <= x1 + margin && y >= y0 - margin && y <= y1 + margin;
    }
};

bool samePixel(const unsigned char* p, const unsigned char* q) {
    return p[0] == q[0] && p[1] == q[1] && p[2] == q[2];
}

// One cloud (4000 x 2000 m, 10 km ahead) over a dark blue background: only
// pixels inside its projected rectangle change, its corners keep the
// background, its middle turns whiter, and the changed area is the
// picture's disc, not the whole rectangle.
void expectOneSoftCloud(const testsupport::Picture& p, float discShare, const char* label) {
    SCOPED_TRACE(label);
    // Half-width 309.02 x 2000 / 10000 = 61.8 px, half-height 30.9 px.
    const Rect square{66, 97, 189, 158};
    const unsigned char* background = p.at(5, 5);
    EXPECT_NEAR(background[0], 25.5, 1.0);
    EXPECT_NEAR(background[2], 102.0, 1.0);
    int changed = 0, changedOutside = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            if (samePixel(p.at(x, y), background)) continue;
            ++changed;
            if (!square.contains(x, y, 1)) ++changedOutside;
        }
    EXPECT_EQ(changedOutside, 0);
    for (auto [x, y] : {std::pair{square.x0 + 3, square.y0 + 3}, {square.x1 - 3, square.y0 + 3},
                        {square.x0 + 3, square.y1 - 3}, {square.x1 - 3, square.y1 - 3}})
        EXPECT_TRUE(samePixel(p.at(x, y), background)) << "corner " << x << "," << y;
    const unsigned char* middle = p.at(128, 128);
    for (int k = 0; k < 3; ++k) EXPECT_GT(middle[k], background[k]) << k;
    EXPECT_GT(std::min({middle[0], middle[1], middle[2]}), 100) << "not whiter";
    const float area = (square.x1 - square.x0 + 1.0f) * (square.y1 - square.y0 + 1.0f);
    EXPECT_GT(changed, (discShare - 0.1f) * area);
    EXPECT_LT(changed, (discShare + 0.1f) * area);
}

TEST_F(CloudScreen, OneCloudLightensOnlyItsPicture) {
    CloudLayer layer;
    ASSERT_TRUE(layer.load(&rc));
    placeOneCloud(layer, add(eye, Vector3(0, 10000, 0)), 4000, 2000);
    layer.clouds[17].kind = 3;
    layer.textures.images[3].textureName = discTexture();
    look(add(eye, Vector3(0, 1, 0)));
    clear(0.1f, 0.2f, 0.4f);
    layer.draw(eye, 0.9f, 0.9f, 0.95f, 0, 0);
    gl.saveScreenshot("cloud_one_disc");
    // A disc of radius 6/8 of the half-sizes: pi x 0.75^2 / 4 of the rectangle.
    expectOneSoftCloud(testsupport::readPicture(256, 256, false), 0.442f, "disc");
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
}

// The selectors name source and destination factors; 0 and 1 in the first
// pick the layer's own two blendings.
TEST_F(CloudScreen, SelectorsPickBlendFactors) {
    CloudLayer layer;
    ASSERT_TRUE(layer.load(&rc));
    placeOneCloud(layer, add(eye, Vector3(0, 10000, 0)), 4000, 2000);
    look(add(eye, Vector3(0, 1, 0)));
    const struct {
        int a, b;
        GLenum source, destination;
    } cases[] = {
        {0, 0, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR},
        {0, 9, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR},
        {1, 7, GL_DST_ALPHA, GL_ONE_MINUS_SRC_COLOR},
        {4, 5, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {2, 1, GL_SRC_COLOR, GL_ONE},
        {10, 8, GL_SRC_ALPHA_SATURATE, GL_DST_COLOR},
    };
    for (const auto& c : cases) {
        layer.draw(eye, 1, 1, 1, c.a, c.b);
        GLint source = 0, destination = 0;
        glGetIntegerv(GL_BLEND_SRC, &source);
        glGetIntegerv(GL_BLEND_DST, &destination);
        EXPECT_EQ(static_cast<GLenum>(source), c.source) << c.a << " " << c.b;
        EXPECT_EQ(static_cast<GLenum>(destination), c.destination) << c.a << " " << c.b;
    }
}

// Beyond the fog's far distance a cloud leaves the picture as it was, even
// in a fog much brighter than the background.
TEST_F(CloudScreen, AFarCloudDissolvesInTheFog) {
    CloudLayer layer;
    ASSERT_TRUE(layer.load(&rc));
    placeOneCloud(layer, add(eye, Vector3(0, 10000, 0)), 4000, 2000);
    look(add(eye, Vector3(0, 1, 0)));
    const struct {
        float fogEnd;
        bool visible;
    } cases[] = {{9000.0f, false}, {60000.0f, true}};
    for (const auto& c : cases) {
        clear(0.1f, 0.2f, 0.4f);
        rc.setFog(0.9f, 0.85f, 0.8f, 1.0f, 5000.0f, c.fogEnd);
        layer.draw(eye, 0.9f, 0.9f, 0.95f, 0, 0);
        const testsupport::Picture p = testsupport::readPicture(256, 256, false);
        int changed = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) changed += !samePixel(p.at(x, y), p.at(0, 0));
        if (c.visible) {
            EXPECT_GT(changed, 1000) << c.fogEnd;
        } else {
            EXPECT_EQ(changed, 0) << c.fogEnd;
        }
        // The flight's fog colour comes back for the terrain drawn next.
        GLfloat colour[4];
        glGetFloatv(GL_FOG_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[0], 0.9f);
    }
}

// Without the list every kind is drawn as a plain soft puff; with a short
// list the kinds beyond it are, and the listed ones keep their pictures.
TEST_F(CloudScreen, MissingPicturesLeavePlainSoftPuffs) {
    testsupport::TempWorkingDir dir;
    std::filesystem::remove(std::filesystem::path(dir.path()) / "data" / "tgalib");
    platform::headless::clearMessageBoxes();
    {
        CloudLayer layer;
        EXPECT_FALSE(layer.load(&rc));
        ASSERT_EQ(platform::headless::messageBoxes().size(), 1u);
        EXPECT_EQ(platform::headless::messageBoxes()[0].text, "data/tgalib/cloud.ini Not exist");
        EXPECT_EQ(layer.textures.count, 0);
        EXPECT_NE(layer.textureOf(0), 0u);
        placeOneCloud(layer, add(eye, Vector3(0, 10000, 0)), 4000, 2000);
        look(add(eye, Vector3(0, 1, 0)));
        clear(0.1f, 0.2f, 0.4f);
        layer.draw(eye, 0.9f, 0.9f, 0.95f, 0, 0);
        gl.saveScreenshot("cloud_plain_puff");
        // A round puff touching the rectangle's sides: pi / 4 of it at most,
        // less its faint rim.
        expectOneSoftCloud(testsupport::readPicture(256, 256, false), 0.68f, "plain");
    }
    // Two pictures, the second line naming a file that is not there.
    std::string tga(18, '\0');
    tga[2] = 2;
    tga[12] = 2;
    tga[14] = 2;
    tga[16] = 32;
    tga += std::string(2 * 2 * 4, '\x7f');
    dir.writeFile("data/tgalib/a.tga", tga);
    dir.writeFile("data/tgalib/b.tga", tga);
    dir.writeFile("data/tgalib/cloud.ini",
                  "T data/tgalib/a.tga\nT data/tgalib/gone.tga\nT data/tgalib/b.tga\n");
    CloudLayer layer;
    EXPECT_TRUE(layer.load(&rc));
    ASSERT_EQ(layer.textures.count, 2);
    EXPECT_EQ(layer.textureOf(0), layer.textures.images[0].textureName);
    EXPECT_EQ(layer.textureOf(1), layer.textures.images[1].textureName);
    for (int kind : {2, 7, 8, -1}) {
        EXPECT_NE(layer.textureOf(kind), 0u) << kind;
        EXPECT_NE(layer.textureOf(kind), layer.textureOf(0)) << kind;
        EXPECT_NE(layer.textureOf(kind), layer.textureOf(1)) << kind;
    }
}

// ---- the real pictures --------------------------------------------------------

bool isBackground(const unsigned char* p, const unsigned char* bg) {
    for (int k = 0; k < 3; ++k)
        if (std::abs(p[k] - bg[k]) > 1) return false;
    return true;
}

// The generated layer from under it and from over it, with the flight's
// fog and a pale horizon colour. From 500 m looking level, nothing shows
// below the horizon (every cloud's lowest edge is 3975 m up); from 9000 m
// looking down on dark ground the clouds only lighten it.
TEST_F(CloudScreen, TheLayerFromBelowAndAbove) {
    CloudLayer layer;
    ASSERT_TRUE(layer.load(&rc));
    ASSERT_EQ(layer.textures.count, kCloudKinds);
    layer.random.reset(4242, 17);
    layer.generate(Vector3(0, 0, 0), 7500.0f, 1000.0f);

    struct View {
        const char* name;
        Vector3 eye, at, up;
        float sky[3];
        float minShare, maxShare;  // of the changed pixels in the whole picture
    };
    const View views[] = {
        {"cloud_layer_from_below", {0, 0, 500}, {0, 1000, 500}, {0, 0, 1}, {0.38f, 0.55f, 0.82f},
         0.02f, 0.5f},
        {"cloud_layer_from_below_up", {0, 0, 500}, {0, 1000, 1500}, {0, 0, 1},
         {0.38f, 0.55f, 0.82f}, 0.05f, 0.98f},
        {"cloud_layer_from_above", {0, 0, 9000}, {0, 1000, 8636}, {0, 0, 1}, {0.28f, 0.36f, 0.22f},
         0.1f, 0.98f},
    };
    for (const View& v : views) {
        SCOPED_TRACE(v.name);
        eye = v.eye;
        look(v.at, v.up);
        clear(v.sky[0], v.sky[1], v.sky[2]);
        rc.setFog(0.78f, 0.84f, 0.92f, 1.0f, 5000.0f, 28000.0f);
        layer.draw(eye, 0.86f, 0.88f, 0.93f, 0, 0);
        gl.saveScreenshot(v.name);
        const testsupport::Picture p = testsupport::readPicture(256, 256, false);
        unsigned char bg[3];
        for (int k = 0; k < 3; ++k) bg[k] = static_cast<unsigned char>(std::lround(v.sky[k] * 255));
        int changed = 0, belowHorizon = 0, darker = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const unsigned char* px = p.at(x, y);
                if (isBackground(px, bg)) continue;
                ++changed;
                if (y > 129) ++belowHorizon;
                if (px[0] + 1 < bg[0] || px[1] + 1 < bg[1] || px[2] + 1 < bg[2]) ++darker;
            }
        EXPECT_GT(changed, v.minShare * 256 * 256);
        EXPECT_LT(changed, v.maxShare * 256 * 256);
        if (v.eye.z < 1000 && v.at.z == v.eye.z) {
            EXPECT_EQ(belowHorizon, 0);
        }
        if (v.eye.z > 8500) {
            EXPECT_EQ(darker, 0);
        }
    }
}

}  // namespace
