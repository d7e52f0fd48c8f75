/*
 * Turns a Sound's settings, in hundredths of a decibel, into the platform's linear gain, pitch
 * factor and pan position. Setters store their value and call apply, which hands all three to the
 * source; without a source they are only stored, and the apply at the end of load hands them over
 * later.
 */
#include "media/sound.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kFullPan = 10000;

}  // namespace

int32_t volumeFromPercent(float percent) {
    const float clamped = std::isnan(percent) ? 0.0f : std::clamp(percent, 0.0f, 100.0f);
    // Percent maps linearly onto -10000..0: 50 gives 5000 - 10000 = -5000, and 100 gives 0.
    return static_cast<int32_t>(std::trunc(clamped * 100.0f)) + kSilentVolume;
}

float gainFromVolume(int32_t volume) {
    if (volume <= kSilentVolume) return 0.0f;
    // Hundredths of a decibel over 2000 give the power of ten: -2000 gives 10^-1 = 0.1, and the
    // min keeps the gain at most 1.
    return static_cast<float>(std::pow(10.0, std::min(volume, 0) / 2000.0));
}

float panPosition(int32_t pan) {
    const int32_t clamped = std::clamp(pan, -kFullPan, kFullPan);
    // The far side's attenuation becomes the distance from centre: 2000 gives 1 - 0.1 = 0.9, and
    // the full 10000 gives nearly 1.
    const float side = 1.0f - static_cast<float>(std::pow(10.0, -std::abs(clamped) / 2000.0));
    return clamped < 0 ? -side : side;
}

bool Sound::initialize() {
    deviceOpen = platform::openSoundDevice();
    return deviceOpen;
}

bool Sound::load(const char* path) {
    release();
    if (!deviceOpen) return false;
    platform::WavSamples wav;
    if (!platform::readWavFile(path, wav)) {
        std::fprintf(stderr, "Sound %s cannot be read; it stays silent.\n", path);
        return false;
    }
    buffer = platform::createSoundBuffer(wav);
    source = platform::createSoundSource(buffer);
    if (source == nullptr) {
        release();
        return false;
    }
    appliedFrequency = 0;
    apply();
    return true;
}

void Sound::release() {
    platform::stopSound(source);
    platform::deleteSoundSource(source);
    platform::deleteSoundBuffer(buffer);
    source = nullptr;
    buffer = nullptr;
}

void Sound::play(bool loop) {
    if (source == nullptr) return;
    apply();
    platform::playSound(source, loop);
}

void Sound::stop() { platform::stopSound(source); }

void Sound::setVolume(float percent) {
    volume = volumeFromPercent(percent);
    apply();
}

void Sound::setFrequency(int32_t hz) {
    frequency = hz;
    apply();
}

void Sound::setPan(int32_t value) {
    pan = std::clamp(value, -kFullPan, kFullPan);
    apply();
}

void Sound::apply() {
    if (source == nullptr) return;
    const int rate = fileRate();
    const int32_t hz = frequency > 0 ? frequency : rate;
    // Pitch is the asked rate over the file's rate: 44100 on a 22050 Hz file plays at 2.
    if (rate > 0 && platform::setSoundPitch(source, static_cast<float>(hz) / rate))
        appliedFrequency = hz;
    platform::setSoundPan(source, panPosition(pan));
    platform::setSoundGain(source, gainFromVolume(volume));
}
