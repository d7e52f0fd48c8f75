// Any bytes given to the TGA decoder: it must refuse or decode exactly the
// image its header describes, never read or write outside the buffers.
#include <cstdint>
#include <cstdlib>

#include "media/image_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    DecodedImage image;
    if (!decodeTga(data, size, image)) {
        if (!image.pixels.empty() || image.width != 0) std::abort();
        return 0;
    }
    DecodedImage header;
    if (!decodeTgaHeader(data, size, header)) std::abort();
    size_t expected = static_cast<size_t>(image.width) * image.height * (image.bitsPerPixel / 8);
    if (image.pixels.size() != expected || expected > size) std::abort();
    // Decoding swapped red and blue; swapping back gives the file's bytes.
    uint32_t bytesPerPixel = image.bitsPerPixel / 8;
    swapRedAndBlue(image.pixels.data(), expected / bytesPerPixel, bytesPerPixel);
    for (size_t i = 0; i < expected; ++i)
        if (image.pixels[i] != data[kTgaHeaderSize + i]) std::abort();
    return 0;
}
