/*
 * Gives air density and the speed of sound at an altitude. The altitude is converted to feet, one
 * of three layers is chosen, and a temperature in Rankine and a pressure in lbf/ft^2 are computed
 * there. Density is pressure over (R times temperature), converted from slug/ft^3 to kg/m^3. The
 * speed of sound is the square root of 1.4 times R times the temperature, in ft/s, divided back to
 * m/s. machNumber divides a speed by that speed of sound.
 */
#include "flight/atmosphere.h"

#include <algorithm>
#include <cmath>

namespace {

// The tables hold in English units: feet, degrees Rankine, lbf/ft^2, slug/ft^3.
constexpr double kFeetPerMetre = 3.281;
constexpr double kGasConstant = 1718.0;          // ft lbf / (slug degree R)
constexpr double kSlugPerCubicFootToSi = 515.4;  // slug/ft^3 -> kg/m^3
constexpr double kTropopauseFeet = 36152.0;
constexpr double kUpperStratosphereFeet = 82345.0;
// Far beyond any flight; keeps the power laws finite for wild inputs.
constexpr double kAltitudeLimitMetres = 1.0e6;

}  // namespace

float standardAtmosphere(float altitudeMetres, float* speedOfSound) {
    // NaN counts as sea level, and the clamp keeps pow and exp finite.
    double metres = std::isnan(altitudeMetres) ? 0.0 : altitudeMetres;
    metres = std::clamp(metres, -kAltitudeLimitMetres, kAltitudeLimitMetres);
    const double h = metres * kFeetPerMetre;
    double temperature = 0.0;
    double pressure = 0.0;
    // At sea level T is 518.6 and p is 2116, so density is 2116 / (1718 * 518.6) * 515.4, about
    // 1.224 kg/m^3.
    if (h < kTropopauseFeet) {
        temperature = 518.6 - 3.56 * h / 1000.0;
        pressure = 2116.0 * std::pow(temperature / 518.6, 5.256);
    } else if (h < kUpperStratosphereFeet) {
        temperature = 389.98;
        pressure = 473.1376003026962 * std::exp((36000.0 - h) / 20805.434);
    } else {
        temperature = 389.98 + (h - kUpperStratosphereFeet) * 1.645 / 1000.0;
        pressure = 51.96896158158779 * std::pow(temperature / 389.98, -11.388);
    }
    // At sea level this is sqrt(1.4 * 1718 * 518.6), about 1116.8 ft/s, which is about 340.4 m/s.
    if (speedOfSound != nullptr)
        *speedOfSound =
            static_cast<float>(std::sqrt(1.4 * kGasConstant * temperature) / kFeetPerMetre);
    return static_cast<float>(pressure / (kGasConstant * temperature) * kSlugPerCubicFootToSi);
}

float machNumber(float speed, float altitudeMetres) {
    float speedOfSound = 0.0f;
    standardAtmosphere(altitudeMetres, &speedOfSound);
    // A NaN or infinite speed gives Mach 0 instead of spreading into the flight model.
    if (!(speedOfSound > 0.0f) || !std::isfinite(speed)) return 0.0f;
    return speed / speedOfSound;
}
