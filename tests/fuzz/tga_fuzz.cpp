// Any bytes as a TGA file. The decoder must refuse or decode exactly the
// image its header describes, never reading or writing outside the buffers.
// The texture loader's file reader, on the same bytes as a plain file and
// scrambled as a scrambled texture file, must take exactly what the decoder
// takes within its side limit and give the same pixels.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "media/image_files.h"
#include "media/scrambled_file.h"
#include "media/tga_file.h"

namespace {

void checkDecoder(const uint8_t* data, size_t size, const DecodedImage& image, bool decoded) {
    if (!decoded) {
        if (!image.pixels.empty() || image.width != 0) std::abort();
        return;
    }
    DecodedImage header;
    if (!decodeTgaHeader(data, size, header)) std::abort();
    size_t expected = static_cast<size_t>(image.width) * image.height * (image.bitsPerPixel / 8);
    if (image.pixels.size() != expected || expected > size) std::abort();
    // Decoding swapped red and blue; swapping back gives the file's bytes.
    std::vector<uint8_t> back = image.pixels;
    uint32_t bytesPerPixel = image.bitsPerPixel / 8;
    swapRedAndBlue(back.data(), expected / bytesPerPixel, bytesPerPixel);
    for (size_t i = 0; i < expected; ++i)
        if (back[i] != data[kTgaHeaderSize + i]) std::abort();
}

void checkFileReader(std::vector<uint8_t> file, bool scrambled, uint32_t maxSide,
                     const DecodedImage& reference, bool decoded) {
    std::FILE* stream = fmemopen(file.data(), file.size(), "rb");
    if (stream == nullptr) std::abort();
    DecodedImage image;
    bool read = readTgaFile(stream, scrambled, maxSide, image);
    std::fclose(stream);
    bool fits = decoded && reference.width <= maxSide && reference.height <= maxSide;
    if (read != fits) std::abort();
    if (read && (image.width != reference.width || image.height != reference.height ||
                 image.bitsPerPixel != reference.bitsPerPixel || image.pixels != reference.pixels))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodedImage image;
    bool decoded = decodeTga(data, size, image);
    checkDecoder(data, size, image, decoded);

    if (size == 0) return 0;  // fmemopen wants a buffer
    std::vector<uint8_t> plain(data, data + size);
    std::vector<uint8_t> scrambled = plain;
    scrambleBytes(scrambled);
    // A small side limit and one no file here reaches.
    for (uint32_t maxSide : {16u, 65535u}) {
        checkFileReader(plain, false, maxSide, image, decoded);
        checkFileReader(scrambled, true, maxSide, image, decoded);
    }
    return 0;
}
