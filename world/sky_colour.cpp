// Sky colours by the sun's height and the elevation of the view, and the
// dome's colours from them.
#include <cmath>

#include "world/sky.h"

namespace {

Vector3 blend(const Vector3& a, const Vector3& b, double t) {
    return add(a, scale(subtract(b, a), t));
}

}  // namespace

// The sky is coloured by the sun's height, not by the clock: the morning rows
// serve before 13:00 and the evening rows after, so noon is row 12 from
// either side.
Vector3 Sky::colourAt(int32_t atHour, int32_t /*atMinute*/, float elevation) const {
    if (!(elevation >= 0.0f && elevation <= 90.0f)) return Vector3(0.0f, 0.0f, 0.0f);
    const double s = sunElevation();
    double q = atHour < 13 ? s / 15.0 + 6.0 : 18.0 - s / 15.0;
    if (q >= 24.0) q -= 24.0;
    if (!(q >= 0.0)) q = 0.0;
    int qh = static_cast<int>(q);
    const int qm = static_cast<int>((q - qh) * 60.0);
    if (qh > 23) qh = 0;
    int qn = qh + 1;
    if (qn > 23) qn = 0;

    int i = static_cast<int>(elevation / 6.0f);
    if (i > kSkyColoursPerRow - 1) i = kSkyColoursPerRow - 1;
    const int j = i + 1 > kSkyColoursPerRow - 1 ? kSkyColoursPerRow - 1 : i + 1;
    const double t = std::fabs((elevation - 6.0 * i) / 6.0);
    const Vector3 cA = blend(colourTable[qh][i], colourTable[qh][j], t);
    const Vector3 cB = blend(colourTable[qn][i], colourTable[qn][j], t);
    return blend(cA, cB, qm / 60.0);
}

Vector3 Sky::horizonColour() const { return colourAt(hour, minute, 0.0f); }

void Sky::update(int32_t newHour, int32_t newMinute) {
    setClock(newHour, newMinute);
    updateCelestialFrame();
    for (int e = 0; e < kDomeRows; ++e) {
        const Vector3 c = colourAt(hour, minute, e * kDomeRowStep);
        for (int a = 0; a < kDomeColumns; ++a) dome[a][e].colour = c;
    }
    updateMoonSlot();
}
