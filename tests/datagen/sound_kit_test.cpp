// The generator's loop closing: a noise loop repeats without a step at its
// seam and without a dip in level where its ends were blended.
#include <gtest/gtest.h>

#include <cmath>

#include "sound/audio.h"

namespace {

using datagen::Biquad;
using datagen::Signal;

double stepAt(const Signal& s, size_t i) {
    return std::fabs(s[i] - s[(i + s.size() - 1) % s.size()]);
}

double rmsOf(const Signal& s, size_t first, size_t count) {
    double sum = 0;
    for (size_t i = first; i < first + count; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / count);
}

TEST(SoundKitTest, AClosedNoiseLoopHasNoSeamAndNoDip) {
    const int loop = 44100, fade = 11025;
    double blendedSum = 0, restSum = 0;
    for (uint32_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        // Low-passed noise moves little from one sample to the next, so a
        // seam left open stands out.
        Signal s = datagen::filteredNoise(loop + fade, seed,
                                          {Biquad::lowPass(300.0), Biquad::lowPass(300.0)});
        datagen::closeLoop(s, loop, fade);
        ASSERT_EQ(s.size(), static_cast<size_t>(loop));
        double mean = 0;
        for (size_t i = 1; i < s.size(); ++i) mean += stepAt(s, i);
        mean /= s.size() - 1;
        EXPECT_LT(stepAt(s, 0), 4 * mean);
        blendedSum += rmsOf(s, fade / 4, fade / 2);
        restSum += rmsOf(s, fade, loop - fade);
    }
    // The middle of the blend keeps the level of the rest (a plain linear
    // blend of two unrelated noises would drop it to about 0.74).
    EXPECT_NEAR(blendedSum / restSum, 1.0, 0.1);
}

}  // namespace
