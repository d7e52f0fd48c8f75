#include "scene/sun_probe.h"

#include <cmath>
#include <cstdlib>

#include "render/render_context.h"

namespace {

// Mean change of the three channels (0-255) that still counts as the sky:
// dithering and blending wobble a pixel a little from one read to the next.
constexpr int kMeanChange = 6;

bool unchanged(const unsigned char a[3], const unsigned char b[3]) {
    const int change = std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    return change <= 3 * kMeanChange;
}

}  // namespace

void SunProbe::readBefore(RenderContext& rc, const Vector3& sunPosition) {
    inWindow = false;
    covered = false;
    float sx = 0.0f;
    float sy = 0.0f;
    if (!rc.projectToScreen(sunPosition, sx, sy)) return;
    // Window y grows downwards; the pixel rows of the frame buffer upwards.
    const float column = std::floor(sx);
    const float row = std::floor(static_cast<float>(rc.height) - sy);
    if (column < 0.0f || column >= static_cast<float>(rc.width) || row < 0.0f ||
        row >= static_cast<float>(rc.height))
        return;
    x = static_cast<int>(column);
    y = rc.height - static_cast<int>(row);
    rc.readPixel(x, y, before);
    inWindow = true;
}

void SunProbe::beginSeeThrough(RenderContext& rc) {
    if (!inWindow || covered) return;
    unsigned char now[3];
    rc.readPixel(x, y, now);
    if (!unchanged(before, now)) covered = true;
}

void SunProbe::endSeeThrough(RenderContext& rc) {
    if (!inWindow || covered) return;
    rc.readPixel(x, y, before);
}

bool SunProbe::unobscured(RenderContext& rc) const {
    if (!inWindow || covered) return false;
    unsigned char after[3];
    rc.readPixel(x, y, after);
    return unchanged(before, after);
}
