// Any bytes as a block's tree file: the block never holds more trees than
// the limit or than the file has "D" lines, its array costs no more than the
// trees it holds, and every tree it keeps is finite. The file is read
// through a path, the way the program reads it.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz_input_file.h"
#include "world/terrain_block.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInputFile input(data, size, "tree_file_fuzz");
    if (input.pathOrNull() == nullptr) return 0;
    TerrainBlock block;
    if (!block.readTrees(input.pathOrNull())) std::abort();

    size_t recordLines = 0;
    for (size_t start = 0; start < size;) {
        auto feed = static_cast<const uint8_t*>(std::memchr(data + start, '\n', size - start));
        size_t end = feed != nullptr ? static_cast<size_t>(feed - data) : size;
        if (end > start && data[start] == 'D') ++recordLines;
        start = end + 1;
    }
    const size_t count = static_cast<size_t>(block.treeCount);
    if (block.treeCount < 0 || block.treeCount > kMaxTreesPerBlock) std::abort();
    if (count > recordLines || block.trees.size() != count) std::abort();
    if (block.trees.capacity() > 2 * count) std::abort();
    for (const TreeRecord& t : block.trees)
        if (!std::isfinite(t.position.x) || !std::isfinite(t.position.y) ||
            !std::isfinite(t.position.z) || !std::isfinite(t.size))
            std::abort();
    block.freeTrees();
    if (block.treeCount != 0 || !block.trees.empty()) std::abort();
    return 0;
}
