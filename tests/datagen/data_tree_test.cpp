// Reads the generated data tree the way the program does: texture lists
// line by line, TGA through the loader's header rules, scrambled entries
// through the loader's key stream, fonts by cell.
#include <gtest/gtest.h>

#include <cstdio>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "datagen.h"
#include "generated_tree.h"
#include "list_entries.h"
#include "media/image_files.h"
#include "media/scrambled_file.h"

namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string makeScratchFolder() {
    char name[] = "/tmp/datagen-test-XXXXXX";
    return mkdtemp(name) ? name : "";
}


// An image with rows counted from the top as a person sees it.
struct Picture {
    DecodedImage image;
    int channels() const { return static_cast<int>(image.bitsPerPixel / 8); }
    const uint8_t* at(int x, int yFromTop) const {
        const size_t row = image.height - 1 - static_cast<size_t>(yFromTop);
        return &image.pixels[(row * image.width + static_cast<size_t>(x)) * channels()];
    }
    float luminance(int x, int y) const {
        const uint8_t* p = at(x, y);
        return (0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2]) / 255.0f;
    }
    float meanLuminance(int x0, int y0, int x1, int y1) const {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += luminance(x, y);
        return static_cast<float>(sum / ((x1 - x0) * (y1 - y0)));
    }
    float luminanceSpread() const {
        double sum = 0, squares = 0;
        const int n = static_cast<int>(image.width * image.height);
        for (uint32_t y = 0; y < image.height; ++y)
            for (uint32_t x = 0; x < image.width; ++x) {
                const float l = luminance(static_cast<int>(x), static_cast<int>(y));
                sum += l;
                squares += l * l;
            }
        const double mean = sum / n;
        return static_cast<float>(std::sqrt(squares / n - mean * mean));
    }
};

// Minimal reader for the 24-bit bottom-up BMP files the font loader takes.
bool readBmp24(const fs::path& path, Picture& out) {
    const std::vector<uint8_t> bytes = readBytes(path);
    if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    auto u32 = [&](size_t at) { uint32_t v; std::memcpy(&v, &bytes[at], 4); return v; };
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(bytes[at] | (bytes[at + 1] << 8)); };
    const uint32_t offset = u32(10), width = u32(18), height = u32(22);
    if (u16(28) != 24 || static_cast<int32_t>(height) <= 0) return false;
    const size_t stride = (width * 3 + 3) & ~static_cast<size_t>(3);
    if (bytes.size() < offset + stride * height) return false;
    out.image.width = width;
    out.image.height = height;
    out.image.bitsPerPixel = 24;
    out.image.pixels.resize(static_cast<size_t>(width) * height * 3);
    for (uint32_t row = 0; row < height; ++row)
        for (uint32_t x = 0; x < width; ++x) {
            const uint8_t* p = &bytes[offset + row * stride + x * 3];
            uint8_t* q = &out.image.pixels[(static_cast<size_t>(row) * width + x) * 3];
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
        }
    return true;
}

class DataTree : public ::testing::Test {
protected:
    static void SetUpTestSuite() { root_ = generatedTreeRoot(); }
    void SetUp() override { ASSERT_FALSE(root_.empty()) << "no generated data tree"; }

    // The file a list entry names, the program running in the repository root.
    static fs::path fileOf(const std::string& entry) { return fs::path(root_) / entry.substr(std::strlen("data/")); }

    // Loads a list entry as the texture loader does.
    static bool loadEntry(const std::string& entry, Picture& out) {
        std::vector<uint8_t> bytes = readBytes(fileOf(entry));
        if (!entry.empty() && entry.back() == 'e') scrambleBytes(bytes);
        return decodeTga(bytes.data(), bytes.size(), out.image);
    }

    static Picture interfaceSlot(int slot) {
        const auto entries = listEntries(fs::path(root_) / "tgalib/tgalib.ini");
        Picture p;
        EXPECT_TRUE(slot < static_cast<int>(entries.size()) && loadEntry(entries[slot], p)) << "slot " << slot;
        return p;
    }

    static std::string root_;
};

std::string DataTree::root_;

TEST_F(DataTree, EveryListEntryLoadsAsTheTextureLoaderWould) {
    // Indices shift when an entry fails, so the interface list must load whole.
    const std::map<std::string, size_t> lists = {
        {"tgalib/tgalib.ini", 66}, {"tgalib/tgalibL.ini", 1}, {"tgalib/tgalibL2.ini", 1},
        {"tgalib/cloud.ini", 8}, {"cockpit/cock_vdx.ini", 5}};
    int scrambled = 0;
    for (const auto& [list, count] : lists) {
        const auto entries = listEntries(fs::path(root_) / list);
        EXPECT_EQ(entries.size(), count) << list;
        for (const std::string& entry : entries) {
            SCOPED_TRACE(list + ": " + entry);
            EXPECT_EQ(entry.rfind("data/", 0), 0u);
            Picture p;
            EXPECT_TRUE(loadEntry(entry, p));
            if (entry.back() == 'e') {
                ++scrambled;
                const std::vector<uint8_t> raw = readBytes(fileOf(entry));
                DecodedImage ignored;
                EXPECT_FALSE(decodeTga(raw.data(), raw.size(), ignored)) << "not scrambled at all";
            }
        }
    }
    EXPECT_GE(scrambled, 1);
}

// The HUD view's panel lets the scene through its windscreen and the HUD
// window; the ladder strip has its bars where the ladder's arithmetic puts
// 5-degree steps (pitch p at v = 0.5 + p / 190, v = 0 the bottom row).
TEST_F(DataTree, CockpitPanelIsClearAboveTheShieldAndTheLadderBarsStandEvery5Degrees) {
    const auto entries = listEntries(fs::path(root_) / "cockpit/cock_vdx.ini");
    ASSERT_EQ(entries.size(), 5u);
    Picture panel, ladder, marker;
    ASSERT_TRUE(loadEntry(entries[0], panel));
    ASSERT_TRUE(loadEntry(entries[2], ladder));
    ASSERT_TRUE(loadEntry(entries[3], marker));
    ASSERT_EQ(panel.channels(), 4);
    // Canvas y to panel rows: x 2/3.
    auto panelAlpha = [&](int x, int canvasY) { return panel.at(x, canvasY * 2 / 3)[3]; };
    EXPECT_EQ(panelAlpha(512, 290), 0);  // the HUD window's middle
    EXPECT_EQ(panelAlpha(300, 150), 0);  // the windscreen
    EXPECT_EQ(panelAlpha(512, 700), 255);  // the instrument panel
    EXPECT_EQ(panelAlpha(100, 600), 255);
    ASSERT_EQ(ladder.channels(), 4);
    const int h = static_cast<int>(ladder.image.height);
    // White ink in the left bar's span, at the row of a pitch.
    auto barAt = [&](float pitch) {
        const int rowFromTop = static_cast<int>((1.0f - (0.5f + pitch / 190.0f)) * h);
        int white = 0;
        for (int y = rowFromTop - 2; y <= rowFromTop + 2; ++y)
            for (int x = 30; x < 48; ++x) {
                const uint8_t* p = ladder.at(x, y);
                if (p[3] > 200 && p[0] > 200 && p[1] > 200 && p[2] > 200) ++white;
            }
        return white;
    };
    for (float pitch : {-85.0f, -40.0f, -5.0f, 0.0f, 5.0f, 10.0f, 45.0f, 85.0f})
        EXPECT_GT(barAt(pitch), 8) << pitch;
    for (float pitch : {-42.5f, -2.5f, 2.5f, 7.5f, 62.5f}) EXPECT_EQ(barAt(pitch), 0) << pitch;
    // The marker stands on transparent ground, its ring round the middle.
    EXPECT_EQ(marker.at(0, 0)[3], 0);
    EXPECT_EQ(marker.at(32, 32)[3], 0);
    EXPECT_GT(marker.at(41, 32)[3], 200);
}

TEST_F(DataTree, ButtonsAreOpaqueAndBrighterUnderTheMouse) {
    // hover slot, normal slot
    const int pairs[][2] = {{17, 16}, {29, 30}, {31, 32}, {33, 34}, {35, 36}};
    for (const auto& pair : pairs) {
        SCOPED_TRACE("hover slot " + std::to_string(pair[0]));
        const Picture hover = interfaceSlot(pair[0]);
        const Picture normal = interfaceSlot(pair[1]);
        for (const Picture* p : {&hover, &normal}) {
            ASSERT_GT(p->image.width, 8u);
            if (p->channels() == 4) {
                for (size_t i = 3; i < p->image.pixels.size(); i += 4) ASSERT_EQ(p->image.pixels[i], 255);
            }
        }
        const int w = static_cast<int>(normal.image.width), h = static_cast<int>(normal.image.height);
        EXPECT_GT(hover.meanLuminance(0, 0, w, h), normal.meanLuminance(0, 0, w, h) * 1.15f);
    }
}

TEST_F(DataTree, SpritesAreCentredOnTransparentGround) {
    // The pointer is drawn centred on the mouse and the tracer on the round.
    for (int slot : {65, 24, 14}) {
        SCOPED_TRACE("slot " + std::to_string(slot));
        const Picture p = interfaceSlot(slot);
        ASSERT_EQ(p.channels(), 4);
        const int w = static_cast<int>(p.image.width), h = static_cast<int>(p.image.height);
        for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}}) EXPECT_EQ(p.at(x, y)[3], 0);
        if (slot != 14) {
            EXPECT_GT(p.at(w / 2, h / 2)[3], 200) << "no ink at the hot spot";
        }
    }
}

TEST_F(DataTree, FullScreenPicturesLeaveTheTextAreasDark) {
    struct Case {
        const char* what;
        Picture picture;
        int x0, y0, x1, y1;  // where the program prints light text over it
    };
    Picture startup, world;
    ASSERT_TRUE(loadEntry(listEntries(fs::path(root_) / "tgalib/tgalibL.ini").at(0), startup));
    ASSERT_TRUE(loadEntry(listEntries(fs::path(root_) / "tgalib/tgalibL2.ini").at(0), world));
    const Case cases[] = {
        {"main menu lines", interfaceSlot(12), 617, 236, 930, 448},
        {"options labels", interfaceSlot(11), 249, 190, 500, 400},
        {"start-up status line", startup, 100, 518, 600, 550},
        {"world status line", world, 100, 518, 600, 550},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.picture.image.width, 1024u);
        EXPECT_EQ(c.picture.image.height, 768u);
        EXPECT_GT(c.picture.luminanceSpread(), 0.05f) << "a flat picture";
        EXPECT_LT(c.picture.meanLuminance(c.x0, c.y0, c.x1, c.y1), 0.45f);
    }
}

struct FontCase {
    const char* name;
    const char* file;  // under the data folder
    bool interface;    // the interface list's font: alpha carries the ink
    int halves;
    int advanceSixteenths;
};

class FontBitmaps : public DataTree, public ::testing::WithParamInterface<FontCase> {};

// Ink of one cell as a grid, rows from the top.
struct Cell {
    int size = 0;
    std::vector<float> ink;
    float at(int x, int y) const { return ink[static_cast<size_t>(y) * size + x]; }
    float total() const {
        float sum = 0;
        for (float v : ink) sum += v;
        return sum;
    }
    // Inked bounds, or false for an empty cell.
    bool bounds(int& x0, int& y0, int& x1, int& y1) const {
        x0 = y0 = size;
        x1 = y1 = -1;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (at(x, y) > 0.02f) {
                    x0 = std::min(x0, x);
                    y0 = std::min(y0, y);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        return x1 >= 0;
    }
};

Cell cellOf(const Picture& p, bool alphaInk, int index) {
    Cell c;
    c.size = static_cast<int>(p.image.width / 16);
    c.ink.resize(static_cast<size_t>(c.size) * c.size);
    const int ox = (index % 16) * c.size, oy = (index / 16) * c.size;
    for (int y = 0; y < c.size; ++y)
        for (int x = 0; x < c.size; ++x) {
            const uint8_t* px = p.at(ox + x, oy + y);
            c.ink[static_cast<size_t>(y) * c.size + x] = (alphaInk ? px[3] : px[0]) / 255.0f;
        }
    return c;
}

TEST_P(FontBitmaps, CellsHoldTheirGlyphsInsideThePenAdvance) {
    const FontCase& font = GetParam();
    Picture p;
    if (font.interface) {
        p = interfaceSlot(0);
        ASSERT_EQ(p.channels(), 4);
    } else {
        ASSERT_TRUE(readBmp24(fs::path(root_) / font.file, p));
    }
    ASSERT_EQ(p.image.width, p.image.height);
    ASSERT_EQ(p.image.width % 16, 0u);
    const int size = static_cast<int>(p.image.width / 16);
    const int advance = size * font.advanceSixteenths / 16;

    for (int half = 0; half < font.halves; ++half) {
        const int base = half * 128 - 32;  // character c is in cell base + c
        SCOPED_TRACE("half " + std::to_string(half));
        int x0, y0, x1, y1;
        EXPECT_FALSE(cellOf(p, font.interface, base + ' ').bounds(x0, y0, x1, y1)) << "ink in the space";
        for (int c = 33; c <= 126; ++c) {
            SCOPED_TRACE(std::string("character ") + static_cast<char>(c));
            const Cell cell = cellOf(p, font.interface, base + c);
            ASSERT_TRUE(cell.bounds(x0, y0, x1, y1));
            // Filtering reads one texel past the quad, the pen moves on after advance.
            EXPECT_GE(x0, 1);
            EXPECT_LE(x1, advance - 2);
            EXPECT_GE(y0, 1);
            EXPECT_LE(y1, size - 2);
        }
        // Right way up: the underscore low in its cell, the caret high.
        int ux0, uy0, ux1, uy1, cx0, cy0, cx1, cy1;
        ASSERT_TRUE(cellOf(p, font.interface, base + '_').bounds(ux0, uy0, ux1, uy1));
        ASSERT_TRUE(cellOf(p, font.interface, base + '^').bounds(cx0, cy0, cx1, cy1));
        EXPECT_GT(uy0, size / 2);
        EXPECT_LT(cy1, size / 2);
        // One baseline: flat-bottomed letters end on the same row, descenders go below it.
        int bottom = -1;
        for (char c : {'H', 'E', 'x', 'z', '1'}) {
            ASSERT_TRUE(cellOf(p, font.interface, base + c).bounds(x0, y0, x1, y1));
            if (bottom < 0) bottom = y1;
            EXPECT_NEAR(y1, bottom, 1) << c;
        }
        ASSERT_TRUE(cellOf(p, font.interface, base + 'p').bounds(x0, y0, x1, y1));
        EXPECT_GT(y1, bottom + size / 16);
    }
    if (font.halves == 2) {
        // The second half is another cut of the family, not a copy.
        EXPECT_NE(cellOf(p, false, 'A' - 32).ink, cellOf(p, false, 128 + 'A' - 32).ink);
    }
}

INSTANTIATE_TEST_SUITE_P(AllFonts, FontBitmaps,
                         ::testing::Values(FontCase{"Font", "Font/Font.bmp", false, 2, 12},
                                           FontCase{"font_shit", "Font/font_shit.bmp", false, 2, 12},
                                           FontCase{"font_newage", "Font/font_newage.bmp", false, 2, 12},
                                           FontCase{"nebula", "Font/nebula.bmp", false, 2, 12},
                                           FontCase{"interface", nullptr, true, 1, 10}),
                         [](const ::testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

// The run's tree against a second one generated here. The second run paints
// a sample of the terrain's tiles only (all of them are 200 MB), on its own
// threads: a tile must come out the same whichever painter made it.
TEST_F(DataTree, WritesTheSameBytesOnEveryRun) {
    const std::string second = makeScratchFolder();
    datagen::TerrainTiles sample;
    sample.all = false;
    sample.blocks = {{0, 0}, {31, 31}, {13, 19}, {10, 12}, {18, 13}, {5, 27}, {22, 3}, {14, 20}};
    ASSERT_TRUE(datagen::generateDataTree(second, sample));
    std::map<std::string, std::vector<uint8_t>> first, again;
    for (const auto& e : fs::recursive_directory_iterator(root_))
        if (e.is_regular_file()) first[fs::relative(e.path(), root_).string()] = readBytes(e.path());
    for (const auto& e : fs::recursive_directory_iterator(second))
        if (e.is_regular_file()) again[fs::relative(e.path(), second).string()] = readBytes(e.path());
    fs::remove_all(second);
    ASSERT_FALSE(first.empty());
    auto isTile = [](const std::string& name) { return name.rfind("tkorea/t-", 0) == 0; };
    // Tree files come from every tile, so a run that paints a sample makes none.
    auto isTreeFile = [](const std::string& name) { return name.rfind("tkorea/tree/", 0) == 0; };
    size_t tiles = 0;
    for (const auto& [name, bytes] : again) {
        EXPECT_TRUE(first.count(name) && first[name] == bytes) << name;
        tiles += isTile(name);
    }
    EXPECT_EQ(tiles, sample.blocks.size());
    for (const auto& [name, bytes] : first) {
        if (!isTile(name) && !isTreeFile(name)) {
            EXPECT_TRUE(again.count(name)) << name << " missing from the second run";
        }
    }
}

}  // namespace
