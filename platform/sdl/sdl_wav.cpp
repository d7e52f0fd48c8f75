// WAV files through SDL's reader and audio converter.
#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/platform.h"

namespace platform {

namespace {

// readWavFile refuses files with sample rates outside this range.
constexpr int kLowestRate = 1000;     // Hz
constexpr int kHighestRate = 192000;  // Hz

// Converts the file's format and channel count to signed 16-bit mono in native byte order, keeping
// the file's own rate. The work buffer is sized at length times len_mult so that SDL can convert
// in place. When no conversion is needed, the bytes are taken as they are. Halving the byte count
// drops an odd trailing byte.
bool convertToMono16(const SDL_AudioSpec& layout, const Uint8* data, Uint32 length,
                     WavSamples& out) {
    SDL_AudioCVT cvt;
    const int built = SDL_BuildAudioCVT(&cvt, layout.format, layout.channels, layout.freq,
                                        AUDIO_S16SYS, 1, layout.freq);
    if (built < 0) return false;
    // Whole sample frames only: a file may end in the middle of one.
    const Uint32 frameBytes = (SDL_AUDIO_BITSIZE(layout.format) / 8) * layout.channels;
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
    out.rate = layout.freq;
    return !out.samples.empty();
}

// The whole file, when it is within the size limit.
bool readWhole(const char* path, std::vector<Uint8>& bytes) {
    SDL_RWops* file = SDL_RWFromFile(path, "rb");
    if (file == nullptr) return false;
    const Sint64 size = SDL_RWsize(file);
    bool read = size > 0 && size <= kMaxWavFileBytes;
    if (read) {
        bytes.resize(static_cast<size_t>(size));
        read = SDL_RWread(file, bytes.data(), 1, bytes.size()) == bytes.size();
    }
    SDL_RWclose(file);
    return read;
}

// Reads a little-endian 32-bit value at byte offset at; the caller keeps at + 4 within the vector.
uint32_t little32(const std::vector<Uint8>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
           uint32_t(b[at + 3]) << 24;
}

void setLittle32(std::vector<Uint8>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<Uint8>(v >> (8 * i));
}

// The reader sets aside as much memory as a chunk claims before it reads:
// no size may claim more than the file holds after it.
bool boundChunks(std::vector<Uint8>& b) {
    // First the RIFF size is clamped to the bytes after its 8-byte header. Then each chunk from
    // offset 12 has its size clamped to what follows its own 8-byte header. Chunks are padded to
    // an even length, so an odd size skips one extra byte.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0) return false;
    setLittle32(b, 4, std::min<uint32_t>(little32(b, 4), static_cast<uint32_t>(b.size() - 8)));
    for (size_t at = 12; at + 8 <= b.size();) {
        const size_t body = at + 8;
        const uint32_t size =
            std::min<uint32_t>(little32(b, at + 4), static_cast<uint32_t>(b.size() - body));
        setLittle32(b, at + 4, size);
        at = body + size + (size & 1);
    }
    return true;
}

}  // namespace

// out is cleared first, so every failure leaves it empty. The file is read whole, its chunk sizes
// are bounded, and it is parsed from memory. The argument 1 makes SDL close the memory stream
// itself.
bool readWavFile(const char* path, WavSamples& out) {
    out = WavSamples{};
    if (path == nullptr) return false;
    std::vector<Uint8> bytes;
    if (!readWhole(path, bytes) || !boundChunks(bytes)) return false;
    SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (file == nullptr) return false;
    SDL_AudioSpec layout;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(file, 1, &layout, &data, &length) == nullptr) return false;
    bool read = layout.freq >= kLowestRate && layout.freq <= kHighestRate && layout.channels > 0 &&
                convertToMono16(layout, data, length, out);
    SDL_FreeWAV(data);
    if (!read) out = WavSamples{};
    return read;
}

}  // namespace platform
