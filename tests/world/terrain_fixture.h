// A small terrain of our own in a scratch working folder: the two texture
// lists, a height file made from a function of (column, row) and tile
// pictures for chosen blocks, loaded on a real GL context.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/platform.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"
#include "world/terrain.h"

namespace terraintest {

constexpr int kSide = kGridSize;

// A grid column or row and the world x or y of its vertices (m).
struct GridLine {
    int index;
    int metres;
};

// A tiny tile picture: one pixel of a colour.
inline std::string tilePicture(uint8_t red, uint8_t green, uint8_t blue) {
    std::string bytes(18, '\0');
    bytes[2] = 2;
    bytes[12] = 1;
    bytes[14] = 1;
    bytes[16] = 24;
    bytes.push_back(static_cast<char>(blue));
    bytes.push_back(static_cast<char>(green));
    bytes.push_back(static_cast<char>(red));
    return bytes;
}

inline std::string tileName(int column, int row) {
    char name[64];
    std::snprintf(name, sizeof name, "data/tkorea/t-%03d-%03d.tga", column, row);
    return name;
}

inline std::string treeName(int column, int row) {
    char name[64];
    std::snprintf(name, sizeof name, "data/tkorea/tree/%03d-%03d.tre", column, row);
    return name;
}

class TerrainFolder : public ::testing::Test {
protected:
    TerrainFolder() {
        // The scratch folder links the repository's own data folders in;
        // ours replace them, so nothing is written into the repository.
        for (const char* linked : {"data/tkorea", "data/tgalib"}) {
            std::filesystem::path p = std::filesystem::path(dir.path()) / linked;
            if (std::filesystem::is_symlink(p)) std::filesystem::remove(p);
        }
        dir.writeFile("data/tgalib/leaf.tga", tilePicture(30, 90, 20));
        dir.writeFile("data/tgalib/tree.ini", "T data/tgalib/leaf.tga\n");
        dir.writeFile("data/tkorea/detail0.tga", tilePicture(10, 10, 10));
        dir.writeFile("data/tkorea/detail1.tga", tilePicture(200, 200, 200));
        dir.writeFile("data/tkorea/tlist.ini",
                      "T data/tkorea/detail0.tga\nT data/tkorea/detail1.tga\n");
        platform::headless::clearMessageBoxes();
        platform::headless::setClock(0);
    }

    void SetUp() override { ASSERT_TRUE(gl.ok()); }

    // The height file, one byte per sample (column c, row r at c + r x 1024).
    void writeHeights(const std::function<uint8_t(int column, int row)>& sample) {
        std::string bytes(static_cast<std::size_t>(kSide) * kSide, '\0');
        for (int r = 0; r < kSide; ++r)
            for (int c = 0; c < kSide; ++c)
                bytes[static_cast<std::size_t>(c) + static_cast<std::size_t>(r) * kSide] =
                    static_cast<char>(sample(c, r));
        dir.writeFile("data/tkorea/hight.raw", bytes);
    }

    void writeTile(int column, int row) {
        dir.writeFile(tileName(column, row),
                      tilePicture(static_cast<uint8_t>(column * 8), static_cast<uint8_t>(row * 8),
                                  100));
    }

    // Loads the folder written so far, without a rendering context.
    std::unique_ptr<Terrain> loadTerrain() {
        auto terrain = std::make_unique<Terrain>();
        EXPECT_TRUE(terrain->load(&eye, nullptr, "data/tkorea/", 0.0025f, 0.0024f));
        return terrain;
    }

    testsupport::GlTestContext gl;
    testsupport::TempWorkingDir dir;
    Vector3 eye{240000.0f, -635071.0f, 500.0f};
};

}  // namespace terraintest
