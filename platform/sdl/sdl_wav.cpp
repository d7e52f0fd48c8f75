// WAV files through SDL's reader and audio converter.
#include <SDL.h>

#include <cstring>

#include "platform/platform.h"

namespace platform {

namespace {

constexpr int kLowestRate = 1000;    // Hz
constexpr int kHighestRate = 192000;  // Hz

bool convertToMono16(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length,
                     WavSamples& out) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1,
                          spec.freq) < 0)
        return false;
    // Whole sample frames only: a file may end in the middle of one.
    const Uint32 frameBytes = (SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    if (frameBytes == 0) return false;
    length -= length % frameBytes;
    if (length == 0) return false;
    std::vector<Uint8> work(static_cast<size_t>(length) * (cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::memcpy(work.data(), data, length);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    out.samples.resize(bytes / 2);
    std::memcpy(out.samples.data(), work.data(), out.samples.size() * 2);
    out.rate = spec.freq;
    return !out.samples.empty();
}

}  // namespace

bool readWavFile(const char* path, WavSamples& out) {
    out = WavSamples{};
    if (path == nullptr) return false;
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr) return false;
    const Sint64 size = SDL_RWsize(file);
    if (size <= 0 || size > kMaxWavFileBytes) {
        SDL_RWclose(file);
        return false;
    }
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(file, 1, &spec, &data, &length) == nullptr) return false;
    bool read = spec.freq >= kLowestRate && spec.freq <= kHighestRate && spec.channels > 0 &&
                convertToMono16(spec, data, length, out);
    SDL_FreeWAV(data);
    if (!read) out = WavSamples{};
    return read;
}

}  // namespace platform
