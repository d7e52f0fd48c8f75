#include <algorithm>
#include <cmath>

#include "flight/player_aircraft.h"
#include "math/matrix4.h"
#include "scene/model.h"

namespace {

constexpr float kFullInput = 50.0f;
constexpr float kPitchRollBand = 5.0f;
constexpr float kYawBand = 25.0f;
constexpr float kStabilatorRollLimit = 18.0f;
// Above this dynamic pressure (Pa, doubled) the stabilators give up part
// of their roll authority.
constexpr float kStabilatorRollPressure = 50000.0f;
constexpr float kNegativePitchDivisor = 2.5f;
constexpr float kLeadingEdgeFullBelowKnots = 130.0f;
constexpr float kLeadingEdgeFadeKnots = 120.0f;

float sign(float x) { return x < 0.0f ? -1.0f : 1.0f; }

// Removes the dead band and stretches the rest, so full deflection stays
// full: |x| = band maps to 0, |x| = 50 to 50.
float outsideBand(float input, float band) {
    const float x = std::isnan(input) ? 0.0f : std::clamp(input, -kFullInput, kFullInput);
    if (std::fabs(x) <= band) return 0.0f;
    return sign(x) * (std::fabs(x) - band) * kFullInput / (kFullInput - band);
}

// Turns a part about its hinge line, from its pivot 0 to its pivot 1.
void turnAboutHinge(Model* part, float angle) {
    if (part == nullptr || part->standalone || part->pivotCount < 2) return;
    const Vector3 pivot = part->pivots[0];
    const Vector3 axis = subtract(part->pivots[1], pivot);
    if (length(axis) == 0.0) return;
    Matrix4 turn;
    identity(turn);
    turn.m[12] = pivot.x;
    turn.m[13] = pivot.y;
    turn.m[14] = pivot.z;
    rotate(turn, angle, axis.x, axis.y, axis.z);
    Matrix4 back;
    identity(back);
    back.m[12] = -pivot.x;
    back.m[13] = -pivot.y;
    back.m[14] = -pivot.z;
    multiply(turn, back, turn);
    multiply(part->localMatrix, turn, part->localMatrix);
    rotate(part->localRotation, angle, axis.x, axis.y, axis.z);
    part->rotateRoll(0.0f);  // a turn by nothing refreshes the world copies
}

void resetPart(Model* part) {
    if (part != nullptr) part->resetMatrices();
}

float turnOf(const SurfaceActuator& actuator) {
    return actuator.positiveTurn ? actuator.angle : -actuator.angle;
}

}  // namespace

void PlayerAircraft::setControls(float roll, float pitch, float yaw, float throttleSetting,
                                 int32_t button) {
    throttle = throttleSetting;
    pitchInput = pitch;
    rollInput = roll;
    yawInput = yaw;
    buttonState = button;

    // Leading edges droop fully at low speed and fade out by 250 kn.
    const float limit = surfaceLimits.leadingEdge;
    const float knots = airspeedKnots();
    float schedule = 0.0f;
    if (knots < kLeadingEdgeFullBelowKnots)
        schedule = limit;
    else if (knots <= kLeadingEdgeFullBelowKnots + kLeadingEdgeFadeKnots)
        schedule = limit * (1.0f - (knots - kLeadingEdgeFullBelowKnots) / kLeadingEdgeFadeKnots);
    float leadingEdge = angleOfAttack >= 0.0f ? angleOfAttack + schedule : schedule;
    leadingEdge = std::min(leadingEdge, limit);
    if (!std::isfinite(leadingEdge)) leadingEdge = 0.0f;

    for (Model* part : {leftRudder, rightRudder, leftStabilator, rightStabilator,
                        leftLeadingEdge, rightLeadingEdge})
        resetPart(part);

    float r = outsideBand(roll, kPitchRollBand);
    float p = outsideBand(pitch, kPitchRollBand);
    const float y = outsideBand(yaw, kYawBand);
    // Cubic roll and square pitch soften the middle of the stick.
    r = kFullInput * r * r * r / (kFullInput * kFullInput * kFullInput);
    p = sign(p) * kFullInput * p * p / (kFullInput * kFullInput);
    if (!hoverControl) {
        p += std::isfinite(pitchTrim) ? pitchTrim : 0.0f;
        if (p < 0.0f) p /= kNegativePitchDivisor;
    }

    // Ailerons: the two parts are mirror images, so the same signed angle
    // moves them opposite ways and the flap term droops both.
    const float up = surfaceLimits.aileronUp;
    const float down = surfaceLimits.aileronDown;
    const float flap = flapAngle();
    const float left =
        std::clamp(-(r / kFullInput) * (r >= 0.0f ? up : down) - flap, -up, down);
    const float right =
        std::clamp(-(r / kFullInput) * (r <= 0.0f ? up : down) + flap, -down, up);
    resetPart(leftAileron);
    turnAboutHinge(leftAileron, left);
    resetPart(rightAileron);
    turnAboutHinge(rightAileron, right);

    // Stabilators: roll mixing, faded out at high dynamic pressure.
    float mix = std::clamp(r, -kStabilatorRollLimit, kStabilatorRollLimit);
    const float halfPressure = 0.5f * dynamicPressure;
    if (halfPressure > 0.0f && std::isfinite(halfPressure))
        mix *= std::min(1.0f, kStabilatorRollPressure / halfPressure);
    const float tail = surfaceLimits.stabilator;
    if (leftStabilator != nullptr)
        leftStabilator->rotatePitch(std::clamp(-(p - mix) / kFullInput * tail, -tail, tail));
    if (rightStabilator != nullptr)
        rightStabilator->rotatePitch(std::clamp(-(p + mix) / kFullInput * tail, -tail, tail));

    // Full pedal gives full rudder.
    const float rudder = -y / kFullInput * surfaceLimits.rudder;
    turnAboutHinge(leftRudder, rudder);
    turnAboutHinge(rightRudder, rudder);

    if (tailLiftMode == 1) {
        turnAboutHinge(leftLeadingEdge, leadingEdge);
        turnAboutHinge(rightLeadingEdge, leadingEdge);
    }
}

void PlayerAircraft::toggleSpeedBrake() {
    if (speedBrakeConfigured) speedBrake.toggle();
}

void PlayerAircraft::toggleFlaps() {
    if (flapsConfigured) flaps.toggle();
}

void PlayerAircraft::stepSpeedBrake(float dt) {
    if (!speedBrakeConfigured) return;
    if (speedBrake.step(dt) && speedBrakePart != nullptr) {
        speedBrakePart->resetMatrices();
        speedBrakePart->rotateThird(turnOf(speedBrake));
    }
    // Stowed and at rest, the brake is hidden inside the skin.
    if (speedBrakePart != nullptr)
        speedBrakePart->showTree(!(speedBrake.settled && !speedBrake.deploy));
}

void PlayerAircraft::stepFlaps(float dt) {
    if (!flapsConfigured || !flaps.step(dt)) return;
    for (Model* part : {leftFlap, rightFlap}) {
        resetPart(part);
        turnAboutHinge(part, turnOf(flaps));
    }
}

float PlayerAircraft::speedBrakeAngle() const {
    return speedBrakeConfigured ? speedBrake.angle : 0.0f;
}

float PlayerAircraft::flapAngle() const { return flapsConfigured ? flaps.angle : 0.0f; }
