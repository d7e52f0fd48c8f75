/*
 * Writes the terrain folder and the tree picture. writeTerrain builds the land once, picks the
 * blocks to paint (the list it was given, or all 32 x 32), then chains the writes with && so the
 * first failure stops the rest: height samples, overview map, tiles, detail texture and its list,
 * tree picture and its list. writeTiles spreads the tiles over up to eight threads that pull block
 * indexes from one atomic counter.
 */
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "datagen.h"
#include "kit/output.h"
#include "terrain/land.h"
#include "terrain/terrain_art.h"
#include "terrain/tile_paint.h"

namespace datagen {

namespace {

// E.g. column block 5, row block 12 gives "tkorea/t-005-012.tga"; block numbers 0..31 fit the
// buffer with room to spare.
std::string tileName(int columnBlock, int rowBlock) {
    char name[32];
    std::snprintf(name, sizeof name, "tkorea/t-%03d-%03d.tga", columnBlock, rowBlock);
    return name;
}

// Tiles are painted on every core, each into its own file, so the bytes do
// not depend on which thread painted which tile.
bool writeTiles(OutputTree& out, const Land& land, const std::vector<TerrainTiles::Block>& blocks) {
    // next hands out block indexes, each claimed by exactly one thread; ok is set to false once a
    // write fails.
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    auto work = [&] {
        // ok is checked before each new block, so after a failure the other threads stop taking
        // work, while blocks already being painted still finish.
        for (size_t k = next++; k < blocks.size() && ok; k = next++) {
            const TerrainTiles::Block& b = blocks[k];
            if (!out.writeTgaBytes(tileName(b.column, b.row), kTileSize, kTileSize, 24,
                                   paintTile(land, b.column, b.row)))
                ok = false;
        }
    };
    // hardware_concurrency may report 0; the clamp keeps the count between 1 and 8. The calling
    // thread works as well, so only cores - 1 extra threads are started.
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> painters;
    for (unsigned t = 1; t < cores; ++t) painters.emplace_back(work);
    work();
    for (std::thread& t : painters) t.join();
    return ok;
}

}  // namespace

bool writeTerrain(OutputTree& out, const TerrainTiles& tiles) {
    const Land land = designLand();
    // A copy, so that the full list can replace it when all blocks are asked for.
    std::vector<TerrainTiles::Block> blocks = tiles.blocks;
    if (tiles.all) {
        blocks.clear();
        // All 1024 blocks, row by row, with columns running fastest.
        for (int row = 0; row < 32; ++row)
            for (int column = 0; column < 32; ++column) blocks.push_back({column, row});
    }
    // The height samples are written first, straight from the land's byte vector.
    return out.writeBytes("tkorea/hight.raw", land.samples) &&
           // The folder exists before the painters start writing into it.
           out.writeTgaBytes("tkorea/overview.tga", kOverviewSize, kOverviewSize, 24, overviewPicture(land)) &&
           writeTiles(out, land, blocks) &&
           out.writeTgaBytes("tkorea/detail.tga", kDetailSize, kDetailSize, 24, detailTexture()) &&
           out.writeText("tkorea/tlist.ini", "Terrain pictures: slot 0 the map, slot 1 the detail of near blocks\n" +
                                                 OutputTree::listLine("tkorea/overview.tga") +
                                                 OutputTree::listLine("tkorea/detail.tga")) &&
           out.writeTgaBytes("tgalib/tree.tga", kTreeWidth, kTreeHeight, 32, treePicture()) &&
           out.writeText("tgalib/tree.ini", "Trees: slot 0 drawn on every tree\n" + OutputTree::listLine("tgalib/tree.tga"));
}

}  // namespace datagen
