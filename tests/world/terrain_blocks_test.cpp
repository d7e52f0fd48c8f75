// Block preparation and the shared texture-coordinate table, against values
// worked out from the grid formula by hand.
#include <gtest/gtest.h>

#include <memory>

#include "world/terrain.h"
#include "world/terrain_scene.h"

namespace {

using terrain_test::fillGrid;

struct Corner {
    float x, y;
};

TEST(BlockPreparation, placeHeightsSphereAndBoxOfChosenBlocks) {
    testsupport::GlTestContext gl(16, 16);
    ASSERT_TRUE(gl.ok());
    RenderContext context;
    auto terrain = std::make_unique<Terrain>();
    // A slope: z = c + 2r metres.
    fillGrid(*terrain, [](int c, int r) { return c + 2 * r; });
    Vector3 eye;
    terrain->cameraPosition = &eye;
    terrain->renderContext = &context;
    terrain->insetU = 0.004f;
    terrain->insetV = 0.005f;
    terrain->prepareBlocks();

    struct Case {
        int block[2];     // column block, row block
        float height[2];  // lowest, highest
        Vector3 centre;
        Corner low[4];  // corners 0..3; 4..7 are the same at maxHeight
    };
    const Case cases[] = {
        // Heights over columns 320..351 and rows 640..671 only (32 x 32):
        // the vertex at column 352 or row 672 belongs to the next block.
        {{10, 20},
         {1600, 1693},
         {179787.045f, -636370.794f, 0},
         {{171480, -621323}, {171480, -652389}, {188629, -652389}, {188629, -621323}}},
        {{0, 0},
         {0, 93},
         {8306.108f, -15047.669f, 0},
         {{0, 0}, {0, -31066}, {17148, -31066}, {17148, 0}}},
        // The last block's far corners stop at column and row 1023.
        {{31, 31},
         {2976, 3069},
         {539896.914f, -978098.513f, 0},
         {{531590, -963050}, {531590, -993146}, {548203, -993146}, {548203, -963050}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "block " << c.block[0] << ", " << c.block[1]);
        const TerrainBlock& b = terrain->blocks[c.block[0]][c.block[1]];
        EXPECT_EQ(b.firstColumn, 32 * c.block[0]);
        EXPECT_EQ(b.firstRow, 32 * c.block[1]);
        EXPECT_EQ(b.vertices, terrain->vertices.data());
        EXPECT_EQ(b.texCoords, terrain->texCoords.data());
        EXPECT_EQ(b.cameraPosition, &eye);
        EXPECT_EQ(b.renderContext, &context);
        EXPECT_FLOAT_EQ(b.insetU, 0.004f);
        EXPECT_FLOAT_EQ(b.insetV, 0.005f);
        EXPECT_FLOAT_EQ(b.minHeight, c.height[0]);
        EXPECT_FLOAT_EQ(b.maxHeight, c.height[1]);
        EXPECT_NEAR(b.center.x, c.centre.x, 0.1f);
        EXPECT_NEAR(b.center.y, c.centre.y, 0.1f);
        EXPECT_EQ(b.center.z, 0.0f);
        // Half-diagonal of 31 x 31 cells, 17187.896 m, times 1.3.
        EXPECT_NEAR(b.radius, 22344.27f, 0.05f);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(b.box[i].x, c.low[i].x);
            EXPECT_EQ(b.box[i].y, c.low[i].y);
            EXPECT_EQ(b.box[i].z, c.height[0]);
            EXPECT_EQ(b.box[i + 4].x, c.low[i].x);
            EXPECT_EQ(b.box[i + 4].y, c.low[i].y);
            EXPECT_EQ(b.box[i + 4].z, c.height[1]);
        }
    }
}

// The sphere grows to the highest or deepest point when that is farther
// than the half-diagonal; 1.3 times whichever wins.
TEST(BlockPreparation, radiusFollowsExtremeHeights) {
    auto terrain = std::make_unique<Terrain>();
    fillGrid(*terrain, [](int c, int r) {
        if (c == 5 * 32 + 7 && r == 5 * 32 + 9) return 30000;   // block (5, 5)
        if (c == 6 * 32 + 1 && r == 5 * 32 + 2) return -40000;  // block (6, 5)
        if (c == 7 * 32 + 3 && r == 5 * 32 + 3) return 30000;   // block (7, 5)
        if (c == 7 * 32 + 4 && r == 5 * 32 + 3) return -20000;
        if (c == 8 * 32 + 4 && r == 5 * 32 + 3) return -10000;  // block (8, 5)
        if (c == 10 * 32 && r == 5 * 32 + 3) return 50000;      // block (10, 5), not (9, 5)
        return 0;
    });
    terrain->prepareBlocks();
    struct Case {
        int cb;
        float radius, minHeight, maxHeight;
    };
    const Case cases[] = {
        {5, 39000.0f, 0.0f, 30000.0f},      {6, 52000.0f, -40000.0f, 0.0f},
        {7, 39000.0f, -20000.0f, 30000.0f}, {8, 22344.27f, -10000.0f, 0.0f},
        {9, 22344.27f, 0.0f, 0.0f},         {10, 65000.0f, 0.0f, 50000.0f},
    };
    for (const Case& c : cases) {
        const TerrainBlock& b = terrain->blocks[c.cb][5];
        EXPECT_NEAR(b.radius, c.radius, 0.05f) << "block " << c.cb;
        EXPECT_EQ(b.minHeight, c.minHeight) << "block " << c.cb;
        EXPECT_EQ(b.maxHeight, c.maxHeight) << "block " << c.cb;
    }
}

// u = (x - x0) / 17148, v = 1 - |y - y0| / 31066 from block (0, 0); edges
// pulled in by the insets in effect when the table is built.
TEST(TexCoordTable, pairsOfEveryLevelInDrawingOrder) {
    struct Pair {
        int index;  // pair index from the start of the table
        float u, v;
    };
    struct Insets {
        float u, v;
    };
    const Insets insets[] = {{0.0025f, 0.0024f}, {0.0035f, 0.0038f}};
    for (const Insets& in : insets) {
        SCOPED_TRACE(testing::Message() << "insets " << in.u << ", " << in.v);
        auto terrain = std::make_unique<Terrain>();
        fillGrid(*terrain, [](int, int) { return 0; });
        terrain->insetU = in.u;
        terrain->insetV = in.v;
        terrain->prepareBlocks();
        ASSERT_EQ(terrain->texCoords.size(), 4u * 4608u * 2u);
        const float lowU = in.u, highU = 1.0f - in.u, lowV = in.v, highV = 1.0f - in.v;
        const Pair pairs[] = {
            // Step 1: strips of 33 columns, 66 pairs each.
            {0, lowU, highV},             // (0, 0)
            {1, lowU, 0.9687762f},        // (0, 1): 1 - 970 / 31066
            {2, 0.0311990f, highV},       // (1, 0): 535 / 17148
            {3, 0.0311990f, 0.9687762f},  // (1, 1)
            {64, highU, highV},           // (32, 0)
            {65, highU, 0.9687762f},      // (32, 1)
            {66, lowU, 0.9687762f},       // second strip starts at (0, 1)
            {2110, highU, 0.0312560f},    // (32, 31): 1 - 30095 / 31066
            {2111, highU, lowV},          // (32, 32), the last of step 1
            // Step 2 from pair 4608.
            {4608, lowU, highV},
            {4609, lowU, 0.9375201f},   // (0, 2): 1 - 1941 / 31066
            {4610, 0.0624563f, highV},  // (2, 0): 1071 / 17148
            {4608 + 543, highU, lowV},  // 16 strips of 34 pairs
            // Step 4 from pair 9216.
            {9216, lowU, highV},
            {9217, lowU, 0.8750080f},   // (0, 4): 1 - 3883 / 31066
            {9218, 0.1249708f, highV},  // (4, 0): 2143 / 17148
            {9216 + 143, highU, lowV},
            // Step 8 from pair 13824.
            {13824, lowU, highV},
            {13825, lowU, 0.7500161f},  // (0, 8): 1 - 7766 / 31066
            {13826, 0.25f, highV},      // (8, 0): 4287 / 17148
            {13827, 0.25f, 0.7500161f},
            {13824 + 39, highU, lowV},
        };
        for (const Pair& p : pairs) {
            EXPECT_NEAR(terrain->texCoords[2 * p.index], p.u, 1e-6f) << "pair " << p.index;
            EXPECT_NEAR(terrain->texCoords[2 * p.index + 1], p.v, 1e-6f) << "pair " << p.index;
        }
    }
}

}  // namespace
