// The fighter's shadow picture of the data tree as the flight draws it:
// the first picture of its list, loaded by the program's texture loader and blended over a white ground, stretched over
// the aircraft root's shadow corners (14 m across, 18 m along) at 10 pixels
// a metre. Where it darkens is checked against the fighter's plan, worked
// out from its layout: wing from the root's leading edge at 1.97 m ahead
// of the centre, swept 0.5009 m per metre, root chord 4.81 m, tip chord
// 1.68 m at 5.715 m; stabilator tips 3.40 m out, 7.40 to 8.44 m behind.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include "media/texture_library.h"
#include "support/gl_test_context.h"

namespace {

constexpr int kWidth = 140;   // 14 m
constexpr int kHeight = 180;  // 18 m

class ShadowPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        ASSERT_TRUE(list.load("data/shadows/shadow.ini"));
        ASSERT_EQ(list.count, 1);
        draw();
        picture = testsupport::readPicture(kWidth, kHeight, false);
        testsupport::saveScreenshot(picture, "fighter_shadow");
    }

    void draw() {
        glViewport(0, 0, kWidth, kHeight);
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 1, 0, 1, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, image.textureName);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1);
        glBegin(GL_QUADS);
        glTexCoord2f(0, 0);
        glVertex2f(0, 0);
        glTexCoord2f(1, 0);
        glVertex2f(1, 0);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glTexCoord2f(0, 1);
        glVertex2f(0, 1);
        glEnd();
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
    }

    // The grey of the ground at x m right of the centre line, y m ahead of
    // the centre.
    int ground(double x, double y) const {
        const int px = static_cast<int>((x + 7.0) * 10.0);
        const int py = static_cast<int>((9.0 - y) * 10.0);
        return picture.at(px, py)[0];
    }

    testsupport::GlTestContext gl{kWidth, kHeight};
    TextureLibrary list;
    const TextureImage& image = list.images[0];
    testsupport::Picture picture;
};

TEST_F(ShadowPictureTest, ShadowHasTheFightersPlan) {
    EXPECT_EQ(image.width, 128u);
    EXPECT_EQ(image.height, 128u);
    EXPECT_EQ(image.bitsPerPixel, 32u);
    struct Spot {
        const char* name;
        double x, y;
        bool shaded;
    } spots[] = {
        {"centre", 0.0, 0.0, true},
        {"nose", 0.0, 7.0, true},
        {"behind the cockpit", 0.0, 3.0, true},
        {"right wing mid-span", 4.0, -1.34, true},
        {"left wing mid-span", -4.0, -1.34, true},
        {"right wing tip", 5.4, -1.6, true},
        {"right stabilator", 2.5, -7.3, true},
        {"left stabilator", -2.5, -7.3, true},
        {"beyond the right tip", 6.5, -1.5, false},
        {"beyond the left tip", -6.5, -1.5, false},
        {"between wing and tail", 3.0, -4.8, false},
        {"beside the nose", 2.5, 5.0, false},
        {"ahead of the nose", 0.0, 8.9, false},
        {"behind the stabilator", 2.8, -8.8, false},
        {"front corner", 6.8, 8.8, false},
    };
    for (const Spot& s : spots) {
        // Shaded: darkened by a translucent black, never black itself.
        if (s.shaded) {
            EXPECT_GT(ground(s.x, s.y), 60) << s.name;
            EXPECT_LT(ground(s.x, s.y), 130) << s.name;
        } else {
            EXPECT_GT(ground(s.x, s.y), 235) << s.name;
        }
    }
}

TEST_F(ShadowPictureTest, EdgesFallOffSoftly) {
    // Across the right wing tip edge at 5.715 m: darker to lighter, through
    // greys in between.
    int previous = 0, between = 0;
    for (int i = 0; i <= 14; ++i) {
        const int g = ground(5.0 + 0.1 * i, -1.6);
        EXPECT_GE(g + 2, previous) << i;
        previous = g;
        if (g > 130 && g < 235) ++between;
    }
    EXPECT_GE(between, 2);
    EXPECT_LE(between, 8);

    // The shaded share of the whole picture: the plan covers roughly 70 of
    // the 252 square metres.
    int shaded = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (picture.at(x, y)[0] < 180) ++shaded;
    const double share = static_cast<double>(shaded) / (kWidth * kHeight);
    EXPECT_GT(share, 0.2);
    EXPECT_LT(share, 0.4);
}

}  // namespace
