/*
 * Tests how a terrain read from a test folder streams the tile texture of each block. requestTile
 * loads at most one tile per tile interval, refuses blocks off the map and blocks already
 * resident, and reads the block's tree file with its tile. releaseOneTile frees one tile per
 * interval in row order and skips needed blocks, while unload and destruction delete every tile
 * texture still held. Each test writes tile files with writeTile, sets the headless clock in
 * milliseconds and checks tileLoaded, tileTextures and the load and release times, which the
 * terrain keeps in seconds.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "terrain_fixture.h"

namespace {

using terraintest::TerrainFolder;

class TerrainTiles : public TerrainFolder {
protected:
    void SetUp() override {
        TerrainFolder::SetUp();
        // Flat ground at height 0 everywhere; only the tiles matter to these tests.
        writeHeights([](int, int) { return 0; });
        terrain = loadTerrain();
    }

    // Besides counting, it checks that tileLoaded is 1 exactly where a texture library is held, so
    // the flag and the pointer never disagree.
    int residentCount() const {
        int n = 0;
        for (int c = 0; c < kBlocksPerSide; ++c)
            for (int r = 0; r < kBlocksPerSide; ++r) {
                EXPECT_EQ(terrain->tileLoaded[c][r] == 1, terrain->tileTextures[c][r] != nullptr)
                    << c << "," << r;
                n += terrain->tileLoaded[c][r];
            }
        return n;
    }

    // Returns 0 when no tile is held, and glIsTexture is false for 0.
    GLuint tileName(int c, int r) const {
        return terrain->tileTextures[c][r] ? terrain->tileTextures[c][r]->images[0].textureName
                                           : 0;
    }

    std::unique_ptr<Terrain> terrain;
};

TEST_F(TerrainTiles, tilesComeOneIntervalApart) {
    writeTile(13, 20);
    writeTile(14, 20);
    terrain->tileInterval = kTileInterval;
    platform::headless::setClock(10000);
    uint32_t loadedAt[2] = {0, 0};
    // One frame every 50 ms from 10 s to 12 s. Each frame asks for both tiles; at most one may
    // load per frame, and neither may load twice.
    for (uint32_t ms = 10000; ms <= 12000; ms += 50) {
        platform::headless::setClock(ms);
        int loadsThisFrame = 0;
        for (int i = 0; i < 2; ++i) {
            if (terrain->requestTile(13 + i, 20)) {
                ++loadsThisFrame;
                EXPECT_EQ(loadedAt[i], 0u);
                loadedAt[i] = ms;
            }
        }
        EXPECT_LE(loadsThisFrame, 1);
    }
    // The first request loads at once, with no earlier load to wait for.
    EXPECT_EQ(loadedAt[0], 10000u);
    // 10.45 s itself is still short of 0.45 s in single precision; 10.5 s is not.
    EXPECT_EQ(loadedAt[1], 10500u);
    // The load time is kept in seconds: 10500 ms gives 10.5.
    EXPECT_FLOAT_EQ(terrain->lastTileLoadTime, 10.5f);

    // The tile is slot 0 of a library of its own, minified through mipmaps.
    ASSERT_NE(terrain->tileTextures[14][20], nullptr);
    const TextureLibrary& tile = *terrain->tileTextures[14][20];
    EXPECT_EQ(tile.count, 1);
    // writeTile's picture is one pixel whose red and green are the block's column and row times 8,
    // so the pixels show which file was read.
    EXPECT_EQ(tile.images[0].pixels, (std::vector<uint8_t>{14 * 8, 20 * 8, 100}));
    glBindTexture(GL_TEXTURE_2D, tile.images[0].textureName);
    GLint minFilter = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
    // The tile texture is minified through its mipmaps rather than sampled from the base level.
    EXPECT_EQ(minFilter, GL_LINEAR_MIPMAP_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
}

TEST_F(TerrainTiles, requestsAreRefusedOutsideTheMapAndForResidentTiles) {
    writeTile(0, 0);
    writeTile(31, 31);
    platform::headless::setClock(5000);
    // Pictures for blocks off the map exist too, so only the bounds refuse them.
    const int refused[][2] = {{-1, 0}, {0, -1}, {32, 0}, {0, 32}, {-2147483647, 5}};
    // Each block is written first, so a refusal cannot come from a missing file.
    for (const auto& block : refused) {
        writeTile(block[0], block[1]);
        EXPECT_FALSE(terrain->requestTile(block[0], block[1]));
    }
    EXPECT_TRUE(terrain->requestTile(0, 0));
    EXPECT_TRUE(terrain->requestTile(31, 31));
    // The first request for (31, 31) made it resident, so asking again is refused and the count
    // stays at 2.
    EXPECT_FALSE(terrain->requestTile(31, 31));
    EXPECT_EQ(residentCount(), 2);
}

TEST_F(TerrainTiles, aMissingTileIsAskedForAgainLater) {
    writeTile(4, 4);
    terrain->tileInterval = kTileInterval;
    platform::headless::setClock(10000);
    ASSERT_TRUE(terrain->requestTile(4, 4));

    // 0.6 s after the first load, past the interval, but no file exists yet for (5, 5).
    platform::headless::setClock(10600);
    EXPECT_FALSE(terrain->requestTile(5, 5));
    EXPECT_EQ(terrain->tileLoaded[5][5], 0u);
    EXPECT_EQ(terrain->tileTextures[5][5], nullptr);
    // The failed request leaves the load time at 10.0 s, so the interval still counts from the
    // last load that succeeded.
    EXPECT_FLOAT_EQ(terrain->lastTileLoadTime, 10.0f);

    // The failure did not start a new interval: the tile comes at once.
    writeTile(5, 5);
    EXPECT_TRUE(terrain->requestTile(5, 5));
    EXPECT_EQ(terrain->tileLoaded[5][5], 1u);
    EXPECT_FLOAT_EQ(terrain->lastTileLoadTime, 10.6f);
}

TEST_F(TerrainTiles, theClockWrappingRoundDoesNotHoldTilesBack) {
    writeTile(1, 1);
    writeTile(2, 2);
    terrain->tileInterval = kTileInterval;
    platform::headless::setClock(4294967000u);  // 0.296 s before the wrap
    ASSERT_TRUE(terrain->requestTile(1, 1));
    // The release follows the load at the same clock reading and still frees the tile.
    terrain->releaseOneTile();
    ASSERT_EQ(terrain->tileLoaded[1][1], 0u);
    // The clock now reads less than before. The request still succeeds and the release still frees
    // the tile, so elapsed time is measured across the wrap.
    platform::headless::setClock(200);  // 0.5 s later
    EXPECT_TRUE(terrain->requestTile(2, 2));
    terrain->releaseOneTile();
    EXPECT_EQ(terrain->tileLoaded[2][2], 0u);
}

TEST_F(TerrainTiles, treesAreReadWithTheirTile) {
    writeTile(6, 6);
    writeTile(7, 7);
    // A count line T2, then two D records of x, y, z, size and kind.
    const std::string trees = "T2\nD1.0,2.0,3.0,20.0,1\nD4.0,5.0,6.0,30.0,2";
    dir.writeFile(terraintest::treeName(6, 6), trees);
    dir.writeFile(terraintest::treeName(7, 7), trees);
    ASSERT_TRUE(terrain->requestTile(6, 6));
    EXPECT_EQ(terrain->blocks[6][6].treeCount, 2);
    // With trees turned off, the tile still loads but its tree file is not read.
    terrain->treesEnabled = 0;
    ASSERT_TRUE(terrain->requestTile(7, 7));
    EXPECT_EQ(terrain->blocks[7][7].treeCount, 0);
}

TEST_F(TerrainTiles, releasesGoOneAtATimeRowByRow) {
    const int resident[][2] = {{5, 2}, {1, 4}, {3, 4}, {7, 9}};
    for (const auto& b : resident) {
        writeTile(b[0], b[1]);
        dir.writeFile(terraintest::treeName(b[0], b[1]), "T1\nD1.0,2.0,3.0,20.0,0");
        ASSERT_TRUE(terrain->requestTile(b[0], b[1]));
        ASSERT_EQ(terrain->blocks[b[0]][b[1]].treeCount, 1);
    }
    // The interval is set only after the four loads, so they were not spaced apart.
    terrain->tileInterval = kTileInterval;
    terrain->blockNeeded[7][9] = 1;

    struct Step {
        uint32_t ms;
        int column, row;  // released now; -1: none
    };
    // 5,2 goes first because row 2 comes before row 4. A second call in the same millisecond, and
    // another at 20400, both free nothing because less than an interval has passed. Next come 1,4
    // and then 3,4. 7,9 is needed, so it stays resident even at 30000.
    const Step steps[] = {
        {20000, 5, 2}, {20000, -1, -1}, {20400, -1, -1}, {20500, 1, 4},
        {21000, 3, 4}, {21500, -1, -1}, {30000, -1, -1},
    };
    int left = 4;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.ms);
        // The name is taken before the release, which clears the tile's texture library.
        GLuint name = s.column >= 0 ? tileName(s.column, s.row) : 0;
        if (s.column >= 0) {
            ASSERT_TRUE(glIsTexture(name));
        }
        platform::headless::setClock(s.ms);
        terrain->releaseOneTile();
        if (s.column >= 0) {
            --left;
            EXPECT_EQ(terrain->tileLoaded[s.column][s.row], 0u);
            EXPECT_FALSE(glIsTexture(name));
            EXPECT_EQ(terrain->blocks[s.column][s.row].treeCount, 0);
            // The release time is stored in seconds, like the load time.
            EXPECT_FLOAT_EQ(terrain->lastTileReleaseTime, s.ms * 0.001f);
        }
        EXPECT_EQ(residentCount(), left);
    }
    EXPECT_EQ(terrain->tileLoaded[7][9], 1u);
    EXPECT_EQ(terrain->blocks[7][9].treeCount, 1);
}

TEST_F(TerrainTiles, streamingInAndOutLeavesNoTextureBehind) {
    for (int c = 0; c < 4; ++c) writeTile(c, 0);
    std::vector<GLuint> released;
    // Twelve rounds over four tiles, each loaded and freed again at once. It is the only resident
    // tile, so releaseOneTile has no other to pick.
    for (int round = 0; round < 12; ++round) {
        int c = round % 4;
        ASSERT_TRUE(terrain->requestTile(c, 0));
        GLuint name = tileName(c, 0);
        ASSERT_TRUE(glIsTexture(name));
        terrain->releaseOneTile();
        EXPECT_EQ(terrain->tileTextures[c][0], nullptr);
        released.push_back(name);
    }
    // No texture name survives its release.
    for (GLuint name : released) EXPECT_FALSE(glIsTexture(name)) << name;

    // Unloading and the end of the terrain take the tiles with them too.
    ASSERT_TRUE(terrain->requestTile(1, 0));
    ASSERT_TRUE(terrain->requestTile(2, 0));
    GLuint unloaded = tileName(1, 0);
    // Unloading deletes the tile textures, empties the grid and leaves nothing resident, yet a
    // later request still loads a tile.
    terrain->unload();
    EXPECT_FALSE(glIsTexture(unloaded));
    EXPECT_TRUE(terrain->vertices.empty());
    EXPECT_EQ(residentCount(), 0);
    ASSERT_TRUE(terrain->requestTile(3, 0));
    GLuint destroyed = tileName(3, 0);
    // Destroying the terrain deletes the one tile that is still resident.
    terrain.reset();
    EXPECT_FALSE(glIsTexture(destroyed));
}

TEST_F(TerrainTiles, loadingAroundMakesEveryBlockInReachResident) {
    for (int c = 0; c < kBlocksPerSide; ++c)
        for (int r = 0; r < kBlocksPerSide; ++r) writeTile(c, r);
    dir.writeFile(terraintest::treeName(12, 20), "T1\nD1.0,2.0,3.0,20.0,0");
    dir.writeFile(terraintest::treeName(9, 20), "T1\nD1.0,2.0,3.0,20.0,0");
    platform::headless::setClock(0);
    // Loads every block in reach of the point at once and sets tileInterval to kTileInterval.
    ASSERT_TRUE(terrain->loadAround(Vector3(240000.0f, -635071.0f, 500.0f)));
    EXPECT_EQ(terrain->tileInterval, kTileInterval);

    // x 185000..295000 gives column blocks 10..17 (17148 m each), y
    // -580071..-690071 row blocks 18..22 (31066 m each).
    for (int c = 0; c < kBlocksPerSide; ++c) {
        for (int r = 0; r < kBlocksPerSide; ++r) {
            bool inReach = c >= 10 && c <= 17 && r >= 18 && r <= 22;
            EXPECT_EQ(terrain->tileLoaded[c][r], inReach ? 1u : 0u) << c << "," << r;
            if (inReach && terrain->tileTextures[c][r]) {
                EXPECT_EQ(terrain->tileTextures[c][r]->images[0].pixels,
                          (std::vector<uint8_t>{static_cast<uint8_t>(c * 8),
                                                static_cast<uint8_t>(r * 8), 100}));
            }
        }
    }
    // 8 columns by 5 rows of blocks in reach make 40 resident tiles.
    EXPECT_EQ(residentCount(), 40);
    EXPECT_EQ(terrain->blocks[12][20].treeCount, 1);
    // Block 9,20 lies outside reach, so its tree file is never read.
    EXPECT_EQ(terrain->blocks[9][20].treeCount, 0);
}

}  // namespace
