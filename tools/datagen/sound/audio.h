// The sound kit: mono float signals at one rate, the few filters and
// generators the sounds are built from, seamless loops, and the 16-bit PCM
// WAV files the program reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

class OutputTree;

constexpr int kSoundRate = 22050;  // Hz
constexpr double kTwoPi = 6.283185307179586;

using Signal = std::vector<float>;

int samplesFor(double seconds);

// White noise in [-1, 1) from a fixed seed.
struct WhiteNoise {
    uint32_t state;
    explicit WhiteNoise(uint32_t seed) : state(seed * 2654435761u + 1u) {}
    float next();
};

// A second-order filter (the cookbook forms); cutoff in Hz.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    static Biquad lowPass(double cutoff, double q = 0.7071);
    static Biquad highPass(double cutoff, double q = 0.7071);
    static Biquad bandPass(double centre, double q);
    float run(float x);
};

// Adds a sine of amplitude at frequency (Hz) from sample start for count samples.
void addSine(Signal& s, double frequency, float amplitude, int start = 0, int count = -1);
// Filtered noise of the given length: white noise through the filters in order.
Signal filteredNoise(int count, uint32_t seed, std::vector<Biquad> filters);
// Ends the signal where a loop of loopLength samples closes without a click:
// the fade samples past the loop's end are blended into its start with
// equal power. The signal must hold loopLength + fade samples.
void closeLoop(Signal& s, int loopLength, int fade);
void mixInto(Signal& target, const Signal& source, float gain, int offset = 0);
float peakOf(const Signal& s);
// Scales the signal so its largest sample is peak (0..1).
void normalise(Signal& s, float peak);
// Linear ramps at both ends, s.
void fadeEnds(Signal& s, double fadeIn, double fadeOut);

// 16-bit mono PCM at kSoundRate, samples clamped to [-1, 1].
std::vector<uint8_t> encodeWav(const Signal& s);
bool writeWav(OutputTree& out, const std::string& relative, const Signal& s);

}  // namespace datagen
