// "Pull up", spoken by espeak-ng when the tree is generated and shaped like a
// cockpit voice: a telephone band, compressed, a little overdriven. espeak-ng
// gives the same samples for the same text and settings.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "datagen.h"
#include "kit/output.h"
#include "platform/platform.h"
#include "sound/audio.h"

namespace datagen {

namespace {

bool speak(const std::string& text, Signal& out) {
    char path[] = "/tmp/datagen-voice-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return false;
    close(fd);
    const std::string command =
        "espeak-ng -v en-us -s 150 -p 30 -a 160 -w '" + std::string(path) + "' '" + text + "'";
    const bool spoken = std::system(command.c_str()) == 0;
    platform::WavSamples wav;
    const bool read = spoken && platform::readWavFile(path, wav);
    std::remove(path);
    if (!read) {
        std::fprintf(stderr, "datagen: espeak-ng could not speak \"%s\" (is it installed?)\n",
                     text.c_str());
        return false;
    }
    // espeak-ng speaks at 22050 Hz; anything else is resampled linearly.
    const double step = double(wav.rate) / kSoundRate;
    const size_t count = static_cast<size_t>(wav.samples.size() / step);
    out.assign(count, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        const double at = i * step;
        const size_t k = static_cast<size_t>(at);
        const double f = at - k;
        const double a = wav.samples[k];
        const double b = k + 1 < wav.samples.size() ? wav.samples[k + 1] : a;
        out[i] = static_cast<float>((a + (b - a) * f) / 32768.0);
    }
    return !out.empty();
}

// Drops leading and trailing near-silence.
void trim(Signal& s) {
    const float floor = 0.02f * peakOf(s);
    size_t first = 0, last = s.size();
    while (first < last && std::fabs(s[first]) < floor) ++first;
    while (last > first && std::fabs(s[last - 1]) < floor) --last;
    s = Signal(s.begin() + static_cast<long>(first), s.begin() + static_cast<long>(last));
}

void bandLimit(Signal& s) {
    Biquad filters[] = {Biquad::highPass(350.0), Biquad::highPass(350.0), Biquad::lowPass(3200.0),
                        Biquad::lowPass(3200.0)};
    for (float& v : s)
        for (Biquad& f : filters) v = f.run(v);
}

// A fast compressor, 4:1 above a quarter of the peak, then a soft clip.
void compress(Signal& s) {
    normalise(s, 1.0f);
    const double attack = std::exp(-1.0 / (0.002 * kSoundRate));
    const double release = std::exp(-1.0 / (0.06 * kSoundRate));
    const double threshold = 0.25, ratio = 4.0;
    double envelope = 0.0;
    for (float& v : s) {
        const double level = std::fabs(v);
        envelope = level > envelope ? attack * envelope + (1 - attack) * level
                                    : release * envelope + (1 - release) * level;
        double gain = 1.0;
        if (envelope > threshold) gain = (threshold + (envelope - threshold) / ratio) / envelope;
        v = static_cast<float>(std::tanh(1.6 * v * gain));
    }
}

}  // namespace

bool writePullUpVoice(OutputTree& out) {
    Signal voice;
    if (!speak("pull up", voice)) return false;
    trim(voice);
    bandLimit(voice);
    compress(voice);
    fadeEnds(voice, 0.005, 0.02);
    normalise(voice, 0.85f);
    // A short lead and a pause after, so repeats are heard apart.
    Signal s(samplesFor(0.05), 0.0f);
    s.insert(s.end(), voice.begin(), voice.end());
    s.resize(s.size() + samplesFor(0.35), 0.0f);
    return writeWav(out, "snd/pullup.wav", s);
}

}  // namespace datagen
