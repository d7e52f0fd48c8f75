// A Sound's volume in hundredths of a decibel, its frequency and pan, and
// what reaches the device's output when it plays.
#include "media/sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "support/sound_recording.h"
#include "support/temp_working_dir.h"

namespace {

TEST(SoundVolumeTest, PercentBecomesHundredthsOfADecibelAndAGain) {
    struct Case {
        float percent;
        int32_t volume;
        float gain;
    };
    // Gain 10^(volume / 2000): -20 dB is a tenth, -45 dB 0.005623.
    const Case cases[] = {
        {100.0f, 0, 1.0f},       {0.0f, -10000, 0.0f},       {150.0f, 0, 1.0f},
        {-5.0f, -10000, 0.0f},   {55.0f, -4500, 0.005623f},  {80.0f, -2000, 0.1f},
        {99.99f, -1, 0.998849f}, {0.01f, -9999, 1.0011e-5f}, {33.337f, -6667, 4.6397e-4f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        EXPECT_EQ(volumeFromPercent(c.percent), c.volume);
        EXPECT_NEAR(gainFromVolume(c.volume), c.gain, c.gain * 1e-3f);
    }
    EXPECT_EQ(volumeFromPercent(std::nanf("")), -10000);
    EXPECT_EQ(gainFromVolume(-20000), 0.0f);
    EXPECT_EQ(gainFromVolume(500), 1.0f);
}

TEST(SoundVolumeTest, PanIsTheFarSidesAttenuation) {
    EXPECT_EQ(panPosition(0), 0.0f);
    EXPECT_NEAR(panPosition(10000), 1.0f, 1e-4f);
    EXPECT_NEAR(panPosition(-10000), -1.0f, 1e-4f);
    // -20 dB on the far side: nine tenths of the way over.
    EXPECT_NEAR(panPosition(2000), 0.9f, 1e-6f);
    EXPECT_NEAR(panPosition(-2000), -0.9f, 1e-6f);
    EXPECT_NEAR(panPosition(50000), 1.0f, 1e-4f);
}

TEST(SoundTest, WithoutADeviceOrAFileASoundIsInert) {
    testsupport::TempWorkingDir dir;
    testsupport::useNoSoundDevice();
    dir.writeFile(
        "tone.wav",
        testsupport::wavFile(1, 1, 22050, 16, testsupport::sineSamples16(440, 0.1, 22050, 0.5)));
    Sound sound;
    EXPECT_FALSE(sound.initialize());
    EXPECT_FALSE(sound.load("tone.wav"));
    EXPECT_FALSE(sound.loaded());
    sound.setVolume(55.0f);
    EXPECT_EQ(sound.volume, -4500);
    sound.setFrequency(30000);
    EXPECT_EQ(sound.appliedFrequency, 0);
    sound.play(true);
    EXPECT_FALSE(sound.playing());
    sound.stop();
}

TEST(SoundTest, ABadFileLeavesNothingLoadedAndAGoodOneReplacesIt) {
    testsupport::TempWorkingDir dir;
    testsupport::useNullSoundDevice();
    dir.writeFile(
        "tone.wav",
        testsupport::wavFile(1, 1, 22050, 16, testsupport::sineSamples16(440, 0.5, 22050, 0.5)));
    dir.writeFile("bad.wav", "RIFF....WAVEfmt nothing more");
    Sound sound;
    ASSERT_TRUE(sound.initialize());
    ASSERT_TRUE(sound.load("tone.wav"));
    EXPECT_EQ(sound.fileRate(), 22050);
    EXPECT_EQ(sound.appliedFrequency, 22050);
    sound.setFrequency(33075);
    EXPECT_EQ(sound.appliedFrequency, 33075);
    sound.setFrequency(0);
    EXPECT_EQ(sound.appliedFrequency, 22050);
    sound.play(true);
    EXPECT_TRUE(sound.playing());
    sound.stop();
    EXPECT_FALSE(sound.playing());
    EXPECT_FALSE(sound.load("bad.wav"));
    EXPECT_FALSE(sound.loaded());
    EXPECT_FALSE(sound.load("missing.wav"));
    sound.play(false);
    EXPECT_FALSE(sound.playing());
    platform::closeSoundDevice();
}

// Two sounds of one 1000 Hz file: one asked for twice the file's rate, full
// right, at full volume; the other for half, full left, at 85 % (-15 dB).
TEST(SoundTest, FrequencyPanAndVolumeReachTheOutput) {
    testsupport::TempWorkingDir dir;
    const std::string recording = dir.path() + "/out.wav";
    testsupport::useWaveWriter(dir.path() + "/alsoft.conf", recording);
    dir.writeFile(
        "tone.wav",
        testsupport::wavFile(1, 1, 22050, 16, testsupport::sineSamples16(1000, 0.25, 22050, 0.5)));
    {
        Sound high, low;
        ASSERT_TRUE(high.initialize() && high.load("tone.wav"));
        ASSERT_TRUE(low.initialize() && low.load("tone.wav"));
        high.setFrequency(44100);
        high.setPan(10000);
        high.setVolume(100.0f);
        low.setFrequency(11025);
        low.setPan(-10000);
        low.setVolume(85.0f);
        high.play(false);
        low.play(false);
        for (int i = 0; i < 500 && (high.playing() || low.playing()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    platform::closeSoundDevice();

    testsupport::Recording r;
    ASSERT_TRUE(testsupport::readRecording(recording, r));
    size_t start = 0;
    while (start < r.frames() && std::abs(r.right[start]) < 300) ++start;
    ASSERT_LT(start + 22050 / 2, r.frames());
    const size_t window = 22050 / 10;
    EXPECT_NEAR(testsupport::crossingHz(r.right, start, window, r.rate), 2000.0, 60.0);
    EXPECT_NEAR(testsupport::crossingHz(r.left, start, window, r.rate), 500.0, 30.0);
    // Amplitude 0.5: RMS 0.354, and 0.354 x 10^(-1500 / 2000) = 0.063.
    EXPECT_NEAR(testsupport::rms(r.right, start, window), 0.354, 0.04);
    EXPECT_NEAR(testsupport::rms(r.left, start, window), 0.063, 0.01);
}

}  // namespace
