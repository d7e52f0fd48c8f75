// The generated land of data/tkorea/ as a flight sees it: loaded around the
// eye, drawn with the horizon's haze as fog (10 to 50 km) and tint, over a
// sky-blue clear colour, at 512 x 384 with 45 degrees of vertical field of
// view. Where the land's far edge falls is worked out from the camera
// geometry and the reach; what the near ground shows is checked against the
// tile pictures themselves, read straight from their files.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "render/render_context.h"
#include "sky_and_land.h"
#include "support/gl_test_context.h"
#include "world/terrain.h"

namespace {

constexpr int kWidth = 512;
constexpr int kHeight = 384;
constexpr double kTanHalfFov = 0.41421356;  // tan 22.5 degrees
constexpr double kDegree = M_PI / 180.0;
const unsigned char kSky[3] = {100, 150, 220};
const unsigned char kHaze[3] = {185, 210, 235};  // fog colour and terrain tint
constexpr float kFogStart = 10000.0f;            // m
constexpr float kFogEnd = 50000.0f;              // m

const Vector3 kStart{240000.0f, -635071.0f, 500.0f};
const Vector3 kCarrier{312000.0f, -417000.0f, 300.0f};

// Eight column blocks by five row blocks lie within 55 km of either point.
constexpr int kBlocksInReach = 40;

// A tile picture as stored: 256 x 256, 24 bits, bottom row (the block's
// south edge) first.
struct TilePicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> bgr;
};

bool readTilePicture(const std::string& path, TilePicture& tile) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    uint8_t header[18];
    bool ok = std::fread(header, 1, 18, f) == 18 && header[2] == 2 && header[16] == 24 &&
              (header[17] & 0x20) == 0;
    if (ok) {
        tile.width = header[12] | header[13] << 8;
        tile.height = header[14] | header[15] << 8;
        tile.bgr.resize(static_cast<size_t>(tile.width) * tile.height * 3);
        ok = std::fseek(f, header[0], SEEK_CUR) == 0 &&
             std::fread(tile.bgr.data(), 1, tile.bgr.size(), f) == tile.bgr.size();
    }
    std::fclose(f);
    return ok;
}

double luminance(double r, double g, double b) { return 0.299 * r + 0.587 * g + 0.114 * b; }

// The tiles' brightness on the ground at (x, y): the block is x / 17148 and
// -y / 31066 (integer metres of 32 cells); u runs east from the block's
// first column, v north from its south edge 31066 m south of its first row.
class TileGround {
public:
    bool brightness(double x, double y, double& out) {
        const int cb = static_cast<int>(x) / 17148;
        const int rb = static_cast<int>(-y) / 31066;
        const TilePicture* tile = tileOf(cb, rb);
        if (tile == nullptr) return false;
        const double x0 = std::trunc(32 * cb * 535.8779296875);
        const double y0 = std::trunc(-(32 * rb * 970.8173828125));
        const double u = (x - x0) / 17148.0;
        const double v = 1.0 - (y0 - y) / 31066.0;
        // Texel centres at (i + 0.5) / 256, blended between the four nearest.
        const double tx = u * tile->width - 0.5;
        const double ty = v * tile->height - 0.5;
        const int ix = static_cast<int>(std::floor(tx));
        const int iy = static_cast<int>(std::floor(ty));
        double sum = 0.0;
        for (int dy = 0; dy < 2; ++dy)
            for (int dx = 0; dx < 2; ++dx) {
                const int px = std::min(std::max(ix + dx, 0), tile->width - 1);
                const int py = std::min(std::max(iy + dy, 0), tile->height - 1);
                const uint8_t* t = &tile->bgr[(static_cast<size_t>(py) * tile->width + px) * 3];
                const double weight =
                    (dx == 1 ? tx - ix : 1.0 - (tx - ix)) * (dy == 1 ? ty - iy : 1.0 - (ty - iy));
                sum += weight * luminance(t[2], t[1], t[0]);
            }
        out = sum;
        return true;
    }

private:
    const TilePicture* tileOf(int cb, int rb) {
        const int key = cb * 32 + rb;
        auto found = tiles_.find(key);
        if (found == tiles_.end()) {
            char name[64];
            std::snprintf(name, sizeof name, "data/tkorea/t-%03d-%03d.tga", cb, rb);
            TilePicture tile;
            if (!readTilePicture(name, tile)) return nullptr;
            found = tiles_.emplace(key, std::move(tile)).first;
        }
        return &found->second;
    }
    std::map<int, TilePicture> tiles_;
};

struct Camera {
    Vector3 eye;
    double heading;  // degrees from north towards east
    double pitch;    // degrees below level
};

// The window row (from the top) where a line of sight depression degrees
// below level appears, in the middle column of a camera pitched down by
// pitch degrees: tan(depression - pitch) / tan(22.5 degrees) of half the
// height below the centre.
double rowOfDepression(double depression, double pitch) {
    return kHeight / 2.0 * (1.0 + std::tan((depression - pitch) * kDegree) / kTanHalfFov);
}

// Where the line of sight through the centre of pixel (x, y) meets the level
// ground at groundZ; false when it points above the horizon.
bool groundUnderPixel(const Camera& cam, int x, int y, double groundZ, double& gx, double& gy) {
    const double h = cam.heading * kDegree;
    const double p = cam.pitch * kDegree;
    const double forward[3] = {std::sin(h) * std::cos(p), std::cos(h) * std::cos(p), -std::sin(p)};
    const double right[3] = {std::cos(h), -std::sin(h), 0.0};
    const double up[3] = {std::sin(h) * std::sin(p), std::cos(h) * std::sin(p), std::cos(p)};
    const double sx = ((x + 0.5) / kWidth * 2.0 - 1.0) * kTanHalfFov * kWidth / kHeight;
    const double sy = (1.0 - (y + 0.5) / kHeight * 2.0) * kTanHalfFov;
    double d[3];
    for (int k = 0; k < 3; ++k) d[k] = forward[k] + sx * right[k] + sy * up[k];
    if (d[2] >= 0.0) return false;
    const double t = (groundZ - cam.eye.z) / d[2];
    gx = cam.eye.x + t * d[0];
    gy = cam.eye.y + t * d[1];
    return true;
}

bool isSky(const unsigned char* p) {
    for (int k = 0; k < 3; ++k)
        if (std::abs(p[k] - kSky[k]) > 2) return false;
    return true;
}

bool isHaze(const unsigned char* p) {
    for (int k = 0; k < 3; ++k)
        if (std::abs(p[k] - kHaze[k]) > 3) return false;
    return true;
}

struct MeanColour {
    double rgb[3] = {0.0, 0.0, 0.0};
    double luminanceSpread = 0.0;  // standard deviation
};

MeanColour meanOfRows(const testsupport::Picture& picture, int firstRow, int endRow) {
    MeanColour m;
    double sumL = 0.0;
    double sumL2 = 0.0;
    long n = 0;
    for (int y = firstRow; y < endRow; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const unsigned char* p = picture.at(x, y);
            for (int k = 0; k < 3; ++k) m.rgb[k] += p[k];
            const double l = luminance(p[0], p[1], p[2]);
            sumL += l;
            sumL2 += l * l;
            ++n;
        }
    for (double& c : m.rgb) c /= n;
    m.luminanceSpread = std::sqrt(std::max(0.0, sumL2 / n - (sumL / n) * (sumL / n)));
    return m;
}

// Pearson's correlation between the picture's brightness and the tiles'
// brightness on the level ground under every eighth pixel of every fourth
// row from firstRow to endRow - 1.
double correlationWithTiles(const testsupport::Picture& picture, const Camera& cam,
                            double groundZ, int firstRow, int endRow, TileGround& ground) {
    double sa = 0, sb = 0, saa = 0, sbb = 0, sab = 0;
    long n = 0;
    for (int y = firstRow; y < endRow; y += 4)
        for (int x = 2; x < kWidth; x += 8) {
            double gx = 0, gy = 0, b = 0;
            if (!groundUnderPixel(cam, x, y, groundZ, gx, gy) || !ground.brightness(gx, gy, b))
                continue;
            const unsigned char* p = picture.at(x, y);
            const double a = luminance(p[0], p[1], p[2]);
            sa += a, sb += b, saa += a * a, sbb += b * b, sab += a * b;
            ++n;
        }
    if (n < 100) return 0.0;
    const double cov = sab / n - sa / n * sb / n;
    const double va = saa / n - sa / n * sa / n;
    const double vb = sbb / n - sb / n * sb / n;
    return va > 0 && vb > 0 ? cov / std::sqrt(va * vb) : 0.0;
}

class RealTerrainView : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("data/tkorea/hight.raw"))
            GTEST_SKIP() << "no generated terrain in data/tkorea/";
        ASSERT_TRUE(gl.ok());
        rc.setSize(kWidth, kHeight);
        // A near plane of 10 m keeps the 16-bit depth buffer apart at 50 km.
        rc.setPerspective(10.0f, 330000.0f);
        glViewport(0, 0, kWidth, kHeight);
    }

    // Loads the land with every tile within reach of position resident.
    void loadAround(const Vector3& position) {
        eye = position;
        terrain = std::make_unique<Terrain>();
        ASSERT_TRUE(terrain->load(&eye, &rc, "data/tkorea/", 0.0025f, 0.0024f));
        ASSERT_TRUE(terrain->loadAround(eye));
        terrain->tint = Vector3{kHaze[0] / 255.0f, kHaze[1] / 255.0f, kHaze[2] / 255.0f};
    }

    testsupport::Picture draw(const Camera& cam) {
        eye = cam.eye;
        const double h = cam.heading * kDegree;
        const double p = cam.pitch * kDegree;
        glClearColor(kSky[0] / 255.0f, kSky[1] / 255.0f, kSky[2] / 255.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(eye.x, eye.y, eye.z, eye.x + std::sin(h) * std::cos(p),
                  eye.y + std::cos(h) * std::cos(p), eye.z - std::sin(p), 0.0, 0.0, 1.0);
        rc.updateFrustum();
        rc.setFog(kHaze[0] / 255.0f, kHaze[1] / 255.0f, kHaze[2] / 255.0f, 1.0f, kFogStart,
                  kFogEnd);
        rc.fogOn();
        EXPECT_TRUE(terrain->draw(false));
        rc.fogOff();
        return testsupport::readPicture(kWidth, kHeight, false);
    }

    testsupport::GlTestContext gl{kWidth, kHeight};
    RenderContext rc;
    Vector3 eye;
    std::unique_ptr<Terrain> terrain;
};

TEST_F(RealTerrainView, aroundTheStartFromLowAndHigh) {
    loadAround(kStart);
    TileGround ground;

    // At 500 m, 5 degrees down, heading north. Blocks farther than 58 km
    // whose top comes within 500 m of the eye are left out, so the land ends
    // at row block 19's north edge, 44817 m north, where the ground lies at
    // 0..56 m: 0.57..0.64 degrees down, rows 156.0..156.7 (the level
    // horizon would be row 151.5). Drawn: row block 20 (to 13.75 km north,
    // 7.6 km either side at that range) over columns 13 and 14, row block
    // 19 (24.7 km either side at 44.8 km) over columns 12 to 15: six.
    {
        SCOPED_TRACE("500 m over the start");
        const Camera cam{kStart, 0.0, 5.0};
        EXPECT_NEAR(rowOfDepression(std::atan(500.0 / 44817.0) / kDegree, 5.0), 156.7, 0.1);
        const testsupport::Picture picture = draw(cam);
        testsupport::saveScreenshot(picture, "terrain_start_view");
        EXPECT_EQ(terrain->blocksVisited, kBlocksInReach);
        EXPECT_GE(terrain->blocksDrawn, 6);
        EXPECT_LE(terrain->blocksDrawn, 8);
        terraintest::expectSkyAboveLand(picture, 154, 159, isSky);

        // Rows 288 on lie 11.7 degrees or more below the axis: ground within
        // 1.5 km, unfogged. A grassy plain with fields and rivers, seen
        // through the haze tint: green leads, and the texture varies.
        const MeanColour nearGround = meanOfRows(picture, 288, kHeight);
        EXPECT_GT(nearGround.rgb[1], nearGround.rgb[0] + 10.0);
        EXPECT_GT(nearGround.rgb[1], nearGround.rgb[2] + 10.0);
        EXPECT_GT(nearGround.luminanceSpread, 6.0);
        EXPECT_LT(nearGround.luminanceSpread, 60.0);
        EXPECT_GT(correlationWithTiles(picture, cam, 47.0, 200, kHeight, ground), 0.75);

        // The tint multiplies the tiles: drawn white, the same ground is
        // brighter by exactly the tint's inverse in each channel.
        const Vector3 haze = terrain->tint;
        terrain->tint = Vector3{1.0f, 1.0f, 1.0f};
        const MeanColour untinted = meanOfRows(draw(cam), 288, kHeight);
        terrain->tint = haze;
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(nearGround.rgb[k] / untinted.rgb[k], kHaze[k] / 255.0, 0.02)
                << "channel " << k;
    }

    // At 8000 m, 20 degrees down: every block in reach is drawn at step 8,
    // so the land ends at row block 18's north edge, 75883 m north, where
    // the ground in view lies at 0..368 m: 5.74..6.02 degrees down, rows
    // 74.2..76.6 (the level horizon would be row 23.3). Beyond 50 km the
    // land is all haze: row 90 looks 7.6 degrees down, 60 km away. Drawn:
    // row block 18 over columns 11 to 16 (40.9 km either side at its far
    // edge), 19 over 12 to 15, 20 (seen from 8.7 km north) over 13 and 14.
    {
        SCOPED_TRACE("8000 m, 20 degrees down");
        const Camera cam{Vector3{kStart.x, kStart.y, 8000.0f}, 0.0, 20.0};
        EXPECT_NEAR(rowOfDepression(std::atan(8000.0 / 75883.0) / kDegree, 20.0), 76.6, 0.1);
        EXPECT_NEAR(rowOfDepression(0.0, 20.0), 23.3, 0.1);
        const testsupport::Picture picture = draw(cam);
        testsupport::saveScreenshot(picture, "terrain_8000m_view");
        EXPECT_EQ(terrain->blocksVisited, kBlocksInReach);
        EXPECT_GE(terrain->blocksDrawn, 12);
        EXPECT_LE(terrain->blocksDrawn, 16);
        terraintest::expectSkyAboveLand(picture, 73, 78, isSky);
        int hazeRows = 0;
        for (int y = 79; y <= 90; ++y) {
            bool all = true;
            for (int x = 0; x < kWidth; ++x) all = all && isHaze(picture.at(x, y));
            hazeRows += all ? 1 : 0;
        }
        EXPECT_EQ(hazeRows, 12);
        // Nearer than 20 km the ground shows through: textured, not haze.
        const MeanColour nearGround = meanOfRows(picture, 250, kHeight);
        EXPECT_GT(nearGround.luminanceSpread, 6.0);
        EXPECT_GT(std::fabs(nearGround.rgb[2] - kHaze[2]), 20.0);
        EXPECT_GT(correlationWithTiles(picture, cam, 47.0, 250, kHeight, ground), 0.75);
    }

    // At 8000 m, 45 degrees down: ground from 3.3 to 19.3 km north, 10.7 km
    // either side at most, all of it land: row blocks 19 and 20 over
    // columns 13 and 14. Culling tests the box against one plane at a time,
    // so the neighbouring columns 12 and 15 of those rows may pass too. The
    // level plain under it shows the tiles' own pattern, oriented as they
    // are painted.
    {
        SCOPED_TRACE("8000 m, 45 degrees down");
        const Camera cam{Vector3{kStart.x, kStart.y, 8000.0f}, 0.0, 45.0};
        const testsupport::Picture picture = draw(cam);
        testsupport::saveScreenshot(picture, "terrain_8000m_steep_view");
        EXPECT_EQ(terrain->blocksVisited, kBlocksInReach);
        EXPECT_GE(terrain->blocksDrawn, 4);
        EXPECT_LE(terrain->blocksDrawn, 8);
        terraintest::expectSkyAboveLand(picture, 0, 0, isSky);
        EXPECT_GT(correlationWithTiles(picture, cam, 47.0, 0, kHeight, ground), 0.75);
    }
}

// Near the carrier's point, at 300 m, 5 degrees down, heading east: open
// sea for 45 km. Rows 192 on look 5 degrees or more down, within 3.5 km.
// Sea blocks farther than 58 km are left out below 500 m; the farthest
// drawn edge, 65 km east, lies 0.26 degrees down (row 153.6). Drawn:
// column block 18 over row 13, 19 over 12 and 13, 20 over 12 to 14, and 21
// (centre 56.4 km away) over 13: seven.
TEST_F(RealTerrainView, openSeaEastOfTheCarrier) {
    loadAround(kCarrier);
    const Camera cam{kCarrier, 90.0, 5.0};
    const testsupport::Picture picture = draw(cam);
    testsupport::saveScreenshot(picture, "terrain_sea_view");
    EXPECT_EQ(terrain->blocksVisited, kBlocksInReach);
    EXPECT_GE(terrain->blocksDrawn, 7);
    EXPECT_LE(terrain->blocksDrawn, 9);
    terraintest::expectSkyAboveLand(picture, 150, 158, isSky);
    int blue = 0;
    for (int y = kHeight / 2; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const unsigned char* p = picture.at(x, y);
            if (p[2] > p[0] + 40 && p[2] > p[1] + 20) ++blue;
        }
    EXPECT_GE(blue, kWidth * kHeight / 2 * 95 / 100);
}

}  // namespace
