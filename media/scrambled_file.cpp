#include "media/scrambled_file.h"

ScrambleKey::ScrambleKey() {
    // The clock seeding of the constructor is overwritten: every file starts
    // from the same point of the sequence.
    generator.reset(0.0f, 1.0f);
}

void ScrambleKey::apply(uint8_t* bytes, std::size_t size) {
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] ^= static_cast<uint8_t>(static_cast<int>(generator.next() * 256.0));
}

void scrambleBytes(std::vector<uint8_t>& bytes) {
    ScrambleKey key;
    key.apply(bytes.data(), bytes.size());
}
