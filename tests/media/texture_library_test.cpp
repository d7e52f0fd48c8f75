/*
 * Checks how TGA files are decoded in memory, uploaded as GL textures, gathered into a texture
 * library from a list file, and built into mipmapped textures. Each test runs in the TextureFiles
 * fixture, which needs a working GL context and writes its files into a temporary working folder.
 * The test files come from the TGA byte builder, so one header field can change while the rest
 * stay valid. decodeTga is the in-memory reference: loadTga, the library and the mipmap loader
 * must agree with it on whether a file loads and on the exact pixel bytes the driver ends up
 * holding.
 */
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "media/image_files.h"
#include "media/scrambled_file.h"
#include "media/texture_library.h"
#include "platform/platform.h"
#include "support/gl_test_context.h"
#include "support/temp_working_dir.h"
#include "tga_bytes.h"

namespace {

using testsupport::TgaFields;
using testsupport::tgaFile;
using testsupport::tgaPixel;

// A real GL context and a fresh working folder for files.
class TextureFiles : public ::testing::Test {
protected:
    // Every test here reads textures back from the driver, so a missing context stops the test
    // before any file is touched.
    void SetUp() override { ASSERT_TRUE(gl.ok()); }

    testsupport::GlTestContext gl;
    testsupport::TempWorkingDir dir;
};

// The picture as the driver holds it, level 0, in the image's own layout.
std::vector<uint8_t> uploadedPixels(const TextureImage& image) {
    // Reads level 0 of the texture back in the image's own layout: 32 bits as RGBA, anything else
    // as RGB. Pack alignment 1 keeps rows unpadded; a 3-wide 24-bit image has 9-byte rows, which
    // the default alignment of 4 would pad to 12. The binding is left at 0 afterwards, not
    // restored.
    const GLenum format = image.bitsPerPixel == 32 ? GL_RGBA : GL_RGB;
    std::vector<uint8_t> back(static_cast<std::size_t>(image.width) * image.height *
                              (image.bitsPerPixel / 8));
    glBindTexture(GL_TEXTURE_2D, image.textureName);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, format, GL_UNSIGNED_BYTE, back.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return back;
}

// Returns the first texel's red, green and blue, the whole picture for the 1x1 files the list
// tests use.
std::vector<uint8_t> rgbOf(const TextureImage& image) {
    std::vector<uint8_t> all = uploadedPixels(image);
    return std::vector<uint8_t>(all.begin(), all.begin() + 3);
}

// Queries the texture currently bound; v stays 0 if the query writes nothing.
GLint levelParameter(GLenum name) {
    GLint v = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, name, &v);
    return v;
}

GLint textureParameter(GLenum name) {
    GLint v = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
    return v;
}

// A header for a plain uncompressed true-colour image of the given size, with every other field at
// its TgaFields default.
TgaFields sized(uint16_t width, uint16_t height, uint8_t bits = 24) {
    TgaFields f;
    f.width = width;
    f.height = height;
    f.bitsPerPixel = bits;
    return f;
}

}  // namespace

// Each case builds a file, optionally cuts it, and requires decodeTga on the bytes and loadTga on
// the file to give the same verdict. Extra bytes after the pixels, such as a 26-byte footer, are
// accepted. A missing byte is refused, and so is a header claiming 65535 x 65535 x 32 with only 12
// pixel bytes behind it.
TEST_F(TextureFiles, onlyCompletePlainTrueColourFilesLoad) {
    struct Case {
        const char* name;
        TgaFields fields;
        long pixelBytes;  // -1: as many as the header asks for
        std::size_t keep;  // the file is cut to this many bytes
        bool loads;
    };
    // Starts from a valid 4x3 24-bit header and applies one change, so each refused case differs
    // from a loading one in a single field.
    auto with = [](auto change) {
        TgaFields f = sized(4, 3);
        change(f);
        return f;
    };
    // Passed as the cut length, npos makes substr keep the whole file.
    const std::size_t whole = std::string::npos;
    const Case cases[] = {
        {"24 bits", sized(4, 3, 24), -1, whole, true},
        {"32 bits", sized(4, 3, 32), -1, whole, true},
        {"top-down descriptor", with([](TgaFields& f) { f.descriptor = 0x20; }), -1, whole, true},
        {"trailing footer", sized(4, 3), 4 * 3 * 3 + 26, whole, true},
        {"16 bits", sized(4, 3, 16), -1, whole, false},
        {"run-length encoded", with([](TgaFields& f) { f.imageType = 10; }), -1, whole, false},
        {"grey-scale", with([](TgaFields& f) { f.imageType = 3; }), -1, whole, false},
        {"1-byte ID field", with([](TgaFields& f) { f.idLength = 1; }), -1, whole, false},
        {"x origin", with([](TgaFields& f) { f.xOrigin = 5; }), -1, whole, false},
        {"colour map", with([](TgaFields& f) { f.colourMapType = 1; }), -1, whole, false},
        {"colour-map length", with([](TgaFields& f) { f.colourMapLength = 9; }), -1, whole, false},
        {"zero width", sized(0, 3), 0, whole, false},
        {"zero height", sized(4, 0), 0, whole, false},
        {"one pixel byte short", sized(4, 3), 4 * 3 * 3 - 1, whole, false},
        {"header without pixels", sized(4, 3), 0, whole, false},
        {"huge claim, no pixels", sized(65535, 65535, 32), 12, whole, false},
        {"cut inside the header", sized(4, 3), -1, 10, false},
        {"empty file", sized(4, 3), -1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = tgaFile(c.fields, c.pixelBytes).substr(0, c.keep);
        dir.writeFile("case.tga", bytes);
        std::vector<uint8_t> data(bytes.begin(), bytes.end());
        DecodedImage decoded;
        EXPECT_EQ(decodeTga(data.data(), data.size(), decoded), c.loads);

        TextureImage image;
        // ASSERT rather than EXPECT, because the checks below assume the verdict matched.
        ASSERT_EQ(loadTga(image, "case.tga"), c.loads);
        if (c.loads) {
            EXPECT_NE(image.textureName, 0u);
            EXPECT_EQ(image.width, decoded.width);
            EXPECT_EQ(image.height, decoded.height);
            EXPECT_EQ(image.bitsPerPixel, decoded.bitsPerPixel);
            EXPECT_EQ(uploadedPixels(image), decoded.pixels);
            // The driver keeps the picture; no second copy stays behind.
            EXPECT_TRUE(image.pixels.empty());
            // The image is declared inside the loop, so releasing here frees each case's texture
            // name before the next case makes its own.
            image.release();
        } else {
            EXPECT_EQ(image.textureName, 0u);
            EXPECT_TRUE(image.pixels.empty());
            // A refused decode leaves the output at width 0 instead of half-filled.
            EXPECT_EQ(decoded.width, 0u);
        }
    }
    TextureImage image;
    EXPECT_FALSE(loadTga(image, "missing.tga"));
}

// A 3-pixel width makes rows whose length is not a multiple of 4 in both layouts (9 or 12 bytes),
// so a wrong unpack alignment would show in the bytes read back. Every loaded texture must come
// out with repeat wrapping and linear filtering.
TEST_F(TextureFiles, threeByFiveUploadsAsItIs) {
    for (uint8_t bits : {24, 32}) {
        SCOPED_TRACE(bits);
        dir.writeFile("odd.tga", tgaFile(sized(3, 5, bits)));
        // A texture is bound before loading, so the test can check that loadTga puts the caller's
        // binding back.
        GLuint other = 0;
        glGenTextures(1, &other);
        glBindTexture(GL_TEXTURE_2D, other);

        TextureImage image;
        ASSERT_TRUE(loadTga(image, "odd.tga"));
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), other);

        glBindTexture(GL_TEXTURE_2D, image.textureName);
        EXPECT_EQ(levelParameter(GL_TEXTURE_WIDTH), 3);
        EXPECT_EQ(levelParameter(GL_TEXTURE_HEIGHT), 5);
        EXPECT_EQ(levelParameter(GL_TEXTURE_INTERNAL_FORMAT), bits == 24 ? GL_RGB : GL_RGBA);
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
        EXPECT_EQ(textureParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
        EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);

        glBindTexture(GL_TEXTURE_2D, 0);
        // Rows of nine bytes: any other unpack alignment shifts them.
        const std::string file = tgaFile(sized(3, 5, bits));
        std::vector<uint8_t> bytes(file.begin(), file.end());
        DecodedImage decoded;
        ASSERT_TRUE(decodeTga(bytes.data(), bytes.size(), decoded));
        EXPECT_EQ(uploadedPixels(image), decoded.pixels);
        image.release();
        glDeleteTextures(1, &other);
    }
}

// Width and height are 16-bit in the header, so a context taking 65535 or more leaves nothing to
// refuse. Either side one past GL_MAX_TEXTURE_SIZE fails; exactly the maximum loads.
TEST_F(TextureFiles, headersLargerThanTheContextTakesAreRefused) {
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    ASSERT_GT(maxSide, 0);
    if (maxSide >= 65535) GTEST_SKIP() << "no TGA can be larger than this context takes";
    TextureImage image;
    dir.writeFile("wide.tga", tgaFile(sized(static_cast<uint16_t>(maxSide + 1), 1)));
    EXPECT_FALSE(loadTga(image, "wide.tga"));
    dir.writeFile("tall.tga", tgaFile(sized(1, static_cast<uint16_t>(maxSide + 1))));
    EXPECT_FALSE(loadTga(image, "tall.tga"));
    dir.writeFile("widest.tga", tgaFile(sized(static_cast<uint16_t>(maxSide), 1)));
    EXPECT_TRUE(loadTga(image, "widest.tga"));
    image.release();
}

// Only lines starting with an upper-case T and a space take a slot. Comments, blank lines, a tab
// after T, a lower-case t and TT are skipped. An entry whose file is missing takes no slot, so
// b.tga fills slot 1 and slot 2 stays 0. A trailing CR is stripped from the path.
TEST_F(TextureFiles, listFillsSlotsInLineOrderWithTheEntriesThatLoad) {
    dir.writeFile("a.tga", tgaPixel(255, 0, 0));
    dir.writeFile("b.tga", tgaPixel(0, 255, 0));
    dir.writeFile("c.tga", tgaPixel(0, 0, 255));
    dir.writeFile("list.ini",
                  "# textures of the test\n"
                  "T a.tga\n"
                  "\n"
                  "T\tc.tga\n"
                  "t c.tga\n"
                  "TT c.tga\n"
                  "T missing.tga\n"
                  "T b.tga\r\n");
    TextureLibrary library;
    ASSERT_TRUE(library.load("list.ini"));
    EXPECT_EQ(library.listPath, "list.ini");
    ASSERT_EQ(library.count, 2);
    EXPECT_EQ(rgbOf(library.images[0]), (std::vector<uint8_t>{255, 0, 0}));
    EXPECT_EQ(rgbOf(library.images[1]), (std::vector<uint8_t>{0, 255, 0}));
    EXPECT_EQ(library.images[2].textureName, 0u);

    // The last line is read even with no newline after it.
    dir.writeFile("nolf.ini", "T a.tga\nT b.tga");
    TextureLibrary unterminated;
    ASSERT_TRUE(unterminated.load("nolf.ini"));
    EXPECT_EQ(unterminated.count, 2);
}

// "./" repeated 496 times is 992 characters. "T " plus those plus "a.tga" is 999 characters and
// loads. The 1000-character line loses its last character and names no file. On the 999-'#' line,
// the characters after the limit are thrown away up to the newline, not read as a fresh "T c.tga"
// entry.
TEST_F(TextureFiles, linesKeepAtMost999Characters) {
    dir.writeFile("a.tga", tgaPixel(255, 0, 0));
    dir.writeFile("b.tga", tgaPixel(0, 255, 0));
    dir.writeFile("c.tga", tgaPixel(0, 0, 255));
    std::string dots;
    for (int i = 0; i < 496; ++i) dots += "./";
    const std::string fits = "T " + dots + "a.tga";    // 999 characters
    const std::string cut = "T " + dots + "/b.tga";    // 1000: loses its last 'a'
    const std::string comment = std::string(999, '#') + "T c.tga";  // its tail is no line
    ASSERT_EQ(fits.size(), 999u);
    ASSERT_EQ(cut.size(), 1000u);
    dir.writeFile("long.ini", fits + "\n" + cut + "\n" + comment + "\n");
    TextureLibrary library;
    ASSERT_TRUE(library.load("long.ini"));
    ASSERT_EQ(library.count, 1);
    EXPECT_EQ(rgbOf(library.images[0]), (std::vector<uint8_t>{255, 0, 0}));
}

// All 90 files load and slot i takes t<i>.tga, so a red of 87 in the last slot means 88 slots. The
// rest are dropped, and a second load into the full library still succeeds without moving the
// count.
TEST_F(TextureFiles, entriesBeyondTheLastSlotAreIgnored) {
    std::string list;
    for (int i = 0; i < 90; ++i) {
        std::string name = "t" + std::to_string(i) + ".tga";
        dir.writeFile(name, tgaPixel(static_cast<uint8_t>(i), 7, 7));
        list += "T " + name + "\n";
    }
    dir.writeFile("many.ini", list);
    TextureLibrary library;
    ASSERT_TRUE(library.load("many.ini"));
    ASSERT_EQ(library.count, kTextureSlots);
    EXPECT_EQ(rgbOf(library.images[kTextureSlots - 1]), (std::vector<uint8_t>{87, 7, 7}));
    EXPECT_TRUE(library.load("many.ini"));  // full: nothing more fits
    EXPECT_EQ(library.count, kTextureSlots);
}

// The scrambled entry loads and decodes to the same pixels as the plain file, so unscrambling
// happens before decoding. The plain .tge is refused because unscrambling it yields no valid TGA.
// The folder listing checks that loading left no extra file beside the two.
TEST_F(TextureFiles, scrambledEntriesAreUnscrambledInMemory) {
    std::string plain = tgaFile(sized(4, 3, 32));
    std::vector<uint8_t> scrambled(plain.begin(), plain.end());
    scrambleBytes(scrambled);
    dir.writeFile("tex/s.tge", std::string(scrambled.begin(), scrambled.end()));
    dir.writeFile("tex/p.tge", plain);  // not scrambled: garbage once unscrambled
    dir.writeFile("list.ini", "T tex/s.tge\nT tex/p.tge\n");
    TextureLibrary library;
    ASSERT_TRUE(library.load("list.ini"));
    ASSERT_EQ(library.count, 1);

    std::vector<uint8_t> bytes(plain.begin(), plain.end());
    DecodedImage expected;
    ASSERT_TRUE(decodeTga(bytes.data(), bytes.size(), expected));
    EXPECT_EQ(uploadedPixels(library.images[0]), expected.pixels);
    EXPECT_EQ(library.images[0].bitsPerPixel, 32u);

    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path() + "/tex"))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, (std::set<std::string>{"s.tge", "p.tge"}));
}

TEST_F(TextureFiles, missingListShowsNotExist) {
    // Clearing first makes the single recorded box the one this load raised.
    platform::headless::clearMessageBoxes();
    TextureLibrary library;
    EXPECT_FALSE(library.load("data/tgalib/none.ini"));
    EXPECT_EQ(library.count, 0);
    const auto& boxes = platform::headless::messageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "data/tgalib/none.ini Not exist");
    EXPECT_EQ(boxes[0].title, "Error");
}

// Listing the same file twice gives two separate textures, and destroying the library deletes both
// names.
TEST_F(TextureFiles, libraryReleasesItsTexturesWhenDiscarded) {
    dir.writeFile("a.tga", tgaPixel(255, 0, 0));
    dir.writeFile("list.ini", "T a.tga\nT a.tga\n");
    GLuint names[2] = {};
    {
        TextureLibrary library;
        ASSERT_TRUE(library.load("list.ini"));
        ASSERT_EQ(library.count, 2);
        names[0] = library.images[0].textureName;
        names[1] = library.images[1].textureName;
        EXPECT_NE(names[0], names[1]);
        EXPECT_TRUE(glIsTexture(names[0]));
    }
    EXPECT_FALSE(glIsTexture(names[0]));
    EXPECT_FALSE(glIsTexture(names[1]));
}

// loadMipmappedTexture with true builds every level down to 1x1: 4x2, then 2x1, then 1x1. Unlike
// loadTga, it keeps the level-0 RGB bytes in image.pixels, which the table uses as level 0's
// expectation.
TEST_F(TextureFiles, mipmappedTexturesCarryEveryLevelDownToOneTexel) {
    // Pixel bytes follow 7 i + 1 in file order (blue, green, red): pixel p is
    // red 21 p + 15, green 21 p + 8, blue 21 p + 1, rows bottom first.
    dir.writeFile("tile.tga", tgaFile(sized(4, 2)));
    TextureImage image;
    ASSERT_TRUE(loadMipmappedTexture(image, "tile.tga", true));
    glBindTexture(GL_TEXTURE_2D, image.textureName);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);

    struct Level {
        GLint width, height;
        std::vector<uint8_t> rgb;
    };
    // Level 1: texel 0 is the rounded mean of pixels 0, 1, 4, 5, e.g. red
    // (15 + 36 + 99 + 120 + 2) / 4 = 68; texel 1 of pixels 2, 3, 6, 7.
    // Level 2: the mean of those two, e.g. red (68 + 68 + 110 + 110 + 2) / 4 = 89.
    const Level levels[] = {
        {4, 2, image.pixels},
        {2, 1, {68, 61, 54, 110, 103, 96}},
        {1, 1, {89, 82, 75}},
    };
    // Rows are read back tightly packed, so the sizes in the table are exact byte counts.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (GLint n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        GLint width = 0, height = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_WIDTH, &width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_HEIGHT, &height);
        EXPECT_EQ(width, levels[n].width);
        EXPECT_EQ(height, levels[n].height);
        std::vector<uint8_t> back(levels[n].rgb.size());
        glGetTexImage(GL_TEXTURE_2D, n, GL_RGB, GL_UNSIGNED_BYTE, back.data());
        EXPECT_EQ(back, levels[n].rgb);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    image.release();

    // The plain loaders keep their single level.
    TextureImage plain;
    // loadTexture gives the same file a single level with plain linear minification.
    ASSERT_TRUE(loadTexture(plain, "tile.tga"));
    glBindTexture(GL_TEXTURE_2D, plain.textureName);
    EXPECT_EQ(textureParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    plain.release();
}
