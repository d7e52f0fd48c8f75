// Block preparation: each block's place in the grid, its height range and
// its culling bounds, and the one texture-coordinate table all blocks share.
#include <cmath>

#include "world/terrain.h"

namespace {

// Vertices are stored c + r x 1024: (3, 2) is element 2051.
const TerrainVertex& vertexAt(const std::vector<TerrainVertex>& grid, int c, int r) {
    return grid[static_cast<size_t>(c) + static_cast<size_t>(r) * kGridSize];
}

// A coordinate at or past an edge of the tile is pulled in by the inset, so
// filtering never reaches the texel row across the edge.
float clampCoordinate(float t, float inset) {
    // With inset 0.0025, t = 1.0 gives 0.9975 and t = 0 gives 0.0025.
    if (t >= 1.0f) return 1.0f - inset;
    if (!(t > 0.0f)) return inset;  // NaN included
    return t;
}

// Copies the terrain's shared pointers and settings, then derives the block's height range,
// bounding sphere and box from a grid that must hold 1024 x 1024 vertices.
void prepareBlock(TerrainBlock& block, const Terrain& terrain, int columnBlock, int rowBlock) {
    const std::vector<TerrainVertex>& grid = terrain.vertices;
    block.vertices = grid.data();
    block.cameraPosition = terrain.cameraPosition;
    block.texCoords = terrain.texCoords.data();
    block.renderContext = terrain.renderContext;
    block.firstColumn = kBlockCells * columnBlock;
    block.firstRow = kBlockCells * rowBlock;
    block.cellSizeX = terrain.cellSizeX;
    block.cellSizeY = terrain.cellSizeY;
    block.insetU = terrain.insetU;
    block.insetV = terrain.insetV;

    // Reset so a repeated preparation reflects only current heights; the scan covers the block's
    // first 32 rows and columns.
    block.minHeight = 999999.0f;
    block.maxHeight = -999999.0f;
    for (int r = block.firstRow; r < block.firstRow + kBlockCells; ++r)
        for (int c = block.firstColumn; c < block.firstColumn + kBlockCells; ++c) {
            const float z = static_cast<float>(vertexAt(grid, c, r).z);
            if (z < block.minHeight) block.minHeight = z;
            if (z > block.maxHeight) block.maxHeight = z;
        }

    // Rows run towards negative y. The rectangle spans 31 cells: by default hx = 8306.1 m and hy =
    // -15047.7 m.
    const float x0 = static_cast<float>(block.firstColumn) * block.cellSizeX;
    const float y0 = -static_cast<float>(block.firstRow) * block.cellSizeY;
    const float x1 = x0 + 31.0f * block.cellSizeX;
    const float y1 = y0 - 31.0f * block.cellSizeY;
    const float hx = (x1 - x0) * 0.5f;
    const float hy = (y1 - y0) * 0.5f;
    block.center = Vector3{x0 + hx, y0 + hy, 0.0f};
    // Half-diagonal, about 17188 m by default, raised to the largest absolute height if bigger,
    // then widened by 1.3 to about 22344 m.
    float radius = std::sqrt(hx * hx + hy * hy);
    if (std::fabs(block.maxHeight) > radius) radius = std::fabs(block.maxHeight);
    if (std::fabs(block.minHeight) > radius) radius = std::fabs(block.minHeight);
    block.radius = radius * 1.3f;

    const int c0 = block.firstColumn;
    const int r0 = block.firstRow;
    // The far corner is the next block's first vertex, except on the last block, where 1024 does
    // not exist and 1023 is used.
    const int c1 = c0 + kBlockCells == kGridSize ? kGridSize - 1 : c0 + kBlockCells;
    const int r1 = r0 + kBlockCells == kGridSize ? kGridSize - 1 : r0 + kBlockCells;
    // Corners go round the rectangle so each half of box forms a loop in drawBounds.
    const int corners[4][2] = {{c0, r0}, {c0, r1}, {c1, r1}, {c1, r0}};
    for (int i = 0; i < 4; ++i) {
        const TerrainVertex& v = vertexAt(grid, corners[i][0], corners[i][1]);
        block.box[i] = Vector3{static_cast<float>(v.x), static_cast<float>(v.y), block.minHeight};
        block.box[i + 4] =
            Vector3{static_cast<float>(v.x), static_cast<float>(v.y), block.maxHeight};
    }
}

// The pairs of every level in drawing order: strip by strip, two per column
// (upper vertex, then lower). Every block has the shape of block (0, 0).
void buildTexCoords(Terrain& terrain) {
    const std::vector<TerrainVertex>& grid = terrain.vertices;
    // assign zeroes any pairs the loops leave unwritten.
    terrain.texCoords.assign(static_cast<size_t>(kDetailLevels) * kTexCoordPairsPerLevel * 2, 0.0f);
    const TerrainVertex& origin = vertexAt(grid, 0, 0);
    const int width = vertexAt(grid, kBlockCells, 0).x - origin.x;
    const int height = std::abs(vertexAt(grid, 0, kBlockCells).y) - std::abs(origin.y);
    auto pairOf = [&](int c, int r, float* out) {
        const TerrainVertex& v = vertexAt(grid, c, r);
        // u runs 0..1 across the 33 columns of block (0, 0), v from 1 at its first row to 0 at row
        // 32, before clamping.
        const float u = static_cast<float>(v.x - origin.x) / static_cast<float>(width);
        const float t = 1.0f - static_cast<float>(std::abs(std::abs(v.y) - std::abs(origin.y))) /
                                   static_cast<float>(height);
        out[0] = clampCoordinate(u, terrain.insetU);
        out[1] = clampCoordinate(t, terrain.insetV);
    };
    for (int level = 0; level < kDetailLevels; ++level) {
        // Step 1 writes 32 strips of 33 columns, 2112 pairs; step 8 writes 4 strips of 5, 40
        // pairs.
        const int step = 1 << level;
        float* pair =
            terrain.texCoords.data() + static_cast<size_t>(level) * kTexCoordPairsPerLevel * 2;
        for (int j = 0; j < kBlockCells; j += step)
            for (int i = 0; i <= kBlockCells; i += step) {
                pairOf(i, j, pair);
                pairOf(i, j + step, pair + 2);
                pair += 4;
            }
    }
}

}  // namespace

void Terrain::prepareBlocks() {
    // Before the grid is loaded there is nothing to prepare.
    if (vertices.size() != static_cast<size_t>(kGridSize) * kGridSize) return;
    // Blocks keep texCoords.data(), so the table is sized first; assigning it later could move the
    // storage they point at.
    buildTexCoords(*this);
    for (int columnBlock = 0; columnBlock < kBlocksPerSide; ++columnBlock)
        for (int rowBlock = 0; rowBlock < kBlocksPerSide; ++rowBlock)
            prepareBlock(blocks[columnBlock][rowBlock], *this, columnBlock, rowBlock);
}
