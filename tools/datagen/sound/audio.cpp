/*
 * Builds mono sounds at kSoundRate from float samples and writes them as WAV bytes. Seeded
 * xorshift noise runs through biquad filters whose coefficients are normalised by a0, after a
 * warm-up so the filters have settled. Loops are closed by crossfading their tail into their
 * start. Signals are then mixed, normalised and faded, and `encodeWav` packs them into a 44-byte
 * RIFF header followed by 16-bit little-endian samples.
 */
#include "sound/audio.h"

#include <algorithm>
#include <cmath>

#include "kit/output.h"

namespace datagen {

// The result is rounded to the nearest sample; for example, 0.5 s gives 11025.
int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kSoundRate)); }

float WhiteNoise::next() {
    // xorshift32: small, fast and the same everywhere.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits span 0 to 16777215. Dividing by 2^23 gives 0 up to just under 2, so after
    // subtracting 1 the value lies in [-1, 1).
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
}

namespace {

// Dividing by a0 lets `run` omit the a0 term.
Biquad normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    Biquad f;
    f.b0 = b0 / a0;
    f.b1 = b1 / a0;
    f.b2 = b2 / a0;
    f.a1 = a1 / a0;
    f.a2 = a2 / a0;
    return f;
}

}  // namespace

Biquad Biquad::lowPass(double cutoff, double q) {
    // w is the cutoff in radians per sample; for example, 420 Hz gives about 0.1197.
    const double w = kTwoPi * cutoff / kSoundRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return normalised((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highPass(double cutoff, double q) {
    const double w = kTwoPi * cutoff / kSoundRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandPass(double centre, double q) {
    const double w = kTwoPi * centre / kSoundRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
    return normalised(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// This is direct form I. The two previous inputs and outputs persist between calls, so one filter
// must see consecutive samples.
float Biquad::run(float x) {
    const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1;
    x1 = x;
    y2 = y1;
    y1 = y;
    return static_cast<float>(y);
}

void addSine(Signal& s, double frequency, float amplitude, int start, int count) {
    // A negative count runs to the end, and a negative start is clipped to 0.
    const int end = count < 0 ? static_cast<int>(s.size())
                              : std::min(static_cast<int>(s.size()), start + count);
    for (int i = std::max(0, start); i < end; ++i)
        s[i] += amplitude * static_cast<float>(std::sin(kTwoPi * frequency * i / kSoundRate));
}

// The filters are taken by value, so the caller's copies keep their state. A negative count gives
// an empty signal.
Signal filteredNoise(int count, uint32_t seed, std::vector<Biquad> filters) {
    WhiteNoise noise(seed);
    Signal s(static_cast<size_t>(std::max(count, 0)));
    // The filters settle on noise before the kept part starts.
    for (int i = 0; i < kSoundRate / 10; ++i) {
        float x = noise.next();
        for (Biquad& f : filters) x = f.run(x);
    }
    for (float& v : s) {
        float x = noise.next();
        for (Biquad& f : filters) x = f.run(x);
        v = x;
    }
    return s;
}

void closeLoop(Signal& s, int loopLength, int fade) {
    // The signal is left untouched if it is too short or the fade is not positive.
    if (static_cast<int>(s.size()) < loopLength + fade || fade <= 0) return;
    for (int i = 0; i < fade; ++i) {
        const double t = (i + 0.5) / fade;
        // The start rises with sin while the tail past the loop falls with cos; since sin² + cos²
        // = 1, the power stays level. Sample 0 is almost s[loopLength], so the loop continues from
        // its own end.
        s[i] = static_cast<float>(s[i] * std::sin(t * kTwoPi / 4) +
                                  s[loopLength + i] * std::cos(t * kTwoPi / 4));
    }
    s.resize(static_cast<size_t>(loopLength));
}

void mixInto(Signal& target, const Signal& source, float gain, int offset) {
    for (size_t i = 0; i < source.size(); ++i) {
        const long at = offset + static_cast<long>(i);
        // Samples that land outside target are dropped, and the offset may be negative.
        if (at >= 0 && at < static_cast<long>(target.size())) target[at] += gain * source[i];
    }
}

float peakOf(const Signal& s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    return peak;
}

void normalise(Signal& s, float peak) {
    const float current = peakOf(s);
    // An all-zero signal is left as it is.
    if (current <= 0.0f) return;
    for (float& v : s) v *= peak / current;
}

void fadeEnds(Signal& s, double fadeIn, double fadeOut) {
    const int n = static_cast<int>(s.size());
    const int in = std::min(n, samplesFor(fadeIn));
    const int out = std::min(n, samplesFor(fadeOut));
    for (int i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
    // The last sample is scaled to 0. For example, fadeOut 0.2 ramps the final 4410 samples.
    for (int i = 0; i < out; ++i) s[n - 1 - i] *= static_cast<float>(i) / out;
}

std::vector<uint8_t> encodeWav(const Signal& s) {
    const uint32_t dataBytes = static_cast<uint32_t>(s.size() * 2);
    std::vector<uint8_t> bytes(44 + dataBytes);
    size_t at = 0;
    auto put = [&bytes, &at](uint32_t v, int count) {
        for (int i = 0; i < count; ++i) bytes[at++] = static_cast<uint8_t>(v >> (8 * i));
    };
    auto tag = [&bytes, &at](const char* t) {
        for (int i = 0; i < 4; ++i) bytes[at++] = static_cast<uint8_t>(t[i]);
    };
    tag("RIFF");
    // The RIFF size counts everything after these 8 bytes: 36 header bytes plus the data.
    put(36 + dataBytes, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(kSoundRate, 4);
    // The byte rate and block align follow from 2 bytes per mono sample.
    put(kSoundRate * 2, 4);
    put(2, 2);
    put(16, 2);
    tag("data");
    put(dataBytes, 4);
    for (float v : s) {
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        // Going through int16 keeps the two's-complement bits of negative samples.
        put(static_cast<uint16_t>(static_cast<int16_t>(q)), 2);
    }
    return bytes;
}

bool writeWav(OutputTree& out, const std::string& relative, const Signal& s) {
    return out.writeBytes(relative, encodeWav(s));
}

}  // namespace datagen
