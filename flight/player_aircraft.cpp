/*
 * Sets up the player aircraft from a type record and from the parts, curves and actuators handed
 * to it, and gives the cockpit its unit-converted readings. applyType copies the type's constants,
 * resets the per-flight flags, and derives the aspect ratio, the thrust in newtons and a drag area
 * from the sea-level top speed. That drag area goes through dragRise, so a drag-rise curve set
 * before applyType changes it. The curve setters go through keep, so a null curve never clears a
 * slot. setNozzleAngle turns the root model's thrust axis.
 */
#include "flight/player_aircraft.h"

#include <algorithm>
#include <cmath>

#include "flight/aero_curve.h"
#include "flight/atmosphere.h"
#include "math/matrix4.h"
#include "scene/model.h"

namespace {

// Written into spoolGain by engineOn on each engine start.
constexpr float kSpoolGain = 199000.0f;
constexpr float kMaxNozzleAngle = 110.0f;  // degrees: a little past straight down brakes

// A slot counts as loaded only when it holds a curve and that curve reports itself loaded.
bool isLoaded(const AeroCurve* curve) { return curve != nullptr && curve->isLoaded(); }

// The slot is taken by reference so the member itself is replaced; a null curve leaves the
// previous curve in place.
void keep(AeroCurve*& slot, AeroCurve* curve) {
    if (curve != nullptr) slot = curve;
}

}  // namespace

// Re-arms firstStep, clears the lift bonus and hover control, restores fuel and centres the nozzle
// before copying the type's constants.
void PlayerAircraft::applyType(const AircraftType& t) {
    firstStep = true;
    liftBonus = false;
    fuelAvailable = true;
    hoverControl = false;
    nozzleAngle = 0.0f;

    subStep = t.subStep;
    rollDamping = t.rollDamping;
    pitchDamping = t.pitchDamping;
    yawDamping = t.yawDamping;
    wingArea = t.wingArea;
    wingSpan = t.wingSpan;
    tailArea = t.tailArea;
    finArea = t.finArea;
    // Internal plus external fuel, floored at 0 so a type whose sum is negative cannot start with
    // negative fuel mass.
    fuelMass = std::max(0.0f, t.internalFuel + t.externalFuel);
    finCount = t.finCount;
    length = t.length;
    rollInertiaFactor = t.rollInertiaFactor;
    tailLateralArm = t.tailLateralArm;
    tailArm = t.tailArm;
    finArm = t.finArm;
    finHeightArm = t.finHeightArm;
    zeroLiftDrag = t.zeroLiftDrag;
    highMachDrag = t.highMachDrag;
    meanChord = t.meanChord;
    emptyMass = t.emptyMass;
    tailLiftMode = t.tailLiftMode;
    flapLiftFactor = t.flapLiftFactor;
    flapLiftScale = t.flapLiftScale;
    surfaceLimits = t.surfaceLimits;
    pitchMomentBias = t.pitchMomentBias;
    incidence = t.incidence;
    gearDragFactor = t.gearDragFactor;

    // Span squared over area: for example, a 12 m span on 40 m^2 gives 3.6. A zero or negative
    // area leaves 0 rather than dividing.
    aspectRatio = wingArea > 0.0f ? wingSpan * wingSpan / wingArea : 0.0f;
    maxThrust = poundsForceToNewtons(t.maxThrustLbf);

    // The area that makes the zero-lift drag at sea level and top speed equal
    // full thrust.
    float seaLevelSpeedOfSound = 0.0f;
    // Density at 0 m, with the sea-level speed of sound written through the pointer.
    const float seaLevelDensity = standardAtmosphere(0.0f, &seaLevelSpeedOfSound);
    const float topSpeed = knotsToMetresPerSecond(t.maxSpeedKnots);
    const float topMach = topSpeed / seaLevelSpeedOfSound;
    const float topDynamicPressure = 0.5f * seaLevelDensity * topSpeed * topSpeed;
    // dragRise returns 1 when no drag-rise curve is loaded, so the coefficient is then 1 +
    // zeroLiftDrag.
    const float dragCoefficient = dragRise(topMach) + zeroLiftDrag;
    const float denominator = topDynamicPressure * dragCoefficient;
    // Thrust over q times CD: for example, 100000 N over q = 50000 Pa and CD = 0.5 gives 4 m^2. A
    // zero, negative, infinite or NaN denominator leaves 0, and the check after catches a
    // non-finite quotient such as one from a NaN thrust.
    dragArea = denominator > 0.0f && std::isfinite(denominator) ? maxThrust / denominator : 0.0f;
    if (!std::isfinite(dragArea)) dragArea = 0.0f;
}

float PlayerAircraft::dragRise(float mach) {
    if (!isLoaded(dragRiseVsMachCurve)) return 1.0f;
    const float rise = dragRiseVsMachCurve->evaluate(mach) * (highMachDrag - zeroLiftDrag);
    return std::isfinite(rise) ? rise : 0.0f;
}

void PlayerAircraft::setLiftCurve(AeroCurve* curve) { keep(liftCurve, curve); }
void PlayerAircraft::setPitchMomentCurve(AeroCurve* curve) { keep(pitchMomentCurve, curve); }
void PlayerAircraft::setThrustVsRpmCurve(AeroCurve* curve) { keep(thrustVsRpmCurve, curve); }
void PlayerAircraft::setThrustRatioVsAltitudeCurve(AeroCurve* curve) {
    keep(thrustRatioVsAltitudeCurve, curve);
}
void PlayerAircraft::setTailLiftCurve(AeroCurve* curve) { keep(tailLiftCurve, curve); }
void PlayerAircraft::setFuelFlowVsAltitudeCurve(AeroCurve* curve) {
    keep(fuelFlowVsAltitudeCurve, curve);
}
void PlayerAircraft::setDragRiseVsMachCurve(AeroCurve* curve) { keep(dragRiseVsMachCurve, curve); }
void PlayerAircraft::setEnvelopeCurve(AeroCurve* curve) { keep(envelopeCurve, curve); }
void PlayerAircraft::setInducedDragCurve(AeroCurve* curve) { keep(inducedDragCurve, curve); }

void PlayerAircraft::setFuelFlows(float idleFlow, float maxFlow) {
    idleFuelFlow = idleFlow;
    maxFuelFlow = maxFlow;
}

void PlayerAircraft::setSurfaceParts(Model* leftAileron_, Model* rightAileron_, Model* leftFlap_,
                                     Model* rightFlap_, Model* leftRudder_, Model* rightRudder_) {
    leftAileron = leftAileron_;
    rightAileron = rightAileron_;
    leftFlap = leftFlap_;
    rightFlap = rightFlap_;
    leftRudder = leftRudder_;
    rightRudder = rightRudder_;
}

void PlayerAircraft::setLeadingEdgeParts(Model* left, Model* right) {
    leftLeadingEdge = left;
    rightLeadingEdge = right;
}

// The actuator is copied into the member, so later changes to the caller's actuator do not reach
// the aircraft.
void PlayerAircraft::setSpeedBrake(Model* part, const SurfaceActuator& actuator) {
    speedBrakePart = part;
    speedBrake = actuator;
    speedBrakeConfigured = true;
}

void PlayerAircraft::setFlaps(const SurfaceActuator& actuator) {
    flaps = actuator;
    flapsConfigured = true;
}

void PlayerAircraft::setModelParts(Model* root, Model* leftStabilator_, Model* rightStabilator_) {
    model = root;
    leftStabilator = leftStabilator_;
    rightStabilator = rightStabilator_;
}

// Contact is judged from the reaction alone: a zero, negative or NaN reaction reads as no contact,
// whatever the normal.
void PlayerAircraft::setGroundContact(const Vector3& normal, float reaction) {
    groundNormal = normal;
    groundReaction = reaction;
    groundContact = reaction > 0.0f;
}

void PlayerAircraft::setNozzleAngle(float degrees) {
    // A NaN angle becomes 0 and other angles are clamped to 0..110 degrees; for example, 130
    // becomes 110.
    nozzleAngle = std::isnan(degrees) ? 0.0f : std::clamp(degrees, 0.0f, kMaxNozzleAngle);
    // Without a root model only the stored angle changes.
    if (model == nullptr) return;
    // The nozzles swing the thrust from the nose down toward the belly, so
    // the thrust turns from forward toward up about the lateral axis.
    model->thrustAxis = rotateVectorAboutX(Vector3(0.0f, 1.0f, 0.0f), nozzleAngle);
    model->rotateYaw(0.0f);  // a turn by nothing refreshes the world axes
}

// Re-arms the fuel supply and puts the spool gain back to kSpoolGain.
void PlayerAircraft::engineOn() {
    fuelAvailable = true;
    spoolGain = kSpoolGain;
}

void PlayerAircraft::engineOff() { fuelAvailable = false; }

float PlayerAircraft::airspeedKnots() const {
    // The global qualifier reaches the free length function, which the length member would
    // otherwise hide.
    return metresPerSecondToKnots(static_cast<float>(::length(velocity)));
}

// Reads velocityNext rather than velocity; the factor 60 turns a per-second rate into a per-minute
// one.
float PlayerAircraft::verticalSpeed() const { return metresToFeetVertical(velocityNext.z) * 60.0f; }

float PlayerAircraft::fuelPounds() const { return kilogramsToPounds(fuelMass); }

// Empty mass plus current fuel, the same sum mass() returns, converted to pounds.
float PlayerAircraft::grossWeightPounds() const { return kilogramsToPounds(emptyMass + fuelMass); }
