/*
 * Reads and writes uncompressed true-colour TGA images and writes 24-bit BMP files. Headers are
 * checked or built with little-endian helpers. Pixel bytes pass through swapRedAndBlue on the way
 * in and out. writeFile stores the result so that a failed write leaves no file behind.
 */
#include "media/image_files.h"

#include <cstdio>
#include <cstring>

namespace {

// ID length, colour-map type, image type, colour-map fields and
// origin: the only first twelve bytes the loader takes.
const uint8_t kPlainTrueColour[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// Reads little-endian: bytes 0x34 then 0x12 give 0x1234.
uint32_t read16(const uint8_t* p) { return p[0] | (static_cast<uint32_t>(p[1]) << 8); }

void put16(uint8_t* p, uint32_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

void put32(uint8_t* p, uint32_t v) {
    put16(p, v);
    put16(p + 2, v >> 16);
}

// Writes header and body to a new file; a file that could not be written
// whole is removed rather than left half-written.
bool writeFile(const char* path, const uint8_t* header, std::size_t headerSize,
               const std::vector<uint8_t>& body) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) return false;
    bool ok = std::fwrite(header, 1, headerSize, file) == headerSize &&
              std::fwrite(body.data(), 1, body.size(), file) == body.size();
    // fclose runs even after a failed write so the handle is released, and a failure of fclose
    // itself also fails the write.
    ok = std::fclose(file) == 0 && ok;
    if (!ok) std::remove(path);
    return ok;
}

}  // namespace

bool decodeTgaHeader(const uint8_t* data, std::size_t size, DecodedImage& out) {
    if (data == nullptr || size < kTgaHeaderSize) return false;
    // The first twelve bytes must match exactly, so an image ID, a colour map or a nonzero origin
    // is refused.
    if (std::memcmp(data, kPlainTrueColour, sizeof kPlainTrueColour) != 0) return false;
    uint32_t width = read16(data + 12);
    uint32_t height = read16(data + 14);
    uint32_t bits = data[16];
    if (width == 0 || height == 0 || (bits != 24 && bits != 32)) return false;
    out.width = width;
    out.height = height;
    out.bitsPerPixel = bits;
    return true;
}

// Swaps bytes 0 and 2 of each pixel in place; an alpha byte is left alone, and a second pass
// restores the original order.
void swapRedAndBlue(uint8_t* pixels, std::size_t pixelCount, uint32_t bytesPerPixel) {
    for (std::size_t i = 0; i < pixelCount; ++i, pixels += bytesPerPixel) {
        uint8_t first = pixels[0];
        pixels[0] = pixels[2];
        pixels[2] = first;
    }
}

bool decodeTga(const uint8_t* data, std::size_t size, DecodedImage& out) {
    DecodedImage header;
    if (!decodeTgaHeader(data, size, header)) return false;
    std::size_t pixelCount = static_cast<std::size_t>(header.width) * header.height;
    std::size_t bytes = pixelCount * (header.bitsPerPixel / 8);
    // decodeTgaHeader has already ensured size is at least the header size, so the subtraction
    // cannot wrap. A 2 x 2 24-bit image needs 12 bytes after the header, and any extra bytes are
    // ignored.
    if (size - kTgaHeaderSize < bytes) return false;
    const uint8_t* body = data + kTgaHeaderSize;
    // out is written only after every check has passed.
    out.pixels.assign(body, body + bytes);
    swapRedAndBlue(out.pixels.data(), pixelCount, header.bitsPerPixel / 8);
    out.width = header.width;
    out.height = header.height;
    out.bitsPerPixel = header.bitsPerPixel;
    return true;
}

bool writeTga(const char* path, int width, int height, int bitsPerPixel, const uint8_t* pixels) {
    // TGA width and height are 16-bit fields, hence the 0xFFFF limit.
    if (path == nullptr || pixels == nullptr || width <= 0 || height <= 0 || width > 0xFFFF ||
        height > 0xFFFF || (bitsPerPixel != 24 && bitsPerPixel != 32))
        return false;
    uint8_t header[kTgaHeaderSize] = {};
    std::memcpy(header, kPlainTrueColour, sizeof kPlainTrueColour);
    put16(header + 12, static_cast<uint32_t>(width));
    put16(header + 14, static_cast<uint32_t>(height));
    header[16] = static_cast<uint8_t>(bitsPerPixel);
    // The descriptor's low bits count the alpha bits of each pixel.
    header[17] = bitsPerPixel == 32 ? 8 : 0;

    std::size_t pixelCount = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    uint32_t bytesPerPixel = static_cast<uint32_t>(bitsPerPixel) / 8;
    // The pixels are copied so the caller's buffer is not swapped; that buffer must hold width x
    // height x bytes per pixel.
    std::vector<uint8_t> body(pixels, pixels + pixelCount * bytesPerPixel);
    swapRedAndBlue(body.data(), pixelCount, bytesPerPixel);
    return writeFile(path, header, sizeof header, body);
}

bool writeBmp24(const char* path, int width, int height, const uint8_t* pixels) {
    if (path == nullptr || pixels == nullptr || width <= 0 || height <= 0 ||
        width > 0x7FFFFF || height > 0x7FFFFF)
        return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // Rows are padded to a multiple of four bytes: width 5 gives 15 bytes and a stride of 16.
    const std::size_t stride = (rowBytes + 3) & ~static_cast<std::size_t>(3);
    const std::size_t imageSize = stride * static_cast<std::size_t>(height);
    // The file size field is 32 bits wide and includes the 54-byte header.
    if (imageSize > 0xFFFFFFFFu - 54) return false;

    uint8_t header[54] = {};
    header[0] = 'B';
    header[1] = 'M';
    // The header holds the file size, pixel offset 54, a 40-byte info header, width, height, one
    // plane and 24 bits; compression at offset 30 stays 0, meaning uncompressed.
    put32(header + 2, static_cast<uint32_t>(54 + imageSize));
    put32(header + 10, 54);
    put32(header + 14, 40);
    put32(header + 18, static_cast<uint32_t>(width));
    put32(header + 22, static_cast<uint32_t>(height));  // positive: bottom row first
    put16(header + 26, 1);
    put16(header + 28, 24);
    put32(header + 34, static_cast<uint32_t>(imageSize));

    // The buffer is zero-filled so the padding bytes are 0.
    std::vector<uint8_t> body(imageSize, 0);
    for (int row = 0; row < height; ++row) {
        uint8_t* dest = body.data() + static_cast<std::size_t>(row) * stride;
        // Each tightly packed source row goes to its padded slot, with the first at the bottom of
        // the picture, and has red and blue swapped into BMP's blue-green-red order.
        std::memcpy(dest, pixels + static_cast<std::size_t>(row) * rowBytes, rowBytes);
        swapRedAndBlue(dest, static_cast<std::size_t>(width), 3);
    }
    return writeFile(path, header, sizeof header, body);
}
