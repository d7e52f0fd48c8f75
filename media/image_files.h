// Reading and writing the uncompressed image files of the data tree and of
// screen captures: 24/32-bit true-colour TGA and 24-bit BMP. Pixels are held
// in RGB or RGBA byte order, rows bottom first (OpenGL's row order and the
// usual order of both file kinds).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct DecodedImage {
    std::vector<uint8_t> pixels;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerPixel = 0;  // 24 or 32
};

constexpr std::size_t kTgaHeaderSize = 18;

// Accepts only what the texture loader accepts: no ID field, no colour map,
// image type 2, zero origin, non-zero size, 24 or 32 bits, all pixels
// present. The descriptor is not looked at: rows stay in file order.
// False leaves out untouched.
bool decodeTga(const uint8_t* data, std::size_t size, DecodedImage& out);

// The header test of decodeTga alone, for readers that stream the pixels:
// fills width, height and bitsPerPixel of out and leaves its pixels alone.
bool decodeTgaHeader(const uint8_t* data, std::size_t size, DecodedImage& out);

// Swaps the first and third byte of every pixel (BGR <-> RGB, BGRA <-> RGBA).
void swapRedAndBlue(uint8_t* pixels, std::size_t pixelCount, uint32_t bytesPerPixel);

// pixels: width x height x bitsPerPixel / 8 bytes, RGB(A), bottom row first.
// False when the arguments make no image or the file cannot be written
// whole; a partly written file is removed.
bool writeTga(const char* path, int width, int height, int bitsPerPixel, const uint8_t* pixels);
// pixels: width x height x 3 bytes, RGB, bottom row first, tightly packed.
// Rows are padded to four bytes in the file as BMP readers expect; widths
// that are multiples of 4 need no padding. Failure as for writeTga.
bool writeBmp24(const char* path, int width, int height, const uint8_t* pixels);
