// The generated cloud pictures, read as the texture loader reads them: eight
// soft shapes whose colour and alpha fade out together well inside the
// picture, so neither the square nor the alpha-test cut shows on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "generated_tree.h"
#include "list_entries.h"
#include "media/image_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int kCutAlpha = 6;  // bytes at or below: 0.4 x 6 / 255 is under the 0.01 alpha test

TEST(CloudPictures, SoftShapesClearOfTheirSides) {
    const std::string root = generatedTreeRoot();
    ASSERT_FALSE(root.empty()) << "no generated data tree";
    const auto entries = listEntries(fs::path(root) / "tgalib/cloud.ini");
    ASSERT_EQ(entries.size(), 8u);
    std::vector<std::vector<bool>> inks;
    for (const std::string& entry : entries) {
        SCOPED_TRACE(entry);
        std::ifstream in(fs::path(root) / entry.substr(5), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        DecodedImage image;
        ASSERT_TRUE(decodeTga(bytes.data(), bytes.size(), image));
        ASSERT_EQ(image.bitsPerPixel, 32u);
        ASSERT_EQ(image.width, 256u);
        ASSERT_EQ(image.height, 256u);
        const int n = 256;
        const int band = 10;  // 4 % of the side
        int ink = 0, bandInk = 0, cutBright = 0, maxAlpha = 0;
        std::vector<bool> mask(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * n + x) * 4];
                const int colour = std::max({p[0], p[1], p[2]});
                maxAlpha = std::max(maxAlpha, static_cast<int>(p[3]));
                const bool inBand = x < band || y < band || x >= n - band || y >= n - band;
                if (inBand && (p[3] != 0 || colour != 0)) ++bandInk;
                if (p[3] <= kCutAlpha && colour > 3) ++cutBright;
                if (p[3] > kCutAlpha) {
                    ++ink;
                    mask[y * n + x] = true;
                }
            }
        EXPECT_EQ(bandInk, 0);
        EXPECT_EQ(cutBright, 0);
        EXPECT_GT(maxAlpha, 200);
        EXPECT_GT(ink, n * n / 8) << "too small a cloud";
        EXPECT_LT(ink, n * n * 3 / 4) << "fills its square";
        inks.push_back(mask);
    }
    // Every shape its own: two pictures differ over a tenth of their ink at least.
    for (size_t a = 0; a < inks.size(); ++a)
        for (size_t b = a + 1; b < inks.size(); ++b) {
            int differ = 0, either = 0;
            for (size_t i = 0; i < inks[a].size(); ++i) {
                differ += inks[a][i] != inks[b][i];
                either += inks[a][i] || inks[b][i];
            }
            EXPECT_GT(differ, either / 4) << a << " and " << b;
        }
}

}  // namespace
