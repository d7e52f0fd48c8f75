/*
 * Checks the image codecs at byte level: how decodeTga reorders stored pixels, the headers and
 * pixel layout that writeTga and writeBmp24 produce, their refusal of bad arguments, and the fixed
 * scramble key stream. Written files are read back raw from a temporary working folder, and TGA
 * files are read back through decodeTga as well, so writer and decoder must agree on layout.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "media/image_files.h"
#include "media/scrambled_file.h"
#include "support/temp_working_dir.h"
#include "tga_bytes.h"

namespace {

std::vector<uint8_t> bytesOf(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

uint32_t le32(const std::string& s, std::size_t at) {
    uint32_t v = 0;
    // Little-endian: starting from the highest byte, each shift moves the bytes read so far
    // upward, so the bytes 4E 00 00 00 give 78.
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[at + i]);
    return v;
}

// Pixels whose every byte differs, so a swap or a shifted row shows.
std::vector<uint8_t> rampPixels(std::size_t bytes) {
    std::vector<uint8_t> p(bytes);
    // i x 13 + 5 wraps modulo 256 to give 5, 18, 31 and so on; 13 is odd, so any 256 consecutive
    // bytes are all different.
    for (std::size_t i = 0; i < bytes; ++i) p[i] = static_cast<uint8_t>(i * 13 + 5);
    return p;
}

}  // namespace

TEST(DecodeTga, turnsBlueGreenRedIntoRedGreenBlue) {
    for (uint8_t bits : {24, 32}) {
        testsupport::TgaFields f;
        f.width = 2;
        f.height = 1;
        f.bitsPerPixel = bits;
        std::string file = testsupport::tgaFile(f, 0);
        const std::string bgr = bits == 24 ? std::string("\x01\x02\x03\x04\x05\x06", 6)
                                           : std::string("\x01\x02\x03\x0A\x04\x05\x06\x0B", 8);
        // The pixel bytes follow the header from tgaFile directly, blue first.
        std::vector<uint8_t> data = bytesOf(file + bgr);
        DecodedImage image;
        ASSERT_TRUE(decodeTga(data.data(), data.size(), image));
        EXPECT_EQ(image.bitsPerPixel, bits);
        const std::vector<uint8_t> rgb = bits == 24
                                             ? std::vector<uint8_t>{3, 2, 1, 6, 5, 4}
                                             : std::vector<uint8_t>{3, 2, 1, 10, 6, 5, 4, 11};
        EXPECT_EQ(image.pixels, rgb);
    }
}

TEST(WriteTga, writesThePlainTrueColourHeaderAndReadsBack) {
    testsupport::TempWorkingDir dir;
    const int width = 300, height = 2;  // 300 needs the high byte of the width
    std::vector<uint8_t> rgb = rampPixels(width * height * 3);
    ASSERT_TRUE(writeTga("shot.tga", width, height, 24, rgb.data()));
    std::string file = dir.readFile("shot.tga");
    ASSERT_EQ(file.size(), 18u + rgb.size());
    // The 18-byte header is compared as a whole, so any field written out of place or in the wrong
    // byte order fails.
    const std::string header("\0\0\x02\0\0\0\0\0\0\0\0\0\x2C\x01\x02\0\x18\0", 18);
    EXPECT_EQ(file.substr(0, 18), header);
    // The first stored pixel puts its blue byte at offset 18 and its red byte at 20.
    EXPECT_EQ(static_cast<uint8_t>(file[18]), rgb[2]);  // blue first
    EXPECT_EQ(static_cast<uint8_t>(file[20]), rgb[0]);

    std::vector<uint8_t> data = bytesOf(file);
    DecodedImage back;
    ASSERT_TRUE(decodeTga(data.data(), data.size(), back));
    EXPECT_EQ(back.width, 300u);
    EXPECT_EQ(back.height, 2u);
    // Equality after the round trip shows that the writer stores rows in the order that decodeTga
    // reads them.
    EXPECT_EQ(back.pixels, rgb);

    // A 5 x 3 image with alpha is 60 bytes and has an odd width, checking that 32-bit output
    // round-trips too.
    std::vector<uint8_t> rgba = rampPixels(5 * 3 * 4);
    ASSERT_TRUE(writeTga("alpha.tga", 5, 3, 32, rgba.data()));
    data = bytesOf(dir.readFile("alpha.tga"));
    ASSERT_TRUE(decodeTga(data.data(), data.size(), back));
    EXPECT_EQ(back.bitsPerPixel, 32u);
    EXPECT_EQ(back.pixels, rgba);
}

TEST(WriteBmp24, writesTheHeaderAndBlueGreenRedRows) {
    testsupport::TempWorkingDir dir;
    std::vector<uint8_t> rgb = rampPixels(4 * 2 * 3);
    ASSERT_TRUE(writeBmp24("shot.bmp", 4, 2, rgb.data()));
    std::string file = dir.readFile("shot.bmp");
    // 4 pixels x 3 bytes makes a 12-byte row, already a multiple of four, so the two rows add 24
    // bytes with no padding after the 54-byte header.
    ASSERT_EQ(file.size(), 54u + 24u);
    std::string expected(54, '\0');
    // Offset and value pairs from the BMP layout: file size 78, pixel data at 54, a 40-byte info
    // header, width 4, height 2, image size 24; each value fits in its field's low byte, so the
    // other bytes stay zero.
    const uint32_t fields[][2] = {{2, 78}, {10, 54}, {14, 40}, {18, 4}, {22, 2}, {34, 24}};
    expected[0] = 'B';
    expected[1] = 'M';
    for (const auto& f : fields) expected[f[0]] = static_cast<char>(f[1]);
    expected[26] = 1;   // planes
    expected[28] = 24;  // bits per pixel
    EXPECT_EQ(file.substr(0, 54), expected);
    // Rows come out in the order given, and each pixel is stored as blue, green, red.
    for (std::size_t i = 0; i < rgb.size(); i += 3) {
        EXPECT_EQ(static_cast<uint8_t>(file[54 + i]), rgb[i + 2]);
        EXPECT_EQ(static_cast<uint8_t>(file[54 + i + 1]), rgb[i + 1]);
        EXPECT_EQ(static_cast<uint8_t>(file[54 + i + 2]), rgb[i]);
    }
}

TEST(WriteBmp24, padsRowsOfOtherWidthsToFourBytes) {
    testsupport::TempWorkingDir dir;
    std::vector<uint8_t> rgb = rampPixels(3 * 2 * 3);
    ASSERT_TRUE(writeBmp24("odd.bmp", 3, 2, rgb.data()));
    std::string file = dir.readFile("odd.bmp");
    // A 3-pixel row is 9 bytes padded to 12, so the two rows take 24 bytes and the file is again
    // 78 bytes.
    ASSERT_EQ(file.size(), 54u + 2 * 12u);
    EXPECT_EQ(le32(file, 2), 78u);
    EXPECT_EQ(le32(file, 34), 24u);
    EXPECT_EQ(static_cast<uint8_t>(file[54 + 12]), rgb[9 + 2]);  // second row starts at 12
    // The three pad bytes after the first row must be zero.
    EXPECT_EQ(file.substr(54 + 9, 3), std::string(3, '\0'));
}

TEST(ImageWriters, failWithoutLeavingAFile) {
    testsupport::TempWorkingDir dir;
    std::vector<uint8_t> rgb = rampPixels(4 * 4 * 4);
    // The open fails because the folder does not exist.
    EXPECT_FALSE(writeTga("no/such/folder/a.tga", 4, 4, 24, rgb.data()));
    EXPECT_FALSE(writeBmp24("no/such/folder/a.bmp", 4, 4, rgb.data()));
    // 16 bits, a zero width and a negative height are refused; these calls name files in the
    // working folder, so the checks below show that nothing was created for them.
    EXPECT_FALSE(writeTga("a.tga", 4, 4, 16, rgb.data()));
    EXPECT_FALSE(writeTga("a.tga", 0, 4, 24, rgb.data()));
    EXPECT_FALSE(writeBmp24("a.bmp", 4, -1, rgb.data()));
    EXPECT_FALSE(dir.fileExists("a.tga"));
    EXPECT_FALSE(dir.fileExists("a.bmp"));
}

// Scrambled files in the data tree were written with this key stream; it
// must stay the same whenever and wherever the program runs.
TEST(ScrambleBytes, keyStreamIsFixedAndUndoesItself) {
    std::vector<uint8_t> key(8, 0);
    scrambleBytes(key);
    // The stream must turn eight zero bytes into exactly these eight values; any change to how the
    // stream is produced shows up here.
    EXPECT_EQ(key, (std::vector<uint8_t>{91, 189, 191, 207, 145, 170, 43, 56}));

    std::vector<uint8_t> data = rampPixels(5000);
    std::vector<uint8_t> scrambled = data;
    scrambleBytes(scrambled);
    EXPECT_NE(scrambled, data);
    // A second pass restores the data, so one call serves both to scramble and to unscramble.
    scrambleBytes(scrambled);
    EXPECT_EQ(scrambled, data);
}
