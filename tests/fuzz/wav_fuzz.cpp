// Any bytes as a WAV file, read by the platform's loader: it refuses them or
// gives mono samples at a plausible rate, never more than the file's bytes
// can hold (4-bit ADPCM gives two samples a byte, plus its block headers).
#include <cstdint>
#include <cstdlib>

#include "fuzz_input_file.h"
#include "platform/platform.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzInputFile file(data, size, "wav");
    if (file.pathOrNull() == nullptr) return 0;
    platform::WavSamples wav;
    const bool read = platform::readWavFile(file.pathOrNull(), wav);
    if (!read) {
        if (!wav.samples.empty() || wav.rate != 0) std::abort();
        return 0;
    }
    if (wav.samples.empty() || wav.rate < 1000 || wav.rate > 192000) std::abort();
    if (wav.samples.size() > 4 * size + 64) std::abort();
    return 0;
}
