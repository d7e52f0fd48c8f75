// The generated sounds as the program reads them: 16-bit mono PCM at
// 22050 Hz, loud enough and never clipped, loops that close without a step,
// and each one the sound it should be by its pitch and shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "generated_tree.h"
#include "platform/platform.h"

namespace {

std::vector<double> samplesOf(const std::string& path) {
    platform::WavSamples wav;
    if (!platform::readWavFile(path.c_str(), wav)) return {};
    std::vector<double> s;
    for (int16_t v : wav.samples) s.push_back(v / 32768.0);
    return s;
}

double rmsOf(const std::vector<double>& s, size_t first, size_t count) {
    double sum = 0;
    size_t n = 0;
    for (size_t i = first; i < first + count && i < s.size(); ++i, ++n) sum += s[i] * s[i];
    return n ? std::sqrt(sum / n) : 0.0;
}

// The amplitude of one frequency (Hz) over the samples.
double toneAt(const std::vector<double>& s, double hz, size_t first, size_t count) {
    double re = 0, im = 0;
    size_t n = 0;
    for (size_t i = first; i < first + count && i < s.size(); ++i, ++n) {
        re += s[i] * std::cos(2 * M_PI * hz * i / 22050);
        im += s[i] * std::sin(2 * M_PI * hz * i / 22050);
    }
    return n ? 2 * std::hypot(re, im) / n : 0.0;
}

double crossingHz(const std::vector<double>& s, size_t first, size_t count) {
    size_t c = 0, n = 0;
    for (size_t i = first + 1; i < first + count && i < s.size(); ++i, ++n)
        if (s[i - 1] < 0 && s[i] >= 0) ++c;
    return n ? c * 22050.0 / n : 0.0;
}

class SoundFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = generatedTreeRoot();
        if (root.empty()) GTEST_SKIP() << "no generated tree";
    }
    std::vector<double> load(const char* name) { return samplesOf(root + "/snd/" + name); }
    std::string root;
};

TEST_F(SoundFilesTest, EveryFileIsMono16BitPcmLoudAndUnclipped) {
    struct Case {
        const char* name;
        double minSeconds, maxSeconds;
        bool loop, steady;
    };
    const Case cases[] = {
        {"enginea.wav", 1.0, 4.0, true, true},   {"gun.wav", 0.2, 2.0, true, true},
        {"alt.wav", 0.5, 2.0, true, false},      {"pullup.wav", 0.6, 2.0, false, false},
        {"flaploop.wav", 0.5, 3.0, true, true},  {"runwaycontact.wav", 0.3, 2.0, false, false},
        {"intro.wav", 25.0, 47.0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ifstream in(root + "/snd/" + c.name, std::ios::binary);
        const std::string b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ(b.substr(0, 4), "RIFF");
        EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(b[20], 1);  // PCM
        EXPECT_EQ(b[22], 1);  // mono
        EXPECT_EQ(b[34], 16);
        const std::vector<double> s = load(c.name);
        const double seconds = s.size() / 22050.0;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
        double peak = 0;
        for (double v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.4);
        EXPECT_LT(peak, 0.95);
        if (!c.loop) continue;
        // Round the loop's end the step is no larger than any inside it, and
        // the level at its end is the level at its start.
        double largest = 0;
        for (size_t i = 1; i < s.size(); ++i)
            largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
        EXPECT_LE(std::fabs(s.front() - s.back()), largest);
        if (!c.steady) continue;
        const size_t tenth = s.size() / 10;
        const double head = rmsOf(s, 0, tenth), tail = rmsOf(s, s.size() - tenth, tenth);
        EXPECT_NEAR(head / tail, 1.0, 0.25);
    }
    // A modest intro: under 2 MB.
    std::ifstream intro(root + "/snd/intro.wav", std::ios::binary | std::ios::ate);
    EXPECT_LT(static_cast<long>(intro.tellg()), 2L << 20);
}

TEST_F(SoundFilesTest, EachSoundIsWhatItIsFor) {
    // Engines: a low hum and a high whine, far above the noise between them.
    const auto engine = load("enginea.wav");
    ASSERT_FALSE(engine.empty());
    const size_t n = engine.size();
    EXPECT_GT(toneAt(engine, 2150, 0, n), 4 * toneAt(engine, 1720, 0, n));
    EXPECT_GT(toneAt(engine, 93, 0, n), 4 * toneAt(engine, 1720, 0, n));

    // The gun: 60 rounds a second, so the level rises and falls 30 times in
    // the half-second loop.
    const auto gun = load("gun.wav");
    ASSERT_FALSE(gun.empty());
    const double mean = rmsOf(gun, 0, gun.size());
    int bursts = 0;
    bool loud = false;
    for (size_t i = 0; i + 46 < gun.size(); i += 46) {
        const double level = rmsOf(gun, i, 46);
        if (!loud && level > 1.35 * mean) ++bursts;
        if (level > 1.35 * mean) loud = true;
        if (level < 0.5 * mean) loud = false;
    }
    EXPECT_EQ(bursts, 30);

    // The altitude warning: 800 Hz beeps with silence between.
    const auto alt = load("alt.wav");
    ASSERT_FALSE(alt.empty());
    EXPECT_NEAR(crossingHz(alt, 2205, 4410), 800, 20);
    EXPECT_LT(rmsOf(alt, 9261, 1500), 1e-3);

    // The voice: in the telephone band, with a pause after it.
    const auto voice = load("pullup.wav");
    ASSERT_FALSE(voice.empty());
    const size_t spoken = voice.size() - 22050 * 35 / 100;
    EXPECT_GT(rmsOf(voice, 0, spoken), 0.1);
    EXPECT_LT(rmsOf(voice, spoken + 200, voice.size()), 1e-3);
    double low = 0, band = 0;
    for (double hz = 60; hz <= 180; hz += 20) low += toneAt(voice, hz, 0, spoken);
    for (double hz = 600; hz <= 720; hz += 20) band += toneAt(voice, hz, 0, spoken);
    EXPECT_GT(band, 4 * low);

    // The flap motor's 380 Hz.
    const auto flap = load("flaploop.wav");
    ASSERT_FALSE(flap.empty());
    EXPECT_GT(toneAt(flap, 380, 0, flap.size()), 5 * toneAt(flap, 300, 0, flap.size()));

    // Touchdown: a thump that dies away.
    const auto thump = load("runwaycontact.wav");
    ASSERT_FALSE(thump.empty());
    EXPECT_GT(rmsOf(thump, 0, 2205), 8 * rmsOf(thump, thump.size() - 4410, 4410));

    // The intro fades in and out.
    const auto intro = load("intro.wav");
    ASSERT_FALSE(intro.empty());
    const double middle = rmsOf(intro, intro.size() / 2, 22050 * 2);
    EXPECT_GT(middle, 0.05);
    EXPECT_LT(rmsOf(intro, 0, 22050 / 2), 0.3 * middle);
    EXPECT_LT(rmsOf(intro, intro.size() - 22050 / 2, 22050 / 2), 0.3 * middle);
}

}  // namespace
