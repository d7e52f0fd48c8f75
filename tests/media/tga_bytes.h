// Builds TGA files byte by byte, so a test can change any one header field.
#pragma once

#include <cstdint>
#include <string>

namespace testsupport {

struct TgaFields {
    uint8_t idLength = 0;
    uint8_t colourMapType = 0;
    uint8_t imageType = 2;
    uint16_t colourMapLength = 0;
    uint16_t xOrigin = 0;
    uint16_t width = 2;
    uint16_t height = 2;
    uint8_t bitsPerPixel = 24;
    uint8_t descriptor = 0;
};

// The pattern every generated pixel byte follows, so contents can be checked.
inline uint8_t patternByte(std::size_t i) { return static_cast<uint8_t>(i * 7 + 1); }

// Header, ID field and pixel bytes; pixelBytes < 0 gives exactly the bytes
// the header asks for.
inline std::string tgaFile(const TgaFields& f, long pixelBytes = -1) {
    std::string bytes(18, '\0');
    bytes[0] = static_cast<char>(f.idLength);
    bytes[1] = static_cast<char>(f.colourMapType);
    bytes[2] = static_cast<char>(f.imageType);
    bytes[5] = static_cast<char>(f.colourMapLength & 0xFF);
    bytes[6] = static_cast<char>(f.colourMapLength >> 8);
    bytes[8] = static_cast<char>(f.xOrigin & 0xFF);
    bytes[9] = static_cast<char>(f.xOrigin >> 8);
    bytes[12] = static_cast<char>(f.width & 0xFF);
    bytes[13] = static_cast<char>(f.width >> 8);
    bytes[14] = static_cast<char>(f.height & 0xFF);
    bytes[15] = static_cast<char>(f.height >> 8);
    bytes[16] = static_cast<char>(f.bitsPerPixel);
    bytes[17] = static_cast<char>(f.descriptor);
    bytes.append(f.idLength, 'I');
    if (pixelBytes < 0) pixelBytes = static_cast<long>(f.width) * f.height * f.bitsPerPixel / 8;
    for (long i = 0; i < pixelBytes; ++i) bytes.push_back(static_cast<char>(patternByte(i)));
    return bytes;
}

// A 1x1 24-bit file of one colour, given as RGB.
inline std::string tgaPixel(uint8_t r, uint8_t g, uint8_t b) {
    TgaFields f;
    f.width = f.height = 1;
    std::string bytes = tgaFile(f, 0);
    bytes.push_back(static_cast<char>(b));
    bytes.push_back(static_cast<char>(g));
    bytes.push_back(static_cast<char>(r));
    return bytes;
}

}  // namespace testsupport
