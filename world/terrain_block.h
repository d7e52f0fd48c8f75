// One block of the terrain: 32 x 32 cells of the shared vertex grid, its
// bounds for culling, its strips at one of four grid steps, and the trees
// that stand on it.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "math/vector3.h"

struct RenderContext;

// One grid vertex in metres (x east, y north, z up).
struct TerrainVertex {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};

// One tree: its foot on the ground, its height in metres (the crossed quads
// are two thirds of it wide) and its kind (0..2; kept and written, drawn
// alike).
struct TreeRecord {
    Vector3 position;
    float size = 0.0f;
    int32_t kind = 0;
};

constexpr int kGridSize = 1024;     // vertices along each side of the map
constexpr int kBlockCells = 32;     // cells along each side of a block
constexpr int kBlocksPerSide = 32;  // blocks along each side of the map
constexpr int kDetailLevels = 4;    // grid steps 1, 2, 4 and 8
constexpr int kTexCoordPairsPerLevel = 4608;
// A tree file declares its own count; a block never holds more than this.
constexpr int kMaxTreesPerBlock = 65536;

struct TerrainBlock {
    const TerrainVertex* vertices = nullptr;  // the terrain's shared grid, c + r x 1024
    Vector3 center;                           // of the block's rectangle, z = 0 (m)
    float radius = 0.0f;                      // of the bounding sphere (m)
    float minHeight = 999999.0f;              // lowest vertex z (m)
    float maxHeight = -999999.0f;             // highest vertex z (m)
    Vector3 box[8];                           // corners 0..3 at minHeight, 4..7 at maxHeight
    int32_t firstColumn = 0;                  // grid column of the first vertex
    int32_t firstRow = 0;                     // grid row of the first vertex
    RenderContext* renderContext = nullptr;
    const Vector3* cameraPosition = nullptr;
    float cellSizeX = 535.8779296875f;  // m
    float cellSizeY = 970.8173828125f;  // m
    float insetV = 0.0f;
    float insetU = 0.0f;
    const float* texCoords = nullptr;  // the terrain's shared (u, v) table
    std::vector<TreeRecord> trees;
    int32_t treeCount = 0;

    // ---- drawing (world/terrain_draw.cpp). True when the block was drawn.
    bool drawPlain(GLuint tileTexture, int defaultStep, float insetU, float insetV,
                   const Vector3& tint, bool showBounds);
    bool drawDetailed(GLuint tileTexture, GLuint detailTexture, float insetU, float insetV,
                      const Vector3& tint, bool showBounds);
    void drawBounds() const;

    // ---- trees (world/tree_file.cpp: reading; world/trees.cpp: drawing)
    // True when the file was opened; a file that cannot be opened leaves the
    // block as it was.
    bool readTrees(const char* path);
    void freeTrees();
    // True when trees were drawn.
    bool drawTrees(GLuint treeTexture) const;
};
