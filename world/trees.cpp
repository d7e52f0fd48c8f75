// Drawing a block's trees as crossed quads, and scattering new trees over
// the forest pixels of the tiles into tree files.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "math/random_generator.h"
#include "render/render_context.h"
#include "world/terrain.h"

namespace {

constexpr float kThird = 0.33333334f;     // half the width of a tree's quads, per metre of height
constexpr float kMinTreeGround = 100.0f;  // m; no tree grows lower

bool isForest(const uint8_t* rgb) {
    return rgb[0] >= 60 && rgb[0] <= 88 && rgb[1] >= 80 && rgb[1] <= 108 && rgb[2] >= 48 &&
           rgb[2] <= 83;
}

// An index 0..count - 1 from a fraction of count (NaN gives 0).
int clampedIndex(double value, uint32_t count) {
    if (!(value > 0.0)) return 0;
    if (value >= count - 1.0) return static_cast<int>(count - 1);
    return static_cast<int>(value);
}

// The tile's pixel copy, when it holds every pixel its size promises.
bool hasPixels(const TextureImage& tile) {
    if (tile.width == 0 || tile.height == 0) return false;
    if (tile.bitsPerPixel != 24 && tile.bitsPerPixel != 32) return false;
    std::size_t needed = static_cast<std::size_t>(tile.width) * tile.height * (tile.bitsPerPixel / 8);
    return tile.pixels.size() >= needed;
}

// The tile pixel under fractions fx (west to east) and fy (north to south)
// of the block. The pixel copy keeps the file's rows, bottom row first, as
// the texture shows them: the top memory row lies at the block's north edge
// (v = 1). py = height - trunc(fy x height) runs from height at the north
// edge, held to the top row, down to 1 near the south edge.
const uint8_t* pixelUnder(const TextureImage& tile, double fx, double fy) {
    int px = clampedIndex(std::trunc(fx * tile.width), tile.width);
    int py = clampedIndex(tile.height - std::trunc(fy * tile.height), tile.height);
    std::size_t index = static_cast<std::size_t>(px) + static_cast<std::size_t>(py) * tile.width;
    return tile.pixels.data() + index * (tile.bitsPerPixel / 8);
}

// Written beside the old file first, so a failed write never costs the
// file that was there.
bool writeTreeFile(const std::string& path, const std::vector<TreeRecord>& trees) {
    std::string temporary = path + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "w");
    if (file == nullptr) return false;
    bool written = std::fprintf(file, "T%d\n", static_cast<int>(trees.size())) > 0;
    for (const TreeRecord& t : trees)
        written = written && std::fprintf(file, "\nD%.1f,%.1f,%.1f,%.1f,%d", t.position.x,
                                          t.position.y, t.position.z, t.size, t.kind) > 0;
    written = std::fclose(file) == 0 && written;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool TerrainBlock::drawTrees(GLuint treeTexture) const {
    if (treeCount < 1 || treeTexture == 0 || trees.empty() || renderContext == nullptr)
        return false;
    // The terrain culls back faces; its later blocks still need that.
    const GLboolean culling = glIsEnabled(GL_CULL_FACE);
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GREATER, 0.3f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, treeTexture);
    glColor3f(1.0f, 1.0f, 1.0f);
    glDisable(GL_CULL_FACE);

    int drawn = 0;
    const std::size_t count = std::min(trees.size(), static_cast<std::size_t>(treeCount));
    glBegin(GL_QUADS);
    for (std::size_t i = 0; i < count; ++i) {
        const TreeRecord& tree = trees[i];
        if (!renderContext->pointVisible(tree.position)) continue;
        const float x = tree.position.x, y = tree.position.y, z = tree.position.z;
        const float s = tree.size;
        const float w = s * kThird;
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(x - w, y, z);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(x + w, y, z);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(x + w, y, z + s);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(x - w, y, z + s);

        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(x, y + w, z);
        glTexCoord2f(1.0f, 0.0f);
        glVertex3f(x, y - w, z);
        glTexCoord2f(1.0f, 1.0f);
        glVertex3f(x, y - w, z + s);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(x, y + w, z + s);
        ++drawn;
    }
    glEnd();

    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    if (culling) glEnable(GL_CULL_FACE);
    return drawn > 0;
}

void Terrain::generateTrees(int treesPerBlock, float minSize, float maxSize, int kinds,
                            const char* outputFolder, RandomGenerator* seeded) {
    if (treesPerBlock <= 0 || outputFolder == nullptr) return;
    // No block gets more trees than a tree file may bring back.
    const int wanted = std::min(treesPerBlock, kMaxTreesPerBlock);
    const int attempts = 100 * wanted + 1;
    RandomGenerator fresh;
    RandomGenerator& random = seeded != nullptr ? *seeded : fresh;
    std::vector<TreeRecord> placed;
    placed.reserve(static_cast<std::size_t>(wanted));

    for (int row = 0; row < kBlocksPerSide; ++row) {
        for (int column = 0; column < kBlocksPerSide; ++column) {
            const BlockIndex at = blockOf(blocks[column][row].center);
            requestTile(at.column, at.row);
            char name[32];
            std::snprintf(name, sizeof name, "%03d-%03d.tre", at.column, at.row);
            const std::string path = std::string(outputFolder) + name;

            const TerrainBlock& block = blocks[at.column][at.row];
            const float x0 = block.box[0].x;
            const float y0 = block.box[0].y;
            const float width = std::fabs(block.box[2].x - x0);
            const float height = std::fabs(block.box[1].y - y0);
            if (!(width > 0.0f) || !(height > 0.0f)) continue;

            placed.clear();
            for (int attempt = 0; attempt < attempts && static_cast<int>(placed.size()) < wanted;
                 ++attempt) {
                TreeRecord tree;
                const float x = random.next() * width + x0;
                const float y = random.next() * -height + y0;
                const float ground = static_cast<float>(-heightAboveGround(Vector3(x, y, 0.0f)));
                tree.size = random.next() * (maxSize - minSize) + minSize;
                tree.kind = static_cast<int32_t>(static_cast<double>(random.next()) * kinds);
                const TextureLibrary* library = tileTextures[at.column][at.row].get();
                if (library == nullptr || !hasPixels(library->images[0])) break;

                const uint8_t* rgb =
                    pixelUnder(library->images[0], (x - x0) / width, -(y - y0) / height);
                if (!isForest(rgb) || !(ground >= kMinTreeGround)) continue;
                tree.position = Vector3(x, y, ground);
                placed.push_back(tree);
            }
            if (!placed.empty()) writeTreeFile(path, placed);
        }
    }
}
