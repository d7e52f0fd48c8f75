#include "media/tga_file.h"

#include <new>

#include "media/scrambled_file.h"

namespace {

// Out of memory is a failed load like any other, not the end of the program.
bool allocate(std::vector<uint8_t>& bytes, std::size_t size) {
    try {
        bytes.resize(size);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

long bytesAfter(std::FILE* file, long position) {
    if (std::fseek(file, 0, SEEK_END) != 0) return -1;
    long end = std::ftell(file);
    if (end < 0 || std::fseek(file, position, SEEK_SET) != 0) return -1;
    return end - position;
}

}  // namespace

// The whole image is checked before anything is allocated for its pixels,
// so a header that lies about the size costs nothing.
bool readTgaFile(std::FILE* file, bool scrambled, uint32_t maxSide, DecodedImage& image) {
    ScrambleKey key;
    uint8_t header[kTgaHeaderSize];
    if (std::fseek(file, 0, SEEK_SET) != 0) return false;
    if (std::fread(header, 1, sizeof header, file) != sizeof header) return false;
    if (scrambled) key.apply(header, sizeof header);
    if (!decodeTgaHeader(header, sizeof header, image)) return false;
    if (image.width > maxSide || image.height > maxSide) return false;

    std::size_t pixelCount = static_cast<std::size_t>(image.width) * image.height;
    std::size_t bytes = pixelCount * (image.bitsPerPixel / 8);
    long available = bytesAfter(file, static_cast<long>(sizeof header));
    if (available < 0 || static_cast<unsigned long>(available) < bytes) return false;
    if (!allocate(image.pixels, bytes)) return false;
    if (std::fread(image.pixels.data(), 1, bytes, file) != bytes) return false;
    if (scrambled) key.apply(image.pixels.data(), bytes);
    swapRedAndBlue(image.pixels.data(), pixelCount, image.bitsPerPixel / 8);
    return true;
}
