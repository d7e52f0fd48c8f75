#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "media/image_files.h"
#include "platform/platform.h"
#include "render/render_context.h"
#include "support/feedback.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"

namespace {

const int kWidth = 320;
const int kHeight = 160;

// A font picture, RGB(A) bottom row first, of 16 x 16 cells: every cell
// but the two spaces (0 and 128) holds a block in its upper part, over
// 2/16 .. 10/16 of the cell's width and 2/16 .. 12/16 of its height from
// its top (columns 2..9 and rows 2..11 of a 256 x 256 picture), so a glyph
// drawn upside down or from the wrong cell shows.
std::vector<uint8_t> fontPicture(const uint8_t ink[3], int channels, int width = 256,
                                 int height = 256) {
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * channels, 0);
    const double cellWidth = width / 16.0, cellHeight = height / 16.0;
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            const int cell = static_cast<int>(row / cellHeight) * 16 + static_cast<int>(col / cellWidth);
            if (cell % 128 == 0) continue;
            const double x = (col + 0.5) / cellWidth - cell % 16;
            const double y = (row + 0.5) / cellHeight - cell / 16;
            if (x < 2 / 16.0 || x >= 10 / 16.0 || y < 2 / 16.0 || y >= 12 / 16.0) continue;
            uint8_t* p = &px[(static_cast<size_t>(height - 1 - row) * width + col) * channels];
            for (int k = 0; k < 3; ++k) p[k] = ink[k];
            if (channels == 4) p[3] = 255;
        }
    return px;
}

// A 24-bit bottom-up BMP written byte by byte: rows padded to four bytes,
// the padding filled with 0xAB so that a reader stepping over it wrongly
// brings junk or shifted colours into the picture.
std::string bmpFile(int width, int height, const std::vector<uint8_t>& rgb) {
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    const size_t imageSize = stride * height;
    std::string bytes(54, '\0');
    auto put = [&](size_t at, uint32_t v, int size) {
        for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put(2, static_cast<uint32_t>(54 + imageSize), 4);
    put(10, 54, 4);
    put(14, 40, 4);
    put(18, static_cast<uint32_t>(width), 4);
    put(22, static_cast<uint32_t>(height), 4);
    put(26, 1, 2);
    put(28, 24, 2);
    put(34, static_cast<uint32_t>(imageSize), 4);
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            const uint8_t* p = &rgb[(static_cast<size_t>(row) * width + col) * 3];
            bytes.push_back(static_cast<char>(p[2]));
            bytes.push_back(static_cast<char>(p[1]));
            bytes.push_back(static_cast<char>(p[0]));
        }
        bytes.append(stride - static_cast<size_t>(width) * 3, static_cast<char>(0xAB));
    }
    return bytes;
}

const uint8_t kFontInk[4][3] = {{255, 255, 255}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0}};
const uint8_t kExtraInk[3] = {0, 0, 255};
const char* const kFontNames[4] = {"Font.bmp", "font_shit.bmp", "font_newage.bmp", "nebula.bmp"};

// A window-space glyph square from feedback, with the texture coordinates
// at its lower-left and upper-right corners.
struct Glyph {
    float left, bottom, right, top;
    float s0, t0, s1, t1;
};

std::vector<Glyph> glyphsOf(const std::vector<feedback::Primitive>& sent) {
    std::vector<Glyph> out;
    std::vector<std::vector<feedback::Vertex>> corners;
    for (const feedback::Primitive& p : sent) {
        if (p.token != GL_POLYGON_TOKEN) continue;
        Glyph g{1e9f, 1e9f, -1e9f, -1e9f, 0, 0, 0, 0};
        for (const feedback::Vertex& v : p.vertices) {
            g.left = std::min(g.left, v.x);
            g.bottom = std::min(g.bottom, v.y);
            g.right = std::max(g.right, v.x);
            g.top = std::max(g.top, v.y);
        }
        // A quad split into triangles gives each triangle the quad's box.
        size_t i = 0;
        while (i < out.size() && (std::fabs(out[i].left - g.left) > 1e-3f ||
                                  std::fabs(out[i].bottom - g.bottom) > 1e-3f ||
                                  std::fabs(out[i].right - g.right) > 1e-3f ||
                                  std::fabs(out[i].top - g.top) > 1e-3f))
            ++i;
        if (i == out.size()) {
            out.push_back(g);
            corners.emplace_back();
        }
        corners[i].insert(corners[i].end(), p.vertices.begin(), p.vertices.end());
    }
    for (size_t i = 0; i < out.size(); ++i) {
        Glyph& g = out[i];
        for (const feedback::Vertex& v : corners[i]) {
            if (std::fabs(v.x - g.left) < 1e-3f && std::fabs(v.y - g.bottom) < 1e-3f) {
                g.s0 = v.tex[0];
                g.t0 = v.tex[1];
            }
            if (std::fabs(v.x - g.right) < 1e-3f && std::fabs(v.y - g.top) < 1e-3f) {
                g.s1 = v.tex[0];
                g.t1 = v.tex[1];
            }
        }
    }
    std::sort(out.begin(), out.end(), [](const Glyph& a, const Glyph& b) { return a.left < b.left; });
    return out;
}

class Fonts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(gl.ok());
        rc.setSize(kWidth, kHeight);
        glViewport(0, 0, kWidth, kHeight);
        // The working folder links the real data tree; the fonts here are our own.
        std::filesystem::remove("data/Font");
        std::filesystem::create_directories("data/Font");
        platform::headless::clearMessageBoxes();
    }
    void TearDown() override {
        if (extraTexture != 0) glDeleteTextures(1, &extraTexture);
    }

    void writeFont(int i) {
        const std::vector<uint8_t> px = fontPicture(kFontInk[i], 3);
        const std::string path = std::string("Data/Font/") + kFontNames[i];
        ASSERT_TRUE(writeBmp24(path.c_str(), 256, 256, px.data()));
    }

    // All four bitmaps and an RGBA fifth font, loaded and built.
    void loadAll() {
        for (int i = 0; i < 4; ++i) writeFont(i);
        ASSERT_TRUE(rc.loadFontBitmaps());
        rc.buildFonts(makeExtraFont());
    }

    GLuint makeExtraFont() {
        const std::vector<uint8_t> px = fontPicture(kExtraInk, 4);
        glGenTextures(1, &extraTexture);
        glBindTexture(GL_TEXTURE_2D, extraTexture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 256, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glBindTexture(GL_TEXTURE_2D, 0);
        return extraTexture;
    }

    std::vector<Glyph> printed(float x, float y, const char* text, int style, float sx = 1,
                               float sy = 1) {
        return glyphsOf(feedback::capture([&] { rc.printText(x, y, text, style, sx, sy); }));
    }

    testsupport::GlTestContext gl{kWidth, kHeight};
    testsupport::TempWorkingDir dir;
    RenderContext rc;
    GLuint extraTexture = 0;
};

TEST_F(Fonts, characterPicksItsCellInTheStylesBlock) {
    loadAll();
    struct Case {
        int style;
        char c;
        int cell;
    };
    const Case cases[] = {{0, 'A', 33}, {1, 'A', 161}, {0, ' ', 0}, {1, '~', 222}, {6, 'A', 33}};
    for (const Case& k : cases) {
        const std::vector<Glyph> g = printed(40, 100, std::string(1, k.c).c_str(), k.style);
        ASSERT_EQ(g.size(), 1u) << k.style << " " << k.c;
        const float s = static_cast<float>(k.cell % 16) / 16.0f;
        const float t = 1.0f - static_cast<float>(k.cell / 16) / 16.0f;
        EXPECT_FLOAT_EQ(g[0].s0, s) << k.style << " " << k.c;
        EXPECT_FLOAT_EQ(g[0].t0, t - 1.0f / 16.0f) << k.style << " " << k.c;
        EXPECT_FLOAT_EQ(g[0].s1, s + 1.0f / 16.0f) << k.style << " " << k.c;
        EXPECT_FLOAT_EQ(g[0].t1, t) << k.style << " " << k.c;
    }
}

// Each glyph is a 16 x 16 square scaled, standing on row y from the top,
// and the pen moves by the font's advance scaled.
TEST_F(Fonts, glyphsStandOnRowYAndThePenAdvancesByTheFontsStep) {
    loadAll();
    struct Case {
        int style;
        float x, y, sx, sy;
        float advance;
    };
    const Case cases[] = {{0, 10, 100, 1, 1, 12}, {4, 10, 100, 1, 1, 12},
                          {6, 10, 100, 1, 1, 10}, {2, 5, 150, 2, 0.5f, 24}};
    for (const Case& k : cases) {
        const std::vector<Glyph> g = printed(k.x, k.y, "ABCD", k.style, k.sx, k.sy);
        ASSERT_EQ(g.size(), 4u) << k.style;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(g[i].left, k.x + k.advance * i, 1e-3) << k.style << " glyph " << i;
            EXPECT_NEAR(g[i].right - g[i].left, 16 * k.sx, 1e-3) << k.style;
            EXPECT_NEAR(g[i].bottom, kHeight - k.y, 1e-3) << k.style;
            EXPECT_NEAR(g[i].top - g[i].bottom, 16 * k.sy, 1e-3) << k.style;
        }
    }
    // On row 1 only the glyphs' lowest pixel row is inside the window; on
    // row 0 they lie wholly above it (the clipper may leave flat edges).
    const std::vector<Glyph> slivers = printed(10, 1, "ABCD", 0);
    ASSERT_FALSE(slivers.empty());
    for (const Glyph& g : slivers) {
        EXPECT_NEAR(g.bottom, kHeight - 1, 1e-3);
        EXPECT_NEAR(g.top, kHeight, 1e-3);
    }
    for (const Glyph& g : printed(10, 0, "ABCD", 0)) EXPECT_NEAR(g.bottom, kHeight, 1e-3);
}

TEST_F(Fonts, scaledPrintingMapsTheCanvasOntoTheWindow) {
    loadAll();
    auto same = [&](float x, float y, float sx, float sy, float px, float py, float psx,
                    float psy) {
        const auto scaled = feedback::capture([&] { rc.printScaled(x, y, "AB", 3, sx, sy); });
        const auto plain = feedback::capture([&] { rc.printText(px, py, "AB", 3, psx, psy); });
        ASSERT_EQ(scaled.size(), plain.size());
        ASSERT_FALSE(scaled.empty());
        for (size_t i = 0; i < scaled.size(); ++i)
            for (size_t v = 0; v < scaled[i].vertices.size(); ++v) {
                EXPECT_FLOAT_EQ(scaled[i].vertices[v].x, plain[i].vertices[v].x);
                EXPECT_FLOAT_EQ(scaled[i].vertices[v].y, plain[i].vertices[v].y);
            }
    };
    rc.width = 1024;
    rc.height = 768;
    same(100, 200, 1.5f, 2, 100, 200, 1.5f, 2);
    rc.width = 800;
    rc.height = 600;
    // Positions are cut to whole pixels: 0.78125 x 101 = 78.9 gives 78.
    same(101, 384, 2, 2, 78, 300, 1.5625f, 1.5625f);
}

TEST_F(Fonts, printsNothingWhereNoGlyphExists) {
    loadAll();
    // Control characters and bytes above 127 take no room either.
    const std::vector<Glyph> g = printed(10, 100, "A\x01\x1f\x80\xff" "B", 0);
    ASSERT_EQ(g.size(), 2u);
    EXPECT_NEAR(g[1].left - g[0].left, 12, 1e-3);
    EXPECT_FLOAT_EQ(g[1].s0, 2.0f / 16.0f);  // 'B', cell 34

    struct Case {
        const char* text;
        int style;
    };
    const Case cases[] = {{"AB", 7}, {"AB", 8}, {"AB", -1}, {"\x01\x1f\x80\xff", 0}, {nullptr, 0}};
    for (const Case& k : cases)
        EXPECT_TRUE(feedback::capture([&] { rc.printText(10, 100, k.text, k.style, 1, 1); }).empty())
            << k.style;
}

TEST_F(Fonts, printingGivesEveryStateBack) {
    loadAll();
    GLuint callersTexture = 0;
    glGenTextures(1, &callersTexture);
    for (int style : {0, 3, 6}) {
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        glEnable(GL_CULL_FACE);
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        glBlendFunc(GL_DST_COLOR, GL_ZERO);
        glBindTexture(GL_TEXTURE_2D, callersTexture);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
        glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-1, 1, -2, 2, -3, 3);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(1, 2, 3);
        GLfloat projection[16], modelview[16];
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
        glGetFloatv(GL_MODELVIEW_MATRIX, modelview);

        rc.printText(10, 100, "State", style, 1, 1);

        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << style;
        EXPECT_FALSE(glIsEnabled(GL_BLEND)) << style;
        EXPECT_TRUE(glIsEnabled(GL_CULL_FACE)) << style;
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << style;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << style;
        GLint value = 0;
        glGetIntegerv(GL_BLEND_SRC, &value);
        EXPECT_EQ(value, GL_DST_COLOR) << style;
        glGetIntegerv(GL_BLEND_DST, &value);
        EXPECT_EQ(value, GL_ZERO) << style;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
        EXPECT_EQ(static_cast<GLuint>(value), callersTexture) << style;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &value);
        EXPECT_EQ(value, GL_REPLACE) << style;
        glGetIntegerv(GL_MATRIX_MODE, &value);
        EXPECT_EQ(value, GL_MODELVIEW) << style;
        GLfloat colour[4], p[16], m[16];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        EXPECT_FLOAT_EQ(colour[2], 0.3f) << style;
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        EXPECT_TRUE(std::equal(p, p + 16, projection)) << style;
        EXPECT_TRUE(std::equal(m, m + 16, modelview)) << style;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << style;
    }
    glDeleteTextures(1, &callersTexture);
    glDisable(GL_CULL_FACE);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
}

// A bitmap that does not load shows the loader's message, leaves that font
// without a picture (its styles print nothing) and the others work.
TEST_F(Fonts, aBadBitmapIsReportedAndTheRestLoad) {
    const std::vector<uint8_t> good = fontPicture(kFontInk[0], 3);
    ASSERT_TRUE(writeBmp24("probe.bmp", 256, 256, good.data()));
    const std::string whole = dir.readFile("probe.bmp");
    struct Case {
        int font;
        bool present;
        std::string bytes;
        std::string message;
        int style;  // a style printed with this font, -1 for none
    };
    const Case cases[] = {
        {3, false, "", "Failed to open DIB file Data/Font/nebula.bmp.\n", -1},
        {0, true, "BM not a bitmap at all, only words", "Unknown DIB file format.", 0},
        {1, true, "", "Unknown DIB file format.", 2},
        {2, true, whole.substr(0, 54), "Unknown DIB file format.", 4},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.message + " font " + std::to_string(k.font));
        for (int i = 0; i < 4; ++i) writeFont(i);
        const std::string path = std::string("data/Font/") + kFontNames[k.font];
        std::filesystem::remove(path);
        if (k.present) dir.writeFile(path, k.bytes);
        platform::headless::clearMessageBoxes();

        EXPECT_FALSE(rc.loadFontBitmaps());
        const auto& boxes = platform::headless::messageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, k.message);
        EXPECT_EQ(boxes[0].title, "Error");
        for (int i = 0; i < 4; ++i) EXPECT_EQ(rc.fontTextures[i] == 0, i == k.font) << i;

        rc.buildFonts(0);
        if (k.style >= 0) {
            EXPECT_TRUE(printed(10, 100, "AB", k.style).empty());
        }
        EXPECT_EQ(printed(10, 100, "AB", k.font == 0 ? 2 : 0).size(), 2u);
    }
}

// Bitmaps whose rows are not a multiple of four bytes carry padding in the
// file: the texture must hold the picture row for row, and a glyph must
// show its own cell's block and nothing else.
TEST_F(Fonts, narrowBitmapsLoadEveryRowInPlace) {
    const uint8_t ink[3] = {255, 128, 0};
    struct Case {
        int width, height;
    };
    // 250 x 3 = 750 and 130 x 3 = 390 bytes: two bytes of padding per row.
    const Case cases[] = {{250, 250}, {130, 96}, {256, 256}};
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.width) + " x " + std::to_string(k.height));
        for (int i = 1; i < 4; ++i) writeFont(i);
        const std::vector<uint8_t> picture = fontPicture(ink, 3, k.width, k.height);
        dir.writeFile("data/Font/Font.bmp", bmpFile(k.width, k.height, picture));
        ASSERT_TRUE(rc.loadFontBitmaps());
        rc.buildFonts(0);

        glBindTexture(GL_TEXTURE_2D, rc.fontTextures[0]);
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        ASSERT_EQ(w, k.width);
        ASSERT_EQ(h, k.height);
        std::vector<uint8_t> texels(picture.size());
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glBindTexture(GL_TEXTURE_2D, 0);
        size_t wrongRows = 0;
        for (int row = 0; row < k.height; ++row) {
            const size_t at = static_cast<size_t>(row) * k.width * 3;
            if (!std::equal(&texels[at], &texels[at] + k.width * 3, &picture[at])) ++wrongRows;
        }
        EXPECT_EQ(wrongRows, 0u);

        // 'A' is cell 33, at 4 times size a 64 x 64 square: window columns
        // 40..103 and rows 36..99 from the top. The block fills 8..39 of
        // its columns and 8..47 of its rows; the points tried keep more
        // than a texel from the block's edges, clear of the linear filter.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor3f(1, 1, 1);
        rc.printText(40, 100, "A", 0, 4, 4);
        const testsupport::Picture shown = testsupport::readPicture(kWidth, kHeight, false);
        testsupport::saveScreenshot(shown, ("narrow_font_" + std::to_string(k.width)).c_str());
        auto colourAt = [&](int x, int y) {
            const unsigned char* p = shown.at(x, y);
            return std::vector<int>{p[0], p[1], p[2]};
        };
        const std::vector<int> inked = {255, 128, 0}, black = {0, 0, 0};
        EXPECT_EQ(colourAt(40 + 24, 36 + 28), inked);
        EXPECT_EQ(colourAt(40 + 14, 36 + 18), inked);
        EXPECT_EQ(colourAt(40 + 30, 36 + 32), inked);
        EXPECT_EQ(colourAt(40 + 56, 36 + 28), black);
        EXPECT_EQ(colourAt(40 + 24, 36 + 56), black);
        EXPECT_EQ(colourAt(40 + 2, 36 + 28), black);
        EXPECT_EQ(colourAt(40 + 24, 36 + 2), black);
    }
}

// What the player sees: words in the caller's colour, each style in its
// font's ink, nothing for style 7, and no ink anywhere else.
TEST_F(Fonts, textInksOnlyWhereItIsPrinted) {
    loadAll();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1.0f, 0.5f, 0.25f);
    rc.printText(16, 56, "FLY", 0, 2, 2);
    glColor3f(1, 1, 1);
    for (int style = 0; style < 8; ++style) rc.printText(16 + 36 * style, 136, "H", style, 2, 2);
    gl.saveScreenshot("font_styles");

    const std::vector<unsigned char> px = gl.readPixels();
    // y counted from the top, as printText counts it.
    auto at = [&](int x, int y) {
        const unsigned char* p = &px[(static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 3];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const std::vector<int> black = {0, 0, 0};
    // A glyph at scale 2 starting at x and standing on y: its block covers
    // x + 4 .. x + 19 and y - 28 .. y - 9; the bottom rows stay empty.
    for (int i = 0; i < 3; ++i) {
        const int x = 16 + 24 * i;
        const std::vector<int> ink = at(x + 12, 56 - 18);
        EXPECT_EQ(ink[0], 255) << i;
        EXPECT_NEAR(ink[1], 128, 2) << i;
        EXPECT_NEAR(ink[2], 64, 2) << i;
        EXPECT_EQ(at(x + 12, 56 - 3), black) << i;
    }
    const std::vector<std::vector<int>> styleInk = {{255, 255, 255}, {255, 255, 255}, {255, 0, 0},
                                                    {255, 0, 0},     {0, 255, 0},     {0, 255, 0},
                                                    {0, 0, 255},     {0, 0, 0}};
    for (int style = 0; style < 8; ++style)
        EXPECT_EQ(at(16 + 36 * style + 12, 136 - 18), styleInk[style]) << style;

    // Outside the glyph boxes the screen stays black.
    auto inGlyph = [](int x, int y) {
        if (y >= 56 - 32 && y < 56 && x >= 16 && x < 16 + 24 * 2 + 32) return true;
        return y >= 136 - 32 && y < 136 && x >= 16 && x < 16 + 36 * 7;
    };
    int stray = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (!inGlyph(x, y) && at(x, y) != black) ++stray;
    EXPECT_EQ(stray, 0);
}

}  // namespace
