// The generated sky files as the program reads them: 29 list slots with the
// sun, the star dot and moon phases lit on the side the program turns to the
// sun; a colour table mirrored about noon whose night rows survive the
// darkening; and the 250 brightest stars with signed declinations.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "generated_tree.h"
#include "list_entries.h"
#include "media/image_files.h"
#include "world/sky_tables.h"

namespace {

namespace fs = std::filesystem;

bool loadPicture(const fs::path& path, DecodedImage& image) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return decodeTga(bytes.data(), bytes.size(), image);
}

// How far right of the picture's centre its lit pixels lie on average.
double litOffset(const DecodedImage& image) {
    double sum = 0.0;
    int n = 0;
    const int channels = static_cast<int>(image.bitsPerPixel / 8);
    for (uint32_t y = 0; y < image.height; ++y)
        for (uint32_t x = 0; x < image.width; ++x) {
            const uint8_t* p = &image.pixels[(y * image.width + x) * channels];
            if (p[3] < 200 || p[0] + p[1] + p[2] < 3 * 128) continue;
            sum += x + 0.5 - image.width / 2.0;
            ++n;
        }
    return n > 0 ? sum / n : 0.0;
}

TEST(SkyData, TextureListSlots) {
    const std::string root = generatedTreeRoot();
    if (root.empty()) GTEST_SKIP() << "no generated tree";
    const std::vector<std::string> entries = listEntries(fs::path(root) / "etc/sky.ini");
    ASSERT_EQ(entries.size(), 29u);
    for (size_t slot = 0; slot < entries.size(); ++slot) {
        ASSERT_EQ(entries[slot].rfind("data/", 0), 0u) << slot;
        DecodedImage image;
        ASSERT_TRUE(loadPicture(fs::path(root) / entries[slot].substr(5), image)) << slot;
        EXPECT_EQ(image.bitsPerPixel, 32u) << slot;
        if (slot < 4 || slot > 26) continue;
        // The moons nearest new show a sliver too thin to weigh, those
        // nearest full barely lean.
        const double offset = litOffset(image);
        if (slot >= 5 && slot <= 14) {
            EXPECT_GT(offset, 0.3) << "waxing slot " << slot << " lit on the right";
        } else if (slot >= 17 && slot <= 24) {
            EXPECT_LT(offset, -0.3) << "waning slot " << slot << " lit on the left";
        } else if (slot == 16) {
            EXPECT_NEAR(offset, 0.0, 0.2) << "full";
        }
    }
    // The sun and the star fade to black at their edges (they are added to the sky).
    for (int slot : {1, 3}) {
        DecodedImage image;
        ASSERT_TRUE(loadPicture(fs::path(root) / entries[slot].substr(5), image));
        const uint8_t* corner = &image.pixels[0];
        const uint8_t* centre = &image.pixels[((image.height / 2) * image.width + image.width / 2) * 4];
        EXPECT_EQ(corner[0] + corner[1] + corner[2] + corner[3], 0) << slot;
        EXPECT_GT(centre[0], 240) << slot;
        EXPECT_GT(centre[3], 240) << slot;
    }
}

TEST(SkyData, ColourTableMirrorsNoonAndKeepsNightRowsReadable) {
    const std::string root = generatedTreeRoot();
    if (root.empty()) GTEST_SKIP() << "no generated tree";
    SkyColourTable table = {};
    float latitude = 0.0f;
    ASSERT_TRUE(readSkyColours((fs::path(root) / "etc/skycolor.ini").c_str(), table, latitude));
    EXPECT_EQ(latitude, 37.5f);
    for (int k = 0; k < kSkyColoursPerRow; ++k) {
        for (int d = 1; d <= 11; ++d) {
            EXPECT_NEAR(table[12 - d][k].x, table[12 + d][k].x, 1.5f / 255.0f) << d << " " << k;
            EXPECT_NEAR(table[12 - d][k].z, table[12 + d][k].z, 1.5f / 255.0f) << d << " " << k;
        }
        // Night is dark but not crushed to black by the darkening.
        EXPECT_GT(table[2][k].z, 0.0f) << k;
        EXPECT_LT(table[2][k].z, 20.0f / 255.0f) << k;
    }
    // Noon: deep blue zenith over a pale horizon; sunset: an orange horizon.
    EXPECT_GT(table[12][15].z, table[12][15].x + 0.4f);
    EXPECT_GT(table[12][0].x, 0.7f);
    EXPECT_GT(table[18][0].x, table[18][0].z + 0.4f);

    std::ifstream in(fs::path(root) / "etc/skycolor.ini");
    std::string line;
    int rows = 0;
    while (std::getline(in, line)) {
        if (line[0] == 't') ++rows;
        if (line[0] != 'c' || (rows - 1 > 5 && rows - 1 < 22)) continue;
        int r = 0, g = 0, b = 0;
        ASSERT_EQ(std::sscanf(line.c_str() + 1, "%d %d %d", &r, &g, &b), 3);
        EXPECT_GE(std::min(r, std::min(g, b)), 26) << "night row " << rows - 1;
    }
    EXPECT_EQ(rows, 25);
}

TEST(SkyData, StarCatalogueHoldsTheBrightestWithSignedFields) {
    const std::string root = generatedTreeRoot();
    if (root.empty()) GTEST_SKIP() << "no generated tree";
    const fs::path path = fs::path(root) / "etc/stardata.ini";
    StarRecord stars[kMaxStars];
    int32_t count = 0;
    ASSERT_TRUE(readStarCatalogue(path.c_str(), stars, count));
    EXPECT_EQ(count, 250);
    // Sirius first: RA 6h45m, 16.7 degrees south, magnitude -1.46.
    const double sirius = std::asin(stars[0].position.z / 300.0) * 180.0 / 3.14159265358979;
    EXPECT_NEAR(sirius, -16.72, 0.01);
    EXPECT_NEAR(stars[0].red, 1.0f + 1.46f / 8.0f, 1e-4);

    std::ifstream in(path);
    std::string line;
    int southZeroDegree = 0;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream words(line);
        for (std::string w; words >> w;) fields.push_back(w);
        ASSERT_EQ(fields.size(), 7u) << line;
        int signedFields = 0;
        for (int i = 3; i < 6; ++i) signedFields += fields[i][0] == '-' ? 1 : 0;
        EXPECT_TRUE(signedFields == 0 || signedFields == 3) << line;
        if (signedFields == 3) {
            EXPECT_LT(declinationOf(std::stof(fields[3]), std::stof(fields[4]), std::stof(fields[5])), 0.0f) << line;
            if (fields[3] == "-0") ++southZeroDegree;
        }
    }
    EXPECT_GT(southZeroDegree, 0) << "a star just south of the equator keeps its sign";
}

}  // namespace
