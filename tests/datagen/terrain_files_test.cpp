// The terrain folder read back as the program reads it: the height file
// through the height curve, every tile through the texture loader's reader,
// the texture lists through the list reader. Checks the places the flight
// relies on (the carrier's sea, the start's lowland, the airport's level
// ground), that tiles meet without seams and the right way up, that forest
// colours (where trees will grow) stay on forest, and the small pictures.
// Also writes the height map and a mosaic of the tiles to the screenshot
// folder for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "generated_tree.h"
#include "list_entries.h"
#include "media/tga_file.h"
#include "world/terrain_block.h"

namespace {

namespace fs = std::filesystem;

constexpr int kGrid = 1024;
constexpr int kTile = 256;
constexpr double kCellX = 535.8779296875, kCellY = 970.8173828125;

int heightOf(int sample) {
    const double h = sample;
    return static_cast<int>(h * h * h / (255.0 * 255.0 * 255.0) * 255.0 * 14.59);
}
double worldX(int c) { return std::trunc(c * kCellX); }
double worldY(int r) { return std::trunc(-(r * kCellY)); }

bool loadTga(const fs::path& path, DecodedImage& image) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return false;
    const bool ok = readTgaFile(file, false, 4096, image);
    std::fclose(file);
    return ok;
}

const uint8_t* pixelAt(const DecodedImage& image, int x, int rowFromBottom) {
    return &image.pixels[(static_cast<size_t>(rowFromBottom) * image.width + x) * (image.bitsPerPixel / 8)];
}

bool forestColour(const uint8_t* p) {
    return p[0] >= 60 && p[0] <= 88 && p[1] >= 80 && p[1] <= 108 && p[2] >= 48 && p[2] <= 83;
}

int colourDistance(const uint8_t* a, const uint8_t* b) {
    return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
}

std::string tilePath(const std::string& root, int column, int row) {
    char name[40];
    std::snprintf(name, sizeof name, "/tkorea/t-%03d-%03d.tga", column, row);
    return root + name;
}

// The build folder holds the generated tree; the pictures go beside it.
std::string screenshotFolder(const std::string& root) {
    const fs::path folder = fs::path(root).parent_path() / "screenshots";
    fs::create_directories(folder);
    return folder.string();
}

void writePpm(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    out.write(reinterpret_cast<const char*>(rgb.data()), static_cast<std::streamsize>(rgb.size()));
}

class TerrainFiles : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root_ = generatedTreeRoot();
        if (root_.empty()) return;
        std::ifstream in(root_ + "/tkorea/hight.raw", std::ios::binary);
        samples_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void SetUp() override {
        ASSERT_FALSE(root_.empty()) << "no generated data tree";
        ASSERT_EQ(samples_.size(), 1048576u);
    }
    static int sample(int c, int r) { return samples_[static_cast<size_t>(c) + static_cast<size_t>(r) * kGrid]; }
    // Ground height under a point of the grid given in columns and rows.
    static double groundAt(double column, double row) {
        const int c = std::min(static_cast<int>(column), kGrid - 2), r = std::min(static_cast<int>(row), kGrid - 2);
        const double fx = column - c, fy = row - r;
        const double top = heightOf(sample(c, r)) * (1 - fx) + heightOf(sample(c + 1, r)) * fx;
        const double bottom = heightOf(sample(c, r + 1)) * (1 - fx) + heightOf(sample(c + 1, r + 1)) * fx;
        return top * (1 - fy) + bottom * fy;
    }

    static std::string root_;
    static std::vector<uint8_t> samples_;
};

std::string TerrainFiles::root_;
std::vector<uint8_t> TerrainFiles::samples_;

TEST_F(TerrainFiles, TheHeightCurveIsTheProgramsOne) {
    // Worked by hand: 255 gives 3720.45; 128: 2097152 / 65025 = 32.2515,
    // x 14.59 = 470.55; 60: 216000 / 65025 = 3.3218, x 14.59 = 48.47.
    EXPECT_EQ(heightOf(255), 3720);
    EXPECT_EQ(heightOf(128), 470);
    EXPECT_EQ(heightOf(60), 48);
    EXPECT_EQ(heightOf(16), 0);
}

TEST_F(TerrainFiles, TheFlightsPlacesLieOnTheGroundTheyNeed) {
    struct Area {
        const char* what;
        double x, y;        // centre, world metres
        double radius;      // m
        int highest;        // no sample within the radius above this height (m)
        bool sea;           // every sample there is exactly 0
    };
    const Area areas[] = {
        {"open sea round the carrier", 312000, -417000, 10000, 0, true},
        {"lowland round the start", 240000, -635071, 15000, 350, false},
        {"low ground under the start", 240000, -635071, 1000, 149, false},
    };
    for (const Area& a : areas) {
        SCOPED_TRACE(a.what);
        int inside = 0, land = 0;
        for (int r = 0; r < kGrid; ++r)
            for (int c = 0; c < kGrid; ++c) {
                if (std::hypot(worldX(c) - a.x, worldY(r) - a.y) > a.radius) continue;
                ++inside;
                EXPECT_LE(heightOf(sample(c, r)), a.highest) << "column " << c << ", row " << r;
                if (sample(c, r) != 0) ++land;
            }
        EXPECT_GT(inside, 3);
        if (a.sea) {
            EXPECT_EQ(land, 0);
        } else {
            EXPECT_GT(land, inside / 2) << "should be land";
        }
    }
}

TEST_F(TerrainFiles, TheAirportStandsOnOneLevel) {
    // Every sample of the cells under the rectangle x 236000..244000,
    // y -612000..-600000: columns 440..456 (236000 / 535.88 = 440.4,
    // 244000 / 535.88 = 455.3) and rows 618..631 (600000 / 970.82 = 618.0,
    // 612000 / 970.82 = 630.4).
    const int level = sample(448, 624);
    for (int r = 618; r <= 631; ++r)
        for (int c = 440; c <= 456; ++c) ASSERT_EQ(sample(c, r), level) << "column " << c << ", row " << r;
    EXPECT_GE(heightOf(level), 10);
    EXPECT_LE(heightOf(level), 60);
}

// Also writes the height map as a picture (sea blue, land from green
// through brown to white) for a person to look at.
TEST_F(TerrainFiles, MountainsReachTheTopOfTheCurveAndTheSeaLiesEast) {
    int top = 0, seaEast = 0, seaWest = 0;
    std::vector<uint8_t> rgb(static_cast<size_t>(kGrid) * kGrid * 3);
    for (int r = 0; r < kGrid; ++r)
        for (int c = 0; c < kGrid; ++c) {
            const int s = sample(c, r);
            if (s == 255) ++top;
            if (s == 0) ++(c < kGrid / 2 ? seaWest : seaEast);
            const double t = std::min(1.0, heightOf(s) / 3720.0);
            uint8_t* p = &rgb[(static_cast<size_t>(r) * kGrid + c) * 3];
            p[0] = s == 0 ? 20 : static_cast<uint8_t>(60 + 195 * std::sqrt(t));
            p[1] = s == 0 ? 50 : static_cast<uint8_t>(120 + 135 * t);
            p[2] = s == 0 ? 130 : static_cast<uint8_t>(50 + 205 * t);
        }
    writePpm(screenshotFolder(root_) + "/terrain_heights.ppm", kGrid, kGrid, rgb);
    EXPECT_GT(top, 0);
    EXPECT_LT(top, kGrid * kGrid / 200) << "summits, not a plateau";
    EXPECT_GT(seaEast, 4 * seaWest);
    EXPECT_GT(seaEast + seaWest, kGrid * kGrid / 5);
    EXPECT_LT(seaEast + seaWest, kGrid * kGrid * 7 / 10);
}

// Every tile loads at its size; neighbours meet without a seam, east-west
// and north-south (a tile stored upside down would put its north edge
// against the southern neighbour and fail); writes the pictures.
TEST_F(TerrainFiles, EveryTileLoadsAndMeetsItsNeighbours) {
    // Edges kept per tile: west, east column; north, south row (RGB).
    std::vector<std::vector<uint8_t>> west(1024), east(1024), north(1024), south(1024);
    double seam = 0, inside = 0;
    long seams = 0, insides = 0;
    std::vector<double> tileInside(1024);  // mean distance of neighbouring pixels per tile
    constexpr int kShrink = 16;
    const int mosaicSide = 32 * kShrink;
    std::vector<uint8_t> mosaic(static_cast<size_t>(mosaicSide) * mosaicSide * 3);
    for (int rb = 0; rb < 32; ++rb)
        for (int cb = 0; cb < 32; ++cb) {
            DecodedImage image;
            ASSERT_TRUE(loadTga(tilePath(root_, cb, rb), image)) << cb << ", " << rb;
            ASSERT_EQ(image.width, 256u);
            ASSERT_EQ(image.height, 256u);
            ASSERT_EQ(image.bitsPerPixel, 24u);
            const int k = cb + 32 * rb;
            const double insideBefore = inside;
            for (int i = 0; i < kTile; ++i) {
                for (int m = 0; m < 3; ++m) {
                    west[k].push_back(pixelAt(image, 0, i)[m]);
                    east[k].push_back(pixelAt(image, kTile - 1, i)[m]);
                    // File rows run from the south edge up.
                    south[k].push_back(pixelAt(image, i, 0)[m]);
                    north[k].push_back(pixelAt(image, i, kTile - 1)[m]);
                }
                // Neighbouring pixels in the tile's middle, for scale.
                inside += colourDistance(pixelAt(image, 127, i), pixelAt(image, 128, i));
                inside += colourDistance(pixelAt(image, i, 127), pixelAt(image, i, 128));
                insides += 2;
            }
            tileInside[k] = (inside - insideBefore) / (2 * kTile);
            for (int y = 0; y < kShrink; ++y)
                for (int x = 0; x < kShrink; ++x) {
                    const uint8_t* p = pixelAt(image, x * kTile / kShrink + 8, kTile - 1 - (y * kTile / kShrink + 8));
                    uint8_t* q = &mosaic[((static_cast<size_t>(rb) * kShrink + y) * mosaicSide + cb * kShrink + x) * 3];
                    std::copy(p, p + 3, q);
                }
        }
    for (int rb = 0; rb < 32; ++rb)
        for (int cb = 0; cb < 32; ++cb) {
            const int k = cb + 32 * rb;
            double pairSum = 0;
            if (cb < 31) {
                for (int i = 0; i < kTile; ++i) pairSum += colourDistance(&east[k][i * 3], &west[k + 1][i * 3]);
                seam += pairSum;
                seams += kTile;
                EXPECT_LT(pairSum / kTile, 2.0 * std::max(tileInside[k], tileInside[k + 1]) + 12.0)
                    << "seam east of " << cb << ", " << rb;
            }
            if (rb < 31) {
                pairSum = 0;
                for (int i = 0; i < kTile; ++i) pairSum += colourDistance(&south[k][i * 3], &north[k + 32][i * 3]);
                seam += pairSum;
                seams += kTile;
                EXPECT_LT(pairSum / kTile, 2.0 * std::max(tileInside[k], tileInside[k + 32]) + 12.0)
                    << "seam south of " << cb << ", " << rb;
            }
        }
    // Across a tile edge colours change no more than between any two pixels.
    EXPECT_LT(seam / seams, 1.3 * inside / insides + 1.0);
    writePpm(screenshotFolder(root_) + "/terrain_tiles.ppm", mosaicSide, mosaicSide, mosaic);
}

// Where the tree generator looks (forest colours on ground of 100 m or more)
// there are forests; the sea and the snow never carry those colours.
TEST_F(TerrainFiles, ForestColoursGrowOnForestOnly) {
    long highLand = 0, highForest = 0, sea = 0, seaForest = 0, seaBlue = 0, snowy = 0, snowForest = 0, snowWhite = 0;
    for (int rb = 0; rb < 32; ++rb)
        for (int cb = 0; cb < 32; ++cb) {
            DecodedImage image;
            ASSERT_TRUE(loadTga(tilePath(root_, cb, rb), image));
            for (int j = 0; j < kTile; j += 2)
                for (int i = 0; i < kTile; i += 2) {
                    const uint8_t* p = pixelAt(image, i, j);
                    // Pixel centre on the grid; row j counts from the block's south edge.
                    const double column = cb * 32 + (i + 0.5) / 8, row = rb * 32 + 32 - (j + 0.5) / 8;
                    const int c = std::min(static_cast<int>(column), kGrid - 2), r = std::min(static_cast<int>(row), kGrid - 2);
                    const int corners[4] = {sample(c, r), sample(c + 1, r), sample(c, r + 1), sample(c + 1, r + 1)};
                    const bool allSea = *std::max_element(corners, corners + 4) == 0;
                    const bool allHigh = heightOf(*std::min_element(corners, corners + 4)) >= 3300;
                    const bool forest = forestColour(p);
                    if (allSea) {
                        ++sea;
                        seaForest += forest;
                        seaBlue += p[2] > p[0] + 30;
                    } else if (allHigh) {
                        ++snowy;
                        snowForest += forest;
                        snowWhite += p[0] > 200 && p[1] > 200 && p[2] > 200;
                    } else if (groundAt(column, row) >= 100) {
                        ++highLand;
                        highForest += forest;
                    }
                }
        }
    ASSERT_GT(sea, 0);
    ASSERT_GT(snowy, 0);
    EXPECT_EQ(seaForest, 0);
    EXPECT_EQ(snowForest, 0);
    EXPECT_GT(seaBlue, sea * 95 / 100) << "the sea is blue";
    EXPECT_GT(snowWhite, snowy / 4) << "the summits carry snow";
    // Woods cover a good part of the hills, not all of them.
    EXPECT_GT(highForest, highLand / 10);
    EXPECT_LT(highForest, highLand * 8 / 10);
}

TEST_F(TerrainFiles, TheListsNameTheirPictures) {
    struct ListCase {
        const char* list;
        size_t slot;  // the slot the program draws
        uint32_t bits;
    };
    for (const ListCase& l : {ListCase{"tkorea/tlist.ini", 1, 24}, ListCase{"tgalib/tree.ini", 0, 32}}) {
        SCOPED_TRACE(l.list);
        const auto entries = listEntries(fs::path(root_) / l.list);
        ASSERT_GT(entries.size(), l.slot);
        for (const std::string& entry : entries) {
            DecodedImage image;
            EXPECT_TRUE(loadTga(fs::path(root_) / entry.substr(5), image)) << entry;
        }
        DecodedImage image;
        ASSERT_TRUE(loadTga(fs::path(root_) / entries[l.slot].substr(5), image));
        EXPECT_EQ(image.bitsPerPixel, l.bits);
    }
}

// Slot 1 of the tile list is multiplied over near blocks: it must repeat
// without a seam, stay light and grey, and still carry grain.
TEST_F(TerrainFiles, TheDetailTextureRepeatsAndKeepsTheGroundsBrightness) {
    const auto entries = listEntries(fs::path(root_) / "tkorea/tlist.ini");
    ASSERT_GT(entries.size(), 1u);
    DecodedImage image;
    ASSERT_TRUE(loadTga(fs::path(root_) / entries[1].substr(5), image));
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    double sum = 0, squares = 0, wrap = 0, neighbours = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = pixelAt(image, x, y);
            EXPECT_TRUE(p[0] == p[1] && p[1] == p[2]) << "tinted at " << x << ", " << y;
            sum += p[0];
            squares += p[0] * p[0];
        }
    for (int i = 0; i < h; ++i) {
        wrap += colourDistance(pixelAt(image, w - 1, i), pixelAt(image, 0, i));
        neighbours += colourDistance(pixelAt(image, w / 2 - 1, i), pixelAt(image, w / 2, i));
    }
    for (int i = 0; i < w; ++i) {
        wrap += colourDistance(pixelAt(image, i, h - 1), pixelAt(image, i, 0));
        neighbours += colourDistance(pixelAt(image, i, h / 2 - 1), pixelAt(image, i, h / 2));
    }
    const double n = static_cast<double>(w) * h, mean = sum / n;
    // The texture environment multiplies at a colour scale of 1: a mean of
    // 230 keeps 90 % of the tile's brightness.
    EXPECT_GT(mean, 215.0);
    EXPECT_LT(mean, 245.0);
    EXPECT_GT(std::sqrt(squares / n - mean * mean), 4.0) << "no grain";
    EXPECT_LT(wrap, 1.5 * neighbours + 2.0 * (w + h)) << "seam where it repeats";
}

TEST_F(TerrainFiles, TheTreeStandsOnItsFootInAClearPicture) {
    const auto entries = listEntries(fs::path(root_) / "tgalib/tree.ini");
    ASSERT_FALSE(entries.empty());
    DecodedImage image;
    ASSERT_TRUE(loadTga(fs::path(root_) / entries[0].substr(5), image));
    ASSERT_EQ(image.bitsPerPixel, 32u);
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    auto alpha = [&](int x, int rowFromBottom) { return pixelAt(image, x, rowFromBottom)[3]; };
    // Clear corners; the trunk at the bottom centre and the crown's tip under the top edge.
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_EQ(alpha(x, y), 0);
    EXPECT_EQ(alpha(w / 2, 1), 255);
    EXPECT_EQ(alpha(w / 4, 1), 0);
    EXPECT_GT(alpha(w / 2, h * 9 / 10), 128);
    // A conifer: wide low down, narrow near the top.
    auto widthAt = [&](int row) {
        int n = 0;
        for (int x = 0; x < w; ++x) n += alpha(x, row) > 76;
        return n;
    };
    EXPECT_GT(widthAt(h * 3 / 10), 2 * widthAt(h * 8 / 10));
    EXPECT_LT(widthAt(h * 3 / 10), w);
    long opaque = 0, clear = 0, darkFringe = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint8_t* p = pixelAt(image, x, y);
            if (p[3] > 76) ++opaque;
            if (p[3] == 0) {
                ++clear;
                // Clear pixels carry foliage colour, so filtering leaves no rim.
                darkFringe += p[0] + p[1] + p[2] < 60 || p[0] + p[1] + p[2] > 400;
            }
        }
    EXPECT_GT(opaque, static_cast<long>(w) * h / 8);
    EXPECT_LT(opaque, static_cast<long>(w) * h * 6 / 10);
    EXPECT_GT(clear, static_cast<long>(w) * h / 3);
    EXPECT_EQ(darkFringe, 0);
}

}  // namespace

namespace {

// The tree files as the program reads them: every tree inside its block, on
// ground of 100 m or more that the height file puts there, over a forest
// pixel of its block's tile; no trees at sea.
TEST_F(TerrainFiles, TreesStandInTheForestsOfTheirBlocks) {
    const fs::path folder = fs::path(root_) / "tkorea" / "tree";
    ASSERT_TRUE(fs::is_directory(folder));
    int files = 0, trees = 0, checkedPixels = 0;
    for (int row = 0; row < 32; ++row) {
        for (int column = 0; column < 32; ++column) {
            char name[32];
            std::snprintf(name, sizeof name, "%03d-%03d.tre", column, row);
            const fs::path path = folder / name;
            if (!fs::exists(path)) continue;
            ++files;
            SCOPED_TRACE(name);
            TerrainBlock block;
            ASSERT_TRUE(block.readTrees(path.c_str()));
            ASSERT_GT(block.treeCount, 0);
            ASSERT_LE(block.treeCount, 700);
            trees += block.treeCount;
            DecodedImage tile;
            ASSERT_TRUE(loadTga(tilePath(root_, column, row), tile));
            // The block's box reaches the next block's first vertex (the
            // map's last vertex for the last blocks).
            const double x0 = worldX(32 * column), y0 = worldY(32 * row);
            const double width = worldX(std::min(32 * column + 32, kGrid - 1)) - x0;
            const double height = y0 - worldY(std::min(32 * row + 32, kGrid - 1));
            for (int i = 0; i < block.treeCount; ++i) {
                const TreeRecord& t = block.trees[static_cast<size_t>(i)];
                ASSERT_GE(t.position.x, x0 - 0.1);
                ASSERT_LE(t.position.x, x0 + width + 0.1);
                ASSERT_LE(t.position.y, y0 + 0.1);
                ASSERT_GE(t.position.y, y0 - height - 0.1);
                ASSERT_GE(t.position.z, 100.0f);
                ASSERT_GE(t.size, 19.0f);
                ASSERT_LE(t.size, 45.0f);
                ASSERT_TRUE(t.kind >= 0 && t.kind <= 2);
                // The foot lies between the lowest and highest corner of its cell.
                const int c = static_cast<int>(t.position.x / kCellX);
                const int r = static_cast<int>(-t.position.y / kCellY);
                int low = 1 << 30, high = -1;
                for (int dc = 0; dc <= 1; ++dc)
                    for (int dr = 0; dr <= 1; ++dr) {
                        const int h = heightOf(sample(std::min(c + dc, kGrid - 1), std::min(r + dr, kGrid - 1)));
                        low = std::min(low, h);
                        high = std::max(high, h);
                    }
                ASSERT_GE(t.position.z, low - 1.0f) << "tree " << i;
                ASSERT_LE(t.position.z, high + 1.0f) << "tree " << i;
                // The pixel the tree generator looked at: rows counted from
                // the tile's south edge, the row above the point's fraction.
                // The file keeps a tenth of a metre, so a foot within 0.05 m
                // of a pixel's edge may have been looked at on either side.
                bool forest = false;
                for (double dx : {-0.05, 0.0, 0.05})
                    for (double dy : {-0.05, 0.0, 0.05}) {
                        const double east = (t.position.x + dx - x0) / width;
                        const double south = -(t.position.y + dy - y0) / height;
                        const int px = std::clamp(static_cast<int>(east * tile.width), 0,
                                                  static_cast<int>(tile.width) - 1);
                        const int py = std::clamp(
                            static_cast<int>(tile.height) - static_cast<int>(south * tile.height), 0,
                            static_cast<int>(tile.height) - 1);
                        forest = forest || forestColour(pixelAt(tile, px, py));
                    }
                ASSERT_TRUE(forest) << "tree " << i;
                ++checkedPixels;
            }
        }
    }
    // Forests cover much of the land, never the sea.
    EXPECT_GT(files, 200);
    EXPECT_LT(files, 900);
    EXPECT_GT(trees, 100000);
    EXPECT_EQ(checkedPixels, trees);
    // The carrier's point, (312000, -417000), lies in column block 312000 / 17148
    // = 18 and row block 417000 / 31066 = 13.
    const int carrierColumn = 18, carrierRow = 13;
    char carrier[32];
    std::snprintf(carrier, sizeof carrier, "%03d-%03d.tre", carrierColumn, carrierRow);
    EXPECT_FALSE(fs::exists(folder / carrier)) << "trees at sea";
}

}  // namespace
