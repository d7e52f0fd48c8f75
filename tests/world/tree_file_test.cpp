// Reading a block's tree file: which lines make trees, how the declared count
// bounds them, and what a file that lies about its count may cost.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/temp_working_dir.h"
#include "world/terrain_block.h"

namespace {

// The expected values of one tree, compared field by field with the block's TreeRecords.
struct Tree {
    float x, y, z, size;
    int kind;
};

// A block that already holds one tree, as after an earlier read.
void giveOldTree(TerrainBlock& block) {
    // Values unlike those of any case, so a tree surviving from before would show.
    TreeRecord old;
    old.position = Vector3(-1.0f, -1.0f, -1.0f);
    old.size = -1.0f;
    old.kind = 7;
    block.trees.assign(1, old);
    block.treeCount = 1;
}

// treeCount and the array size are both asserted, so a count mismatch stops before any tree is
// indexed.
void expectTrees(const TerrainBlock& block, const std::vector<Tree>& expected,
                 const std::string& what) {
    ASSERT_EQ(block.treeCount, static_cast<int>(expected.size())) << what;
    ASSERT_EQ(block.trees.size(), expected.size()) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        const TreeRecord& t = block.trees[i];
        EXPECT_FLOAT_EQ(t.position.x, expected[i].x) << what << " tree " << i;
        EXPECT_FLOAT_EQ(t.position.y, expected[i].y) << what << " tree " << i;
        EXPECT_FLOAT_EQ(t.position.z, expected[i].z) << what << " tree " << i;
        EXPECT_FLOAT_EQ(t.size, expected[i].size) << what << " tree " << i;
        EXPECT_EQ(t.kind, expected[i].kind) << what << " tree " << i;
    }
}

TEST(TreeFile, linesMakeTreesOnlyAfterACountAndUpToIt) {
    testsupport::TempWorkingDir dir;
    // 1200 spaces after a record, longer than the 999 characters a line keeps.
    const std::string longTail(1200, ' ');
    struct Case {
        const char* what;
        std::string text;
        std::vector<Tree> trees;
    };
    // Records count only after a T line with a positive number, and at most that many. A new T
    // line discards the trees read so far. Lines not starting with D, records with fewer than five
    // fields and non-finite values make no tree, and a carriage return does not spoil a record.
    const std::vector<Case> cases = {
        {"as written", "T2\n\nD1.5,-2.5,300.0,30.0,1\nD4.0,-5.0,6.0,7.0,2",
         {{1.5f, -2.5f, 300.0f, 30.0f, 1}, {4.0f, -5.0f, 6.0f, 7.0f, 2}}},
        {"surplus records", "T1\nD1,2,3,4,0\nD5,6,7,8,1", {{1, 2, 3, 4, 0}}},
        {"record before the count", "D9,9,9,9,2\nT1\nD1,2,3,4,0", {{1, 2, 3, 4, 0}}},
        {"no count at all", "D1,2,3,4,0\nD5,6,7,8,1", {}},
        {"count of zero", "T0\nD1,2,3,4,0", {}},
        {"negative count", "T-5\nD1,2,3,4,0", {}},
        {"count without a number", "T\nD1,2,3,4,0", {}},
        {"second count starts over",
         "T4\nD1,2,3,4,0\nD5,6,7,8,1\nD1,1,1,1,1\nD2,2,2,2,2\nT1\nD9,10,11,12,2\nD1,1,1,1,1",
         {{9, 10, 11, 12, 2}}},
        {"empty file", "", {}},
        {"other lines", "# forest\nT2\nt1\nX5,5,5,5,5\n\nd3,3,3,3,3\nD1,2,3,4,0", {{1, 2, 3, 4, 0}}},
        {"carriage returns", "T2\r\nD1,2,3,4,0\r\nD5,6,7,8,1\r\n", {{1, 2, 3, 4, 0}, {5, 6, 7, 8, 1}}},
        {"incomplete or not finite records", "T3\nD1,2,3\nDnan,2,3,4,0\nD1,2,inf,4,0\nD5,6,7,8,1",
         {{5, 6, 7, 8, 1}}},
        // The part of a line past 999 characters is dropped, never read as a
        // line of its own.
        {"long line's tail", "T2\n" + std::string(999, 'x') + "D1,2,3,4,0\nD5,6,7,8,1",
         {{5, 6, 7, 8, 1}}},
        {"long record line", "T2\nD1,2,3,4,0" + longTail + "\nD5,6,7,8,1",
         {{1, 2, 3, 4, 0}, {5, 6, 7, 8, 1}}},
    };
    for (const Case& c : cases) {
        dir.writeFile("block.tre", c.text);
        TerrainBlock block;
        giveOldTree(block);
        // Every case returns true: an existing file is read even when it yields no tree.
        EXPECT_TRUE(block.readTrees("block.tre")) << c.what;
        expectTrees(block, c.trees, c.what);
        // Neither the old tree's array nor a first count's survives.
        EXPECT_LE(block.trees.capacity(), 2 * c.trees.size()) << c.what;
    }
}

// The declared count is a bound, not a request: a few records cost a few,
// however many the count line claims.
TEST(TreeFile, aHugeCountCostsOnlyTheRecordsRead) {
    testsupport::TempWorkingDir dir;
    // INT32_MAX, a number larger than any 64-bit integer, and a count just past 65536.
    const char* counts[] = {"T2147483647", "T99999999999999999999", "T65537"};
    for (const char* count : counts) {
        dir.writeFile("block.tre", std::string(count) + "\nD1,2,3,4,0\nD5,6,7,8,1");
        TerrainBlock block;
        ASSERT_TRUE(block.readTrees("block.tre")) << count;
        expectTrees(block, {{1, 2, 3, 4, 0}, {5, 6, 7, 8, 1}}, count);
        // The capacity stays small, so a count is never used to reserve space up front.
        EXPECT_LE(block.trees.capacity(), 4u) << count;
    }
}

TEST(TreeFile, noBlockHoldsMoreThanTheLimit) {
    testsupport::TempWorkingDir dir;
    // The count is far above the limit, and ten records more than the limit follow.
    std::string text = "T1000000";
    for (int i = 0; i < kMaxTreesPerBlock + 10; ++i) text += "\nD" + std::to_string(i) + ",0,0,1,0";
    dir.writeFile("block.tre", text);
    TerrainBlock block;
    ASSERT_TRUE(block.readTrees("block.tre"));
    ASSERT_EQ(block.treeCount, kMaxTreesPerBlock);
    ASSERT_EQ(block.trees.size(), static_cast<size_t>(kMaxTreesPerBlock));
    // The records kept are the first in the file: the last one kept has x equal to the limit minus
    // one.
    EXPECT_FLOAT_EQ(block.trees.back().position.x, kMaxTreesPerBlock - 1.0f);
}

TEST(TreeFile, aMissingFileLeavesTheBlockAsItWas) {
    testsupport::TempWorkingDir dir;
    TerrainBlock block;
    giveOldTree(block);
    // Both a missing file and a null name return false and keep the old tree.
    EXPECT_FALSE(block.readTrees("tree/000-000.tre"));
    EXPECT_FALSE(block.readTrees(nullptr));
    expectTrees(block, {{-1, -1, -1, -1, 7}}, "missing file");
}

TEST(TreeFile, freeingLetsTheArrayGo) {
    TerrainBlock block;
    giveOldTree(block);
    block.freeTrees();
    EXPECT_EQ(block.treeCount, 0);
    EXPECT_EQ(block.trees.capacity(), 0u);
    // Freeing a block that holds no trees again leaves the count at 0.
    block.freeTrees();
    EXPECT_EQ(block.treeCount, 0);
}

}  // namespace
