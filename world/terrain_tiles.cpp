/*
 * Loads and frees per-block terrain tile textures, each kind of step held to at most one per
 * tileInterval seconds of the platform clock. requestTile checks the block, reads its tree file
 * when trees are enabled, then loads the tile as a mipmapped texture into a fresh TextureLibrary
 * and marks the block loaded. releaseOneTile drops the first loaded tile no longer needed, along
 * with its trees.
 */
#include <cstdio>
#include <string>

#include "platform/platform.h"
#include "world/terrain.h"

namespace {

float clockSeconds() { return static_cast<float>(platform::milliseconds() * 0.001); }

// The clock wraps after 49.7 days; a time earlier than the last event means
// it did, and the interval counts as passed rather than blocking for weeks.
bool intervalPassed(float now, float last, float interval) {
    float elapsed = now - last;
    return elapsed < 0.0f || elapsed >= interval;
}

}  // namespace

bool Terrain::requestTile(int columnBlock, int rowBlock) {
    if (columnBlock < 0 || columnBlock >= kBlocksPerSide || rowBlock < 0 ||
        rowBlock >= kBlocksPerSide)
        return false;
    // A tile already loaded returns false, just as a failed or throttled request does.
    if (tileLoaded[columnBlock][rowBlock] == 1) return false;
    float now = clockSeconds();
    if (!intervalPassed(now, lastTileLoadTime, tileInterval)) return false;

    char tileName[32];
    char treeName[32];
    std::snprintf(tileName, sizeof tileName, "t-%03d-%03d.tga", columnBlock, rowBlock);
    std::snprintf(treeName, sizeof treeName, "tree/%03d-%03d.tre", columnBlock, rowBlock);
    if (treesEnabled != 0)
        blocks[columnBlock][rowBlock].readTrees((folder + std::string(treeName)).c_str());

    auto library = std::make_unique<TextureLibrary>();
    std::string tilePath = folder + std::string(tileName);
    // The tree generator reads the tile's colours.
    if (!loadMipmappedTexture(library->images[0], tilePath.c_str(), true)) return false;
    library->count = 1;
    library->listPath = tilePath;
    tileTextures[columnBlock][rowBlock] = std::move(library);
    tileLoaded[columnBlock][rowBlock] = 1;
    // Only a successful load restarts the interval, so a failed load may be retried at once.
    lastTileLoadTime = now;
    return true;
}

void Terrain::releaseOneTile() {
    float now = clockSeconds();
    if (!intervalPassed(now, lastTileReleaseTime, tileInterval)) return;
    // Returns after the first release, freeing at most one tile per call and per interval.
    for (int r = 0; r < kBlocksPerSide; ++r) {
        for (int c = 0; c < kBlocksPerSide; ++c) {
            if (blockNeeded[c][r] != 0 || tileTextures[c][r] == nullptr || tileLoaded[c][r] == 0)
                continue;
            tileTextures[c][r].reset();
            blocks[c][r].freeTrees();
            lastTileReleaseTime = now;
            tileLoaded[c][r] = 0;
            return;
        }
    }
}
