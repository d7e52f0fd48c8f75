#include "scene/sun_probe.h"

#include <cmath>
#include <cstdlib>

#include "render/render_context.h"

namespace {

// Mean change of the three channels (0-255) that still counts as the sky:
// dithering and blending wobble a pixel a little from one read to the next.
constexpr int kMeanChange = 6;

}  // namespace

void SunProbe::readBefore(RenderContext& rc, const Vector3& sunPosition) {
    inWindow = false;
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

bool SunProbe::unobscured(RenderContext& rc) const {
    if (!inWindow) return false;
    unsigned char after[3];
    rc.readPixel(x, y, after);
    const int change = std::abs(after[0] - before[0]) + std::abs(after[1] - before[1]) +
                       std::abs(after[2] - before[2]);
    return change <= 3 * kMeanChange;
}
