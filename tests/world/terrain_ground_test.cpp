#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <future>
#include <limits>

#include "terrain_fixture.h"

namespace {

using terraintest::TerrainFolder;

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// Heights (m) of the samples used: 0 -> 0, 64 -> 58, 128 -> 470, 255 -> 3720.
uint8_t groundSample(int c, int r) {
    // Cell (2, 3): corners (2, 3) 0 m, (2, 4) 470 m, (3, 3) 3720 m, (3, 4) 58 m.
    if (c == 2 && r == 3) return 0;
    if (c == 2 && r == 4) return 128;
    if (c == 3 && r == 3) return 255;
    if (c == 3 && r == 4) return 64;
    // A plateau over columns 0..2 of rows 10 and 11, and over rows 0..2 of
    // columns 20 and 21: the last metre before column 1 and before row 1
    // belongs to it.
    if (c <= 2 && (r == 10 || r == 11)) return 255;
    if (r <= 2 && (c == 20 || c == 21)) return 255;
    // A step: a ramp from 0 m at column 99 (x 53051) to 3720 m at column 100
    // (x 53587) over rows 40..60.
    if (c >= 100 && r >= 40 && r <= 60) return 255;
    // A valley: walls 3720 m high over columns 0..4 and 6..10 of rows 70..80,
    // its floor at 0 m along column 5 (x 2679); the walls fall 3720 m in 536 m.
    if (r >= 70 && r <= 80 && c <= 10) return c == 5 ? 0 : 255;
    if (c == 1023 || r == 1023) return 255;
    return 0;
}

class TerrainGround : public TerrainFolder {
protected:
    void SetUp() override {
        TerrainFolder::SetUp();
        writeHeights(groundSample);
        terrain = loadTerrain();
    }

    std::unique_ptr<Terrain> terrain;
};

TEST_F(TerrainGround, groundUnderPointsIsThePlaneOfTheirTriangle) {
    struct Case {
        const char* name;
        Vector3 position;
        float ground;  // m
    };
    // Cell (2, 3) spans x 1071..1607 (536 m) and y -2912..-3883 (971 m).
    const Case cases[] = {
        {"on vertex (3, 3)", {1607.0f, -2912.0f, 5000.0f}, 3720.0f},
        {"on vertex (2, 4)", {1071.0f, -3883.0f, 0.0f}, 470.0f},
        // A quarter across and down: 0 + 0.25 x 3720 + 0.25 x 470.
        {"first triangle", {1205.0f, -3154.75f, 0.0f}, 1047.5f},
        // Three quarters across and down: 58 + 0.25 x (470 - 58) + 0.25 x (3720 - 58).
        {"second triangle", {1473.0f, -3640.25f, 0.0f}, 1076.5f},
        // Halfway along the diagonal from (3, 3) to (2, 4): (3720 + 470) / 2.
        {"on the diagonal", {1339.0f, -3397.5f, 0.0f}, 2095.0f},
        // Column 1 lies at x 535, row 1 at y -970: these points are on the plateau.
        {"just past column 1", {535.5f, -10000.0f, 0.0f}, 3720.0f},
        {"just past row 1", {10817.0f, -970.5f, 0.0f}, 3720.0f},
        {"on the last column", {548203.0f, -500000.0f, 0.0f}, 3720.0f},
        {"beyond the last column", {548204.0f, -500000.0f, 0.0f}, 0.0f},
        {"beyond the last row", {100000.0f, -993147.0f, 0.0f}, 0.0f},
        {"west of the map", {-5.0f, -5000.0f, 0.0f}, 0.0f},
        {"north of the map", {1205.0f, 5000.0f, 0.0f}, 0.0f},
        {"far away", {1.0e9f, -1.0e9f, 0.0f}, 0.0f},
        {"far the other way", {-1.0e30f, 1.0e30f, 0.0f}, 0.0f},
        {"infinitely far", {kInf, -kInf, 0.0f}, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 g = terrain->groundPoint(c.position);
        EXPECT_EQ(g.x, c.position.x);
        EXPECT_EQ(g.y, c.position.y);
        EXPECT_NEAR(g.z, c.ground, 0.001f);
        EXPECT_NEAR(terrain->heightAboveGround(c.position), c.position.z - c.ground, 0.001);
    }
    // A position that is no place at all stands on the sea.
    Vector3 nowhere = terrain->groundPoint(Vector3(kNaN, kNaN, 100.0f));
    EXPECT_EQ(nowhere.z, 0.0f);
    EXPECT_EQ(terrain->heightAboveGround(Vector3(kNaN, -1000.0f, 100.0f)), 100.0);
}

TEST_F(TerrainGround, segmentsMeetTheGroundWhereWorkedOutByHand) {
    struct Case {
        const char* name;
        Vector3 from, to;
        Vector3 hit;
        int column, row, triangle;
        Vector3 firstCorner;
    };
    const Case cases[] = {
        // z falls from 100 to -200 over x 1000..1300 above flat ground: 0 at x 1100.
        {"slanting onto flat ground", {1000, -1000, 100}, {1300, -1000, -200}, {1100, -1000, 0},
         2, 1, 0, {1071, -970, 0}},
        {"straight down onto the first triangle", {1205, -3154.75f, 2000}, {1205, -3154.75f, 0},
         {1205, -3154.75f, 1047.5f}, 2, 3, 0, {1071, -2912, 0}},
        // Level at 1860 m into the ramp, which rises 3720 m over 536 m: halfway up.
        {"level into the step", {50000, -44000, 1860}, {60000, -44000, 1860},
         {53319, -44000, 1860}, 99, 45, 0, {53051, -43686, 0}},
        // z = 5000 - (x - 50000) / 2 meets z = 3720 (x - 53051) / 536 at
        // x = (30000 + 53051 x 3720 / 536) / (3720 / 536 + 0.5) = 53517.984,
        // z = 3241.008; 0.871 across and 0.323 down the cell: its second triangle.
        {"descending into the step", {50000, -44000, 5000}, {54000, -44000, 3000},
         {53517.984f, -44000, 3241.008f}, 99, 45, 1, {53587, -43686, 3720}},
        // From the far west, level at 1 m: through the west wall, out of it
        // 536 / 3720 m before the floor and down onto the east wall as far after.
        {"across a valley from inside its wall", {-100, -73000, 1}, {3000, -73000, 1},
         {2679.144f, -73000, 1}, 5, 75, 0, {2679, -72811, 0}},
        // From three thousand kilometres out: the march starts at the map's edge.
        {"from far beyond the map into the step", {-3.0e6f, -44000, 1860},
         {60000, -44000, 1860}, {53319, -44000, 1860}, 99, 45, 0, {53051, -43686, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 hit(-1, -1, -1);
        TerrainHit detail;
        ASSERT_TRUE(terrain->intersectSegment(c.from, c.to, hit, detail));
        EXPECT_NEAR(hit.x, c.hit.x, 0.01f);
        EXPECT_NEAR(hit.y, c.hit.y, 0.01f);
        EXPECT_NEAR(hit.z, c.hit.z, 0.01f);
        EXPECT_EQ(detail.column, c.column);
        EXPECT_EQ(detail.row, c.row);
        EXPECT_EQ(detail.triangle, c.triangle);
        EXPECT_EQ(detail.corners[0].x, c.firstCorner.x);
        EXPECT_EQ(detail.corners[0].y, c.firstCorner.y);
        EXPECT_EQ(detail.corners[0].z, c.firstCorner.z);
    }
}

TEST_F(TerrainGround, segmentsThatDoNotComeDownOntoTheGroundMissIt) {
    struct Case {
        const char* name;
        Vector3 from, to;
    };
    const Case cases[] = {
        {"starting underground, ending in the air", {1100, -1000, -5}, {1100, -1000, 500}},
        {"starting on the ground", {1100, -1000, 0}, {1300, -1000, -200}},
        {"starting inside the step", {53500, -44000, 100}, {50000, -44000, 5000}},
        // At x 53310 the ramp is 259 / 536 x 3720 = 1797.5 m high, below the
        // segment; a march step past its end would already be in the ramp.
        {"ending just short of the step", {50000, -44000, 1860}, {53310, -44000, 1860}},
        {"level above everything", {1000, -1000, 4000}, {500000, -900000, 4000}},
        {"off the map", {-1000, 1000, 100}, {-9000, 9000, -100}},
        // In from the east edge through the inside of the plateau: it leaves
        // the ramp from below, which is no landing.
        {"through a hill from beyond the map", {549000, -44000, 100}, {50000, -44000, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vector3 hit(-1, -1, -1);
        TerrainHit detail;
        EXPECT_FALSE(terrain->intersectSegment(c.from, c.to, hit, detail));
        EXPECT_EQ(hit.x, -1.0f);
    }
}

TEST_F(TerrainGround, degenerateSegmentsAreRefusedPromptly) {
    struct Case {
        const char* name;
        Vector3 from, to;
    };
    const Case cases[] = {
        {"zero length", {1000, -1000, 100}, {1000, -1000, 100}},
        {"shorter than a millimetre", {1100, -1000, 0.0004f}, {1100, -1000, -0.0004f}},
        {"NaN start", {kNaN, -1000, 100}, {1000, -1000, -100}},
        {"NaN end", {1000, -1000, 100}, {1000, kNaN, -100}},
        {"infinite end", {1000, -1000, 100}, {kInf, -1000, -100}},
        {"infinite start", {1000, -kInf, 100}, {1000, -1000, -100}},
        // Level above the highest ground (3720 m), so neither meets it.
        {"huge but finite", {1000, -1000, 4000}, {1.0e30f, -1000, 4000}},
        {"from far away", {-1.0e30f, -1000, 4000}, {1000, -1000, 4000}},
        {"from far away on a slant", {-1.0e30f, 1.0e30f, 4000}, {1000, -1000, 4000}},
        {"from nearer on a slant", {-3.0e21f, 2.0e21f, 1.0e21f}, {1000, -1000, 4000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Terrain* t = terrain.get();
        auto answer = std::async(std::launch::async, [t, c] {
            Vector3 hit;
            TerrainHit detail;
            return t->intersectSegment(c.from, c.to, hit, detail);
        });
        if (answer.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            ADD_FAILURE() << "the march did not end";
            std::_Exit(1);  // the thread cannot be stopped
        }
        EXPECT_FALSE(answer.get());
    }
}

TEST_F(TerrainGround, flatteningLevelsTheAreaAndItsMarginInclusively) {
    struct Case {
        const char* name;
        FlatArea area;
        int32_t z;
        int firstColumn, lastColumn, firstRow, lastRow;
    };
    // Bounds x0 - 500 .. x0 + width + 500 and y0 - 500 .. y0 + height + 500
    // that fall exactly on columns 18 (x 9645) and 21 (x 11253) and rows 21
    // (y -20387) and 19 (y -18445).
    const Case cases[] = {
        {"positive height", {10145.0f, -19887.0f, 608.0f, 942.0f, 123.7f}, 123, 18, 21, 19, 21},
        {"truncated towards zero", {10145.0f, -19887.0f, 608.0f, 942.0f, -45.9f}, -45, 18, 21,
         19, 21},
        // One metre less on every side: the outer columns and rows drop out.
        {"just inside", {10146.0f, -19886.0f, 606.0f, 940.0f, 7.0f}, 7, 19, 20, 20, 20},
    };
    const std::vector<TerrainVertex> original = terrain->vertices;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        terrain->vertices = original;
        terrain->flattenArea(c.area);
        int changed = 0;
        for (int r = 0; r < kGridSize; ++r) {
            for (int col = 0; col < kGridSize; ++col) {
                std::size_t i =
                    static_cast<std::size_t>(col) + static_cast<std::size_t>(r) * kGridSize;
                bool inside = col >= c.firstColumn && col <= c.lastColumn && r >= c.firstRow &&
                              r <= c.lastRow;
                if (inside) EXPECT_EQ(terrain->vertices[i].z, c.z) << col << "," << r;
                else if (terrain->vertices[i].z != original[i].z) ++changed;
            }
        }
        EXPECT_EQ(changed, 0);
    }
}

}  // namespace
