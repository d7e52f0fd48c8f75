// The flight's sounds: the engines' loop, the gun's burst loop, the altitude
// warning, the flap motor's loop and the touchdown thump. Every periodic part
// of a loop makes whole cycles over the loop; the noise parts are closed with
// a blend, so the loops repeat without a click.
#include <algorithm>
#include <cmath>

#include "datagen.h"
#include "sound/audio.h"

namespace datagen {

namespace {

float rmsOf(const Signal& s) {
    double sum = 0.0;
    for (float v : s) sum += double(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

// Noise through the filters, closed as a loop of loopLength, at an RMS level.
Signal noiseLoop(int loopLength, uint32_t seed, std::vector<Biquad> filters, float rms) {
    const int fade = loopLength / 8;
    Signal s = filteredNoise(loopLength + fade, seed, std::move(filters));
    closeLoop(s, loopLength, fade);
    const float level = rmsOf(s);
    if (level > 0.0f)
        for (float& v : s) v *= rms / level;
    return s;
}

// Two turbofans: the shafts' hum, the fans' and compressors' whine (the two
// engines a little apart, so they beat), the exhaust's roar and the intake's
// hiss. Played faster, every part rises together, as a spool-up does.
// 2 s: every tone is a multiple of 0.5 Hz.
Signal engineLoop() {
    const int n = samplesFor(2.0);
    Signal s(n, 0.0f);
    addSine(s, 93.0, 0.10f);
    addSine(s, 97.5, 0.08f);
    addSine(s, 186.0, 0.04f);
    addSine(s, 2150.0, 0.045f);
    addSine(s, 2151.5, 0.045f);
    addSine(s, 4300.0, 0.018f);
    addSine(s, 4303.0, 0.014f);
    addSine(s, 3420.0, 0.022f);
    addSine(s, 3426.5, 0.018f);
    mixInto(s, noiseLoop(n, 11, {Biquad::lowPass(420.0), Biquad::lowPass(420.0)}, 0.30f), 1.0f);
    mixInto(s, noiseLoop(n, 12, {Biquad::bandPass(900.0, 0.8)}, 0.10f), 1.0f);
    mixInto(s, noiseLoop(n, 13, {Biquad::bandPass(2150.0, 6.0)}, 0.04f), 1.0f);
    mixInto(s, noiseLoop(n, 14, {Biquad::highPass(3000.0)}, 0.025f), 1.0f);
    normalise(s, 0.6f);
    return s;
}

// One round: the muzzle's crack, the blast's body and a short low thud.
Signal gunShot(uint32_t seed) {
    const int n = samplesFor(0.09);
    Signal crack = filteredNoise(n, seed, {Biquad::highPass(2500.0)});
    Signal body = filteredNoise(n, seed + 100, {Biquad::bandPass(1100.0, 0.9)});
    Signal shot(n, 0.0f);
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSoundRate;
        shot[i] = static_cast<float>(0.5 * crack[i] * std::exp(-t / 0.0015) +
                                     1.2 * body[i] * std::exp(-t / 0.006) +
                                     0.6 * std::sin(kTwoPi * 105.0 * t) * std::exp(-t / 0.01));
    }
    return shot;
}

// 60 rounds a second for 0.5 s; each round's tail wraps to the loop's start.
Signal gunLoop() {
    const int n = samplesFor(0.5);
    const int rounds = 30;
    Signal s(n, 0.0f);
    for (int r = 0; r < rounds; ++r) {
        const Signal shot = gunShot(200 + r);
        const int start = static_cast<int>(std::lround(double(r) * n / rounds));
        for (size_t i = 0; i < shot.size(); ++i)
            s[(start + i) % n] += shot[i] * (r % 3 == 0 ? 1.0f : 0.85f);
    }
    normalise(s, 0.8f);
    return s;
}

// A tone burst with 5 ms edges, of a fundamental and two harmonics.
void addBeep(Signal& s, double frequency, double start, double length) {
    const int first = samplesFor(start), count = samplesFor(length), edge = samplesFor(0.005);
    for (int i = 0; i < count && first + i < static_cast<int>(s.size()); ++i) {
        const double t = double(first + i) / kSoundRate;
        const double ramp = std::min({1.0, double(i) / edge, double(count - 1 - i) / edge});
        s[first + i] += static_cast<float>(ramp * (std::sin(kTwoPi * frequency * t) +
                                                   0.3 * std::sin(kTwoPi * 2 * frequency * t) +
                                                   0.15 * std::sin(kTwoPi * 3 * frequency * t)));
    }
}

// Two beeps a second; silent at both ends of the loop.
Signal altitudeWarning() {
    Signal s(samplesFor(1.0), 0.0f);
    addBeep(s, 800.0, 0.05, 0.28);
    addBeep(s, 800.0, 0.50, 0.28);
    normalise(s, 0.5f);
    return s;
}

// An electric motor through a gearbox: the motor's tone and harmonics, the
// gear mesh, a ripple of the commutator and some brush noise. 1 s, whole hertz.
Signal flapLoop() {
    const int n = samplesFor(1.0);
    Signal s(n, 0.0f);
    addSine(s, 380.0, 0.20f);
    addSine(s, 760.0, 0.10f);
    addSine(s, 1140.0, 0.06f);
    addSine(s, 1330.0, 0.05f);
    addSine(s, 2660.0, 0.02f);
    for (int i = 0; i < n; ++i)
        s[i] *= static_cast<float>(1.0 + 0.2 * std::sin(kTwoPi * 24.0 * i / kSoundRate));
    mixInto(s, noiseLoop(n, 31, {Biquad::bandPass(1500.0, 1.2)}, 0.04f), 1.0f);
    normalise(s, 0.45f);
    return s;
}

// Tyres meeting the runway: a low thump falling in pitch, the clunk of the
// struts, a short tyre chirp and the rattle of the gear after it.
Signal touchdown() {
    const int n = samplesFor(0.9);
    Signal s(n, 0.0f);
    double phase = 0.0;
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSoundRate;
        phase += kTwoPi * (42.0 + 30.0 * std::exp(-t / 0.08)) / kSoundRate;
        s[i] +=
            static_cast<float>(std::sin(phase) * std::exp(-t / 0.14) * std::min(1.0, t / 0.003));
    }
    const Signal clunk = filteredNoise(n, 41, {Biquad::lowPass(500.0), Biquad::lowPass(500.0)});
    const Signal chirp = filteredNoise(n, 42, {Biquad::bandPass(1900.0, 2.0)});
    for (int i = 0; i < n; ++i) {
        const double t = double(i) / kSoundRate;
        s[i] += static_cast<float>(3.0 * clunk[i] * std::exp(-t / 0.035));
        s[i] += static_cast<float>(1.2 * chirp[i] * std::min(1.0, t / 0.005) * std::exp(-t / 0.09));
    }
    for (double at : {0.11, 0.17, 0.23, 0.31}) {
        const Signal rattle = filteredNoise(samplesFor(0.03), static_cast<uint32_t>(at * 1000),
                                            {Biquad::bandPass(700.0, 1.5)});
        Signal shaped = rattle;
        for (size_t i = 0; i < shaped.size(); ++i)
            shaped[i] *= static_cast<float>(std::exp(-double(i) / samplesFor(0.006)));
        mixInto(s, shaped, 0.8f * static_cast<float>(std::exp(-at / 0.2)), samplesFor(at));
    }
    fadeEnds(s, 0.0, 0.2);
    normalise(s, 0.85f);
    return s;
}

}  // namespace

bool writeFlightSounds(OutputTree& out) {
    return writeWav(out, "snd/enginea.wav", engineLoop()) &&
           writeWav(out, "snd/gun.wav", gunLoop()) &&
           writeWav(out, "snd/alt.wav", altitudeWarning()) && writePullUpVoice(out) &&
           writeWav(out, "snd/flaploop.wav", flapLoop()) &&
           writeWav(out, "snd/runwaycontact.wav", touchdown());
}

}  // namespace datagen
