// One sound: a WAV file's samples on the run's sound device, played with its
// own volume (hundredths of a decibel), frequency and pan. A Sound without a
// device or a file is inert: every operation does nothing.
#pragma once

#include <cstdint>

#include "platform/platform.h"

// Volume in hundredths of a decibel of attenuation: 0 full, -10000 silent.
constexpr int32_t kSilentVolume = -10000;
// Percent 0..100 (clamped) to hundredths of a decibel.
int32_t volumeFromPercent(float percent);
// Hundredths of a decibel to a linear gain; kSilentVolume and below give 0.
float gainFromVolume(int32_t volume);
// Pan in hundredths of a decibel of the far side's attenuation, -10000 (full
// left) to 10000 (full right), to -1..+1.
float panPosition(int32_t pan);

struct Sound {
    bool deviceOpen = false;       // initialize found the run's device
    int32_t appliedFrequency = 0;  // Hz, the last frequency the device took
    platform::SoundBuffer* buffer = nullptr;
    platform::SoundSource* source = nullptr;
    int32_t frequency = 0;  // Hz; 0 = the file's own rate
    int32_t pan = 0;        // see panPosition; 0 centre
    int32_t volume = 0;     // hundredths of a decibel, -10000..0

    Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    ~Sound() { release(); }

    // Opens the run's sound device (once per run); false without one.
    bool initialize();
    // Replaces what was loaded with the file's samples; false, and nothing
    // loaded, for a file that cannot be read or without a device.
    bool load(const char* path);
    void release();
    bool loaded() const { return source != nullptr; }
    int fileRate() const { return platform::soundBufferRate(buffer); }

    // From the current position; a sound already playing goes on.
    void play(bool loop);
    // Stops and rewinds.
    void stop();
    bool playing() const { return platform::soundPlaying(source); }
    void setVolume(float percent);
    void setFrequency(int32_t hz);
    void setPan(int32_t value);
    // Hands frequency, pan and volume to the device.
    void apply();
};
