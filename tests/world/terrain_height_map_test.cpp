/*
 * Tests how the terrain turns a height file into a grid of vertices, what it does when that file
 * is missing or the wrong size, how it asks the rendering context for multitexture, and which
 * block a position falls in. Most tests use the TerrainFolder fixture: the height file must be
 * written before the terrain is loaded. Errors are read back from the headless platform's list of
 * message boxes. Textures are read back through OpenGL.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <limits>
#include <string>

#include "render/render_context.h"
#include "terrain_fixture.h"

namespace {

using terraintest::TerrainFolder;

// These and the very large and infinite positions below check that blockOf clamps inputs that are
// not finite.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Vertices are stored row by row, kGridSize to a row, so the index is column + row × kGridSize;
// the size_t casts do this sum in a type that is not int.
const TerrainVertex& vertexAt(const Terrain& t, int column, int row) {
    return t.vertices[static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * kGridSize];
}

TEST(TerrainHeights, samplesFollowTheCubicCurve) {
    struct Case {
        uint8_t sample;
        // The cast truncates: 255 gives 3720.45, stored as 3720, and 1 gives 0.0002, stored as 0.
        int32_t metres;  // trunc(h^3 / 255^3 x 255 x 14.59)
    };
    const Case cases[] = {
        {0, 0},       // 0
        {1, 0},       // 0.0002
        {64, 58},     // 58.82
        {128, 470},   // 470.55
        {255, 3720},  // 3720.45
    };
    // Streaming the sample as int prints it as a number rather than a character when a case fails.
    for (const Case& c : cases) EXPECT_EQ(heightOfSample(c.sample), c.metres) << int(c.sample);
}

// Samples 0, 64, 128, 255 by (column + 3 x row) mod 4, and their heights.
const uint8_t kSamples[4] = {0, 64, 128, 255};
const int32_t kSampleHeights[4] = {0, 58, 470, 3720};

TEST_F(TerrainFolder, loadBuildsTheGridFromTheHeightFile) {
    // Adding 3 × row makes neighbours differ along rows and columns alike: column 1, row 1 gives 4
    // mod 4 = 0, so sample 0.
    writeHeights([](int c, int r) { return kSamples[(c + 3 * r) % 4]; });
    auto terrain = loadTerrain();
    EXPECT_TRUE(platform::headless::messageBoxes().empty());
    ASSERT_EQ(terrain->vertices.size(), static_cast<std::size_t>(kGridSize) * kGridSize);
    EXPECT_EQ(terrain->cameraPosition, &eye);
    // Exact float equality holds because the fixture passes these same literals to load.
    EXPECT_EQ(terrain->insetU, 0.0025f);
    EXPECT_EQ(terrain->insetV, 0.0024f);
    EXPECT_EQ(terrain->tileList.count, 2);
    EXPECT_EQ(terrain->treeTextures.count, 1);
    // The detail texture is drawn 64 times across a block, so it is mipmapped.
    GLint detailFilter = 0;
    glBindTexture(GL_TEXTURE_2D, terrain->tileList.images[1].textureName);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &detailFilter);
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(detailFilter, GL_LINEAR_MIPMAP_NEAREST);
    // With no context to ask, multitexture stays 0.
    EXPECT_EQ(terrain->multitexture, 0);  // no rendering context given

    // Column 213 and row 115 lie within a thousandth of a metre below a
    // whole metre: single-precision products would round them up.
    const terraintest::GridLine columns[] = {
        {0, 0}, {1, 535}, {2, 1071}, {213, 114141}, {1023, 548203}};
    const terraintest::GridLine rows[] = {
        {0, 0}, {1, -970}, {3, -2912}, {115, -111643}, {1023, -993146}};
    for (const auto& column : columns) {
        for (const auto& row : rows) {
            SCOPED_TRACE(std::to_string(column.index) + "," + std::to_string(row.index));
            const TerrainVertex& v = vertexAt(*terrain, column.index, row.index);
            EXPECT_EQ(v.x, column.metres);
            EXPECT_EQ(v.y, row.metres);
            // Column 213, row 115: 213 + 345 = 558, and 558 mod 4 = 2, so sample 128 and a height
            // of 470.
            EXPECT_EQ(v.z, kSampleHeights[(column.index + 3 * row.index) % 4]);
        }
    }
}

TEST_F(TerrainFolder, heightFileFaultsLeaveFlatGroundAndSayWhy) {
    struct Case {
        const char* name;
        long bytes;  // -1: no file
        const char* message;  // null: none
    };
    const long whole = static_cast<long>(kGridSize) * kGridSize;
    const Case cases[] = {
        {"missing", -1, "Can't find the height data file *.raw!"},
        {"empty", 0, "Can't get terrain data!(memory error)"},
        {"short", 1500, "Can't get terrain data!(memory error)"},
        {"one byte short", whole - 1, "Can't get terrain data!(memory error)"},
        {"whole", whole, nullptr},
        {"one byte long", whole + 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir.path() + "/data/tkorea/hight.raw");
        // Every byte is 0xff, so each vertex that was read stands at the height of sample 255,
        // which is 3720 m.
        if (c.bytes >= 0) dir.writeFile("data/tkorea/hight.raw", std::string(c.bytes, '\xff'));
        platform::headless::clearMessageBoxes();
        Terrain terrain;
        // load still succeeds when the heights are faulty; the only sign of the fault is the
        // message box.
        EXPECT_TRUE(terrain.load(&eye, nullptr, "data/tkorea/", 0.0025f, 0.0024f));
        const auto& boxes = platform::headless::messageBoxes();
        if (c.message == nullptr) {
            EXPECT_TRUE(boxes.empty());
        } else {
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].text, c.message);
            EXPECT_EQ(boxes[0].title, "Error");
        }
        // What was read stands at 3720 m; the rest of the map is flat at 0.
        ASSERT_EQ(terrain.vertices.size(), static_cast<std::size_t>(whole));
        long high = 0;
        // firstFlat stays at whole when no vertex is flat. This is the case when the whole file
        // was read.
        long firstFlat = whole;
        for (long i = 0; i < whole; ++i) {
            if (terrain.vertices[i].z == 3720) ++high;
            else if (terrain.vertices[i].z == 0 && firstFlat == whole) firstFlat = i;
        }
        // Bytes past the grid are ignored, so an extra byte still gives whole. With 1500 bytes,
        // vertices 0 to 1499 are high and vertex 1500 is the first flat one.
        long read = c.bytes < 0 ? 0 : (c.bytes < whole ? c.bytes : whole);
        EXPECT_EQ(high, read);
        EXPECT_EQ(firstFlat, read);
        // The x and y positions come from the grid index alone, so they stay in place whatever the
        // height file held.
        EXPECT_EQ(vertexAt(terrain, 1023, 1023).x, 548203);
        EXPECT_EQ(vertexAt(terrain, 1023, 1023).y, -993146);
    }
}

TEST_F(TerrainFolder, multitextureIsAskedOfTheRenderingContext) {
    writeHeights([](int, int) { return 0; });
    RenderContext context;
    Terrain terrain;
    ASSERT_TRUE(terrain.load(&eye, &context, "data/tkorea/", 0.0035f, 0.0038f));
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    bool offered = extensions != nullptr &&
                   std::string(" ") .append(extensions).append(" ").find(" GL_ARB_multitexture ") !=
                       std::string::npos;
    // The flag follows the context's extension list, so the test passes both with and without the
    // extension.
    EXPECT_EQ(terrain.multitexture, offered ? 1 : 0);
    EXPECT_EQ(terrain.renderContext, &context);
    EXPECT_EQ(terrain.defaultInsetU, 0.0035f);
    EXPECT_EQ(terrain.defaultInsetV, 0.0038f);
}

TEST(TerrainBlocks, positionsFallInTheirBlock) {
    struct Case {
        const char* name;
        Vector3 position;
        int column, row;
    };
    // Blocks are 17148 m wide (east) and 31066 m high (south).
    const Case cases[] = {
        {"origin", {0, 0, 0}, 0, 0},
        {"west of the map", {-5, 0, 0}, 0, 0},
        {"west, second row", {-5, -40000, 0}, 0, 1},
        {"north of the map", {1000, 5000, 0}, 0, 0},
        {"just before the corner of block (1, 1)", {17147.9f, -31065.9f, 0}, 0, 0},
        {"corner of block (1, 1)", {17148, -31066, 0}, 1, 1},
        {"start position", {240000, -635071, 500}, 13, 20},
        {"beyond the last block", {1.0e9f, -1.0e9f, 0}, 31, 31},
        {"infinitely far", {kInf, -kInf, 0}, 31, 31},
        {"nowhere", {kNaN, kNaN, 0}, 0, 0},
    };
    // blockOf is called without load, on a default-constructed terrain. Position 240000, -635071
    // gives 240000 / 17148 = 13.99, so column 13, and 635071 / 31066 = 20.44, so row 20.
    Terrain terrain;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlockIndex b = terrain.blockOf(c.position);
        EXPECT_EQ(b.column, c.column);
        EXPECT_EQ(b.row, c.row);
    }
}

}  // namespace
