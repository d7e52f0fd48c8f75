// Sound on OpenAL Soft: one device and context for the run, an OpenAL buffer
// per file and a source per sound. Sources are relative to the listener, so
// pan is a position on a half circle in front of it.
#include <al.h>
#include <alc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/platform.h"

namespace platform {

// Holds the OpenAL buffer name and the sample rate the buffer was filled at; soundBufferRate reads
// the rate back from here.
struct SoundBuffer {
    ALuint name = 0;
    int rate = 0;
};

// Pairs an OpenAL source name with the buffer attached to it, so that deleteSoundBuffer can find
// and release every source that still uses a buffer.
struct SoundSource {
    ALuint name = 0;
    SoundBuffer* buffer = nullptr;
};

namespace {

// Process-wide sound state. tried makes openSoundDevice attempt the device only once until
// closeSoundDevice clears it. noticeGiven is never cleared, so the no-device message prints at
// most once per run. The two lists own every live buffer and source, and handles passed in are
// checked against them.
struct SoundState {
    bool tried = false;
    bool noticeGiven = false;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<SoundBuffer*> buffers;
    std::vector<SoundSource*> sources;
};

// Function-local static, so the state is built on first use.
SoundState& sound() {
    static SoundState s;
    return s;
}

// Removes the first entry equal to item. It returns false when the item was not listed, which lets
// callers ignore handles that were already freed or never made.
template <typename T>
bool forget(std::vector<T*>& list, T* item) {
    auto at = std::find(list.begin(), list.end(), item);
    if (at == list.end()) return false;
    list.erase(at);
    return true;
}

// A source counts only while it is in the list, so calls on a null or deleted source return early
// without touching OpenAL.
bool known(const SoundSource* source) {
    const auto& list = sound().sources;
    return source != nullptr && std::find(list.begin(), list.end(), source) != list.end();
}

// Stops the source and detaches its buffer before deleting it, then frees the handle. Callers must
// remove the handle from the list themselves.
void releaseSource(SoundSource* source) {
    alSourceStop(source->name);
    alSourcei(source->name, AL_BUFFER, 0);
    alDeleteSources(1, &source->name);
    delete source;
}

}  // namespace

// Only the first call after start, or after closeSoundDevice, tries to open the device; later
// calls report the result of that attempt. On any failure the context and device are torn down
// together, so both stay null.
bool openSoundDevice() {
    SoundState& s = sound();
    if (s.tried) return s.context != nullptr;
    s.tried = true;
    s.device = alcOpenDevice(nullptr);
    if (s.device != nullptr) {
        s.context = alcCreateContext(s.device, nullptr);
        if (s.context == nullptr || alcMakeContextCurrent(s.context) != ALC_TRUE) {
            if (s.context != nullptr) alcDestroyContext(s.context);
            s.context = nullptr;
            alcCloseDevice(s.device);
            s.device = nullptr;
        }
    }
    if (s.context == nullptr) {
        if (!s.noticeGiven) std::fprintf(stderr, "No sound device: playing without sound.\n");
        s.noticeGiven = true;
        return false;
    }
    // AL_NONE turns off distance attenuation, so a source's position steers only its pan and never
    // its loudness.
    alDistanceModel(AL_NONE);
    return true;
}

bool soundDeviceOpen() { return sound().context != nullptr; }

// Sources go before buffers because OpenAL will not delete a buffer that is still attached.
// Clearing tried lets the next openSoundDevice try the device again.
void closeSoundDevice() {
    SoundState& s = sound();
    for (SoundSource* source : s.sources) releaseSource(source);
    s.sources.clear();
    for (SoundBuffer* buffer : s.buffers) {
        alDeleteBuffers(1, &buffer->name);
        delete buffer;
    }
    s.buffers.clear();
    if (s.context != nullptr) {
        // The context is detached from the thread before it is destroyed.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(s.context);
        s.context = nullptr;
    }
    if (s.device != nullptr) {
        alcCloseDevice(s.device);
        s.device = nullptr;
    }
    s.tried = false;
}

// Takes 16-bit mono samples only. alGetError is read once first to clear any earlier error, so the
// checks after generating and uploading see only these calls. A failed upload deletes the buffer
// name so that it is not leaked.
SoundBuffer* createSoundBuffer(const WavSamples& wav) {
    if (!soundDeviceOpen() || wav.samples.empty() || wav.rate <= 0) return nullptr;
    alGetError();
    ALuint name = 0;
    alGenBuffers(1, &name);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    alBufferData(name, AL_FORMAT_MONO16, wav.samples.data(),
                 static_cast<ALsizei>(wav.samples.size() * sizeof(int16_t)), wav.rate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &name);
        return nullptr;
    }
    SoundBuffer* buffer = new SoundBuffer{name, wav.rate};
    sound().buffers.push_back(buffer);
    return buffer;
}

void deleteSoundBuffer(SoundBuffer* buffer) {
    SoundState& s = sound();
    // Only a buffer this file made and has not yet deleted is acted on; anything else returns with
    // no effect.
    if (buffer == nullptr || !forget(s.buffers, buffer)) return;
    // A buffer still attached cannot go: its sources go first.
    for (size_t i = s.sources.size(); i-- > 0;) {
        // Walks the list backwards, so erasing entry i does not shift the entries still to be
        // visited.
        if (s.sources[i]->buffer != buffer) continue;
        releaseSource(s.sources[i]);
        s.sources.erase(s.sources.begin() + static_cast<long>(i));
    }
    alDeleteBuffers(1, &buffer->name);
    delete buffer;
}

int soundBufferRate(const SoundBuffer* buffer) { return buffer != nullptr ? buffer->rate : 0; }

// The buffer must be live. The new source is made listener-relative and placed at (0, 0, -1),
// straight ahead at unit distance, which is where setSoundPan puts a pan of 0.
SoundSource* createSoundSource(SoundBuffer* buffer) {
    SoundState& s = sound();
    if (buffer == nullptr ||
        std::find(s.buffers.begin(), s.buffers.end(), buffer) == s.buffers.end())
        return nullptr;
    alGetError();
    ALuint name = 0;
    alGenSources(1, &name);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    alSourcei(name, AL_BUFFER, static_cast<ALint>(buffer->name));
    alSourcei(name, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(name, AL_POSITION, 0.0f, 0.0f, -1.0f);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteSources(1, &name);
        return nullptr;
    }
    SoundSource* source = new SoundSource{name, buffer};
    s.sources.push_back(source);
    return source;
}

void deleteSoundSource(SoundSource* source) {
    if (source == nullptr || !forget(sound().sources, source)) return;
    releaseSource(source);
}

bool setSoundGain(SoundSource* source, float gain) {
    // The test is written as "not at least zero" so that a NaN gain is refused as well. Gains
    // above 1 are capped at 1.
    if (!known(source) || !(gain >= 0.0f)) return false;
    alGetError();
    alSourcef(source->name, AL_GAIN, std::min(gain, 1.0f));
    return alGetError() == AL_NO_ERROR;
}

bool setSoundPitch(SoundSource* source, float pitch) {
    // Refuses zero, negative, NaN and infinite pitches.
    if (!known(source) || !(pitch > 0.0f) || !std::isfinite(pitch)) return false;
    alGetError();
    alSourcef(source->name, AL_PITCH, pitch);
    return alGetError() == AL_NO_ERROR;
}

// Pan is clamped to [-1, 1] and becomes x on the unit half circle in front of the listener. For
// example, pan 0.6 gives x 0.6 and z -0.8, and pan 1 gives (1, 0, 0), fully to the right. NaN and
// infinite values are refused before the clamp.
bool setSoundPan(SoundSource* source, float pan) {
    if (!known(source) || !std::isfinite(pan)) return false;
    const float x = std::clamp(pan, -1.0f, 1.0f);
    alGetError();
    alSource3f(source->name, AL_POSITION, x, 0.0f, -std::sqrt(1.0f - x * x));
    return alGetError() == AL_NO_ERROR;
}

void playSound(SoundSource* source, bool loop) {
    if (!known(source)) return;
    // The looping flag is set on every call, but a source that is already playing is not
    // restarted.
    alSourcei(source->name, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    if (!soundPlaying(source)) alSourcePlay(source->name);
}

void stopSound(SoundSource* source) {
    if (!known(source)) return;
    alSourceStop(source->name);
    // Rewinding puts the source back in its initial state at the start of its buffer, so the next
    // playSound begins from the top.
    alSourceRewind(source->name);
}

bool soundPlaying(const SoundSource* source) {
    if (!known(source)) return false;
    ALint state = AL_STOPPED;
    // Paused and initial sources both count as not playing.
    alGetSourcei(source->name, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

}  // namespace platform
