// Scrambled texture files: every byte XORed with a key stream that is the
// same for every file, so the one operation both scrambles and unscrambles.
// Scrambled data files exist, so the key stream can never change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "math/random_generator.h"

void scrambleBytes(std::vector<uint8_t>& bytes);

// The key stream from its start, for readers that take a file in pieces.
struct ScrambleKey {
    RandomGenerator generator;

    ScrambleKey();
    // XORs the next size key bytes into bytes.
    void apply(uint8_t* bytes, std::size_t size);
};
