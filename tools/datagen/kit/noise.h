// Deterministic hash and value noise: the generator's only source of
// randomness, so every run writes the same bytes.
#pragma once

#include <cstdint>

namespace datagen {

// Uniform in [0, 1).
float hashUnit(int32_t x, int32_t y, uint32_t seed);
// Smooth lattice noise in [0, 1].
float valueNoise(float x, float y, uint32_t seed);
// Sum of octaves, normalised to [0, 1].
float fbm(float x, float y, int octaves, uint32_t seed, float gain = 0.5f);
// Sharp crests (1 at the ridge line), for mountains.
float ridgedFbm(float x, float y, int octaves, uint32_t seed);

}  // namespace datagen
