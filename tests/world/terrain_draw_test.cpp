// What the terrain draw sends, seen through GL feedback from straight above:
// which grid vertices, in how many triangles, with which texture
// coordinates; and, on read-back pixels, the detail texture.
#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "world/terrain.h"
#include "world/terrain_scene.h"

namespace {

using terrain_test::blockCentre;
using terrain_test::GridPoint;
using terrain_test::gridX;
using terrain_test::gridY;
using terrain_test::TerrainScene;
using terrain_test::TopDownView;
using terrain_test::viewOverBlock;

constexpr size_t kBigFeedback = 1 << 18;  // floats: a full-resolution block in lines

int32_t flat(int, int) { return 0; }

struct Sent {
    int triangles = 0;
    std::set<int> columns;
    std::set<int> rows;
    std::set<std::pair<int, int>> points;
};

Sent sentBy(const std::vector<feedback::Primitive>& primitives, const TopDownView& view) {
    Sent s;
    for (const feedback::Primitive& p : primitives)
        if (p.token == GL_POLYGON_TOKEN) ++s.triangles;
    for (const GridPoint& g : terrain_test::gridPointsOf(primitives, view, GL_POLYGON_TOKEN)) {
        s.columns.insert(g.column);
        s.rows.insert(g.row);
        s.points.insert({g.column, g.row});
    }
    return s;
}

std::set<int> evenlySpaced(int first, int last, int step) {
    std::set<int> out;
    for (int i = first; i <= last; i += step) out.insert(i);
    return out;
}

// Step s over a whole block: 32 / s strips of 2 (32 / s + 1) vertices, each
// strip giving 2 x 32 / s triangles.
void expectStep(const Sent& s, int step, int c0, int r0) {
    const int n = 32 / step;
    EXPECT_EQ(s.triangles, 2 * n * n) << "step " << step;
    EXPECT_EQ(s.columns, evenlySpaced(c0, c0 + 32, step)) << "step " << step;
    EXPECT_EQ(s.rows, evenlySpaced(r0, r0 + 32, step)) << "step " << step;
    EXPECT_EQ(s.points.size(), static_cast<size_t>((n + 1) * (n + 1))) << "step " << step;
}

TEST(TerrainLevelOfDetail, stepByDistanceAndAltitude) {
    TerrainScene scene(flat);
    ASSERT_TRUE(scene.gl.ok());
    scene.giveTile(10, 10, 200, 100, 50);
    scene.giveDetailTexture();
    scene.cullNothing();
    const TopDownView view = viewOverBlock(10, 10, 256, 256);
    const Vector3 centre = scene.terrain->blocks[10][10].center;
    struct Case {
        float east;  // m from the block centre
        float z;     // eye altitude, m
        int step;    // 0: not drawn
    };
    const Case cases[] = {
        {20000, 0, 1},  // near: the detailed variant
        {40000, 0, 1},  // plain
        {47999, 0, 1},       {48000, 0, 2},
        {57999, 0, 2},       {58000, 0, 8},  // not beyond 58000, so the far rule does not apply
        {58001, 0, 0},                       // far, and its top (0) + 500 is above the eye
        {30000, 6096, 1},                    // d = 30613: distance decides
        {30000, 6096.5f, 8},                 // above 6096: step 8 whatever the distance
        {50000, 6096, 2},                    // d = 50368
        {0, 7000, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "east " << c.east << " z " << c.z);
        scene.eye = Vector3{centre.x + c.east, centre.y, c.z};
        view.apply();
        const auto sent = feedback::capture([&] { scene.terrain->draw(false); }, kBigFeedback);
        EXPECT_EQ(scene.terrain->blocksVisited, 1);
        if (c.step == 0) {
            EXPECT_TRUE(sent.empty());
            EXPECT_EQ(scene.terrain->blocksDrawn, 0);
            continue;
        }
        EXPECT_EQ(scene.terrain->blocksDrawn, 1);
        expectStep(sentBy(sent, view), c.step, 320, 320);
    }
}

// A block 60000 m away whose top is 1000 m: hidden while it reaches within
// 500 m of the eye's height, drawn coarsely once the eye is higher.
TEST(TerrainLevelOfDetail, farBlocksReachingTheEyeAreNotDrawn) {
    TerrainScene scene([](int c, int r) { return c == 330 && r == 330 ? 1000 : 0; });
    ASSERT_TRUE(scene.gl.ok());
    ASSERT_EQ(scene.terrain->blocks[10][10].maxHeight, 1000.0f);
    scene.giveTile(10, 10, 200, 100, 50);
    scene.cullNothing();
    const TopDownView view = viewOverBlock(10, 10, 256, 256);
    const Vector3 centre = scene.terrain->blocks[10][10].center;
    struct Case {
        float north, z;
        int step;
    };
    const Case cases[] = {
        {60000, 0, 0},    {60000, 1499, 0}, {60000, 1500, 8},
        {60000, 1501, 8}, {60000, 6097, 8}, {57000, 0, 2},  // within 58000 the rule is off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "north " << c.north << " z " << c.z);
        scene.eye = Vector3{centre.x, centre.y + c.north, c.z};
        view.apply();
        const auto sent = feedback::capture([&] { scene.terrain->draw(false); }, kBigFeedback);
        EXPECT_EQ(scene.terrain->blocksDrawn, c.step == 0 ? 0 : 1);
        if (c.step == 0)
            EXPECT_TRUE(sent.empty());
        else
            expectStep(sentBy(sent, view), c.step, 320, 320);
    }
}

// The texture pair of a vertex i columns and j rows into its block.
std::pair<float, float> expectedPair(int i, int j, float insetU, float insetV) {
    float u = static_cast<float>(gridX(i)) / 17148.0f;
    float v = 1.0f - static_cast<float>(-gridY(j)) / 31066.0f;
    if (u >= 1.0f) u = 1.0f - insetU;
    if (u <= 0.0f) u = insetU;
    if (v >= 1.0f) v = 1.0f - insetV;
    if (v <= 0.0f) v = insetV;
    return {u, v};
}

// The grid ends at column and row 1023: the last blocks draw one step fewer
// columns or rows, and every vertex still gets its own texture pair.
TEST(TerrainLastBlocks, oneStepFewerWithTheirOwnTexCoords) {
    TerrainScene scene([](int c, int r) { return (c + r) % 7; });
    ASSERT_TRUE(scene.gl.ok());
    scene.cullNothing();
    struct Case {
        int cb, rb;
        float eyeZ;
        int step;
        int lastColumn, lastRow;  // last grid column and row sent
        int triangles;
    };
    const Case cases[] = {
        {31, 10, 3000, 1, 1023, 352, 32 * 62},  // 32 strips of 32 columns
        {10, 31, 3000, 1, 352, 1023, 31 * 64},  // 31 strips of 33 columns
        {31, 31, 3000, 1, 1023, 1023, 31 * 62},
        {31, 10, 7000, 8, 1016, 352, 4 * 6},  // 4 strips of 4 columns
        {10, 31, 7000, 8, 352, 1016, 3 * 8},  // 3 strips of 5 columns
        {31, 31, 7000, 8, 1016, 1016, 3 * 6},
        {30, 30, 3000, 1, 992, 992, 32 * 64},  // an inner block for comparison
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.cb << ", " << c.rb << " step " << c.step);
        for (auto& column : scene.terrain->tileLoaded)
            for (auto& loaded : column) loaded = 0;
        scene.giveTile(c.cb, c.rb, 90, 160, 60);
        const Vector3 centre = blockCentre(c.cb, c.rb);
        scene.eye = Vector3{centre.x, centre.y, c.eyeZ};
        const TopDownView view = viewOverBlock(c.cb, c.rb, 256, 256);
        view.apply();
        const auto sent = feedback::capture([&] { scene.terrain->draw(false); }, kBigFeedback);
        const Sent s = sentBy(sent, view);
        const int c0 = 32 * c.cb;
        const int r0 = 32 * c.rb;
        EXPECT_EQ(s.triangles, c.triangles);
        EXPECT_EQ(s.columns, evenlySpaced(c0, c.lastColumn, c.step));
        EXPECT_EQ(s.rows, evenlySpaced(r0, c.lastRow, c.step));
        int wrong = 0;
        for (const feedback::Primitive& p : sent)
            for (const feedback::Vertex& v : p.vertices) {
                const GridPoint g = view.gridPoint(v);
                const auto want = expectedPair(g.column - c0, g.row - r0, 0.0025f, 0.0024f);
                if (std::fabs(v.tex[0] - want.first) > 1e-5f ||
                    std::fabs(v.tex[1] - want.second) > 1e-5f) {
                    if (++wrong <= 3)
                        ADD_FAILURE() << "vertex (" << g.column << ", " << g.row << ") has ("
                                      << v.tex[0] << ", " << v.tex[1] << "), not (" << want.first
                                      << ", " << want.second << ")";
                }
            }
        EXPECT_EQ(wrong, 0);
    }
}

// Wireframe sends the edges of the very triangles a filled draw sends.
TEST(TerrainWireframe, sameStripsAsLines) {
    TerrainScene scene([](int c, int r) { return (c * 13 + r * 7) % 50; });
    ASSERT_TRUE(scene.gl.ok());
    scene.giveTile(10, 10, 200, 100, 50);
    scene.cullNothing();
    const TopDownView view = viewOverBlock(10, 10, 256, 256);
    using Edge = std::pair<std::pair<int, int>, std::pair<int, int>>;
    auto edgeOf = [&](const feedback::Vertex& a, const feedback::Vertex& b) {
        const GridPoint p = view.gridPoint(a);
        const GridPoint q = view.gridPoint(b);
        return std::minmax(std::make_pair(p.column, p.row), std::make_pair(q.column, q.row));
    };
    const Vector3 centre = scene.terrain->blocks[10][10].center;
    for (const float east : {40000.0f, 50000.0f}) {  // steps 1 and 2
        SCOPED_TRACE(east);
        scene.eye = Vector3{centre.x + east, centre.y, 0.0f};
        view.apply();
        scene.terrain->wireframe = 0;
        const auto filled = feedback::capture([&] { scene.terrain->draw(false); }, kBigFeedback);
        std::multiset<Edge> triangleEdges;
        int triangles = 0;
        for (const feedback::Primitive& p : filled) {
            ASSERT_EQ(p.token, static_cast<GLenum>(GL_POLYGON_TOKEN));
            ASSERT_EQ(p.vertices.size(), 3u);
            ++triangles;
            for (int i = 0; i < 3; ++i)
                triangleEdges.insert(Edge(edgeOf(p.vertices[i], p.vertices[(i + 1) % 3])));
        }
        EXPECT_GT(triangles, 0);

        scene.terrain->wireframe = 1;
        const auto lines = feedback::capture([&] { scene.terrain->draw(false); }, kBigFeedback);
        std::multiset<Edge> lineEdges;
        for (const feedback::Primitive& p : lines) {
            ASSERT_EQ(p.token, static_cast<GLenum>(GL_LINE_TOKEN));
            lineEdges.insert(Edge(edgeOf(p.vertices[0], p.vertices[1])));
        }
        EXPECT_EQ(lineEdges.size(), 3u * triangles);
        EXPECT_TRUE(lineEdges == triangleEdges);
        // Only the terrain is a wireframe: what is drawn after it is filled.
        GLint modes[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        EXPECT_EQ(modes[0], GL_FILL);
        EXPECT_EQ(modes[1], GL_FILL);
    }
}

// Blocks outside the view volume are skipped whole: behind the eye, off to
// the side, or (with a sphere that still reaches into view) a box that lies
// entirely behind the near plane.
TEST(TerrainCulling, blocksOutsideTheViewAreNotDrawn) {
    TerrainScene scene(flat);
    ASSERT_TRUE(scene.gl.ok());
    scene.rc.setSize(256, 256);
    scene.rc.setPerspective(1.5f, 330000.0f);
    const Vector3 centre = blockCentre(10, 10);
    scene.eye = Vector3{centre.x, centre.y, 500.0f};
    struct Case {
        const char* name;
        int cb, rb;
        Vector3 look, up;
        int drawn;
    };
    const Vector3 north{0, 1, 0}, up{0, 0, 1};
    const Case cases[] = {
        {"ahead", 10, 9, north, up, 1},
        {"under, looking ahead", 10, 10, north, up, 1},
        {"behind", 10, 11, north, up, 0},
        {"off to the left", 7, 10, north, up, 0},
        {"under, looking up", 10, 10, up, north, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& column : scene.terrain->tileLoaded)
            for (auto& loaded : column) loaded = 0;
        scene.giveTile(c.cb, c.rb, 200, 100, 50);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        gluLookAt(scene.eye.x, scene.eye.y, scene.eye.z, scene.eye.x + c.look.x,
                  scene.eye.y + c.look.y, scene.eye.z + c.look.z, c.up.x, c.up.y, c.up.z);
        scene.rc.updateFrustum();
        const auto sent = feedback::capture([&] { scene.terrain->draw(false); }, kBigFeedback);
        EXPECT_EQ(scene.terrain->blocksVisited, 1);
        EXPECT_EQ(scene.terrain->blocksDrawn, c.drawn);
        EXPECT_EQ(sent.empty(), c.drawn == 0);
    }
}

// Near blocks carry the detail picture, 64 repeats across the block,
// modulating the tile; far blocks and a driver without multitexture show
// the tile alone, coloured by the tint. Afterwards no texture matrix is left
// scaled and unit 0 is active.
TEST(TerrainDetail, nearBlocksModulatedByARepeatingDetail) {
    TerrainScene scene(flat);
    ASSERT_TRUE(scene.gl.ok());
    ASSERT_EQ(scene.terrain->multitexture, 1);
    scene.giveTile(10, 10, 200, 100, 50);
    scene.giveDetailTexture();
    scene.cullNothing();
    const TopDownView view = viewOverBlock(10, 10, 256, 256);
    const Vector3 centre = scene.terrain->blocks[10][10].center;
    struct Case {
        const char* name;
        uint8_t multitexture;
        float east, z;
        Vector3 tint;
        bool detailed;
        int plain[3];  // the tile's colour through the tint
    };
    const Case cases[] = {
        {"near", 1, 0, 3000, {1, 1, 1}, true, {200, 100, 50}},
        {"near, tinted", 1, 0, 3000, {0.5f, 1, 1}, true, {100, 100, 50}},
        {"beyond 35000", 1, 40000, 0, {1, 1, 1}, false, {200, 100, 50}},
        {"no multitexture", 0, 0, 3000, {1, 1, 1}, false, {200, 100, 50}},
        {"no multitexture, tinted", 0, 0, 3000, {0.5f, 1, 1}, false, {100, 100, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.terrain->multitexture = c.multitexture;
        scene.terrain->tint = c.tint;
        scene.eye = Vector3{centre.x + c.east, centre.y, c.z};
        view.apply();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ASSERT_TRUE(scene.terrain->draw(false));
        const testsupport::Picture picture = testsupport::readPicture(256, 256, false);
        if (c.multitexture != 0 && c.east == 0 && c.tint.x == 1.0f)
            testsupport::saveScreenshot(picture, "terrain_detail_near");
        // Along the middle row inside the block: the tile's colour, or half
        // of it where the grey detail texel falls.
        int transitions = 0;
        int odd = 0;
        bool previousDark = false;
        for (int x = 20; x < 236; ++x) {
            const unsigned char* p = picture.at(x, 128);
            bool dark = false;
            bool known = true;
            for (int k = 0; k < 3; ++k) {
                const int full = c.plain[k];
                const int half = full * 128 / 255;
                if (std::abs(p[k] - full) <= 3) continue;
                if (std::abs(p[k] - half) <= 3 && c.detailed) {
                    dark = true;
                    continue;
                }
                known = false;
            }
            if (!known && ++odd <= 3)
                ADD_FAILURE() << "pixel " << x << " is " << int(p[0]) << " " << int(p[1]) << " "
                              << int(p[2]);
            if (x > 20 && dark != previousDark) ++transitions;
            previousDark = dark;
        }
        // 64 repeats over about 230 pixels: a texel every 1.8 pixels.
        if (c.detailed)
            EXPECT_GT(transitions, 80);
        else
            EXPECT_EQ(transitions, 0);

        GLint active = 0;
        glGetIntegerv(GL_ACTIVE_TEXTURE_ARB, &active);
        EXPECT_EQ(active, GL_TEXTURE0_ARB);
        for (GLenum unit : {GL_TEXTURE1_ARB, GL_TEXTURE0_ARB}) {
            scene.rc.activeTexture(unit);
            GLfloat m[16];
            glGetFloatv(GL_TEXTURE_MATRIX, m);
            for (int i = 0; i < 16; ++i)
                EXPECT_EQ(m[i], i % 5 == 0 ? 1.0f : 0.0f) << "unit " << unit - GL_TEXTURE0_ARB;
            if (unit == GL_TEXTURE1_ARB) {
                EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
            }
        }
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// The bounds switch adds the block's box as twelve white edges, drawn
// without fog, lighting or texture, and leaves those switches as they were.
TEST(TerrainBounds, whiteBoxAroundEachDrawnBlock) {
    TerrainScene scene([](int c, int r) { return c + 2 * r; });
    ASSERT_TRUE(scene.gl.ok());
    scene.giveTile(10, 10, 200, 100, 50);
    scene.cullNothing();
    scene.terrain->tint = Vector3{0.3f, 0.6f, 0.9f};
    const TopDownView view = viewOverBlock(10, 10, 256, 256);
    const Vector3 centre = scene.terrain->blocks[10][10].center;
    scene.eye = Vector3{centre.x + 40000, centre.y, 0};  // plain, step 1
    view.apply();
    glEnable(GL_FOG);
    // Corners 0..3 at the lowest vertex (320 + 2 x 320), 4..7 at the
    // highest (351 + 2 x 351).
    const float x0 = 171480, x1 = 188629, y0 = -310661, y1 = -341727;
    const float corners[8][3] = {{x0, y0, 960},  {x0, y1, 960},  {x1, y1, 960},  {x1, y0, 960},
                                 {x0, y0, 1053}, {x0, y1, 1053}, {x1, y1, 1053}, {x1, y0, 1053}};
    const int edges[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const bool show : {false, true}) {
        SCOPED_TRACE(show);
        const auto sent = feedback::capture([&] { scene.terrain->draw(show); }, kBigFeedback);
        std::vector<feedback::Primitive> lines;
        int polygons = 0;
        for (const feedback::Primitive& p : sent) {
            if (p.token == GL_LINE_TOKEN) lines.push_back(p);
            if (p.token != GL_POLYGON_TOKEN) continue;
            ++polygons;
            EXPECT_NEAR(p.vertices[0].colour[0], 0.3f, 0.01f);
            EXPECT_NEAR(p.vertices[0].colour[1], 0.6f, 0.01f);
            EXPECT_NEAR(p.vertices[0].colour[2], 0.9f, 0.01f);
        }
        EXPECT_EQ(polygons, 2048);
        ASSERT_EQ(lines.size(), show ? 12u : 0u);
        std::vector<bool> found(12, false);
        for (const feedback::Primitive& line : lines) {
            for (const feedback::Vertex& v : line.vertices)
                for (int k = 0; k < 3; ++k) EXPECT_EQ(v.colour[k], 1.0f);
            bool matched = false;
            for (int e = 0; e < 12; ++e)
                for (int flip = 0; flip < 2; ++flip) {
                    const float* a = corners[edges[e][flip]];
                    const float* b = corners[edges[e][1 - flip]];
                    const feedback::Vertex& p = line.vertices[0];
                    const feedback::Vertex& q = line.vertices[1];
                    if (std::fabs(view.worldX(p) - a[0]) < 2 &&
                        std::fabs(view.worldY(p) - a[1]) < 2 &&
                        std::fabs(view.worldZ(p) - a[2]) < 1 &&
                        std::fabs(view.worldX(q) - b[0]) < 2 &&
                        std::fabs(view.worldY(q) - b[1]) < 2 &&
                        std::fabs(view.worldZ(q) - b[2]) < 1) {
                        EXPECT_FALSE(found[e]) << "edge " << e << " twice";
                        found[e] = matched = true;
                    }
                }
            EXPECT_TRUE(matched) << "a line from (" << view.worldX(line.vertices[0]) << ", "
                                 << view.worldY(line.vertices[0]) << ", "
                                 << view.worldZ(line.vertices[0]) << ")";
        }
        EXPECT_TRUE(glIsEnabled(GL_FOG));
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        GLfloat colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_NEAR(colour[0], 0.3f, 0.01f);
    }

    // On screen, under a fog that turns the ground red, the box's west edge
    // (window column 13: 1000 m of a 19149 m view over 256 pixels) stays white.
    const GLfloat red[4] = {1, 0, 0, 1};
    glFogfv(GL_FOG_COLOR, red);
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogf(GL_FOG_START, 0.0f);
    glFogf(GL_FOG_END, 500.0f);
    for (const bool show : {false, true}) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        scene.terrain->draw(show);
        const testsupport::Picture picture = testsupport::readPicture(256, 256, false);
        if (show) testsupport::saveScreenshot(picture, "terrain_bounds");
        int white = 0;
        for (int y = 40; y < 216; ++y)
            for (int x = 10; x <= 16; ++x) {
                const unsigned char* p = picture.at(x, y);
                if (p[0] == 255 && p[1] == 255 && p[2] == 255) ++white;
            }
        if (show)
            EXPECT_GE(white, 170);
        else
            EXPECT_EQ(white, 0);
        const unsigned char* ground = picture.at(128, 128);
        EXPECT_GT(ground[0], 240);
        EXPECT_LT(ground[1], 15);
    }
}

// The blocks within 55000 m in x and y are marked needed (and no others);
// every resident one among them is visited, drawn or culled.
TEST(TerrainDraw, reachMarksNeededBlocksAndCountsResidentOnes) {
    TerrainScene scene(flat);
    ASSERT_TRUE(scene.gl.ok());
    struct Case {
        const char* name;
        Vector3 eye;
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    const Case cases[] = {
        // x 185000..295000 and y -580071..-690071: 10.8 .. 17.2 blocks of
        // 17148 m, 18.7 .. 22.2 blocks of 31066 m.
        {"start", {240000, -635071, 500}, 10, 17, 18, 22},
        // Off the north-west corner the ranges are clamped to the map.
        {"corner", {1000, -1000, 600}, 0, 3, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto& column : scene.terrain->tileLoaded)
            for (auto& loaded : column) loaded = 0;
        for (auto& column : scene.terrain->blockNeeded)
            for (auto& needed : column) needed = 1;  // stale marks from another frame
        // Two resident blocks in reach, one just outside it.
        scene.giveTile(c.firstColumn, c.firstRow, 200, 100, 50);
        scene.giveTile(c.lastColumn, c.lastRow, 200, 100, 50);
        scene.giveTile(c.lastColumn + 1, c.lastRow, 200, 100, 50);
        scene.eye = c.eye;
        for (const bool visible : {true, false}) {
            if (visible) {
                scene.cullNothing();
            } else {
                for (auto& plane : scene.rc.frustum) plane[3] = -1.0e7f;  // nothing in view
            }
            ASSERT_TRUE(scene.terrain->draw(false));
            EXPECT_EQ(scene.terrain->blocksVisited, 2);
            EXPECT_EQ(scene.terrain->blocksDrawn, visible ? 2 : 0);
        }
        for (int cb = 0; cb < 32; ++cb)
            for (int rb = 0; rb < 32; ++rb) {
                const bool inReach = cb >= c.firstColumn && cb <= c.lastColumn &&
                                     rb >= c.firstRow && rb <= c.lastRow;
                EXPECT_EQ(scene.terrain->blockNeeded[cb][rb], inReach ? 1u : 0u)
                    << "block " << cb << ", " << rb;
            }
    }
}

TEST(TerrainDraw, disabledTerrainDrawsNothing) {
    TerrainScene scene(flat);
    ASSERT_TRUE(scene.gl.ok());
    scene.giveTile(10, 10, 200, 100, 50);
    scene.cullNothing();
    scene.eye = scene.terrain->blocks[10][10].center;
    scene.terrain->enabled = 0;
    const auto sent = feedback::capture([&] { EXPECT_FALSE(scene.terrain->draw(false)); });
    EXPECT_TRUE(sent.empty());
}

}  // namespace
