// The generated carrier and airport buildings drawn by the program's own
// model code: upright, lit, where their files put them. The places on the
// picture are the files' points (tools/datagen/README.md) projected by hand
// through the same camera.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "scene/model.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

enum class Look { Sky, RedHull, Solid };

Look lookOf(const unsigned char* c) {
    if (std::abs(c[0] - 115) + std::abs(c[1] - 153) + std::abs(c[2] - 204) <= 30) return Look::Sky;
    if (c[0] > c[1] + 15 && c[0] > c[2] + 15) return Look::RedHull;
    return Look::Solid;
}

struct Probe {
    int x, y;
    Look look;
    const char* what;
};

struct Scene {
    const char* name;
    const char* files[4];
    double eye[3];
    double target[3];
    int skyAbove;           // every row above this one shows only sky
    int left, right, top, bottom;  // the drawing's extremes, projected by hand
    double minCover, maxCover;     // share of the picture drawn
    int minRed, maxRed;            // red hull below the waterline, pixels
    Probe probes[5];
};

TEST(WorldModels, CarrierAndBuildingsDrawUprightAndLitWhereTheyBelong) {
    testsupport::TempWorkingDir dir;
    testsupport::GlTestContext gl(400, 300);
    ASSERT_TRUE(gl.ok());
    const Scene scenes[] = {
        // Mast top (20.9, 14.4, 60.5) at y 103; port bow corner (-9, 166, 19)
        // at x 122; starboard stern corner (23, -166, 19) at x 344; port
        // stern on the waterline at y 222. Amidships on the port side, the
        // hull 6 m above the waterline (-22.5, 0, 6) is at (185, 158), 4 m
        // below it (-19.5, 0, -4) at (187, 165), and under the keel is sky.
        // The outline of the deck and the waterline covers 6.7 % of the
        // picture, the red band about 220 by 5 pixels.
        {"carrier_quarter",
         {"data/ships/carr.obj"},
         {-260, -300, 160},
         {0, 0, 10},
         95, 122, 344, 103, 222, 0.045, 0.11, 400, 2500,
         {{185, 158, Look::Solid, "hull above the waterline"},
          {187, 165, Look::RedHull, "hull below the waterline"},
          {187, 180, Look::Sky, "under the keel"},
          {60, 200, Look::Sky, "off the bow"},
          {370, 120, Look::Sky, "off the stern"}}},
        // From astern: mast top at y 91; port elevator (-41, -120, 19) at x
        // 100; starboard stern corner at x 323; the waterline runs off the
        // bottom edge. The transom 6 m above the waterline is at (225, 264),
        // the hull 2 m below it near (225, 294). Deck and waterline outline:
        // 18 % of the picture; the red band about 190 by 12 pixels.
        {"carrier_deck_approach",
         {"data/ships/carr.obj"},
         {-10, -250, 45},
         {0, 0, 19},
         85, 100, 323, 91, 299, 0.12, 0.30, 800, 4000,
         {{225, 264, Look::Solid, "transom"},
          {225, 294, Look::RedHull, "hull below the waterline"},
          {20, 150, Look::Sky, "port of the ship"},
          {380, 150, Look::Sky, "starboard of the ship"},
          {200, 60, Look::Sky, "above the deck"}}},
        // Tower beacon (0, 0, 46.7) at (200, 87), its shaft at 28 m at (200,
        // 121); hangar (80, 10, 10) at (313, 145), its front corner (112,
        // -18, 0) at x 385; radar dome centre (-70, 0, 18) at (66, 145), the
        // base's platform edge at x 54 and its foot at y 181.
        {"airport_buildings",
         {"data/airport/tower.obj", "data/airport/hanger.obj", "data/airport/radarbase.obj",
          "data/airport/radardome.obj"},
         {-60, -190, 45},
         {0, 0, 12},
         80, 54, 385, 87, 181, 0.04, 0.10, 0, 600,
         {{200, 121, Look::Solid, "tower shaft"},
          {313, 145, Look::Solid, "hangar"},
          {66, 145, Look::Solid, "radar dome"},
          {130, 120, Look::Sky, "between radar and tower"},
          {250, 100, Look::Sky, "between tower and hangar"}}},
    };
    const float places[4][2] = {{0, 0}, {80, 10}, {-70, 0}, {-70, 0}};
    for (const Scene& s : scenes) {
        SCOPED_TRACE(s.name);
        Model models[4];
        int count = 0;
        for (const char* file : s.files) {
            if (file == nullptr) break;
            ASSERT_TRUE(models[count].load(file)) << file;
            models[count].setPosition(places[count][0], places[count][1], 0.0f);
            ++count;
        }
        glViewport(0, 0, 400, 300);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        gluPerspective(45.0, 400.0 / 300.0, 1.0, 5000.0);
        glMatrixMode(GL_MODELVIEW);
        glClearColor(0.45f, 0.6f, 0.8f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glLoadIdentity();
        gluLookAt(s.eye[0], s.eye[1], s.eye[2], s.target[0], s.target[1], s.target[2], 0, 0, 1);
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_COLOR_MATERIAL);
        const GLfloat sun[4] = {-0.4f, -0.5f, 0.8f, 0.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, sun);
        for (int i = 0; i < count; ++i) models[i].draw(false, false, 1);
        testsupport::Picture picture = testsupport::readPicture(400, 300, false);
        testsupport::saveScreenshot(picture, s.name);

        int drawn = 0, red = 0, bright = 0, skyMissing = 0;
        int left = 400, right = -1, top = 300, bottom = -1;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                const unsigned char* c = picture.at(x, y);
                Look look = lookOf(c);
                if (look == Look::Sky) continue;
                if (y < s.skyAbove) ++skyMissing;
                ++drawn;
                if (look == Look::RedHull) ++red;
                // Lit by the sun: a good share is far from black, which a
                // model with inward normals would be.
                if (c[0] + c[1] + c[2] > 150) ++bright;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        EXPECT_EQ(skyMissing, 0) << "the top of the picture is not sky";
        const double cover = static_cast<double>(drawn) / (400 * 300);
        EXPECT_GT(cover, s.minCover);
        EXPECT_LT(cover, s.maxCover);
        EXPECT_GE(red, s.minRed);
        EXPECT_LE(red, s.maxRed);
        EXPECT_NEAR(left, s.left, 8);
        EXPECT_NEAR(right, s.right, 8);
        EXPECT_NEAR(top, s.top, 8);
        EXPECT_NEAR(bottom, s.bottom, 8);
        EXPECT_GT(bright, drawn / 5) << "what is drawn is not lit";
        for (const Probe& p : s.probes)
            EXPECT_EQ(static_cast<int>(lookOf(picture.at(p.x, p.y))), static_cast<int>(p.look))
                << p.what << " at " << p.x << ", " << p.y;
    }
}

}  // namespace
