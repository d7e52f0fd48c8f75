// The generated airport as a pilot sees it: the runway from the approach,
// and at dusk its lights, over the generated land. Where the runway falls
// on the picture is worked out by hand from the camera and the airport
// file's numbers (rectangle x 238000..242000, y -610500..-605500; runway
// 45 m wide on x = 240000 from y = -609500 for 3000 m).
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>

#include "media/texture_library.h"
#include "render/render_context.h"
#include "scene/mesh_list.h"
#include "support/gl_test_context.h"
#include "world/airport.h"
#include "world/terrain.h"

namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 576;
constexpr double kTanHalfFov = 0.41421356;  // tan 22.5 degrees
constexpr double kDegree = M_PI / 180.0;
constexpr float kGround = 48.0f;  // m, the airport's level in the generated land
constexpr double kRunwayX = 240000.0, kRunwayStart = -609500.0, kRunwayEnd = -606500.0;
constexpr double kRunwayHalfWidth = 22.5;

struct View {
    double eye[3];
    double heading;  // degrees from north towards east
    double pitch;    // degrees below level

    // The window column and row (from the top) of a world point; false
    // behind the eye.
    bool project(double x, double y, double z, double& col, double& row) const {
        const double h = heading * kDegree, p = pitch * kDegree;
        const double forward[3] = {std::sin(h) * std::cos(p), std::cos(h) * std::cos(p),
                                   -std::sin(p)};
        const double right[3] = {std::cos(h), -std::sin(h), 0.0};
        const double up[3] = {std::sin(h) * std::sin(p), std::cos(h) * std::sin(p), std::cos(p)};
        const double v[3] = {x - eye[0], y - eye[1], z - eye[2]};
        double f = 0, r = 0, u = 0;
        for (int k = 0; k < 3; ++k) f += v[k] * forward[k], r += v[k] * right[k], u += v[k] * up[k];
        if (f <= 0.0) return false;
        const double scale = kHeight / 2.0 / kTanHalfFov;
        col = kWidth / 2.0 + r / f * scale;
        row = kHeight / 2.0 - u / f * scale;
        return true;
    }
};

bool isGrass(const unsigned char* p) { return p[1] > p[0] + 8 && p[1] > p[2] + 8; }
bool isClear(const unsigned char* p) { return p[0] > 200 && p[1] < 60 && p[2] > 200; }
bool isPaved(const unsigned char* p) {
    return !isClear(p) && std::abs(p[0] - p[1]) < 30 && std::abs(p[1] - p[2]) < 30;
}

class AirportView : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("data/airport/airport.ini"))
            GTEST_SKIP() << "no generated airport textures in data/airport/";
        ASSERT_TRUE(gl.ok());
        rc.setSize(kWidth, kHeight);
        // The flight's projection: the depth buffer resolves no better.
        rc.setPerspective(5.0f, 3333330.0f);
        glViewport(0, 0, kWidth, kHeight);
        ASSERT_TRUE(library.load("data/airport/airport.ini", true));
        ASSERT_EQ(library.count, 4);
        for (int i = 0; i < kAirportTextureSlots; ++i) textures[i] = library.images[i].textureName;
        for (const char* name : {"tower", "hanger", "radarbase", "radardome"})
            ASSERT_TRUE(meshes.load((std::string("data/airport/") + name + ".obj").c_str()));
        ASSERT_TRUE(airport.read("data/airport/seoul.txt"));
        airport.place(35.0f, &rc, kGround);
        airport.setMeshes(&meshes);
    }

    void look(const View& v) {
        const double h = v.heading * kDegree, p = v.pitch * kDegree;
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(v.eye[0], v.eye[1], v.eye[2], v.eye[0] + std::sin(h) * std::cos(p),
                  v.eye[1] + std::cos(h) * std::cos(p), v.eye[2] - std::sin(p), 0.0, 0.0, 1.0);
        rc.updateFrustum();
    }

    testsupport::GlTestContext gl{kWidth, kHeight};
    RenderContext rc;
    TextureLibrary library;
    uint32_t textures[kAirportTextureSlots] = {};
    MeshList meshes;
    Airport airport;
};

// The airport file puts the airport on the land's level site (x 236000 to
// 244000, y -612000 to -600000, with the 500 m the terrain levels around
// it) and the runway straight ahead of the flight's start (240000, -635071,
// heading north); every building finds its model, the fifth the dome, on
// the radar base.
TEST_F(AirportView, TheAirportFileFitsTheLandAndTheStart) {
    EXPECT_GE(airport.x0 - 500.0f, 236000.0f);
    EXPECT_LE(airport.x0 + airport.width + 500.0f, 244000.0f);
    EXPECT_GE(airport.y0 - 500.0f, -612000.0f);
    EXPECT_LE(airport.y0 + airport.length + 500.0f, -600000.0f);
    EXPECT_FLOAT_EQ(airport.runwayStartX, 240000.0f);
    EXPECT_FLOAT_EQ(airport.runwayStartY, -609500.0f);
    EXPECT_FLOAT_EQ(airport.valueR5, 0.0f);
    EXPECT_NEAR(airport.runway[3], 3000.0f, 500.0f);
    EXPECT_GE(airport.runwayStartY, airport.y0);
    EXPECT_LE(airport.runwayStartY + airport.runway[3], airport.y0 + airport.length);
    ASSERT_EQ(airport.buildingCount, 5);
    for (int i = 0; i < airport.buildingCount; ++i)
        EXPECT_NE(meshes.find(airport.buildingNames[i]), nullptr) << airport.buildingNames[i];
    EXPECT_EQ(meshes.find(airport.buildingNames[kTurningBuilding])->path,
              "data/airport/radardome.obj");
    EXPECT_EQ(meshes.find(airport.buildingNames[3])->path, "data/airport/radarbase.obj");
    EXPECT_FLOAT_EQ(airport.buildingPositions[3].x, airport.buildingPositions[4].x);
    EXPECT_FLOAT_EQ(airport.buildingPositions[3].y, airport.buildingPositions[4].y);
    for (int slot : {airport.surfaceTexture, airport.runwayTextureA, airport.runwayTextureB,
                     airport.fenceTexture}) {
        ASSERT_NE(slot, kNoTexture);
        EXPECT_NE(textures[slot], 0u);
    }
}

// 5 km short of the runway's start, 300 m above it, looking north 3
// degrees down: the runway a narrow dark strip standing up the middle of
// the picture, grass on both sides, grass before it, grass and then the
// empty clear colour beyond the airport.
TEST_F(AirportView, RunwayFromTheApproach) {
    const View view{{kRunwayX, kRunwayStart - 5000.0, kGround + 300.0}, 0.0, 3.0};
    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    look(view);
    const Vector3 eye(static_cast<float>(view.eye[0]), static_cast<float>(view.eye[1]),
                      static_cast<float>(view.eye[2]));
    airport.draw(textures, 1.0f, 1.0f, 1.0f, eye, 30.0f, 0.0f);
    const testsupport::Picture picture = testsupport::readPicture(kWidth, kHeight, false);
    testsupport::saveScreenshot(picture, "airport_approach_plain");

    // Rows along the runway from 100 m past its start to 100 m short of its
    // end: paved between the projected edges, grass 3 to 10 pixels outside.
    int rows = 0, rowsRight = 0;
    double lastRow = -1.0;
    for (double y = kRunwayStart + 100.0; y <= kRunwayEnd - 100.0; y += 20.0) {
        double cl = 0, cr = 0, row = 0, row2 = 0;
        ASSERT_TRUE(view.project(kRunwayX - kRunwayHalfWidth, y, kGround, cl, row));
        ASSERT_TRUE(view.project(kRunwayX + kRunwayHalfWidth, y, kGround, cr, row2));
        const int r = static_cast<int>(std::lround(row));
        if (r == static_cast<int>(std::lround(lastRow))) continue;
        lastRow = row;
        ++rows;
        bool ok = true;
        for (int x = static_cast<int>(std::ceil(cl)) + 1; x <= static_cast<int>(cr) - 1; ++x)
            ok = ok && isPaved(picture.at(x, r));
        for (int k = 3; k <= 10; ++k) {
            ok = ok && isGrass(picture.at(static_cast<int>(std::floor(cl)) - k, r));
            ok = ok && isGrass(picture.at(static_cast<int>(std::ceil(cr)) + k, r));
        }
        rowsRight += ok ? 1 : 0;
    }
    // From 5.1 to 7.9 km the runway spans rows 293 down to 278.
    EXPECT_GE(rows, 14);
    EXPECT_GE(rowsRight, rows - 1) << rowsRight << " of " << rows << " rows";

    // Before the runway (the airport's first 900 m) and past its end (900
    // m), the middle column is grass; beyond the airport's north edge the
    // clear colour shows, and near the bottom (ground before the airport).
    double col = 0, row = 0;
    ASSERT_TRUE(view.project(kRunwayX, kRunwayStart - 450.0, kGround, col, row));
    EXPECT_TRUE(isGrass(picture.at(kWidth / 2, static_cast<int>(row))));
    ASSERT_TRUE(view.project(kRunwayX, kRunwayEnd + 450.0, kGround, col, row));
    EXPECT_TRUE(isGrass(picture.at(kWidth / 2, static_cast<int>(row))));
    ASSERT_TRUE(view.project(kRunwayX, -605500.0 + 300.0, kGround, col, row));
    EXPECT_TRUE(isClear(picture.at(kWidth / 2, static_cast<int>(row) - 2)));
    EXPECT_TRUE(isClear(picture.at(kWidth / 2, kHeight - 10)));
    EXPECT_TRUE(isClear(picture.at(kWidth / 2, 100)));
}

// Over the generated land, as the flight shows it: by day from the
// approach, and at dusk from the approach and from overhead with the
// runway lights on.
class AirportOverLand : public AirportView {
protected:
    void SetUp() override {
        AirportView::SetUp();
        if (IsSkipped()) return;
        if (!std::filesystem::exists("data/tkorea/hight.raw"))
            GTEST_SKIP() << "no generated terrain in data/tkorea/";
        eye = Vector3(static_cast<float>(kRunwayX), static_cast<float>(kRunwayStart - 5000.0),
                      400.0f);
        terrain = std::make_unique<Terrain>();
        ASSERT_TRUE(terrain->load(&eye, &rc, "data/tkorea/", 0.0025f, 0.0024f));
        // Placed as world loading places it: on the land's height there.
        const float ground =
            static_cast<float>(-terrain->heightAboveGround(airport.referencePoint()));
        EXPECT_NEAR(ground, kGround, 1.0f);
        airport.place(35.0f, &rc, ground);
        terrain->flattenArea(airport.flatArea());
        ASSERT_TRUE(terrain->loadAround(eye));
    }

    testsupport::Picture drawScene(const View& view, const float tint[3], const float sky[3],
                                   float sunElevation, const char* name) {
        eye = Vector3(static_cast<float>(view.eye[0]), static_cast<float>(view.eye[1]),
                      static_cast<float>(view.eye[2]));
        glClearColor(sky[0], sky[1], sky[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        look(view);
        terrain->tint = Vector3(tint[0], tint[1], tint[2]);
        rc.setFog(tint[0], tint[1], tint[2], 1.0f, 10000.0f, 50000.0f);
        rc.fogOn();
        glEnable(GL_DEPTH_TEST);
        EXPECT_TRUE(terrain->draw(false));
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        // The sun's light goes as the horizon's colour.
        const GLfloat sun[4] = {-0.4f, -0.5f, 0.8f, 0.0f};
        const GLfloat diffuse[4] = {tint[0], tint[1], tint[2], 1.0f};
        const GLfloat ambient[4] = {0.3f * tint[0], 0.3f * tint[1], 0.3f * tint[2], 1.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, sun);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
        glDisable(GL_LIGHTING);
        airport.draw(textures, tint[0], tint[1], tint[2], eye, sunElevation, 12.0f);
        rc.fogOff();
        const testsupport::Picture picture = testsupport::readPicture(kWidth, kHeight, false);
        testsupport::saveScreenshot(picture, name);
        return picture;
    }

    Vector3 eye;
    std::unique_ptr<Terrain> terrain;
};

double luminance(const unsigned char* p) { return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]; }

TEST_F(AirportOverLand, ByDayAndAtDusk) {
    const float day[3] = {0.85f, 0.9f, 0.95f};
    const float daySky[3] = {0.45f, 0.6f, 0.85f};
    const View approach{{kRunwayX, kRunwayStart - 5000.0, kGround + 300.0}, 0.0, 3.0};
    const testsupport::Picture byDay = drawScene(approach, day, daySky, 30.0f, "airport_approach_day");

    // The runway's middle at 6.5 km, paved on the land, grass beside it.
    double col = 0, row = 0;
    ASSERT_TRUE(approach.project(kRunwayX, kRunwayStart + 1500.0, kGround, col, row));
    EXPECT_TRUE(isPaved(byDay.at(static_cast<int>(col), static_cast<int>(row))));
    EXPECT_TRUE(isGrass(byDay.at(static_cast<int>(col) + 8, static_cast<int>(row))));
    EXPECT_TRUE(isGrass(byDay.at(static_cast<int>(col) - 8, static_cast<int>(row))));

    // At dusk the lights are the brightest things in view, all of them
    // between the approach lights' start and the runway's far end and
    // within 30 m of the centre line, so within the projected lines of
    // x = 240000 -/+ 30 m and below the far end's row.
    const float dusk[3] = {0.25f, 0.22f, 0.3f};
    const float duskSky[3] = {0.12f, 0.1f, 0.2f};
    const testsupport::Picture atDusk =
        drawScene(approach, dusk, duskSky, -8.0f, "airport_approach_dusk");
    double farCol = 0, farRow = 0, nearCol = 0, nearRow = 0, left = 0, right = 0, row0 = 0;
    ASSERT_TRUE(approach.project(kRunwayX, kRunwayEnd + 2.0, kGround, farCol, farRow));
    ASSERT_TRUE(approach.project(kRunwayX, kRunwayStart - 900.0, kGround, nearCol, nearRow));
    // The band is widest on the picture at its nearest point.
    ASSERT_TRUE(approach.project(kRunwayX - 30.0, kRunwayStart - 900.0, kGround, left, row0));
    ASSERT_TRUE(approach.project(kRunwayX + 30.0, kRunwayStart - 900.0, kGround, right, row0));
    int bright = 0, stray = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            if (luminance(atDusk.at(x, y)) < 150.0) continue;
            ++bright;
            if (y < farRow - 3 || y > nearRow + 3 || x < left - 2 || x > right + 2) ++stray;
        }
    EXPECT_GE(bright, 60);
    EXPECT_EQ(stray, 0);
    const testsupport::Picture duskByDayLight =
        drawScene(approach, dusk, duskSky, -3.6f, "airport_approach_dusk_no_lights");
    int brightWithout = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) brightWithout += luminance(duskByDayLight.at(x, y)) >= 150.0;
    EXPECT_EQ(brightWithout, 0);

    // From 1500 m up, 2 km short of the runway and 300 m west of its line:
    // the approach lights, the whole runway and the buildings east of it.
    const View overhead{{kRunwayX - 300.0, kRunwayStart - 2000.0, kGround + 1500.0}, 5.0, 35.0};
    drawScene(overhead, dusk, duskSky, -8.0f, "airport_overhead_dusk");
    // From 10, 20 and 30 km at 1000 m the lights still show over the land,
    // and only where the runway lies: within a degree of straight ahead.
    for (double km : {10.0, 20.0, 30.0}) {
        SCOPED_TRACE(km);
        const View far{{kRunwayX, kRunwayStart - km * 1000.0, kGround + 1000.0}, 0.0, 3.0};
        const testsupport::Picture p = drawScene(far, dusk, duskSky, -8.0f, "airport_far_dusk");
        int lit = 0, aside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (luminance(p.at(x, y)) < 150.0) continue;
                ++lit;
                aside += std::abs(x - kWidth / 2) > 12 ? 1 : 0;
            }
        EXPECT_GE(lit, 8);
        EXPECT_EQ(aside, 0);
    }
    const View buildings{{240450.0, -608400.0, kGround + 60.0}, 30.0, 8.0};
    drawScene(buildings, day, daySky, 30.0f, "airport_buildings_day");
    const View fence{{241900.0, -610350.0, kGround + 8.0}, 120.0, 2.0};
    drawScene(fence, day, daySky, 30.0f, "airport_fence_day");
}

}  // namespace
