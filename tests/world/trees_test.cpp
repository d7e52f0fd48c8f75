// Trees drawn as crossed quads (checked through GL feedback and read-back
// pixels) and scattered by the generator over a hand-made terrain whose tile
// pixels and ground heights are chosen block by block.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "render/render_context.h"
#include "support/feedback.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"
#include "world/terrain.h"

namespace {

TreeRecord tree(float x, float y, float z, float size) {
    TreeRecord t;
    t.position = Vector3(x, y, z);
    t.size = size;
    return t;
}

// An orthographic view in which a world point (x, y, z) lands on window
// column x + 2y - 100 and row z, at depth (y + 500) / 2000; both quads of a
// tree keep an area on screen, and every vertex can be worked out by hand.
class TreeDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        glViewport(0, 0, 256, 256);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 256, 0, 256, 0, 2000);
        glMatrixMode(GL_MODELVIEW);
        const GLfloat view[16] = {1, 0, 0, 0, 2, 0, -1, 0, 0, 1, 0, 0, -100, 0, -500, 1};
        glLoadMatrixf(view);
        rc.updateFrustum();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        // Texel 0 too transparent for the alpha test, texel 1 blended at 0.6.
        const unsigned char texels[8] = {255, 0, 0, 51, 255, 0, 0, 153};
        texture = testsupport::makeTestTexture(2, 1, GL_RGBA, texels);
        block.renderContext = &rc;
    }
    void TearDown() override { glDeleteTextures(1, &texture); }

    void plant(const std::vector<TreeRecord>& trees) {
        block.trees = trees;
        block.treeCount = static_cast<int32_t>(trees.size());
    }

    testsupport::GlTestContext gl{256, 256};
    RenderContext rc;
    TerrainBlock block;
    GLuint texture = 0;
};

struct Corner {
    float x, y, z, s, t;
};

// The tree at (100, 50, 20), 30 m tall, so its quads are 10 m each side of the trunk.
const Corner kTreeCorners[8] = {
    {90, 20, 0.275f, 0, 0},  {110, 20, 0.275f, 1, 0}, {110, 50, 0.275f, 1, 1},
    {90, 50, 0.275f, 0, 1},  {120, 20, 0.28f, 0, 0},  {80, 20, 0.27f, 1, 0},
    {80, 50, 0.27f, 1, 1},   {120, 50, 0.28f, 0, 1},
};

bool matches(const feedback::Vertex& v, const Corner& c) {
    return std::fabs(v.x - c.x) < 1e-3f && std::fabs(v.y - c.y) < 1e-3f &&
           std::fabs(v.z - c.z) < 1e-5f && std::fabs(v.tex[0] - c.s) < 1e-6f &&
           std::fabs(v.tex[1] - c.t) < 1e-6f;
}

TEST_F(TreeDrawing, twoCrossedQuadsStandOnTheFootOfEachVisibleTree) {
    // The second tree's foot is below the view, its crown (up to 50 m) inside it.
    plant({tree(150, 50, -10, 60), tree(100, 50, 20, 30)});
    glColor4f(1, 0, 0, 0.5f);
    bool drawn = false;
    std::vector<feedback::Primitive> sent =
        feedback::capture([&] { drawn = block.drawTrees(texture); });
    EXPECT_TRUE(drawn);

    std::vector<feedback::Vertex> vertices;
    for (const feedback::Primitive& p : sent) {
        EXPECT_EQ(p.token, static_cast<GLenum>(GL_POLYGON_TOKEN));
        vertices.insert(vertices.end(), p.vertices.begin(), p.vertices.end());
    }
    for (const Corner& c : kTreeCorners) {
        bool found = false;
        for (const feedback::Vertex& v : vertices) found = found || matches(v, c);
        EXPECT_TRUE(found) << "corner " << c.x << "," << c.y << " tex " << c.s << "," << c.t;
    }
    for (const feedback::Vertex& v : vertices) {
        bool expected = false;
        for (const Corner& c : kTreeCorners) expected = expected || matches(v, c);
        EXPECT_TRUE(expected) << "stray vertex " << v.x << "," << v.y << "," << v.z;
        for (float channel : v.colour) EXPECT_FLOAT_EQ(channel, 1.0f);
    }
}

// Read back at mid-height (row 35): the quad facing away still shows with
// culling on before the draw; texel 0 is dropped by the alpha test; texel 1
// is blended at 0.6 over black.
TEST_F(TreeDrawing, transparentTexelsAreDroppedAndTheRestBlended) {
    plant({tree(100, 50, 20, 30)});
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    ASSERT_TRUE(block.drawTrees(texture));
    testsupport::Picture picture = testsupport::readPicture(256, 256, false);
    testsupport::saveScreenshot(picture, "tree_quads");
    struct Case {
        int column;
        int red;
    };
    const Case cases[] = {
        {70, 0},    // beside both quads
        {85, 153},  // the quad facing away, texel 1
        {95, 153},  // texel 0 of the facing quad dropped over texel 1 of the other
        {105, 153}, // texel 1 of the facing quad, the other's texel 0 dropped
        {115, 0},   // texel 0 of the quad facing away only
        {130, 0},
    };
    for (const Case& c : cases) {
        const unsigned char* rgb = picture.at(c.column, 255 - 35);
        EXPECT_NEAR(rgb[0], c.red, 2) << "column " << c.column;
        EXPECT_EQ(rgb[1], 0) << "column " << c.column;
    }
    for (int row : {10, 60}) EXPECT_EQ(picture.at(100, 255 - row)[0], 0) << "row " << row;
}

TEST_F(TreeDrawing, alphaTestAndBlendingEndOffAndCullingAsItWas) {
    plant({tree(100, 50, 20, 30)});
    for (bool culling : {false, true}) {
        if (culling)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        glEnable(GL_ALPHA_TEST);
        glEnable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, 0);
        ASSERT_TRUE(block.drawTrees(texture));
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE), culling ? GL_TRUE : GL_FALSE);
        EXPECT_EQ(glIsEnabled(GL_ALPHA_TEST), GL_FALSE);
        EXPECT_EQ(glIsEnabled(GL_BLEND), GL_FALSE);
        GLint value = 0;
        glGetIntegerv(GL_ALPHA_TEST_FUNC, &value);
        EXPECT_EQ(value, GL_GREATER);
        GLfloat reference = 0;
        glGetFloatv(GL_ALPHA_TEST_REF, &reference);
        EXPECT_FLOAT_EQ(reference, 0.3f);
        glGetIntegerv(GL_BLEND_SRC, &value);
        EXPECT_EQ(value, GL_SRC_ALPHA);
        glGetIntegerv(GL_BLEND_DST, &value);
        EXPECT_EQ(value, GL_ONE_MINUS_SRC_ALPHA);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
        EXPECT_EQ(static_cast<GLuint>(value), texture);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// Nothing to draw sends nothing and leaves culling as it was.
TEST_F(TreeDrawing, nothingIsDrawnWithoutTreesTextureOrContext) {
    struct Case {
        const char* what;
        std::vector<TreeRecord> trees;
        bool withTexture;
        bool withContext;
    };
    const Case cases[] = {
        {"no trees", {}, true, true},
        {"no texture", {tree(100, 50, 20, 30)}, false, true},
        {"no rendering context", {tree(100, 50, 20, 30)}, true, false},
        {"every foot outside the view", {tree(100, 50, -1, 30), tree(400, 50, 20, 30)}, true, true},
    };
    for (const Case& c : cases) {
        plant(c.trees);
        block.renderContext = c.withContext ? &rc : nullptr;
        glEnable(GL_CULL_FACE);
        glDisable(GL_ALPHA_TEST);
        glDisable(GL_BLEND);
        bool drawn = true;
        std::vector<feedback::Primitive> sent =
            feedback::capture([&] { drawn = block.drawTrees(c.withTexture ? texture : 0); });
        EXPECT_FALSE(drawn) << c.what;
        EXPECT_TRUE(sent.empty()) << c.what;
        EXPECT_EQ(glIsEnabled(GL_CULL_FACE), GL_TRUE) << c.what;
    }
}

// ---- the generator

constexpr int kOutside = 1000;  // a grid index past the map, for open ranges

int32_t gridX(int c) { return static_cast<int32_t>(std::trunc(c * 535.8779296875)); }
int32_t gridY(int r) { return static_cast<int32_t>(std::trunc(-(r * 970.8173828125))); }

struct ReadTree {
    double x, y, z, size;
    int kind;
};

// The block's rectangle as its box gives it: 32 cells from its first vertex.
struct Rectangle {
    double x0, y0, width, height;
    double fx(double x) const { return (x - x0) / width; }   // 0 west .. 1 east
    double fy(double y) const { return (y0 - y) / height; }  // 0 north .. 1 south
};

Rectangle rectangleOf(int cb, int rb) {
    const int c0 = 32 * cb, r0 = 32 * rb;
    const int c1 = std::min(c0 + 32, 1023), r1 = std::min(r0 + 32, 1023);
    return {static_cast<double>(gridX(c0)), static_cast<double>(gridY(r0)),
            static_cast<double>(gridX(c1) - gridX(c0)),
            static_cast<double>(gridY(r0) - gridY(r1))};
}

struct Rgba {
    unsigned char r, g, b, a;
};
const Rgba kForest{70, 90, 60, 255};
const Rgba kGrass{120, 150, 60, 255};

class TreeGenerator : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        std::filesystem::create_directory("out");
        terrain = std::make_unique<Terrain>();
        // No tile files here: only the blocks given a tile below have one.
        terrain->folder = "no-terrain/";
        terrain->vertices.resize(static_cast<size_t>(kGridSize) * kGridSize);
        for (int r = 0; r < kGridSize; ++r)
            for (int c = 0; c < kGridSize; ++c) {
                TerrainVertex& v = terrain->vertices[c + r * kGridSize];
                v.x = gridX(c);
                v.y = gridY(r);
                v.z = 200;
            }
        for (int cb = 0; cb < kBlocksPerSide; ++cb)
            for (int rb = 0; rb < kBlocksPerSide; ++rb) frame(cb, rb);
    }

    // Centre and box corners as block preparation makes them (heights aside).
    void frame(int cb, int rb) {
        TerrainBlock& b = terrain->blocks[cb][rb];
        b.firstColumn = 32 * cb;
        b.firstRow = 32 * rb;
        const float x0 = b.firstColumn * kCellSizeX, y0 = -b.firstRow * kCellSizeY;
        b.center = Vector3(x0 + 31 * kCellSizeX * 0.5f, y0 - 31 * kCellSizeY * 0.5f, 0);
        const int c0 = b.firstColumn, r0 = b.firstRow;
        const int c1 = std::min(c0 + 32, 1023), r1 = std::min(r0 + 32, 1023);
        const int corners[4][2] = {{c0, r0}, {c0, r1}, {c1, r1}, {c1, r0}};
        for (int i = 0; i < 8; ++i)
            b.box[i] = Vector3(static_cast<float>(gridX(corners[i % 4][0])),
                               static_cast<float>(gridY(corners[i % 4][1])), 0);
    }

    // Grid columns c0..c1 and rows r0..r1, both inclusive, at height z.
    void raise(int c0, int c1, int r0, int r1, int32_t z) {
        for (int r = r0; r <= std::min(r1, kGridSize - 1); ++r)
            for (int c = c0; c <= std::min(c1, kGridSize - 1); ++c)
                terrain->vertices[c + r * kGridSize].z = z;
    }

    // A resident tile whose pixel copy holds the given pixels, bottom row
    // first, as 24 or 32-bit; bytes may be cut short or padded past the
    // declared size.
    TextureImage& giveTile(int cb, int rb, uint32_t width, uint32_t height,
                           const std::vector<Rgba>& pixels, uint32_t bits = 24) {
        auto library = std::make_unique<TextureLibrary>();
        TextureImage& image = library->images[0];
        image.width = width;
        image.height = height;
        image.bitsPerPixel = bits;
        for (const Rgba& p : pixels) {
            image.pixels.insert(image.pixels.end(), {p.r, p.g, p.b});
            if (bits == 32) image.pixels.push_back(p.a);
        }
        library->count = 1;
        terrain->tileTextures[cb][rb] = std::move(library);
        terrain->tileLoaded[cb][rb] = 1;
        return image;
    }

    static std::string fileOf(int cb, int rb) {
        char name[32];
        std::snprintf(name, sizeof name, "out/%03d-%03d.tre", cb, rb);
        return name;
    }

    // The block's file read back line by line, apart from the code under test.
    std::vector<ReadTree> treesOf(int cb, int rb) {
        bool exists = false;
        std::string text = dir.readFile(fileOf(cb, rb), &exists);
        EXPECT_TRUE(exists) << fileOf(cb, rb);
        std::vector<ReadTree> trees;
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            ReadTree t{};
            if (std::sscanf(line.c_str(), "D%lf,%lf,%lf,%lf,%d", &t.x, &t.y, &t.z, &t.size,
                            &t.kind) == 5)
                trees.push_back(t);
            start = end + 1;
        }
        return trees;
    }

    std::vector<std::string> filesWritten() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator("out"))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    testsupport::TempWorkingDir dir;
    testsupport::GlTestContext gl{64, 64};
    std::unique_ptr<Terrain> terrain;
};

// Each block below is given a tile whose forest lies in one known part;
// every tree must stand in that part, and some must stand in its far corner.
TEST_F(TreeGenerator, treesStandOnTheForestPixelsOfTheirTile) {
    struct Case {
        const char* what;
        int cb, rb;
        double fxBelow, fxFrom, fyBelow;  // where trees may stand
        double someFyBelow;               // some tree stands north of this
    };
    // West half of the columns.
    giveTile(1, 1, 4, 1, {kForest, kForest, kGrass, kGrass});
    // Memory rows 2 and 3 of 4: rows run bottom first, row 3 is the north
    // edge; the lookup lands rows 3, 3, 2, 1 on the four quarters north to south.
    giveTile(3, 1, 1, 4, {kGrass, kGrass, kForest, kForest});
    // 32-bit pixels: forest in the east one, and the west one's alpha and
    // the east one's red and green would not read as forest.
    giveTile(5, 1, 2, 1, {{200, 200, 200, 70}, {70, 90, 60, 255}}, 32);
    // Two rows and a third past the declared size: the north half looks up
    // row 2, held to row 1, the forest.
    giveTile(7, 1, 1, 2, {kGrass, kForest, kGrass});
    const Case cases[] = {
        {"west columns", 1, 1, 0.5, 0.0, 1.0, 1.0},
        {"north rows", 3, 1, 1.0, 0.0, 0.75, 0.25},
        {"32-bit east pixel", 5, 1, 1.0, 0.5, 1.0, 1.0},
        {"north edge held to the top row", 7, 1, 1.0, 0.0, 1.0, 0.5},
    };
    terrain->generateTrees(40, 19.0f, 45.0f, 3, "out/");

    const double slack = 1e-5;  // the file's 0.1 m rounding
    for (const Case& c : cases) {
        const Rectangle rect = rectangleOf(c.cb, c.rb);
        std::vector<ReadTree> trees = treesOf(c.cb, c.rb);
        EXPECT_EQ(trees.size(), 40u) << c.what;
        bool farCorner = false;
        for (const ReadTree& t : trees) {
            EXPECT_GE(rect.fx(t.x), c.fxFrom - slack) << c.what;
            EXPECT_LT(rect.fx(t.x), c.fxBelow + slack) << c.what;
            EXPECT_GE(rect.fy(t.y), -slack) << c.what;
            EXPECT_LT(rect.fy(t.y), c.fyBelow + slack) << c.what;
            EXPECT_DOUBLE_EQ(t.z, 200.0) << c.what;
            EXPECT_GE(t.size, 19.0) << c.what;
            EXPECT_LE(t.size, 45.0) << c.what;
            EXPECT_TRUE(t.kind >= 0 && t.kind <= 2) << c.what;
            if (rect.fy(t.y) < c.someFyBelow) farCorner = true;
        }
        EXPECT_TRUE(farCorner) << c.what;
    }
}

// Forest all over the block; the ground is 200 m west of the block's middle
// column and 50 m from it on. In the cell between, the ground falls from 200
// to 50 m; no tree may stand where it is below 100 m.
TEST_F(TreeGenerator, noTreeGrowsBelowAGroundOfOneHundredMetres) {
    const int cb = 2, rb = 4;
    const int middle = 32 * cb + 16;
    raise(middle, kOutside, 0, kOutside, 50);
    giveTile(cb, rb, 1, 1, {kForest});
    terrain->generateTrees(60, 19.0f, 45.0f, 3, "out/");

    std::vector<ReadTree> trees = treesOf(cb, rb);
    EXPECT_EQ(trees.size(), 60u);
    for (const ReadTree& t : trees) {
        EXPECT_GE(t.z, 100.0) << t.x;
        EXPECT_LT(t.x, gridX(middle)) << t.z;
        if (t.x < gridX(middle - 1)) {
            EXPECT_DOUBLE_EQ(t.z, 200.0) << t.x;
        }
    }
}

TEST_F(TreeGenerator, writesTheCountLineThenOneRecordPerLine) {
    giveTile(6, 9, 1, 1, {kForest});
    terrain->generateTrees(3, 30.0f, 30.0f, 1, "out/");

    std::string text = dir.readFile(fileOf(6, 9));
    const std::regex format(
        "T3\n(\nD(-?[0-9]+\\.[0-9]),(-?[0-9]+\\.[0-9]),200\\.0,30\\.0,0){3}");
    EXPECT_TRUE(std::regex_match(text, format)) << text;
    const Rectangle rect = rectangleOf(6, 9);
    for (const ReadTree& t : treesOf(6, 9)) {
        EXPECT_TRUE(rect.fx(t.x) >= 0 && rect.fx(t.x) <= 1) << t.x;
        EXPECT_TRUE(rect.fy(t.y) >= 0 && rect.fy(t.y) <= 1) << t.y;
    }
}

TEST_F(TreeGenerator, forestIsEveryColourInsideTheBoundsAndNoOther) {
    struct Case {
        Rgba colour;
        bool forest;
    };
    const Case cases[] = {
        {{60, 80, 48, 255}, true},   {{88, 108, 83, 255}, true},  {{74, 94, 65, 255}, true},
        {{89, 108, 83, 255}, false}, {{59, 94, 65, 255}, false},  {{88, 109, 83, 255}, false},
        {{74, 79, 65, 255}, false},  {{88, 108, 84, 255}, false}, {{74, 94, 47, 255}, false},
    };
    const int count = static_cast<int>(sizeof cases / sizeof cases[0]);
    for (int i = 0; i < count; ++i) giveTile(2 * i, 3, 1, 1, {cases[i].colour});
    terrain->generateTrees(3, 19.0f, 45.0f, 3, "out/");
    for (int i = 0; i < count; ++i) {
        const Rgba& c = cases[i].colour;
        EXPECT_EQ(dir.fileExists(fileOf(2 * i, 3)), cases[i].forest)
            << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
}

// Blocks without a tile, with a pixel copy that is missing or shorter than
// its size, without forest or without high ground get no file; nothing is
// read past a pixel copy's end.
TEST_F(TreeGenerator, onlyBlocksWithTreesGetAFile) {
    giveTile(4, 4, 1, 1, {kForest});                                  // the one with trees
    giveTile(6, 4, 2, 2, {});                                         // no pixel copy
    giveTile(8, 4, 2, 2, {kForest, kForest, kForest});                // one pixel short
    giveTile(10, 4, 2, 2, {kForest, kForest, kForest, kForest}, 16);  // not 24 or 32 bits
    giveTile(12, 4, 1, 1, {kGrass});
    giveTile(14, 4, 1, 1, {kForest});
    raise(32 * 14, 32 * 15, 32 * 4, 32 * 5, 50);
    terrain->generateTrees(5, 19.0f, 45.0f, 3, "out/");
    EXPECT_EQ(filesWritten(), std::vector<std::string>{"004-004.tre"});
}

}  // namespace
