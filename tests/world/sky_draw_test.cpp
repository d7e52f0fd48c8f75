// What the sky draws on a real context: the dome's colours where the
// horizon and the zenith are, the sun where its direction projects, stars
// only at night, and the moon's lit side toward the sun.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render/render_context.h"
#include "support/feedback.h"
#include "support/gl_test_context.h"
#include "world/sky.h"
#include "world/sky_fixture.h"

namespace {

using testsupport::Picture;

constexpr double kRad = skytest::kPi / 180.0;

Vector3 direction(double azimuth, double elevation) {
    return Vector3(static_cast<float>(std::sin(azimuth * kRad) * std::cos(elevation * kRad)),
                   static_cast<float>(std::cos(azimuth * kRad) * std::cos(elevation * kRad)),
                   static_cast<float>(std::sin(elevation * kRad)));
}

int luminance(const unsigned char* p) { return (299 * p[0] + 587 * p[1] + 114 * p[2]) / 1000; }

// The sky loaded from the program's data tree, seen from a camera at eye.
class SkyView : public ::testing::Test {
protected:
    SkyView() : gl(kSize, kSize) {}
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        rc.setSize(kSize, kSize);
        glViewport(0, 0, kSize, kSize);
        rc.setPerspective(1.5f, 330000.0f);
    }
    void place(int year, int month, int day, float latitude, int hour, int minute) {
        sky.setPlaceAndDate(127.0f, latitude, year, month, day);
        ASSERT_TRUE(sky.load(&eye, &eye, &eye, &rc, hour, minute));
        sky.latitude = latitude;  // the colour file names its own
        sky.update(hour, minute);
    }
    void look(const Vector3& d) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const bool up = std::fabs(d.z) > 0.99f;
        gluLookAt(eye.x, eye.y, eye.z, eye.x + d.x, eye.y + d.y, eye.z + d.z, 0.0, up ? 1.0 : 0.0,
                  up ? 0.0 : 1.0);
        rc.updateFrustum();
    }
    void clear(float r, float g, float b) {
        glClearColor(r, g, b, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    Picture picture() const { return testsupport::readPicture(kSize, kSize, false); }
    // Window position (x right, y down) of a world point.
    bool project(const Vector3& p, double& x, double& y) const {
        GLdouble model[16], projection[16], z;
        GLint viewport[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, model);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
        GLdouble wx, wy;
        if (!gluProject(p.x, p.y, p.z, model, projection, viewport, &wx, &wy, &z)) return false;
        x = wx;
        y = kSize - wy;
        return z > 0.0 && z < 1.0;
    }

    static constexpr int kSize = 200;
    testsupport::GlTestContext gl;
    RenderContext rc;
    Vector3 eye{1000.0f, -2000.0f, 350.0f};
    Sky sky;
};

void expectNear(const unsigned char* p, const Vector3& c, int tolerance, const char* what) {
    EXPECT_NEAR(p[0], c.x * 255.0f, tolerance) << what;
    EXPECT_NEAR(p[1], c.y * 255.0f, tolerance) << what;
    EXPECT_NEAR(p[2], c.z * 255.0f, tolerance) << what;
}

// Every row of the table blends from one horizon colour to one zenith
// colour, so the dome's colour tells the elevation drawn.
TEST_F(SkyView, DomeRunsFromHorizonToZenith) {
    place(2003, 6, 21, 37.5f, 12, 0);
    const Vector3 horizon(0.8f, 0.4f, 0.2f), zenith(0.1f, 0.3f, 0.9f);
    for (int r = 0; r < kSkyHourRows; ++r)
        for (int k = 0; k < kSkyColoursPerRow; ++k)
            sky.colourTable[r][k] = add(horizon, scale(subtract(zenith, horizon), k / 15.0));
    sky.update(12, 0);

    look(direction(180.0, 0.0));
    clear(1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(sky.drawDome());
    Picture south = picture();
    gl.saveScreenshot("sky_dome_table_south");
    // The horizon halves the picture: sky above, nothing below the dome's rim.
    for (int x = 0; x < kSize; x += 20) {
        expectNear(south.at(x, kSize / 2 - 2), horizon, 6, "just above the horizon");
        expectNear(south.at(x, 2), add(horizon, scale(subtract(zenith, horizon), 22.5 / 90.0)), 8,
                   "top edge, 22.5 degrees up");
        const unsigned char* below = south.at(x, kSize / 2 + 3);
        EXPECT_EQ(below[0], 255);
        EXPECT_EQ(below[1], 0);
        EXPECT_EQ(below[2], 255);
    }

    look(Vector3(0.0f, 0.0f, 1.0f));
    clear(1.0f, 0.0f, 1.0f);
    ASSERT_TRUE(sky.drawDome());
    Picture up = picture();
    expectNear(up.at(kSize / 2, kSize / 2), zenith, 14, "zenith");
    for (int y = 0; y < kSize; y += 10)
        for (int x = 0; x < kSize; x += 10) EXPECT_LT(up.at(x, y)[0], 200) << "no gap at " << x << "," << y;
}

// The generated table: a deep blue zenith and a pale horizon at noon, a
// black sky at midnight, an orange horizon at sunset.
TEST_F(SkyView, DomeOfTheGeneratedTableByTime) {
    struct Case {
        int hour, minute;
        const char* name;
    } cases[] = {{12, 0, "noon"}, {0, 0, "midnight"}, {19, 30, "sunset"}};
    for (const Case& c : cases) {
        place(2003, 6, 21, 37.5f, c.hour, c.minute);
        look(Vector3(0.0f, 0.0f, 1.0f));
        clear(1.0f, 0.0f, 1.0f);
        sky.drawDome();
        const Picture up = picture();
        look(direction(290.0, 0.0));
        clear(1.0f, 0.0f, 1.0f);
        sky.drawDome();
        const Picture level = picture();
        const unsigned char* z = up.at(kSize / 2, kSize / 2);
        const unsigned char* h = level.at(kSize / 2, kSize / 2 - 2);
        if (c.hour == 12) {
            EXPECT_GT(z[2], 150) << c.name;
            EXPECT_GT(z[2], z[0] + 100) << c.name;
            for (int i = 0; i < 3; ++i) EXPECT_GT(h[i], 160) << c.name;
        } else if (c.hour == 0) {
            for (int i = 0; i < 3; ++i) EXPECT_LT(z[i], 12) << c.name;
            for (int i = 0; i < 3; ++i) EXPECT_LT(h[i], 20) << c.name;
        } else {
            EXPECT_GT(h[0], 150) << c.name;
            EXPECT_GT(h[0], h[2] + 60) << c.name;
            EXPECT_GT(z[2], z[0]) << c.name;
        }
    }
}

int litPixels(const Picture& p, int threshold) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (luminance(p.at(x, y)) > threshold) ++n;
    return n;
}

// On the equator at the equinox the sun sets straight down, a quarter of a
// degree a minute: 18:12 puts it 3 degrees under the horizon, 18:20 five.
// Stars are far below a pixel in so wide a view: their quads are counted.
TEST_F(SkyView, StarsOnlyWhenTheSunIsFourDegreesDown) {
    rc.setFieldOfView(150.0f);
    struct Case {
        int hour, minute;
        double sun;
        bool stars;
    } cases[] = {{12, 0, 90.0, false}, {18, 12, -3.0, false}, {18, 20, -5.0, true}, {0, 0, -90.0, true}};
    for (const Case& c : cases) {
        place(2003, 3, 21, 0.0f, c.hour, c.minute);
        ASSERT_NEAR(sky.sunElevation(), c.sun, 0.5) << c.hour << ":" << c.minute;
        look(Vector3(0.0f, 0.0f, 1.0f));
        bool drawn = false;
        const auto sent = feedback::capture([&] { drawn = sky.drawStars(); });
        EXPECT_EQ(drawn, c.stars) << c.hour << ":" << c.minute;
        size_t quads = 0;
        for (const feedback::Primitive& p : sent)
            if (p.token == GL_POLYGON_TOKEN) ++quads;
        // Half the 250 stars are above the horizon; this view sees most of them.
        if (c.stars) {
            EXPECT_GT(quads, 40u) << c.hour << ":" << c.minute;
            EXPECT_LE(quads, 2u * 250u) << c.hour << ":" << c.minute;
        } else {
            EXPECT_EQ(quads, 0u) << c.hour << ":" << c.minute;
        }
    }
}

// At noon of the equinox at 37.5 north the sun stands due south, 52.5
// degrees up plus its declination.
TEST_F(SkyView, SunDrawnWhereItsDirectionProjects) {
    place(2003, 3, 21, 37.5f, 12, 0);
    look(direction(180.0, 90.0 - 37.5 + 0.2));
    clear(0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(sky.drawSun());
    const Picture p = picture();
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (luminance(p.at(x, y)) > 100) {
                sx += x;
                sy += y;
                ++n;
            }
    // 25 m at 300 m is 4.8 degrees, 21 pixels of this view; the bright core is
    // a fraction of that.
    ASSERT_GT(n, 6);
    EXPECT_LT(n, 21 * 21);
    EXPECT_NEAR(sx / n, kSize / 2.0, 3.0);
    EXPECT_NEAR(sy / n, kSize / 2.0, 3.0);

    look(direction(120.0, 52.7));
    clear(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(sky.drawSun());
    EXPECT_EQ(litPixels(picture(), 0), 0);

    place(2003, 3, 21, 37.5f, 0, 0);
    look(direction(0.0, -52.5));
    EXPECT_FALSE(sky.drawSun());
}

// A waxing moon at dusk and a waning one before dawn: the light of the
// drawn picture leans toward where the sun is on the screen.
TEST_F(SkyView, MoonLitSideFacesTheSun) {
    rc.setFieldOfView(8.0f);
    struct Case {
        int year, month, day, hour, minute;
        double minAge, maxAge;
        const char* name;
    } cases[] = {
        {2003, 8, 5, 19, 30, 4.0, 10.0, "waxing at dusk"},
        {2003, 8, 2, 19, 30, 1.5, 6.0, "young crescent at dusk"},
        {2003, 8, 19, 5, 0, 18.0, 24.0, "waning before dawn"},
        {2003, 8, 23, 4, 30, 21.0, 27.0, "old crescent before dawn"},
    };
    for (const Case& c : cases) {
        place(c.year, c.month, c.day, 37.5f, c.hour, c.minute);
        ASSERT_GT(sky.lunarAge(), c.minAge) << c.name;
        ASSERT_LT(sky.lunarAge(), c.maxAge) << c.name;
        ASSERT_LT(sky.sunElevation(), 0.0) << c.name;
        Vector3 m = sky.moonPosition();
        ASSERT_GT(m.z, 10.0f) << c.name;
        Vector3 s = sky.sunPosition();
        look(m);
        clear(0.0f, 0.0f, 0.0f);
        ASSERT_TRUE(sky.drawMoon()) << c.name;
        const Picture p = picture();
        if (c.day == 5) gl.saveScreenshot("sky_moon_waxing");

        // From the moon a step along the great circle toward the sun.
        Vector3 mu = m, su = s;
        normalize(mu);
        normalize(su);
        Vector3 toward = subtract(su, scale(mu, dot(su, mu)));
        normalize(toward);
        double mx, my, tx, ty;
        ASSERT_TRUE(project(add(eye, m), mx, my));
        ASSERT_TRUE(project(add(eye, add(m, scale(toward, 3.0))), tx, ty));
        const double vx = tx - mx, vy = ty - my;

        double cx = 0, cy = 0, weight = 0;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const int l = luminance(p.at(x, y));
                if (l < 60) continue;
                cx += (x - mx) * l;
                cy += (y - my) * l;
                weight += l;
            }
        ASSERT_GT(weight, 0.0) << c.name;
        cx /= weight;
        cy /= weight;
        const double cosine = (cx * vx + cy * vy) / (std::hypot(cx, cy) * std::hypot(vx, vy));
        EXPECT_GT(std::hypot(cx, cy), 4.0) << c.name;
        EXPECT_GT(cosine, std::cos(40.0 * kRad))
            << c.name << ": light toward (" << cx << ", " << cy << "), sun toward (" << vx << ", "
            << vy << ")";
    }
}

TEST_F(SkyView, MoonHiddenInDaylight) {
    // Two days past first quarter the moon is up in the south-east all afternoon.
    place(2003, 8, 7, 37.5f, 16, 0);
    ASSERT_GT(sky.sunElevation(), 0.0);
    ASSERT_GT(sky.moonPosition().z, 0.0f);
    look(sky.moonPosition());
    clear(0.0f, 0.0f, 0.0f);
    EXPECT_FALSE(sky.drawMoon());
    EXPECT_EQ(litPixels(picture(), 0), 0);
}

// Larger pictures for a person to look at: noon to the south, sunset to
// the west, a winter night to the south with Orion, and the same night to
// the north with the Plough and Polaris.
TEST(SkyPictures, DayDuskAndNight) {
    constexpr int w = 640, h = 480;
    testsupport::GlTestContext gl(w, h);
    ASSERT_TRUE(gl.ok());
    RenderContext rc;
    rc.setSize(w, h);
    glViewport(0, 0, w, h);
    rc.setFieldOfView(70.0f);
    rc.setPerspective(1.5f, 330000.0f);
    // The flight's fog starts far beyond the 300 m of the sun, moon and stars.
    rc.setFog(0.5f, 0.5f, 0.5f, 1.0f, 5000.0f, 35000.0f);
    Vector3 eye(0.0f, 0.0f, 500.0f);
    struct Shot {
        int year, month, day, hour, minute;
        double azimuth, elevation;
        const char* name;
    } shots[] = {
        {2003, 6, 21, 12, 0, 180.0, 30.0, "sky_noon_south"},
        {2003, 6, 21, 19, 25, 290.0, 20.0, "sky_sunset_west"},
        {2003, 1, 15, 21, 0, 160.0, 30.0, "sky_night_south"},
        {2003, 1, 15, 21, 0, 0.0, 30.0, "sky_night_north"},
        {2003, 8, 5, 19, 50, 200.0, 20.0, "sky_dusk_moon"},
        {2003, 8, 19, 4, 30, 230.0, 30.0, "sky_dawn_waning_moon"},
    };
    for (const Shot& s : shots) {
        Sky sky;
        sky.setPlaceAndDate(127.0f, 37.5f, s.year, s.month, s.day);
        ASSERT_TRUE(sky.load(&eye, &eye, &eye, &rc, s.hour, s.minute));
        sky.update(s.hour, s.minute);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        const Vector3 d = direction(s.azimuth, s.elevation);
        gluLookAt(eye.x, eye.y, eye.z, eye.x + d.x, eye.y + d.y, eye.z + d.z, 0, 0, 1);
        rc.updateFrustum();
        glClearColor(0.3f, 0.25f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        EXPECT_TRUE(sky.drawDome());
        sky.drawMoon();
        sky.drawSun();
        sky.drawStars();
        gl.saveScreenshot(s.name);
    }
}

}  // namespace
