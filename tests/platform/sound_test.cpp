// The platform's sound: WAV files through SDL's reader, and what the device
// really plays, recorded by OpenAL Soft's wave writer.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>

#include "platform/platform.h"
#include "support/sound_recording.h"
#include "support/temp_working_dir.h"

namespace {

using testsupport::sineSamples16;
using testsupport::wavFile;

std::string byteString(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s.push_back(static_cast<char>(b));
    return s;
}

bool waitUntilSilent(std::initializer_list<platform::SoundSource*> sources) {
    for (int i = 0; i < 500; ++i) {
        bool any = false;
        for (auto* s : sources) any = any || platform::soundPlaying(s);
        if (!any) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

struct WavCase {
    const char* name;
    std::string bytes;
    bool reads;
    int rate;
    size_t samples;
    int16_t firstSamples[2];
};

TEST(WavFileTest, ReadsAnyPcmLayoutAsMono16AndRefusesWhatIsNot) {
    testsupport::TempWorkingDir dir;
    const std::string sine = sineSamples16(1000.0, 0.1, 22050, 0.5);
    // 8-bit samples are unsigned: 0xC0 is +0.5 of full scale, 0x40 -0.5.
    const std::string stereo8 = byteString({0xC0, 0xC0, 0x40, 0x40, 0xC0, 0x40});
    // Two float samples, 0.5 and -0.25.
    const std::string floats = byteString({0, 0, 0, 0x3F, 0, 0, 0x80, 0xBE});
    const std::vector<WavCase> cases = {
        {"mono16", wavFile(1, 1, 22050, 16, sine), true, 22050, 2205, {0, 4606}},
        {"stereo8 mixed down", wavFile(1, 2, 11025, 8, stereo8), true, 11025, 3, {16384, -16384}},
        {"float32", wavFile(3, 1, 44100, 32, floats), true, 44100, 2, {16384, -8192}},
        {"odd trailing byte",
         wavFile(1, 1, 22050, 16, sine.substr(0, 5)),
         true,
         22050,
         2,
         {0, 4606}},
        {"no samples", wavFile(1, 1, 22050, 16, ""), false, 0, 0, {0, 0}},
        {"text", "this is not a sound file at all, only words", false, 0, 0, {0, 0}},
        {"header cut short", wavFile(1, 1, 22050, 16, sine).substr(0, 30), false, 0, 0, {0, 0}},
        {"rate 0", wavFile(1, 1, 0, 16, sine), false, 0, 0, {0, 0}},
        {"rate 500", wavFile(1, 1, 500, 16, sine), false, 0, 0, {0, 0}},
        {"unknown coding", wavFile(0x55, 1, 22050, 16, sine), false, 0, 0, {0, 0}},
        {"no channels", wavFile(1, 0, 22050, 16, sine), false, 0, 0, {0, 0}},
    };
    for (const WavCase& c : cases) {
        SCOPED_TRACE(c.name);
        dir.writeFile("case.wav", c.bytes);
        platform::WavSamples wav;
        wav.rate = 1;
        wav.samples = {1, 2, 3};
        ASSERT_EQ(platform::readWavFile("case.wav", wav), c.reads);
        EXPECT_EQ(wav.rate, c.rate);
        ASSERT_EQ(wav.samples.size(), c.samples);
        for (size_t i = 0; i < 2 && i < c.samples; ++i)
            EXPECT_NEAR(wav.samples[i], c.firstSamples[i], 2) << i;
    }
    platform::WavSamples wav;
    EXPECT_FALSE(platform::readWavFile("no such file.wav", wav));
    EXPECT_FALSE(platform::readWavFile(nullptr, wav));
}

// A file cut short, or lying about its size: what it holds is read, and no
// more memory is asked for than the file has.
TEST(WavFileTest, ADataChunkClaimingMoreThanTheFileHoldsGivesWhatIsThere) {
    testsupport::TempWorkingDir dir;
    const std::string data = sineSamples16(440.0, 0.05, 22050, 0.5);
    for (long claimed : {4000L, 0x7FFFFFF0L, 0xFFFFFFF0L}) {
        dir.writeFile("cut.wav", wavFile(1, 1, 22050, 16, data, claimed));
        platform::WavSamples wav;
        ASSERT_TRUE(platform::readWavFile("cut.wav", wav)) << claimed;
        EXPECT_EQ(wav.samples.size(), data.size() / 2);
    }
}

TEST(WavFileTest, AFileAboveTheLimitIsRefusedUnread) {
    testsupport::TempWorkingDir dir;
    const std::string header = wavFile(1, 1, 22050, 16, "", 0x7FFFFFFF);
    dir.writeFile("big.wav", header);
    // Sparse: the file is large without writing its bytes.
    ASSERT_EQ(truncate("big.wav", platform::kMaxWavFileBytes + 4096), 0);
    platform::WavSamples wav;
    EXPECT_FALSE(platform::readWavFile("big.wav", wav));
    EXPECT_TRUE(wav.samples.empty());
}

TEST(SoundDeviceTest, WithoutADeviceEverythingIsSilentAndToldOnce) {
    testsupport::useNoSoundDevice();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(platform::openSoundDevice());
    EXPECT_FALSE(platform::openSoundDevice());
    platform::closeSoundDevice();
    EXPECT_FALSE(platform::openSoundDevice());
    const std::string told = testing::internal::GetCapturedStderr();
    size_t notices = 0;
    for (size_t at = told.find("No sound device"); at != std::string::npos;
         at = told.find("No sound device", at + 1))
        ++notices;
    EXPECT_EQ(notices, 1u) << told;

    platform::WavSamples wav;
    wav.rate = 22050;
    wav.samples.assign(100, 1000);
    platform::SoundBuffer* buffer = platform::createSoundBuffer(wav);
    EXPECT_EQ(buffer, nullptr);
    platform::SoundSource* source = platform::createSoundSource(buffer);
    EXPECT_EQ(source, nullptr);
    platform::playSound(source, true);
    EXPECT_FALSE(platform::soundPlaying(source));
    EXPECT_FALSE(platform::setSoundGain(source, 1.0f));
    platform::stopSound(source);
    platform::closeSoundDevice();
}

// Two tones of 1000 Hz at once: one at twice its rate, half gain, full
// right; the other at half its rate, full gain, full left. The device's
// own output shows each where and as high and as loud as it was asked.
TEST(SoundDeviceTest, GainPitchAndPanReachTheOutput) {
    testsupport::TempWorkingDir dir;
    const std::string recording = dir.path() + "/out.wav";
    testsupport::useWaveWriter(dir.path() + "/alsoft.conf", recording);
    ASSERT_TRUE(platform::openSoundDevice());
    platform::WavSamples tone;
    tone.rate = 22050;
    for (int i = 0; i < 22050 / 4; ++i)
        tone.samples.push_back(
            static_cast<int16_t>(16384 * std::sin(2 * M_PI * 1000.0 * i / 22050)));
    platform::SoundBuffer* buffer = platform::createSoundBuffer(tone);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(platform::soundBufferRate(buffer), 22050);
    platform::SoundSource* high = platform::createSoundSource(buffer);
    platform::SoundSource* low = platform::createSoundSource(buffer);
    ASSERT_NE(high, nullptr);
    ASSERT_NE(low, nullptr);
    EXPECT_TRUE(platform::setSoundPitch(high, 2.0f));
    EXPECT_TRUE(platform::setSoundGain(high, 0.5f));
    EXPECT_TRUE(platform::setSoundPan(high, 1.0f));
    EXPECT_TRUE(platform::setSoundPitch(low, 0.5f));
    EXPECT_TRUE(platform::setSoundGain(low, 1.0f));
    EXPECT_TRUE(platform::setSoundPan(low, -1.0f));
    EXPECT_FALSE(platform::setSoundPitch(low, 0.0f));
    platform::playSound(high, false);
    platform::playSound(low, false);
    EXPECT_TRUE(platform::soundPlaying(low));
    ASSERT_TRUE(waitUntilSilent({high, low}));
    // Deleting the buffer takes its sources with it; closing finishes the file.
    platform::deleteSoundBuffer(buffer);
    EXPECT_FALSE(platform::soundPlaying(high));
    platform::closeSoundDevice();

    testsupport::Recording r;
    ASSERT_TRUE(testsupport::readRecording(recording, r));
    ASSERT_EQ(r.rate, 22050);
    // The high tone lasts 0.125 s, the low one 0.5 s; the first 0.1 s of
    // playing holds both. Find where the sound starts.
    size_t start = 0;
    while (start < r.frames() && std::abs(r.left[start]) < 300) ++start;
    ASSERT_LT(start + 22050 / 2, r.frames());
    const size_t window = 22050 / 10;
    EXPECT_NEAR(testsupport::crossingHz(r.right, start, window, r.rate), 2000.0, 60.0);
    EXPECT_NEAR(testsupport::crossingHz(r.left, start, window, r.rate), 500.0, 30.0);
    // Sine of amplitude 0.5: RMS 0.354, times the gain.
    EXPECT_NEAR(testsupport::rms(r.right, start, window), 0.177, 0.03);
    EXPECT_NEAR(testsupport::rms(r.left, start, window), 0.354, 0.05);
    // After the high tone ended the right side is silent, the left still sounds.
    const size_t later = start + 22050 / 4;
    EXPECT_LT(testsupport::rms(r.right, later, window), 0.01);
    EXPECT_GT(testsupport::rms(r.left, later, window), 0.3);
}

}  // namespace
