#include "world/terrain.h"

#include <cmath>
#include <cstdio>
#include <new>
#include <string>

#include "media/data_file.h"
#include "platform/platform.h"
#include "render/render_context.h"

namespace {

constexpr std::size_t kHeightFileSize = static_cast<std::size_t>(kGridSize) * kGridSize;
constexpr int kBlockWidth = 17148;   // m, trunc(32 x cell width)
constexpr int kBlockHeight = 31066;  // m, trunc(32 x cell height)

// Reads the height samples into heights (already zeroed); what cannot be
// read stays 0, that is flat ground at sea level. A file shorter than the
// map is reported like a read error: its missing rows would otherwise turn
// into a silent plain.
void readHeightFile(const std::string& path, std::vector<uint8_t>& heights) {
    std::FILE* file = openDataFile(path.c_str());
    if (file == nullptr) {
        platform::messageBox(nullptr, "Can't find the height data file *.raw!", "Error");
        return;
    }
    std::size_t read = std::fread(heights.data(), 1, heights.size(), file);
    bool failed = std::ferror(file) != 0 || read < heights.size();
    std::fclose(file);
    if (failed) platform::messageBox(nullptr, "Can't get terrain data!(memory error)", "Error");
}

// trunc(v), kept inside the int range; NaN gives 0.
int truncatedInt(float v) {
    if (!(v == v)) return 0;
    if (v > 2.0e9f) return 2000000000;
    if (v < -2.0e9f) return -2000000000;
    return static_cast<int>(v);
}

int clampBlock(int index) {
    return index < 0 ? 0 : (index >= kBlocksPerSide ? kBlocksPerSide - 1 : index);
}

void releaseTile(Terrain& terrain, int column, int row) {
    terrain.tileTextures[column][row].reset();
    terrain.tileLoaded[column][row] = 0;
}

}  // namespace

int32_t heightOfSample(uint8_t sample) {
    double h = sample;
    return static_cast<int32_t>(h * h * h / (255.0 * 255.0 * 255.0) * 255.0 * 14.59);
}

Terrain::Terrain() = default;

Terrain::~Terrain() { unload(); }

bool Terrain::load(const Vector3* camera, RenderContext* context, const char* terrainFolder,
                   float insetUDefault, float insetVDefault) {
    defaultInsetU = insetUDefault;
    defaultInsetV = insetVDefault;
    insetU = insetUDefault;
    insetV = insetVDefault;
    if (camera != nullptr) cameraPosition = camera;
    if (context != nullptr) renderContext = context;
    if (terrainFolder != nullptr) folder = terrainFolder;
    cellSizeX = kCellSizeX;
    cellSizeY = kCellSizeY;

    // The detail texture repeats 64 times across a block: it needs mipmaps.
    tileList.load(kTileListPath, true);
    treeTextures.load(kTreeListPath);

    std::vector<uint8_t> heights;
    try {
        heights.assign(kHeightFileSize, 0);
        vertices.assign(kHeightFileSize, TerrainVertex());
    } catch (const std::bad_alloc&) {
        std::vector<TerrainVertex>().swap(vertices);
        platform::messageBox(nullptr, "Can't get terrain data!(memory error)", "Error");
        return false;
    }
    readHeightFile(std::string(folder) + "hight.raw", heights);

    // A world loaded again starts with no tile of the last one.
    for (int c = 0; c < kBlocksPerSide; ++c) {
        for (int r = 0; r < kBlocksPerSide; ++r) {
            blockNeeded[c][r] = 0;
            blocks[c][r].freeTrees();
            releaseTile(*this, c, r);
        }
    }

    for (int r = 0; r < kGridSize; ++r) {
        // Exact in double: both cell sizes are multiples of 1/1024.
        int32_t y = static_cast<int32_t>(-(r * static_cast<double>(kCellSizeY)));
        for (int c = 0; c < kGridSize; ++c) {
            std::size_t i = static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * kGridSize;
            vertices[i].x = static_cast<int32_t>(c * static_cast<double>(kCellSizeX));
            vertices[i].y = y;
            vertices[i].z = heightOfSample(heights[i]);
        }
    }
    std::vector<uint8_t>().swap(heights);

    prepareBlocks();
    if (renderContext != nullptr) multitexture = renderContext->hasMultitexture() ? 1 : 0;
    return true;
}

BlockIndex Terrain::blockOf(const Vector3& position) const {
    int x = truncatedInt(position.x);
    int y = truncatedInt(position.y);
    if (x <= 0) x = 1;
    if (y == 0) y = 1;
    BlockIndex block;
    block.column = clampBlock(x / kBlockWidth);
    block.row = clampBlock(-(y / kBlockHeight));
    return block;
}

bool Terrain::loadAround(const Vector3& position) {
    tileInterval = 0.0f;
    int firstColumn = blockOf(Vector3(position.x - kTerrainReach, position.y, 0.0f)).column;
    int lastColumn = blockOf(Vector3(position.x + kTerrainReach, position.y, 0.0f)).column;
    // Rows run south, so the northern edge gives the first.
    int firstRow = blockOf(Vector3(position.x, position.y + kTerrainReach, 0.0f)).row;
    int lastRow = blockOf(Vector3(position.x, position.y - kTerrainReach, 0.0f)).row;
    for (int c = firstColumn; c <= lastColumn; ++c) {
        for (int r = firstRow; r <= lastRow; ++r) {
            // A tile loaded now came with its trees; one already resident
            // gets its tree file read again, as it may have been rewritten.
            if (!requestTile(c, r) && treesEnabled != 0) {
                char name[32];
                std::snprintf(name, sizeof name, "tree/%03d-%03d.tre", c, r);
                blocks[c][r].readTrees((std::string(folder) + name).c_str());
            }
        }
    }
    tileInterval = kTileInterval;
    return true;
}

void Terrain::unload() {
    std::vector<TerrainVertex>().swap(vertices);
    for (int c = 0; c < kBlocksPerSide; ++c) {
        for (int r = 0; r < kBlocksPerSide; ++r) {
            blocks[c][r].freeTrees();
            blocks[c][r].vertices = nullptr;
            releaseTile(*this, c, r);
        }
    }
}
