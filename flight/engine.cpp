#include <algorithm>
#include <cmath>

#include "flight/aero_curve.h"
#include "flight/atmosphere.h"
#include "flight/player_aircraft.h"

namespace {

constexpr float kSpoolGain = 199000.0f;
constexpr float kIdleDriveShare = 0.85f;
constexpr double kSpoolDriveBias = 0.05;
// Rate of the spool law dS/dt = kSpoolRate (drive - c S^2 + bias), 1/s per
// unit of drive: the fighter goes from idle to 95 % rpm in 4.5 s, within
// the 3 to 6 s of turbofans of its class.
constexpr double kSpoolRate = 5.0867e-4;
constexpr float kFuelEmpty = 1e-9f;   // kg
constexpr float kSecondsPerHour = 3600.0f;

bool isLoaded(const AeroCurve* curve) { return curve != nullptr && curve->isLoaded(); }

float spoolDrive(float throttle, float idleSetting, float gain) {
    return throttle * gain + idleSetting * gain * kIdleDriveShare;
}

// The spool state the drive holds still: drive - c S^2 + bias = 0.
double spoolEquilibrium(double drive, double drag) {
    if (drag <= 0.0) return 0.0;
    return std::sqrt(std::max(0.0, drive + kSpoolDriveBias) / drag);
}

// Solves dS/dt = k0 (drive - c S^2 + bias) over dt exactly. With A the
// equilibrium and r = k0 c A the law is dS/dt = k0 c (A^2 - S^2), whose
// solution from S0 is A (S0 + A tanh(r t)) / (A + S0 tanh(r t)): the tanh
// branch below A, the coth branch above, never passing A, the same for any
// split of the time.
double spoolAfter(double state, double drive, double drag, double dt) {
    if (drag <= 0.0) return std::max(0.0, state + kSpoolRate * (drive + kSpoolDriveBias) * dt);
    const double a = spoolEquilibrium(drive, drag);
    const double t = std::tanh(kSpoolRate * drag * a * dt);
    const double denominator = a + state * t;
    if (!(denominator > 0.0)) return a;
    return a * (state + a * t) / denominator;
}

// Stores a spool state the solution moved toward the equilibrium. Plain
// rounding would lose the last sub-ulp moves of short steps and leave the
// spool stuck just short of it; rounding toward it keeps it going, never
// past it.
float storedSpool(double state, double exact, double equilibrium) {
    float stored = static_cast<float>(exact);
    const float end = static_cast<float>(equilibrium);
    if (equilibrium > state) {
        if (stored < exact) stored = std::nextafter(stored, HUGE_VALF);
        return std::min(stored, end);
    }
    if (equilibrium < state) {
        if (stored > exact) stored = std::nextafter(stored, -HUGE_VALF);
        return std::max(stored, end);
    }
    return stored;
}

}  // namespace

void PlayerAircraft::setupEngine(float idleSetting_, float spoolDrag_) {
    idleSetting = std::isfinite(idleSetting_) ? idleSetting_ : 0.0f;
    spoolDrag = std::isfinite(spoolDrag_) ? spoolDrag_ : 0.0f;
    spoolGain = fuelMass > 0.0f ? kSpoolGain : 0.0f;
    spoolState = spoolStatePrevious = 0.0f;
    enginePresent = true;
    // Full throttle and idle settle at the equilibria of the spool law,
    // calibrated with fuel whatever the tank holds now.
    spoolMax = static_cast<float>(
        spoolEquilibrium(spoolDrive(100.0f, idleSetting, kSpoolGain), spoolDrag));
    const float idle =
        static_cast<float>(spoolEquilibrium(spoolDrive(0.0f, idleSetting, kSpoolGain), spoolDrag));
    idleRpmPercent = spoolMax > 0.0f ? std::min(100.0f, 100.0f * idle / spoolMax) : 0.0f;
}

void PlayerAircraft::stepEngine(float dt, float throttleSetting) {
    if (fuelMass < kFuelEmpty) fuelAvailable = false;
    if (!fuelAvailable) spoolGain = 0.0f;
    if (!enginePresent || !(dt > 0.0f) || !std::isfinite(dt)) return;
    const float throttleClamped =
        std::isnan(throttleSetting) ? 0.0f : std::clamp(throttleSetting, 0.0f, 100.0f);
    const double drive = spoolDrive(throttleClamped, idleSetting, spoolGain);
    const double exact = spoolAfter(spoolStatePrevious, drive, spoolDrag, dt);
    spoolState = spoolDrag > 0.0f
                     ? storedSpool(spoolStatePrevious, exact, spoolEquilibrium(drive, spoolDrag))
                     : static_cast<float>(exact);
    spoolStatePrevious = spoolState;
}

float PlayerAircraft::rpmPercent() const {
    if (!enginePresent || !(spoolMax > 0.0f)) return 0.0f;
    const float rpm = 100.0f * spoolState / spoolMax;
    if (!(rpm >= 0.0f)) return 0.0f;
    return std::min(rpm, 100.0f);
}

float PlayerAircraft::thrust() {
    const float rpm = rpmPercent();
    const float seaLevelDensity = standardAtmosphere(0.0f);
    float result = 0.0f;
    if (isLoaded(thrustVsRpmCurve) && envelopeCurve != nullptr) {
        // Full rpm balances the drag at the envelope speed of this altitude.
        float envelopeDrag = maxThrust;
        if (envelopeCurve->isLoaded()) {
            const float speed = knotsToMetresPerSecond(envelopeCurve->evaluate(altitudeFeet));
            const float mach = machNumber(speed, altitudeMetres);
            envelopeDrag = (dragRise(mach) + zeroLiftDrag) * dragArea * 0.5f *
                           standardAtmosphere(altitudeMetres) * speed * speed;
        }
        result = thrustVsRpmCurve->evaluate(rpm) * envelopeDrag;
    } else if (isLoaded(thrustVsRpmCurve)) {
        const float ratio = isLoaded(thrustRatioVsAltitudeCurve)
                                ? thrustRatioVsAltitudeCurve->evaluate(altitudeFeet)
                                : airDensity / seaLevelDensity;
        result = thrustVsRpmCurve->evaluate(rpm) * maxThrust * ratio;
    } else {
        const float span = 100.0f - idleRpmPercent;
        const float x = span > 0.0f ? std::max(0.0f, (rpm - idleRpmPercent) / span) : 0.0f;
        result = std::min(maxThrust, airDensity / seaLevelDensity * x * maxThrust + 0.0001f);
        result = std::max(0.0f, result);
    }
    return std::isfinite(result) ? result : 0.0f;
}

float PlayerAircraft::fuelFlow() {
    if (!(fuelMass > 0.0f)) return 0.0f;
    const float altitudeFactor = isLoaded(fuelFlowVsAltitudeCurve)
                                     ? fuelFlowVsAltitudeCurve->evaluate(altitudeFeet)
                                     : 1.0f;
    const float rpm = rpmPercent();
    float flow = 0.0f;
    if (rpm > idleRpmPercent) {
        const float span = 100.0f - idleRpmPercent;
        const float share = span > 0.0f ? (rpm - idleRpmPercent) / span : 1.0f;
        flow = (idleFuelFlow + share * (maxFuelFlow - idleFuelFlow)) * altitudeFactor;
        flow = std::max(0.0f, flow);
    } else if (rpm > 0.0f && idleRpmPercent > 0.0f) {
        flow = rpm / idleRpmPercent * idleFuelFlow * altitudeFactor;
    }
    return std::isfinite(flow) ? flow : 0.0f;
}

void PlayerAircraft::burnFuel(float dt) {
    if (!(fuelMass > 0.0f) || !(dt > 0.0f) || !std::isfinite(dt)) return;
    const float flow = fuelFlow();
    if (!(flow > 0.0f)) return;
    fuelMass -= poundsToKilograms(flow) / kSecondsPerHour * dt;
    if (!(fuelMass > 0.0f)) fuelMass = 0.0f;
}
