// The intro theme, about 36 s in D minor at 96 beats a minute: a pad of
// detuned saws, a plucked bass, a plucked arpeggio (Karplus-Strong), a soft
// lead with vibrato and a light kick, over the chords Dm, Bb, F, C. It fades
// in and out in the file; the menus ramp its level as well.
#include <algorithm>
#include <cmath>

#include "datagen.h"
#include "sound/audio.h"

namespace datagen {

namespace {

constexpr double kBeat = 60.0 / 96.0;  // s
constexpr int kBars = 14;
constexpr double kBar = 4 * kBeat;

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

struct Chord {
    int root;      // bass note
    int tones[3];  // the pad's notes
};
// Dm, Bb, F, C; the last two bars rest on Dm.
const Chord kChords[4] = {
    {38, {50, 53, 57}}, {34, {50, 53, 58}}, {41, {48, 53, 57}}, {36, {48, 52, 55}}};
const Chord& chordOfBar(int bar) { return bar >= kBars - 2 ? kChords[0] : kChords[bar % 4]; }

// A band-limited saw by its harmonics, under an attack-release envelope.
void addPadNote(Signal& s, double frequency, double start, double length, float amplitude) {
    const int first = samplesFor(start), count = samplesFor(length);
    const int harmonics = std::max(1, static_cast<int>(2400.0 / frequency));
    for (int i = 0; i < count && first + i < static_cast<int>(s.size()); ++i) {
        const double t = double(i) / kSoundRate;
        const double env = std::min({1.0, t / 0.5, (length - t) / 0.7});
        double v = 0.0;
        for (int k = 1; k <= harmonics; ++k) v += std::sin(kTwoPi * frequency * k * t) / k;
        s[first + i] += static_cast<float>(amplitude * std::max(0.0, env) * v);
    }
}

// A plucked string: a burst of noise circulating through a damped delay line.
void addPluck(Signal& s, double frequency, double start, double length, float amplitude,
              uint32_t seed) {
    const int period = std::max(2, static_cast<int>(std::lround(kSoundRate / frequency)));
    WhiteNoise noise(seed);
    std::vector<float> line(period);
    for (float& v : line) v = noise.next();
    const int first = samplesFor(start), count = samplesFor(length);
    for (int i = 0; i < count && first + i < static_cast<int>(s.size()); ++i) {
        const int k = i % period;
        const float out = line[k];
        line[k] = 0.497f * (line[k] + line[(k + 1) % period]);
        const double fade = std::min(1.0, double(count - i) / samplesFor(0.05));
        s[first + i] += static_cast<float>(amplitude * out * fade);
    }
}

void addLead(Signal& s, int note, double start, double length, float amplitude) {
    const double frequency = midiHz(note);
    const int first = samplesFor(start), count = samplesFor(length);
    double phase = 0.0;
    for (int i = 0; i < count && first + i < static_cast<int>(s.size()); ++i) {
        const double t = double(i) / kSoundRate;
        const double vibrato = 1.0 + 0.004 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.4);
        phase += kTwoPi * frequency * vibrato / kSoundRate;
        const double env = std::min({1.0, t / 0.06, (length - t) / 0.15});
        s[first + i] += static_cast<float>(
            amplitude * std::max(0.0, env) *
            (std::sin(phase) + 0.25 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase)));
    }
}

void addKick(Signal& s, double start, float amplitude) {
    const int first = samplesFor(start), count = samplesFor(0.35);
    double phase = 0.0;
    for (int i = 0; i < count && first + i < static_cast<int>(s.size()); ++i) {
        const double t = double(i) / kSoundRate;
        phase += kTwoPi * (45.0 + 70.0 * std::exp(-t / 0.03)) / kSoundRate;
        s[first + i] += static_cast<float>(amplitude * std::sin(phase) * std::exp(-t / 0.12));
    }
}

struct Note {
    double beat;  // from the melody's first bar
    int note;
    double beats;
};
// Eight bars of melody over the chords.
const Note kMelody[] = {
    {0, 69, 1.5},  {1.5, 67, 0.5},  {2, 65, 1},  {3, 67, 1},  {4, 65, 2},  {6, 62, 2},
    {8, 65, 1.5},  {9.5, 67, 0.5},  {10, 69, 1}, {11, 72, 1}, {12, 67, 3}, {15, 64, 1},
    {16, 69, 1.5}, {17.5, 70, 0.5}, {18, 69, 1}, {19, 67, 1}, {20, 65, 2}, {22, 62, 2},
    {24, 65, 1},   {25, 64, 1},     {26, 62, 1}, {27, 60, 1}, {28, 62, 4},
};

}  // namespace

bool writeIntroTheme(OutputTree& out) {
    Signal s(samplesFor(kBars * kBar + 1.0), 0.0f);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = chordOfBar(bar);
        const double at = bar * kBar;
        for (int tone : chord.tones) {
            addPadNote(s, midiHz(tone) * 0.998, at, kBar + 0.6, 0.05f);
            addPadNote(s, midiHz(tone) * 1.002, at, kBar + 0.6, 0.05f);
        }
        if (bar >= 1)
            for (double beat : {0.0, 2.0, 2.5})
                addPluck(s, midiHz(chord.root), at + beat * kBeat, 1.2, 0.35f,
                         static_cast<uint32_t>(bar * 8 + beat * 2));
        if (bar >= 2 && bar < kBars - 1)
            for (int step = 0; step < 8; ++step) {
                const int tone = chord.tones[step % 3] + (step >= 3 && step < 6 ? 12 : 24) - 12;
                addPluck(s, midiHz(tone + 12), at + step * kBeat / 2, 0.6, 0.12f,
                         static_cast<uint32_t>(1000 + bar * 8 + step));
            }
        if (bar >= 4 && bar < kBars - 1)
            for (int beat : {0, 2}) addKick(s, at + beat * kBeat, 0.35f);
    }
    const double melodyStart = 4 * kBar;
    for (const Note& n : kMelody)
        addLead(s, n.note, melodyStart + n.beat * kBeat, n.beats * kBeat, 0.12f);
    fadeEnds(s, 3.0, 5.0);
    normalise(s, 0.7f);
    return writeWav(out, "snd/intro.wav", s);
}

}  // namespace datagen
