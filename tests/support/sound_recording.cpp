/*
 * Points OpenAL Soft at an output through environment variables, and reads and writes RIFF WAVE
 * bytes by hand. useWaveWriter writes a configuration file naming the wave driver and sets
 * ALSOFT_CONF to it, clearing ALSOFT_DRIVERS; the other two clear ALSOFT_CONF and name a driver
 * directly. readRecording walks the chunk list to a 16-bit stereo "data" chunk and splits it into
 * left and right samples, which rms and crossingHz then measure. wavFile and sineSamples16 build
 * test files byte by byte.
 */
#include "sound_recording.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace testsupport {

void useNullSoundDevice() {
    unsetenv("ALSOFT_CONF");
    setenv("ALSOFT_DRIVERS", "null", 1);
}

void useWaveWriter(const std::string& confPath, const std::string& wavPath) {
    std::ofstream conf(confPath, std::ios::trunc);
    conf << "[general]\ndrivers=wave\nfrequency=22050\nchannels=stereo\nsample-type=int16\n"
         << "[wave]\nfile=" << wavPath << "\n";
    conf.close();
    unsetenv("ALSOFT_DRIVERS");
    setenv("ALSOFT_CONF", confPath.c_str(), 1);
}

void useNoSoundDevice() {
    unsetenv("ALSOFT_CONF");
    // Only a driver that does not exist: OpenAL Soft finds no device.
    setenv("ALSOFT_DRIVERS", "nosuchdriver", 1);
}

namespace {

uint32_t le32(const std::string& b, size_t at) {
    uint32_t v = 0;
    // Bytes are combined from the highest address down: 01 02 03 04 gives 0x04030201.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(b[at + i]);
    return v;
}
uint16_t le16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}

void put32(std::string& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}
void put16(std::string& b, uint16_t v) {
    b.push_back(static_cast<char>(v));
    b.push_back(static_cast<char>(v >> 8));
}

}  // namespace

bool readRecording(const std::string& path, Recording& out) {
    std::ifstream in(path, std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // At least the 12-byte RIFF header must be present: "RIFF", a size, then "WAVE".
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return false;
    int channels = 0, bits = 0;
    // Each chunk is a 4-byte id and a little-endian 32-bit size, followed by its body; the walk
    // stops once fewer than 8 bytes remain for a header.
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const size_t size = le32(b, at + 4);
        const size_t body = at + 8;
        // A "fmt " chunk too short for its 16 standard bytes is passed over, so channels and bits
        // stay 0 and a later "data" chunk is refused.
        if (id == "fmt " && size >= 16 && body + 16 <= b.size()) {
            channels = le16(b, body + 2);
            out.rate = static_cast<int>(le32(b, body + 4));
            bits = le16(b, body + 14);
        } else if (id == "data") {
            // The format must come before the data; only 16-bit stereo is accepted.
            if (channels != 2 || bits != 16) return false;
            // A chunk that claims more bytes than the file holds is read up to the file's end; a
            // partial frame of fewer than 4 bytes at the end is dropped.
            const size_t bytes = std::min(size, b.size() - body);
            out.left.clear();
            out.right.clear();
            for (size_t i = 0; i + 4 <= bytes; i += 4) {
                out.left.push_back(static_cast<int16_t>(le16(b, body + i)));
                out.right.push_back(static_cast<int16_t>(le16(b, body + i + 2)));
            }
            return true;
        }
        // A body of odd size carries a pad byte: a 5-byte chunk at 12 moves the walk to 12 + 8 + 5
        // + 1 = 26.
        at = body + size + (size & 1);
    }
    return false;
}

double rms(const std::vector<int16_t>& samples, size_t first, size_t count) {
    double sum = 0.0;
    size_t n = 0;
    // The range is clipped to the samples that exist, and n counts only those summed, so a range
    // wholly past the end gives 0.
    for (size_t i = first; i < first + count && i < samples.size(); ++i, ++n)
        sum += double(samples[i]) * samples[i];
    // Dividing by 32768 puts a full-scale square wave near 1.0 and a full-scale sine near 0.707.
    return n == 0 ? 0.0 : std::sqrt(sum / n) / 32768.0;
}

double crossingHz(const std::vector<int16_t>& samples, size_t first, size_t count, int rate) {
    size_t crossings = 0, n = 0;
    for (size_t i = first + 1; i < first + count && i < samples.size(); ++i, ++n)
        if (samples[i - 1] < 0 && samples[i] >= 0) ++crossings;
    return n == 0 ? 0.0 : double(crossings) * rate / n;
}

std::string wavFile(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits,
                    const std::string& data, long dataSize) {
    std::string b = "RIFF";
    // The RIFF size counts everything after its first 8 bytes: 4 for "WAVE", 24 for the fmt chunk,
    // 8 for the data header, then the data. A dataSize override never changes it.
    put32(b, static_cast<uint32_t>(36 + data.size()));
    b += "WAVEfmt ";
    put32(b, 16);
    put16(b, formatTag);
    put16(b, channels);
    put32(b, rate);
    // Byte rate and block alignment follow from the format: stereo 16-bit at 22050 Hz gives 88200
    // bytes a second and 4 bytes a frame.
    put32(b, rate * channels * bits / 8);
    put16(b, static_cast<uint16_t>(channels * bits / 8));
    put16(b, bits);
    b += "data";
    put32(b, dataSize < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(dataSize));
    return b + data;
}

std::string sineSamples16(double hz, double seconds, uint32_t rate, double amplitude) {
    std::string b;
    // 0.5 s at 22050 Hz rounds to 11025 samples; scaling by 32767 keeps an amplitude of 1.0 inside
    // the int16 range, and the cast through int16_t keeps negative values in two's complement.
    const long n = std::lround(seconds * rate);
    for (long i = 0; i < n; ++i)
        put16(b, static_cast<uint16_t>(static_cast<int16_t>(
                     std::lround(amplitude * 32767.0 * std::sin(2.0 * M_PI * hz * i / rate)))));
    return b;
}

}  // namespace testsupport
