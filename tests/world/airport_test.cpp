// The airport: its file read line by line, its placing, and what it draws
// from how far, seen through GL feedback from straight above so that every
// vertex sent turns back into world metres.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/render_context.h"
#include "scene/mesh_list.h"
#include "support/feedback.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"
#include "world/airport.h"

namespace {

// Writes the text as airport.txt in the test folder and reads it; a failed read is recorded, but
// the airport is still returned so that the case's own checks run.
std::unique_ptr<Airport> readAirport(const testsupport::TempWorkingDir& dir,
                                     const std::string& text) {
    dir.writeFile("airport.txt", text);
    auto airport = std::make_unique<Airport>();
    EXPECT_TRUE(airport->read("airport.txt"));
    return airport;
}

// One file case: a label for SCOPED_TRACE, the file's text, and the checks on the airport read
// from it.
struct ReadCase {
    const char* what;
    std::string text;
    std::function<void(const Airport&)> check;
};

// Builds the long runs of building lines used for the cap on buildings.
std::string repeated(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line;
    return out;
}

TEST(AirportFile, EachKindOfLine) {
    testsupport::TempWorkingDir dir;
    const std::string longName(600, 'n');
    // Each case overwrites the same airport.txt and reads a fresh Airport, so no case sees values
    // left by another.
    const ReadCase cases[] = {
        {"a whole file",
         "N Gimpo\nA 1000 -2000 400 800 7.5 2\nR 50 25 30 500 90 3 4\nB 36\nF 5\nH\nT 1 2\n"
         "BU tower 25 50 90\n",
         [](const Airport& a) {
             EXPECT_STREQ(a.name, "Gimpo");
             EXPECT_FLOAT_EQ(a.x0, 1000.0f);
             EXPECT_FLOAT_EQ(a.y0, -2000.0f);
             EXPECT_FLOAT_EQ(a.width, 400.0f);
             EXPECT_FLOAT_EQ(a.length, 800.0f);
             EXPECT_FLOAT_EQ(a.valueA5, 7.5f);
             EXPECT_EQ(a.surfaceTexture, 2);
             EXPECT_FLOAT_EQ(a.runway[0], 50.0f);
             EXPECT_FLOAT_EQ(a.runway[1], 25.0f);
             EXPECT_FLOAT_EQ(a.runway[2], 30.0f);
             EXPECT_FLOAT_EQ(a.runway[3], 500.0f);
             EXPECT_FLOAT_EQ(a.valueR5, 90.0f);
             EXPECT_EQ(a.runwayTextureA, 3);
             EXPECT_EQ(a.runwayTextureB, 4);
             EXPECT_EQ(a.valueB, 36);
             EXPECT_EQ(a.fenceTexture, 5);
             // 1000 + 400 x 50 %, -2000 + 800 x 25 %.
             EXPECT_FLOAT_EQ(a.runwayStartX, 1200.0f);
             EXPECT_FLOAT_EQ(a.runwayStartY, -1800.0f);
             ASSERT_EQ(a.buildingCount, 1);
             EXPECT_STREQ(a.buildingNames[0], "tower");
             // 1000 + 400 x 25 %, -2000 + 800 x 50 %.
             EXPECT_FLOAT_EQ(a.buildingPositions[0].x, 1100.0f);
             EXPECT_FLOAT_EQ(a.buildingPositions[0].y, -1600.0f);
             EXPECT_FLOAT_EQ(a.buildingAngles[0], 90.0f);
         }},
        {"the runway start is worked out after the whole file",
         "R 10 20 30 500 0 1 2\nA 0 0 1000 2000 0 0\n",
         [](const Airport& a) {
             // The R line comes before A, yet the start uses the later rectangle: 0 + 1000 x 10 %
             // = 100, 0 + 2000 x 20 % = 400.
             EXPECT_FLOAT_EQ(a.runwayStartX, 100.0f);
             EXPECT_FLOAT_EQ(a.runwayStartY, 400.0f);
         }},
        {"BU is a building, B a number",
         "A 0 0 100 100 0 0\nB 7\nBU hangar 10 20 30\nBUhangar2 1 2 3\nB\nB x\n",
         [](const Airport& a) {
             // The bare "B" and "B x" lines leave 7 in place; "BUhangar2" without a space is still
             // read as a building named hangar2 at (1, 2).
             EXPECT_EQ(a.valueB, 7);
             ASSERT_EQ(a.buildingCount, 2);
             EXPECT_STREQ(a.buildingNames[0], "hangar");
             EXPECT_STREQ(a.buildingNames[1], "hangar2");
             EXPECT_FLOAT_EQ(a.buildingPositions[1].x, 1.0f);
         }},
        {"a building before the rectangle stands on a zero rectangle",
         "BU early 50 50 10\nA 1000 2000 100 200 0 0\nBU late 50 50 10\n",
         [](const Airport& a) {
             ASSERT_EQ(a.buildingCount, 2);
             // The early building is placed on the zero rectangle: 0 + 0 x 50 % = 0. The late one
             // gives 1000 + 100 x 50 % = 1050 and 2000 + 200 x 50 % = 2100.
             EXPECT_FLOAT_EQ(a.buildingPositions[0].x, 0.0f);
             EXPECT_FLOAT_EQ(a.buildingPositions[0].y, 0.0f);
             EXPECT_FLOAT_EQ(a.buildingPositions[1].x, 1050.0f);
             EXPECT_FLOAT_EQ(a.buildingPositions[1].y, 2100.0f);
         }},
        {"the 51st building and later ones are left out",
         "A 0 0 100 100 0 0\n" + repeated("BU kept 1 2 3\n", 50) + "BU extra 4 5 6\n" +
             repeated("BU more 1 1 1\n", 500),
         [](const Airport& a) {
             // Only the first 50 building lines count; the loop over every slot shows that the
             // name of the 51st line landed in none.
             EXPECT_EQ(a.buildingCount, 50);
             EXPECT_STREQ(a.buildingNames[49], "kept");
             for (int i = 0; i < kMaxAirportBuildings; ++i)
                 EXPECT_STRNE(a.buildingNames[i], "extra");
         }},
        {"short and non-numeric lines are skipped whole",
         "A 5 6 7 8 9 1\nA 1 2 3\nA a b c d e f\nR 1 2 3 4 5 6\nR x\nN\nBU short 1 2\n"
         "BU nan 1 2 nan\nF\nF x\nB 9999999999999\nA 1 2 -3 4 0 0\nA 1 2 inf 4 0 0\n",
         [](const Airport& a) {
             // Only the first A line is whole. The short line, the letters, the negative width and
             // the infinite width are each refused, so the first values stay; R and F lines
             // without all their numbers, and a B value too large for an int, leave the defaults.
             EXPECT_FLOAT_EQ(a.x0, 5.0f);
             EXPECT_FLOAT_EQ(a.y0, 6.0f);
             EXPECT_FLOAT_EQ(a.width, 7.0f);
             EXPECT_FLOAT_EQ(a.length, 8.0f);
             EXPECT_EQ(a.surfaceTexture, 1);
             EXPECT_FLOAT_EQ(a.runway[0], 0.0f);
             EXPECT_EQ(a.runwayTextureA, kNoTexture);
             EXPECT_STREQ(a.name, "");
             EXPECT_EQ(a.buildingCount, 0);
             EXPECT_EQ(a.fenceTexture, kNoTexture);
             EXPECT_EQ(a.valueB, 0);
         }},
        {"H, T and other lines are ignored",
         "H 1 2 3\nT 99\n# A 1 2 3 4 5 6\n a 1 2 3 4 5 6\nX\n\n",
         [](const Airport& a) {
             // A comment line, a lower-case "a" and blank or unknown lines leave every value at
             // its default.
             EXPECT_FLOAT_EQ(a.width, 0.0f);
             EXPECT_EQ(a.buildingCount, 0);
             EXPECT_EQ(a.valueB, 0);
         }},
        {"texture slots lie in 0..7 or are none", "A 0 0 1 1 0 8\nR 0 0 1 1 0 7.9 -1\nF 8\n",
         [](const Airport& a) {
             // Slot 8 is out of range, so the surface has no texture, while the rest of the A line
             // is still kept; 7.9 truncates to 7, and -1 means none.
             EXPECT_EQ(a.surfaceTexture, kNoTexture);
             EXPECT_FLOAT_EQ(a.width, 1.0f);  // the rest of the line holds
             EXPECT_EQ(a.runwayTextureA, 7);
             EXPECT_EQ(a.runwayTextureB, kNoTexture);
             EXPECT_EQ(a.fenceTexture, kNoTexture);
         }},
        {"slots truncate towards zero", "A 0 0 1 1 0 -0.5\nR 0 0 1 1 0 0.9 3.99\nF 7\n",
         [](const Airport& a) {
             // -0.5 truncates to 0 rather than rounding down to -1.
             EXPECT_EQ(a.surfaceTexture, 0);
             EXPECT_EQ(a.runwayTextureA, 0);
             EXPECT_EQ(a.runwayTextureB, 3);
             EXPECT_EQ(a.fenceTexture, 7);
         }},
        {"long names are cut to their buffer; a building's numbers must follow its name",
         "N " + longName + "\nBU " + longName + " 1 2 3\nBU " + std::string(511, 'm') +
             " 1 2 3\n",
         [&](const Airport& a) {
             // The name keeps kAirportNameSize - 1 characters plus its terminator. A building name
             // of 600 letters leaves no room in the buffer for its numbers, so that line is
             // dropped; one of 511 letters is read.
             EXPECT_EQ(std::string(a.name), longName.substr(0, kAirportNameSize - 1));
             ASSERT_EQ(a.buildingCount, 1);
             EXPECT_EQ(std::string(a.buildingNames[0]), std::string(511, 'm'));
         }},
        {"a line longer than the buffer is cut, its rest not read as a line",
         "B 5" + std::string(2000, ' ') + "\nB 6\nA 0 0 1 1 0 0" + std::string(1200, ' ') +
             "BU x 1 1 1\n",
         [](const Airport& a) {
             // The padded first B line is cut at the buffer and its tail is not read as a line, so
             // "B 6" sets the value. The text "BU x 1 1 1", placed past the buffer at the end of
             // the A line, does not become a building.
             EXPECT_EQ(a.valueB, 6);
             EXPECT_EQ(a.buildingCount, 0);
         }},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.check(*readAirport(dir, c.text));
    }
}

TEST(AirportFile, MissingFileIsRefused) {
    testsupport::TempWorkingDir dir;
    Airport airport;
    // A null path is refused in the same way as a missing file, and no buildings appear.
    EXPECT_FALSE(airport.read("no_such_airport.txt"));
    EXPECT_FALSE(airport.read(nullptr));
    EXPECT_EQ(airport.buildingCount, 0);
}

TEST(AirportFile, PlacedOnItsRectangle) {
    testsupport::TempWorkingDir dir;
    auto airport = readAirport(dir, "A 1000 -2000 600 800 0 0\nR 50 10 45 600 0 1 2\n");
    RenderContext rc;
    // The elevation truncates towards zero: 48.9 gives 48, and -3.7 later gives -3.
    airport->place(35.0f, &rc, 48.9f);
    EXPECT_EQ(airport->renderContext, &rc);
    EXPECT_EQ(airport->elevation, 48);
    // The centre is the middle of the rectangle: 1000 + 600 / 2 = 1300 and -2000 + 800 / 2 =
    // -1600.
    EXPECT_FLOAT_EQ(airport->center.x, 1300.0f);
    EXPECT_FLOAT_EQ(airport->center.y, -1600.0f);
    EXPECT_FLOAT_EQ(airport->center.z, 48.0f);
    // Half the diagonal of 600 x 800 is 500; 35 m more for what stands on it.
    EXPECT_FLOAT_EQ(airport->radius, 535.0f);
    const Vector3 start = airport->runwayStart();
    // The start takes the runway's first two values as percentages of the rectangle: 1000 + 600 x
    // 50 % = 1300 and -2000 + 800 x 10 % = -1920.
    EXPECT_FLOAT_EQ(start.x, 1300.0f);
    EXPECT_FLOAT_EQ(start.y, -1920.0f);
    EXPECT_FLOAT_EQ(start.z, 48.0f);
    const Vector3 reference = airport->referencePoint();
    EXPECT_FLOAT_EQ(reference.x, 1300.0f);
    EXPECT_FLOAT_EQ(reference.y, -1600.0f);
    const FlatArea area = airport->flatArea();
    EXPECT_FLOAT_EQ(area.x0, 1000.0f);
    EXPECT_FLOAT_EQ(area.y0, -2000.0f);
    EXPECT_FLOAT_EQ(area.width, 600.0f);
    EXPECT_FLOAT_EQ(area.height, 800.0f);
    EXPECT_FLOAT_EQ(area.groundHeight, 48.0f);
    airport->place(35.0f, &rc, -3.7f);
    EXPECT_EQ(airport->elevation, -3);

    MeshList meshes;
    // Passing null afterwards leaves the list set before in place.
    airport->setMeshes(&meshes);
    airport->setMeshes(nullptr);
    EXPECT_EQ(airport->meshes, &meshes);
}

// ---- drawing

constexpr float kElevation = 100.0f;
// An airport of 1000 x 2000 m with a 40 x 1000 m runway from (500, 200)
// northwards; six buildings, the fifth a 20 m bar along x.
const char* const kTestAirport =
    "A 0 0 1000 2000 0 0\nR 50 10 40 1000 0 1 2\nF 3\n"
    "BU mesh/box 20 50 45\nBU mesh/box 80 50 0\nBU mesh/box 20 80 0\nBU mesh/box 80 80 0\n"
    "BU mesh/bar 50 60 77\nBU mesh/none 50 50 0\n";

// A box x -hx..hx, y -hy..hy, z 1..top without its floor, counter-clockwise
// from outside.
std::string boxModel(float hx, float hy, float top) {
    // The formatted text of at most 8 vertices, a colour and 6 faces fits easily in 1024 bytes.
    char text[1024];
    std::snprintf(text, sizeof text,
                  "v %g %g 1\nv %g %g 1\nv %g %g 1\nv %g %g 1\n"
                  "v %g %g %g\nv %g %g %g\nv %g %g %g\nv %g %g %g\n"
                  "C 200 180 150 1\n"
                  "f 5 6 7 8\nf 1 2 6 5\nf 2 3 7 6\nf 3 4 8 7\nf 4 1 5 8\nf 4 3 2 1\n",
                  -hx, -hy, hx, -hy, hx, hy, -hx, hy, -hx, -hy, top, hx, -hy, top, hx, hy, top,
                  -hx, hy, top);
    return text;
}

enum class Part { Surface, Markings, Light, Fence, Building };

// One primitive sent to GL, turned back into world metres and sorted into the part of the airport
// it belongs to.
struct Sent {
    Part part;
    std::vector<Vector3> corners;  // world metres
    float colour[4];
};

// Down on x -1000..2000, y -1500..2500, 10 m a pixel, each point moved by
// its height times (kShearX, kShearY); window depth 0..1 is z +10000..-10000.
constexpr int kViewW = 300, kViewH = 400;
// Each point moves by its height times these factors, so things standing at different heights do
// not fall onto one another in the top view.
constexpr float kShearX = 0.5f, kShearY = 0.25f;

class AirportDraw : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a working context, feedback would capture nothing and every drawing test would
        // read as "nothing drawn".
        ASSERT_TRUE(gl.ok());
        dir.writeFile("mesh/box.obj", boxModel(5.0f, 5.0f, 10.0f));
        dir.writeFile("mesh/bar.obj", boxModel(10.0f, 1.0f, 3.0f));
        ASSERT_TRUE(meshes.load("mesh/box.obj"));
        ASSERT_TRUE(meshes.load("mesh/bar.obj"));
        airport = readAirport(dir, kTestAirport);
        // 100.7 truncates to an elevation of exactly kElevation.
        airport->place(35.0f, &rc, kElevation + 0.7f);
        airport->setMeshes(&meshes);
        glViewport(0, 0, kViewW, kViewH);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1000.0, 2000.0, -1500.0, 2500.0, -10000.0, 10000.0);
        glMatrixMode(GL_MODELVIEW);
        // Sheared, so that upright faces (fence, walls) keep an area.
        const GLfloat shear[16] = {1, 0, 0, 0, 0, 1, 0, 0, kShearX, kShearY, 1, 0, 0, 0, 0, 1};
        // The matrix is column-major, so its third column gives x' = x + 0.5 z and y' = y + 0.25
        // z.
        glLoadMatrixf(shear);
        // The frustum is rebuilt after the matrices are set, so the airport's view culling sees
        // this projection.
        rc.updateFrustum();
        // Every slot gets texture name 0: the slots count as set, while no real texture is bound.
        for (int i = 0; i < kAirportTextureSlots; ++i) textures[i] = 0;
    }

    // Undoes the projection and the shear. Window x 0..300 maps to -1000..2000 and depth 0..1 to z
    // 10000..-10000; for example, depth 0.495 gives z = 10000 x (1 - 0.99) = 100, so x is moved
    // back by 50 and y by 25.
    static Vector3 world(const feedback::Vertex& v) {
        const float z = 10000.0f * (1.0f - 2.0f * v.z);
        return Vector3(-1000.0f + v.x / kViewW * 3000.0f - kShearX * z,
                       -1500.0f + v.y / kViewH * 4000.0f - kShearY * z, z);
    }

    // Half a metre is a twentieth of a pixel here, wide enough for float rounding through the
    // projection.
    static bool near(float a, float b) { return std::fabs(a - b) < 0.5f; }

    static bool onRectangleEdge(const Vector3& p) {
        return near(p.x, 0.0f) || near(p.x, 1000.0f) || near(p.y, 0.0f) || near(p.y, 2000.0f);
    }

    static bool atRectangleCorner(const Vector3& p) {
        return (near(p.x, 0.0f) || near(p.x, 1000.0f)) && (near(p.y, 0.0f) || near(p.y, 2000.0f));
    }

    std::vector<Sent> drawFrom(const Vector3& eye, float sunElevation = 20.0f,
                               float simTime = 0.0f) {
        const auto primitives = feedback::capture(
            [&] { airport->draw(textures, 1.0f, 1.0f, 1.0f, eye, sunElevation, simTime); });
        std::vector<Sent> out;
        for (const feedback::Primitive& p : primitives) {
            Sent s;
            for (const feedback::Vertex& v : p.vertices) s.corners.push_back(world(v));
            for (int k = 0; k < 4; ++k) s.colour[k] = p.vertices.front().colour[k];
            // The rules: a point is a light; a primitive lying within 0.25 m of the elevation is
            // surface if it touches a rectangle corner, else markings; a raised primitive with
            // every corner on the rectangle's edge, topping out at fence height, is fence;
            // anything else counts as building.
            bool flat = true, edge = true, corner = false;
            float top = -1e9f;
            for (const Vector3& c : s.corners) {
                flat = flat && std::fabs(c.z - kElevation) < 0.25f;
                edge = edge && onRectangleEdge(c);
                corner = corner || atRectangleCorner(c);
                top = std::fmax(top, c.z);
            }
            if (p.token == GL_POINT_TOKEN)
                s.part = Part::Light;
            else if (flat)
                s.part = corner ? Part::Surface : Part::Markings;
            else if (edge && near(top, kElevation + kFenceHeight))
                s.part = Part::Fence;
            else
                s.part = Part::Building;
            out.push_back(s);
        }
        return out;
    }

    static int count(const std::vector<Sent>& sent, Part part) {
        int n = 0;
        for (const Sent& s : sent) n += s.part == part ? 1 : 0;
        return n;
    }

    // The corners of the building polygons within 15 m of (x, y).
    static std::vector<Vector3> buildingCorners(const std::vector<Sent>& sent, float x, float y) {
        std::vector<Vector3> out;
        for (const Sent& s : sent)
            if (s.part == Part::Building)
                for (const Vector3& c : s.corners)
                    if (std::hypot(c.x - x, c.y - y) < 15.0f) out.push_back(c);
        return out;
    }

    testsupport::TempWorkingDir dir;
    testsupport::GlTestContext gl{kViewW, kViewH};
    RenderContext rc;
    MeshList meshes;
    std::unique_ptr<Airport> airport;
    uint32_t textures[kAirportTextureSlots];
};

TEST_F(AirportDraw, EachPartWithinItsDistance) {
    struct Band {
        double km;
        bool surface, markings, buildings, fence;
    };
    // Each distance lies on one side or the other of a cut-off: the fence stops at 5 km, buildings
    // at 7, markings at 23, and the surface after 38.
    const Band bands[] = {
        {0.0, true, true, true, true},      {4.99, true, true, true, true},
        {5.0, true, true, true, false},     {6.99, true, true, true, false},
        {7.0, true, true, false, false},    {22.9, true, true, false, false},
        {23.0, true, false, false, false},  {38.0, true, false, false, false},
        {38.1, false, false, false, false},
    };
    for (const Band& band : bands) {
        SCOPED_TRACE(band.km);
        // Straight east of the centre (500, 1000) at its height.
        const Vector3 eye(static_cast<float>(500.0 + band.km * 1000.0), 1000.0f, kElevation);
        // The eye is moved only east at ground height, so its distance from the centre is exactly
        // band.km.
        const std::vector<Sent> sent = drawFrom(eye);
        EXPECT_EQ(count(sent, Part::Surface) > 0, band.surface);
        EXPECT_EQ(count(sent, Part::Markings) > 0, band.markings);
        EXPECT_EQ(count(sent, Part::Building) > 0, band.buildings);
        EXPECT_EQ(count(sent, Part::Fence) > 0, band.fence);
        // With the sun at 20 degrees, no lights are sent at any distance.
        EXPECT_EQ(count(sent, Part::Light), 0);
    }
}

TEST_F(AirportDraw, SurfaceCoversTheRectangleAndMarkingsTheRunway) {
    const std::vector<Sent> sent = drawFrom(Vector3(500.0f, 1000.0f, 2000.0f));
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Sent& s : sent) {
        if (s.part == Part::Surface) {
            for (const Vector3& c : s.corners) {
                EXPECT_TRUE(atRectangleCorner(c));
                // Colour 1.0 is the white passed to draw, so the surface is not tinted.
                EXPECT_FLOAT_EQ(s.colour[0], 1.0f);
            }
        } else if (s.part == Part::Markings) {
            for (const Vector3& c : s.corners) {
                minX = std::fmin(minX, c.x), maxX = std::fmax(maxX, c.x);
                minY = std::fmin(minY, c.y), maxY = std::fmax(maxY, c.y);
            }
        }
    }
    // 40 m wide about x 500, from 200 to 1200.
    EXPECT_NEAR(minX, 480.0f, 0.1f);
    EXPECT_NEAR(maxX, 520.0f, 0.1f);
    EXPECT_NEAR(minY, 200.0f, 0.1f);
    EXPECT_NEAR(maxY, 1200.0f, 0.1f);

    // The fence stands on all four sides, 12 m high.
    int sides[4] = {0, 0, 0, 0};
    for (const Sent& s : sent) {
        if (s.part != Part::Fence) continue;
        for (const Vector3& c : s.corners) {
            sides[0] += near(c.y, 0.0f) ? 1 : 0;
            sides[1] += near(c.x, 1000.0f) ? 1 : 0;
            sides[2] += near(c.y, 2000.0f) ? 1 : 0;
            sides[3] += near(c.x, 0.0f) ? 1 : 0;
        }
    }
    // Each side needs at least the 4 corners of one fence polygon.
    for (int side = 0; side < 4; ++side) EXPECT_GE(sides[side], 4) << "side " << side;

    // A part whose texture slot is none is not drawn.
    airport->surfaceTexture = kNoTexture;
    airport->fenceTexture = kNoTexture;
    // Markings still appear, so clearing one slot hides only its own part.
    const std::vector<Sent> bare = drawFrom(Vector3(500.0f, 1000.0f, 2000.0f));
    EXPECT_EQ(count(bare, Part::Surface), 0);
    EXPECT_EQ(count(bare, Part::Fence), 0);
    EXPECT_GT(count(bare, Part::Markings), 0);
}

TEST_F(AirportDraw, NothingWithoutARenderingContextOrOutOfView) {
    const Vector3 eye(500.0f, 1000.0f, 2000.0f);
    // Without a rendering context nothing is drawn, even with the sun low enough for lights.
    airport->renderContext = nullptr;
    EXPECT_TRUE(drawFrom(eye, -20.0f).empty());
    airport->renderContext = &rc;
    // The view moved 5 km east of the rectangle: its sphere is out of view.
    glMatrixMode(GL_MODELVIEW);
    // The rectangle's sphere, about 1153 m (1118 m of half-diagonal plus 35), now centres near x
    // -4450 and ends well before the view's left edge at -1000.
    glTranslatef(-5000.0f, 0.0f, 0.0f);
    rc.updateFrustum();
    EXPECT_TRUE(drawFrom(eye, -20.0f).empty());
}

TEST_F(AirportDraw, RunwayLightsOnlyWhenTheSunIsLow) {
    const Vector3 eye(500.0f, -3000.0f, 300.0f);
    // The cut-off lies between -3.69 and -3.71 degrees.
    EXPECT_EQ(count(drawFrom(eye, -3.69f), Part::Light), 0);
    EXPECT_EQ(count(drawFrom(eye, 0.0f), Part::Light), 0);
    const std::vector<Sent> sent = drawFrom(eye, -3.71f);
    // Runway x 480..520, y 200..1200. Edge lights 1.5 m outside both edges,
    // 18 a side (17 equal steps of at most 60 m); 15 across each end (14
    // steps of at most 3 m); 30 approach lights every 30 m to 900 m before
    // the start and a bar of 11 across 30 m at 300 m.
    int edge = 0, yellow = 0, green = 0, red = 0, approach = 0, other = 0;
    for (const Sent& s : sent) {
        if (s.part != Part::Light) continue;
        const Vector3& p = s.corners[0];
        const float* c = s.colour;
        // Edge lights stand 20 m + 1.5 m from the runway's centre line.
        if (near(std::fabs(p.x - 500.0f), 21.5f) && p.y >= 199.9f && p.y <= 1200.1f) {
            ++edge;
            if (c[2] < 0.5f) {
                ++yellow;
                EXPECT_GT(p.y, 600.0f);  // the last 600 m
            }
        } else if (near(p.y, 199.0f) && std::fabs(p.x - 500.0f) <= 20.01f && c[1] > 0.8f &&
                   c[0] < 0.5f) {
            ++green;
        } else if (near(p.y, 1201.0f) && std::fabs(p.x - 500.0f) <= 20.01f && c[0] > 0.8f &&
                   c[1] < 0.5f) {
            ++red;
        } else if (p.y < 199.0f && p.y >= 200.0f - 900.1f && std::fabs(p.x - 500.0f) <= 15.01f) {
            ++approach;
        } else {
            ++other;
        }
    }
    EXPECT_EQ(edge, 36);
    EXPECT_EQ(yellow, 22);  // v = 1000 x 7/17 .. 1000, both sides
    EXPECT_EQ(green, 15);
    EXPECT_EQ(red, 15);
    // 41 is the 30 approach lights plus the 11 of the bar.
    EXPECT_EQ(approach, 41);
    EXPECT_EQ(other, 0);
}

TEST_F(AirportDraw, BuildingsOnceAtTheirPlacesTurnedByTheirAngles) {
    const std::vector<Sent> sent = drawFrom(Vector3(500.0f, 1000.0f, 300.0f));
    // The four boxes at 20 / 80 % of 1000 m and 50 / 80 % of 2000 m, the
    // first turned 45 degrees: its corners 7.07 m from its centre along the
    // axes. The building without a mesh is skipped.
    const float places[4][2] = {{200, 1000}, {800, 1000}, {200, 1600}, {800, 1600}};
    // Each place is 20 or 80 % of 1000 m across and 50 or 80 % of 2000 m along.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::vector<Vector3> corners = buildingCorners(sent, places[i][0], places[i][1]);
        ASSERT_FALSE(corners.empty());
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (const Vector3& c : corners) {
            minX = std::fmin(minX, c.x), maxX = std::fmax(maxX, c.x);
            minY = std::fmin(minY, c.y), maxY = std::fmax(maxY, c.y);
            // The box model spans z 1..10, placed on the airport's elevation.
            EXPECT_GE(c.z, kElevation + 1.0f - 0.01f);
            EXPECT_LE(c.z, kElevation + 10.0f + 0.01f);
        }
        EXPECT_NEAR((minX + maxX) / 2.0f, places[i][0], 0.05f);
        EXPECT_NEAR((minY + maxY) / 2.0f, places[i][1], 0.05f);
        // A half-width of 5 m turned 45 degrees puts the corners 5 x sqrt 2 = 7.071 m out along
        // the axes.
        EXPECT_NEAR((maxX - minX) / 2.0f, i == 0 ? 7.071f : 5.0f, 0.01f);
    }
    int total = 0;
    for (const Sent& s : sent) total += s.part == Part::Building ? 1 : 0;
    // Five closed boxes, their faces turned away culled: the roof and two
    // walls of each, each face sent as one polygon or split in two.
    EXPECT_GE(total, 15);
    EXPECT_LE(total, 30);
}

// The bar's heading, degrees 0..180, from its two farthest corners.
double barAngle(const std::vector<Vector3>& corners, float x, float y) {
    const Vector3* far = nullptr;
    double best = 0;
    for (const Vector3& c : corners) {
        const double r = std::hypot(c.x - x, c.y - y);
        // The farthest corner gives the bar's long diagonal; a bar with no corners gives -1.
        if (r > best) best = r, far = &c;
    }
    if (far == nullptr) return -1.0;
    double a = std::atan2(far->y - y, far->x - x) * 180.0 / M_PI;
    // The angle is folded into 0..180, since a bar looks the same turned half round: -150 becomes
    // 210, then 30.
    a = std::fmod(a + 360.0, 180.0);
    return a;
}

TEST_F(AirportDraw, TheFifthBuildingTurnsWithSimulationTime) {
    // At (500, 1200); a 20 x 2 m bar whose half-diagonal is 10.05 m at
    // atan(1/10) = 5.71 degrees off its axis.
    const struct {
        float simTime;
        double angle;  // degrees, modulo 180 for a bar
    } times[] = {{0.0f, 0.0}, {1.0f, 30.0}, {2.5f, 75.0}, {12.5f, 15.0}, {100.0f, 120.0}};
    const Vector3 eye(500.0f, 1000.0f, 300.0f);
    for (const auto& t : times) {
        SCOPED_TRACE(t.simTime);
        // Drawn twice at one time: it turns with the clock, not with frames.
        for (int frame = 0; frame < 2; ++frame) {
            const std::vector<Vector3> corners = buildingCorners(drawFrom(eye, 20.0f, t.simTime),
                                                                 500.0f, 1200.0f);
            ASSERT_FALSE(corners.empty());
            const double measured = barAngle(corners, 500.0f, 1200.0f);
            // The difference is folded to 0..90, whichever way round it falls.
            double off = std::fabs(std::fmod(measured - t.angle + 360.0, 180.0));
            off = std::fmin(off, 180.0 - off);
            // Either diagonal may be the farthest corner.
            EXPECT_NEAR(off, 5.71, 0.05) << "measured " << measured;
        }
    }
}

}  // namespace
