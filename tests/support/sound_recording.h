// Sound in tests: OpenAL Soft's null output, or its wave writer recording
// what the program played into a file of the test's own; WAV files made
// byte by byte; and the measures a test takes of a recording.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testsupport {

// The run's device will be OpenAL Soft's silent null output.
void useNullSoundDevice();
// The run's device will write what it plays to wavPath, stereo 16-bit at
// 22050 Hz; the settings go to confPath.
void useWaveWriter(const std::string& confPath, const std::string& wavPath);
// No output device at all.
void useNoSoundDevice();

struct Recording {
    int rate = 0;
    std::vector<int16_t> left, right;
    size_t frames() const { return left.size(); }
};
// Reads the wave writer's file: RIFF, a "fmt " chunk of 16-bit stereo, "data".
bool readRecording(const std::string& path, Recording& out);

// Root mean square of samples [first, first + count), in full-scale units (0..1).
double rms(const std::vector<int16_t>& samples, size_t first, size_t count);
// Mean frequency from the rate of upward zero crossings, Hz.
double crossingHz(const std::vector<int16_t>& samples, size_t first, size_t count, int rate);

// A RIFF WAVE file: a "fmt " chunk of the given tag, channels, rate and
// bits, and a "data" chunk holding data. dataSize overrides the size the
// chunk claims (-1: the true size).
std::string wavFile(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits,
                    const std::string& data, long dataSize = -1);
// Mono 16-bit samples of a sine, amplitude 0..1.
std::string sineSamples16(double hz, double seconds, uint32_t rate, double amplitude);

}  // namespace testsupport
