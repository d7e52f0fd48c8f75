// The terrain on screen: a gentle slope rising to the north with one hill
// 30 km north of the eye, striped tiles (even column blocks green, odd ones
// tan, the eye's own block red), seen from 300 m over the ground and from
// 8000 m. Where sky, hill and each tile appear is worked out from the
// camera geometry: 45 degrees vertical field of view (tan 22.5 = 0.4142),
// 320 x 240 pixels (half-width tan 0.5523), 120 pixels from centre to edge.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "sky_and_land.h"
#include "world/terrain.h"
#include "world/terrain_scene.h"

namespace {

using terrain_test::gridX;
using terrain_test::gridY;
using terrain_test::TerrainScene;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
constexpr float kEyeX = 231500.0f;   // middle of column block 13
constexpr float kEyeY = -623000.0f;  // 1677 m south of the north edge of row block 20
const unsigned char kSky[3] = {110, 160, 220};

// 2 m per row rising northwards (763 m under the eye), and a hill of 3000 m
// (sigma 4000 m) at (kEyeX, kEyeY + 30000).
int32_t hillyHeight(int c, int r) {
    const double dx = gridX(c) - kEyeX;
    const double dy = gridY(r) - (kEyeY + 30000.0);
    const double hill = 3000.0 * std::exp(-(dx * dx + dy * dy) / (2.0 * 4000.0 * 4000.0));
    return static_cast<int32_t>(2 * (1023 - r) + hill);
}

void giveStripedTile(TerrainScene& scene, int cb, int rb) {
    unsigned char colour[3] = {60, 140, 60};
    if (cb % 2 == 1) colour[0] = 180, colour[1] = 160, colour[2] = 100;
    if (cb == 13 && rb == 20) colour[0] = 210, colour[1] = 40, colour[2] = 40;
    // 16 x 16 texels with a darker rim, so the blocks' edges show.
    std::vector<unsigned char> texels(16 * 16 * 3);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const bool rim = x == 0 || y == 0 || x == 15 || y == 15;
            for (int k = 0; k < 3; ++k)
                texels[(y * 16 + x) * 3 + k] =
                    static_cast<unsigned char>(colour[k] * (rim ? 0.7 : 1.0));
        }
    auto library = std::make_unique<TextureLibrary>();
    library->images[0].textureName = testsupport::makeTestTexture(16, 16, GL_RGB, texels.data());
    library->count = 1;
    scene.terrain->tileTextures[cb][rb] = std::move(library);
    scene.terrain->tileLoaded[cb][rb] = 1;
}

enum class Look { sky, land, red, green, tan };

bool isSky(const unsigned char* p) {
    for (int k = 0; k < 3; ++k)
        if (std::abs(p[k] - kSky[k]) > 2) return false;
    return true;
}

bool looksLike(const unsigned char* p, Look look) {
    const int r = p[0], g = p[1], b = p[2];
    switch (look) {
        case Look::sky:
            return isSky(p);
        case Look::land:
            return !isSky(p);
        case Look::red:
            return r > 100 && r > 2 * g && r > 2 * b;
        case Look::green:
            return g > 80 && 10 * g > 14 * r && 10 * g > 14 * b;
        case Look::tan:
            return r > g && g > b && 10 * b < 8 * g && 2 * r < 3 * g;
    }
    return false;
}

struct Probe {
    int x, y;
    Look look;
};

struct View {
    const char* name;
    float eyeZ;
    float pitch;        // degrees below level
    int skyRowsEnd;     // rows 0 .. skyRowsEnd - 1 are all sky
    int landRowsBegin;  // rows landRowsBegin .. 239 are all land
    std::vector<Probe> probes;
};

TEST(TerrainPicture, landSkyHillAndTilesWhereTheGeometrySaysFromLowAndHigh) {
    TerrainScene scene(hillyHeight, kWidth, kHeight);
    ASSERT_TRUE(scene.gl.ok());
    // The reach of an eye at (kEyeX, kEyeY): column blocks 10..16, row blocks 18..21.
    for (int cb = 9; cb <= 17; ++cb)
        for (int rb = 17; rb <= 22; ++rb) giveStripedTile(scene, cb, rb);
    const unsigned char detail[12] = {255, 255, 255, 235, 235, 235, 235, 235, 235, 255, 255, 255};
    scene.terrain->tileList.images[1].textureName =
        testsupport::makeTestTexture(2, 2, GL_RGB, detail);
    scene.terrain->tileList.count = 2;
    scene.rc.setSize(kWidth, kHeight);
    // A near plane of 10 m keeps the 16-bit depth buffer apart at 30 km.
    scene.rc.setPerspective(10.0f, 330000.0f);

    const View views[] = {
        // Level from 297 m over the ground (1060 m). The hill's top (3824 m)
        // rises 5.3 degrees: row 93. Elsewhere all ground lies below eye
        // level. The red block ends 1677 m ahead (10.0 degrees down, row
        // 171); beyond it the tan block (13, 19).
        {"low",
         1060.0f,
         0.0f,
         86,
         125,
         {{160, 100, Look::tan},  // the hill, 2.9 km wide at row 100
          {40, 100, Look::sky},
          {280, 100, Look::sky},
          {160, 220, Look::red},  // 860 m ahead
          {60, 225, Look::red},
          {160, 150, Look::tan}}},  // 2867 m ahead
        // 8000 m, 10 degrees down: the horizon would be row 69, but the
        // drawn ground ends 63.8 km north (row block 18's north edge), 6.35
        // degrees down: row 101.
        {"high",
         8000.0f,
         10.0f,
         91,
         115,
         {{160, 200, Look::tan},      // 15.2 km ahead: block (13, 19)
          {160, 120, Look::tan},      // the hill's near slope, 27.5 km ahead
          {20, 120, Look::green},     // block (12, 18), 20 km west
          {300, 120, Look::green}}},  // block (14, 18), 20 km east
    };
    // With the detail texture on near blocks, and all blocks plain.
    const std::pair<uint8_t, const View*> runs[] = {
        {1, &views[0]}, {1, &views[1]}, {0, &views[0]}, {0, &views[1]}};
    for (const auto& [multitexture, view] : runs) {
        const View& v = *view;
        SCOPED_TRACE(testing::Message() << v.name << ", multitexture " << int(multitexture));
        scene.terrain->multitexture = multitexture;
        scene.eye = Vector3{kEyeX, kEyeY, v.eyeZ};
        const double pitch = v.pitch * M_PI / 180.0;
        glViewport(0, 0, kWidth, kHeight);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(kEyeX, kEyeY, v.eyeZ, kEyeX, kEyeY + std::cos(pitch), v.eyeZ - std::sin(pitch),
                  0.0, 0.0, 1.0);
        scene.rc.updateFrustum();
        glClearColor(kSky[0] / 255.0f, kSky[1] / 255.0f, kSky[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ASSERT_TRUE(scene.terrain->draw(false));
        // 7 x 4 blocks resident in reach; row block 21 lies behind the eye.
        EXPECT_EQ(scene.terrain->blocksVisited, 28);
        EXPECT_GE(scene.terrain->blocksDrawn, 3);
        EXPECT_LE(scene.terrain->blocksDrawn, 21);
        const testsupport::Picture picture = testsupport::readPicture(kWidth, kHeight, false);
        if (multitexture != 0)
            testsupport::saveScreenshot(picture, v.name[0] == 'l' ? "terrain_low" : "terrain_high");

        terraintest::expectSkyAboveLand(picture, v.skyRowsEnd, v.landRowsBegin, isSky);
        for (const Probe& p : v.probes) {
            const unsigned char* c = picture.at(p.x, p.y);
            EXPECT_TRUE(looksLike(c, p.look)) << "pixel (" << p.x << ", " << p.y << ") is "
                                              << int(c[0]) << " " << int(c[1]) << " " << int(c[2]);
        }
    }
}

}  // namespace
