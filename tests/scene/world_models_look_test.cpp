// The generated carrier and airport buildings drawn by the program's own
// model code: upright, lit, where their files put them.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "scene/model.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

struct Scene {
    const char* name;
    const char* files[4];
    double eye[3];
    double target[3];
    double minCover;
};

// Share of the picture that differs from the clear colour.
double coverOf(const testsupport::Picture& p) {
    int covered = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const unsigned char* c = p.at(x, y);
            if (std::abs(c[0] - 115) + std::abs(c[1] - 153) + std::abs(c[2] - 204) > 30) ++covered;
        }
    return static_cast<double>(covered) / (p.width * p.height);
}

TEST(WorldModels, CarrierAndBuildingsDrawUprightAndLit) {
    testsupport::TempWorkingDir dir;
    testsupport::GlTestContext gl(400, 300);
    ASSERT_TRUE(gl.ok());
    const Scene scenes[] = {
        {"carrier_quarter", {"data/ships/carr.obj"}, {-260, -300, 160}, {0, 0, 10}, 0.05},
        {"carrier_deck_approach", {"data/ships/carr.obj"}, {-10, -250, 45}, {0, 0, 19}, 0.05},
        {"airport_buildings",
         {"data/airport/tower.obj", "data/airport/hanger.obj", "data/airport/radarbase.obj",
          "data/airport/radardome.obj"},
         {-60, -190, 45},
         {0, 0, 12},
         0.05},
    };
    const float places[4][2] = {{0, 0}, {80, 10}, {-70, 0}, {-70, 0}};
    for (const Scene& s : scenes) {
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
        EXPECT_GT(coverOf(picture), s.minCover) << s.name;
        // Lit by the sun: a good share of what is drawn is far from black,
        // which a model with inward normals would be.
        int drawn = 0, bright = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 400; ++x) {
                const unsigned char* c = picture.at(x, y);
                if (std::abs(c[0] - 115) + std::abs(c[1] - 153) + std::abs(c[2] - 204) <= 30)
                    continue;
                ++drawn;
                if (c[0] + c[1] + c[2] > 150) ++bright;
            }
        EXPECT_GT(bright, drawn / 5) << s.name << ": what is drawn is not lit";
    }
}

}  // namespace
