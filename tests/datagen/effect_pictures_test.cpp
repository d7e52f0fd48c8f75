// The lens flare's pictures and the canopy reflection's sky box as the
// generator writes them, read through the program's own list and TGA readers.
#include <gtest/gtest.h>

#include <cmath>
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

// An RGB picture with rows counted from the top as a person sees it.
struct Picture {
    DecodedImage image;
    int size() const { return static_cast<int>(image.width); }
    const uint8_t* at(int x, int y) const {
        const size_t row = image.height - 1 - static_cast<size_t>(y);
        return &image.pixels[(row * image.width + static_cast<size_t>(x)) * 3];
    }
    int brightest(int x, int y) const {
        const uint8_t* p = at(x, y);
        return std::max({p[0], p[1], p[2]});
    }
    // The mean of the brightest channel around the circle of radius r
    // (0 centre, 1 the middle of an edge).
    float ringMean(float r) const {
        const float half = size() * 0.5f;
        float sum = 0.0f;
        for (int k = 0; k < 64; ++k) {
            const float a = k * 6.2831853f / 64.0f;
            const int x = static_cast<int>(half + r * (half - 0.5f) * std::cos(a));
            const int y = static_cast<int>(half + r * (half - 0.5f) * std::sin(a));
            sum += static_cast<float>(brightest(x, y));
        }
        return sum / 64.0f;
    }
    float meanLuminance(int y0, int y1) const {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < size(); ++x) {
                const uint8_t* p = at(x, y);
                sum += 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            }
        return static_cast<float>(sum / ((y1 - y0) * size()));
    }
};

std::vector<Picture> loadList(const std::string& list, size_t expected) {
    const std::string root = generatedTreeRoot();
    std::vector<Picture> out;
    const std::vector<std::string> entries = listEntries(fs::path(root) / list);
    EXPECT_EQ(entries.size(), expected) << list;
    for (const std::string& entry : entries) {
        std::ifstream in(fs::path(root) / entry.substr(5), std::ios::binary);
        const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                         std::istreambuf_iterator<char>()};
        Picture p;
        EXPECT_TRUE(decodeTga(bytes.data(), bytes.size(), p.image)) << entry;
        EXPECT_EQ(p.image.bitsPerPixel, 24u) << entry;
        EXPECT_EQ(p.image.width, p.image.height) << entry;
        EXPECT_LE(p.image.width, 256u) << entry;
        out.push_back(p);
    }
    return out;
}

class EffectPictures : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(generatedTreeRoot().empty()) << "no generated data tree"; }
};

TEST_F(EffectPictures, FlarePicturesAreLightOnBlackInSlotOrder) {
    const std::vector<Picture> lens = loadList("tgalib/lens.ini", 3);
    ASSERT_EQ(lens.size(), 3u);
    // Added to the screen: the square's edges must add nothing.
    for (const Picture& p : lens) {
        const int n = p.size() - 1;
        for (int i = 0; i <= n; ++i)
            for (auto [x, y] : {std::pair{i, 0}, {i, n}, {0, i}, {n, i}})
                ASSERT_LE(p.brightest(x, y), 2) << x << "," << y;
    }
    struct Profile {
        const char* name;
        float radius;
        float low, high;  // bounds of the brightest channel's mean there
    } profiles[3][4] = {
        // The glow: a bright core fading softly all the way out.
        {{"glow", 0.0f, 240, 255}, {"glow", 0.25f, 25, 150}, {"glow", 0.5f, 5, 60},
         {"glow", 0.9f, 0, 6}},
        // The ring: thin and bright, dark inside and out.
        {{"ring", 0.0f, 0, 30}, {"ring", 0.5f, 0, 30}, {"ring", 0.77f, 120, 255},
         {"ring", 0.95f, 0, 40}},
        // The spot: a soft disc.
        {{"spot", 0.0f, 200, 255}, {"spot", 0.3f, 150, 255}, {"spot", 0.7f, 40, 200},
         {"spot", 0.97f, 0, 10}},
    };
    // The glow falls all the way from its core to its edge.
    for (float r = 0.05f; r < 1.0f; r += 0.05f)
        EXPECT_LE(lens[0].ringMean(r), lens[0].ringMean(r - 0.05f)) << "glow at " << r;
    for (int slot = 0; slot < 3; ++slot)
        for (const Profile& p : profiles[slot]) {
            SCOPED_TRACE(std::string(p.name) + " at " + std::to_string(p.radius));
            const float mean = lens[slot].ringMean(p.radius);
            EXPECT_GE(mean, p.low);
            EXPECT_LE(mean, p.high);
        }
}

enum Side { Left, Right, Top, Bottom };

// The pixels along one edge of a face, in the order given.
std::vector<const uint8_t*> edge(const Picture& p, Side side, bool reversed) {
    std::vector<const uint8_t*> out;
    const int n = p.size();
    for (int i = 0; i < n; ++i) {
        const int k = reversed ? n - 1 - i : i;
        switch (side) {
        case Left: out.push_back(p.at(0, k)); break;
        case Right: out.push_back(p.at(n - 1, k)); break;
        case Top: out.push_back(p.at(k, 0)); break;
        case Bottom: out.push_back(p.at(k, n - 1)); break;
        }
    }
    return out;
}

TEST_F(EffectPictures, ReflectionFacesMeetWithoutSeamsAndBrightenUpwards) {
    const std::vector<Picture> faces = loadList("vdx/ref/vdxref.ini", 5);
    ASSERT_EQ(faces.size(), 5u);
    enum { Front, Back, LeftFace, RightFace, TopFace };
    // Worked out from the box's corners and texture coordinates: each side
    // face is seen upright from inside, going round front, right, back,
    // left; the top's bottom row lies along the front and its top row along
    // the back, its left column above the left face.
    struct Seam {
        int a;
        Side sideA;
        bool reversedA;
        int b;
        Side sideB;
    } seams[] = {
        {Front, Right, false, RightFace, Left},  {RightFace, Right, false, Back, Left},
        {Back, Right, false, LeftFace, Left},    {LeftFace, Right, false, Front, Left},
        {TopFace, Bottom, false, Front, Top},    {TopFace, Top, true, Back, Top},
        {TopFace, Left, false, LeftFace, Top},   {TopFace, Right, true, RightFace, Top},
    };
    for (const Seam& s : seams) {
        SCOPED_TRACE("faces " + std::to_string(s.a) + " and " + std::to_string(s.b));
        const auto a = edge(faces[s.a], s.sideA, s.reversedA);
        const auto b = edge(faces[s.b], s.sideB, false);
        ASSERT_EQ(a.size(), b.size());
        double total = 0;
        int worst = 0;
        for (size_t i = 0; i < a.size(); ++i)
            for (int c = 0; c < 3; ++c) {
                const int d = std::abs(a[i][c] - b[i][c]);
                total += d;
                worst = std::max(worst, d);
            }
        EXPECT_LT(total / (a.size() * 3), 3.0);
        EXPECT_LT(worst, 24);
    }
    // Brighter towards the top: the sides' upper halves over their lower
    // halves, the top over everything; and not one flat colour.
    const int n = faces[0].size();
    const float top = faces[TopFace].meanLuminance(0, n);
    for (int f : {Front, Back, LeftFace, RightFace}) {
        SCOPED_TRACE("face " + std::to_string(f));
        const float upper = faces[f].meanLuminance(0, n / 2);
        const float lower = faces[f].meanLuminance(n / 2, n);
        EXPECT_GT(upper, lower + 40.0f);
        EXPECT_GT(top, upper);
        EXPECT_GT(lower, 30.0f) << "not black below";
    }
    EXPECT_GT(top, 170.0f);
    EXPECT_LT(top, 250.0f) << "not white";
}

}  // namespace
