#include "math/random_generator.h"

#include <cmath>
#include <limits>

#include "platform/platform.h"

namespace {

// Scrambled data files are written and read with these values: they are
// fixed forever. Each is congruent to 1 modulo 4 (generated once from a
// splitmix64 stream, the low two bits forced to 01).
const uint32_t kMultipliers[128] = {
    0x73E96FA5u, 0x6676864Du, 0x1402333Du, 0x2DB65FE1u,
    0x0270B639u, 0x7D35D46Du, 0xFFEEB465u, 0x4E7743C9u,
    0x39316289u, 0x290FDA6Du, 0x5A862B51u, 0xC1D73645u,
    0x8FA9FC71u, 0x4869A439u, 0x6C8DC929u, 0xFA49740Du,
    0x834364C5u, 0x6E26CB15u, 0x7256AE79u, 0x2C775809u,
    0x1A35DEADu, 0xC7C62059u, 0x2CA090F9u, 0x81C9B819u,
    0x8C303EBDu, 0x02644255u, 0x1E9DA119u, 0x5CFA4611u,
    0x13DDCF15u, 0xDC237B31u, 0x519F825Du, 0x90B472D5u,
    0x19B3E5F9u, 0xABC9F001u, 0x3EAFC421u, 0xBDF9160Du,
    0xD3F1EA5Du, 0xD3CF2F9Du, 0xCDB3D22Du, 0x93588065u,
    0x3CE1E3C5u, 0xCF2AE291u, 0x5A44B3FDu, 0x402AE53Du,
    0xC7526341u, 0xE4DECE35u, 0xFC890A91u, 0xCDA6A499u,
    0x4179A4A5u, 0x284A7321u, 0x6685EFF9u, 0xE21CA4B1u,
    0x077BBBFDu, 0xF0F586C9u, 0x1A170EC1u, 0x24BFB40Du,
    0xE4B143A9u, 0x6267F8DDu, 0x835A1E69u, 0xED7A9E69u,
    0xE8E7549Du, 0x00CC0BBDu, 0x18581D95u, 0x5396E6C9u,
    0xDF0878ADu, 0x4A2794E1u, 0xCB496501u, 0x5861B7F5u,
    0xFE380E45u, 0x797BAE09u, 0x54A2DA19u, 0x9F8F92A5u,
    0xAA255A49u, 0x55A937C5u, 0x7ACC05BDu, 0x39B36825u,
    0x851FB949u, 0x8F655CE5u, 0xA567589Du, 0xDB928D9Du,
    0xF92D1971u, 0x16CC8211u, 0xB34AC629u, 0x01E03EE5u,
    0x3729C629u, 0xBAB40FC5u, 0x0A865159u, 0x339A7BEDu,
    0x2241FFC9u, 0xFE8A9E15u, 0xC7DC3D3Du, 0x5DB3873Du,
    0x060F42F5u, 0xF8C71235u, 0xE59811F1u, 0x63794629u,
    0xF45FCD79u, 0xA8EF397Du, 0x6B6A17A5u, 0x0838130Du,
    0x145BE805u, 0x1A186CF9u, 0x5A6C43A5u, 0x32ED87A5u,
    0xF744261Du, 0x482A24E9u, 0xBAA5C481u, 0x00123645u,
    0x3F10E679u, 0x0E1B00BDu, 0xD2157BF1u, 0xD0F241B5u,
    0x443B0E95u, 0x87E59BE1u, 0x770C2C1Du, 0x70C04FF1u,
    0x397C650Du, 0x76A5061Du, 0xE10B6395u, 0x4F6EAE4Du,
    0xB2239955u, 0x20685145u, 0xB50223FDu, 0x02028BD1u,
    0x8372A085u, 0xA1A7F4BDu, 0xABE32875u, 0xC056C131u,
};

// Two's-complement reinterpretation: the generator's arithmetic wraps at 32 bits.
int32_t toSigned(uint32_t v) { return static_cast<int32_t>(v); }

// The integer part of f, saturated to the 32-bit range (NaN gives 0).
int32_t truncateToInt32(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
    if (f < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(f);
}

}  // namespace

RandomGenerator::RandomGenerator() {
    for (int i = 0; i < 128; ++i) multiplier[i] = kMultipliers[i];
    seed();
}

void RandomGenerator::seed() {
    seedA = toSigned(static_cast<uint32_t>(platform::calendarSeconds()));
    seedB = seedA;
    int32_t t = static_cast<int32_t>(static_cast<float>(platform::milliseconds()) * 0.001f);
    // In the first second after start-up there is no whole second to divide by.
    // t is never negative, so the divisions cannot overflow either.
    if (t < 1) t = 1;
    state = toSigned(static_cast<uint32_t>(seedA) * static_cast<uint32_t>(t)) / 3025;
    carry = seedB / t;
}

void RandomGenerator::reset(float a, float b) {
    state = truncateToInt32(a);
    carry = truncateToInt32(b);
}

float RandomGenerator::next() {
    uint32_t s = static_cast<uint32_t>(state) << 1;
    if (state <= 0) s ^= 0x23674657u;
    uint32_t k = s - 1u;
    carry = toSigned(static_cast<uint32_t>(carry) * multiplier[k & 127u] + k);
    state = toSigned(s);

    int32_t c = carry;
    if (c < 0) c = ~c;
    c |= 1;
    float r = static_cast<float>(c * 4.656612873077393e-10);
    // The largest carries round up to 1.0f in single precision; keep the interval open.
    const float belowOne = 0.99999994f;
    return r < belowOne ? r : belowOne;
}
