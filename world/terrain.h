// The terrain: a 1024 x 1024 height field read from "hight.raw", turned
// into a grid of integer vertices and split into 32 x 32 blocks. Each block
// is painted with its own tile texture, which streams in when the block
// comes within reach of the eye and out when it leaves, at most one tile
// each way per interval, so that no frame loads more than one picture.
// The terrain answers the program's two ground queries: the height of a
// point above the ground, and the first point where a segment meets it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "math/vector3.h"
#include "media/texture_library.h"
#include "world/terrain_block.h"

struct RandomGenerator;
struct RenderContext;

constexpr float kCellSizeX = 535.8779296875f;  // m between grid columns
constexpr float kCellSizeY = 970.8173828125f;  // m between grid rows
constexpr float kTerrainReach = 55000.0f;       // m around the eye kept resident and drawn
constexpr float kTileInterval = 0.45f;          // s between two tile loads, and two releases
constexpr const char* kTileListPath = "data/tkorea/tlist.ini";
constexpr const char* kTreeListPath = "Data/tgalib/tree.ini";
constexpr const char* kTreeOutputFolder = "data/tkorea/tree/";

// The height in metres of a height sample 0..255: a cubic curve, so the
// lowlands stay near sea level and 255 gives 3720 m.
int32_t heightOfSample(uint8_t sample);

struct BlockIndex {
    int column = 0;
    int row = 0;
};

// The triangle a segment met: its cell, which half (0: corners (c, r),
// (c, r + 1), (c + 1, r); 1: (c + 1, r), (c, r + 1), (c + 1, r + 1)) and
// the corners in metres.
struct TerrainHit {
    int32_t column = 0;
    int32_t row = 0;
    int32_t triangle = 0;
    Vector3 corners[3];
};

// A rectangle of ground levelled to one height (the airport): x0, y0 and the
// extents in metres, groundHeight in metres.
struct FlatArea {
    float x0 = 0.0f;
    float y0 = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float groundHeight = 0.0f;
};

struct Terrain {
    uint8_t treesEnabled = 1;
    Vector3 tint{1.0f, 1.0f, 1.0f};  // colour of every block drawn
    uint32_t blockNeeded[kBlocksPerSide][kBlocksPerSide] = {};  // [column block][row block]
    uint32_t tileLoaded[kBlocksPerSide][kBlocksPerSide] = {};
    uint8_t wireframe = 0;
    std::vector<TerrainVertex> vertices;  // c + r x 1024, empty until loaded
    TerrainBlock blocks[kBlocksPerSide][kBlocksPerSide];
    const char* folder = "data/tkorea/";  // ends with a slash
    TextureLibrary tileList;              // slot 1: the detail texture of near blocks
    std::unique_ptr<TextureLibrary> tileTextures[kBlocksPerSide][kBlocksPerSide];
    TextureLibrary treeTextures;  // slot 0: the tree picture
    const Vector3* cameraPosition = nullptr;
    RenderContext* renderContext = nullptr;
    float cellSizeX = kCellSizeX;
    float cellSizeY = kCellSizeY;
    float insetU = 0.0025f;
    float insetV = 0.0024f;
    int32_t blocksDrawn = 0;
    int32_t blocksVisited = 0;
    float lastTileLoadTime = 0.0f;     // s
    float lastTileReleaseTime = 0.0f;  // s
    float tileInterval = 0.0f;         // s
    uint8_t enabled = 1;
    // kDetailLevels levels of kTexCoordPairsPerLevel (u, v) pairs.
    std::vector<float> texCoords;
    uint8_t multitexture = 0;
    float defaultInsetU = 0.0025f;
    float defaultInsetV = 0.0024f;

    Terrain();
    ~Terrain();
    Terrain(const Terrain&) = delete;
    Terrain& operator=(const Terrain&) = delete;

    // ---- height map and tiles (world/terrain.cpp, world/terrain_tiles.cpp)
    // Reads the lists and the height file, builds the grid and prepares every
    // block. A missing or unreadable height file is reported in a message box
    // and leaves flat ground.
    bool load(const Vector3* cameraPosition, RenderContext* renderContext, const char* folder,
              float defaultInsetU, float defaultInsetV);
    // Makes every block within reach of position resident at once, trees
    // included; afterwards tiles stream at the interval.
    bool loadAround(const Vector3& position);
    BlockIndex blockOf(const Vector3& position) const;
    // True when the tile was loaded by this call.
    bool requestTile(int columnBlock, int rowBlock);
    void releaseOneTile();
    void unload();

    // ---- ground queries (world/terrain_ground.cpp)
    Vector3 groundPoint(const Vector3& position) const;
    double heightAboveGround(const Vector3& position) const;
    bool intersectSegment(const Vector3& from, const Vector3& to, Vector3& hit,
                          TerrainHit& hitDetail) const;
    void flattenArea(const FlatArea& area);

    // ---- drawing (world/terrain_blocks.cpp, world/terrain_draw.cpp)
    void prepareBlocks();
    bool draw(bool showBlockBounds);

    // ---- trees (world/trees.cpp)
    // Scatters up to treesPerBlock trees over the forest pixels of every
    // block's tile and writes a tree file per block that got any into
    // outputFolder. The draws come from random, or from a generator seeded
    // by the clocks when none is given (the data generator passes a fixed
    // one so its files are the same on every run).
    void generateTrees(int treesPerBlock, float minSize, float maxSize, int kinds,
                       const char* outputFolder = kTreeOutputFolder,
                       RandomGenerator* random = nullptr);

    void toggleWireframe() { wireframe = wireframe != 0 ? 0 : 1; }
    void addToInsetU(float delta) { insetU += delta; }
    void addToInsetV(float delta) { insetV += delta; }
};
