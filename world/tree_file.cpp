// Reading a block's tree file: a "T" line declares how many "D" records
// follow, each "D" line holds one tree, and every other line is ignored.
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "media/line_reader.h"
#include "media/data_file.h"
#include "world/terrain_block.h"

namespace {

constexpr std::size_t kTreeLineSize = 1000;

// The count a "T" line declares, held to 0..kMaxTreesPerBlock; a line
// without a number declares none.
int declaredCount(const char* text) {
    char* end = nullptr;
    errno = 0;
    long n = std::strtol(text, &end, 10);
    if (end == text || n <= 0) return 0;
    if (errno == ERANGE || n > kMaxTreesPerBlock) return kMaxTreesPerBlock;
    return static_cast<int>(n);
}

// A "D" line gives a tree only when all five numbers are there and finite.
bool parseTree(const char* text, TreeRecord& tree) {
    float x = 0.0f, y = 0.0f, z = 0.0f, size = 0.0f;
    int kind = 0;
    if (std::sscanf(text, "%f,%f,%f,%f,%d", &x, &y, &z, &size, &kind) != 5) return false;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z) || !std::isfinite(size))
        return false;
    tree.position = Vector3(x, y, z);
    tree.size = size;
    tree.kind = kind;
    return true;
}

}  // namespace

// The declared count only bounds the records kept: the array grows as
// records arrive, so a file that declares millions of trees and holds a few
// costs a few.
bool TerrainBlock::readTrees(const char* path) {
    if (path == nullptr) return false;
    std::FILE* file = openDataFile(path);
    if (file == nullptr) return false;

    freeTrees();
    int declared = 0;
    char line[kTreeLineSize];
    while (readLine(file, line, sizeof line)) {
        if (line[0] == 'T') {
            // A second count starts the list over.
            freeTrees();
            declared = declaredCount(line + 1);
        } else if (line[0] == 'D' && treeCount < declared) {
            TreeRecord tree;
            if (!parseTree(line + 1, tree)) continue;
            trees.push_back(tree);
            treeCount = static_cast<int32_t>(trees.size());
        }
    }
    std::fclose(file);
    return true;
}

void TerrainBlock::freeTrees() {
    std::vector<TreeRecord>().swap(trees);
    treeCount = 0;
}
