/*
 * Deterministic integer hashing and two-dimensional lattice value noise. hash3 mixes integer cell
 * coordinates with a seed, and hashUnit scales the result to a float. valueNoise interpolates the
 * hashes at a cell's four corners through a quintic fade. fbm and ridgedFbm sum octaves of
 * valueNoise, giving each octave its own seed and moved coordinates, and divide by the total
 * amplitude.
 */
#include "kit/noise.h"

#include <cmath>

namespace datagen {

namespace {

uint32_t hash3(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u;
    h ^= static_cast<uint32_t>(x) * 0x85EBCA77u;
    h = (h << 13) | (h >> 19);
    h ^= static_cast<uint32_t>(y) * 0xC2B2AE3Du;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

}  // namespace

float hashUnit(int32_t x, int32_t y, uint32_t seed) {
    // The top 24 bits fit a float's mantissa exactly, so the largest result is (2^24 - 1) / 2^24,
    // just below 1.
    return static_cast<float>(hash3(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

namespace {

// Goes from 0 at t = 0 to 1 at t = 1 with flat first and second derivatives at both ends, so the
// noise has no creases at cell edges; fade(0.5) is 0.5.
float fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

}  // namespace

float valueNoise(float x, float y, uint32_t seed) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    const int32_t ix = static_cast<int32_t>(fx);
    const int32_t iy = static_cast<int32_t>(fy);
    const float tx = fade(x - fx);
    const float ty = fade(y - fy);
    const float a = hashUnit(ix, iy, seed);
    const float b = hashUnit(ix + 1, iy, seed);
    const float c = hashUnit(ix, iy + 1, seed);
    const float d = hashUnit(ix + 1, iy + 1, seed);
    const float top = a + (b - a) * tx;
    const float bottom = c + (d - c) * tx;
    // Bilinear mix of the four corner hashes, first along x and then along y, so the result stays
    // between their minimum and maximum.
    return top + (bottom - top) * ty;
}

float fbm(float x, float y, int octaves, uint32_t seed, float gain) {
    float sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        // A different seed per octave keeps octaves from repeating each other's lattice values.
        sum += amplitude * valueNoise(x, y, seed + 7919u * static_cast<uint32_t>(i));
        total += amplitude;
        // Rotate each octave a little so lattice lines do not stack up.
        const float nx = x * 1.6f - y * 1.2f;
        const float ny = x * 1.2f + y * 1.6f;
        x = nx + 17.3f;
        y = ny - 9.1f;
        amplitude *= gain;
    }
    // Dividing by the amplitude sum keeps the result in [0, 1]: three octaves at gain 0.5 sum to
    // 1.75.
    return sum / total;
}

float ridgedFbm(float x, float y, int octaves, uint32_t seed) {
    float sum = 0, amplitude = 1, total = 0;
    for (int i = 0; i < octaves; ++i) {
        const float n = valueNoise(x, y, seed + 104729u * static_cast<uint32_t>(i));
        // Folds the noise about its middle: n = 0.5 gives a ridge of 1, and n = 0 or 1 gives 0.
        // Squaring below narrows the crests.
        const float ridge = 1.0f - std::fabs(2.0f * n - 1.0f);
        sum += amplitude * ridge * ridge;
        total += amplitude;
        x = x * 2.03f + 5.1f;
        y = y * 2.03f - 3.7f;
        amplitude *= 0.5f;
    }
    return sum / total;
}

}  // namespace datagen
