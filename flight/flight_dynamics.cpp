// The rigid-body step of the player aircraft: forces and moments from the
// wing, tail halves, fin and rudder, engine, gravity and wheels, integrated
// in equal sub-steps no longer than subStep, so a flight is the same flight
// at any frame rate.
//
// Body triples are pitch, roll, yaw about the model's pitch (right wing),
// roll (nose) and yaw (up) axes, right-handed: a positive pitch raises the
// nose, a positive roll lowers the right wing, a positive yaw swings the
// nose to the left.
#include <algorithm>
#include <cmath>

#include "flight/aero_curve.h"
#include "flight/atmosphere.h"
#include "flight/player_aircraft.h"
#include "scene/model.h"
#include "world/terrain.h"

namespace {

constexpr float kAeroSpeed = 20.5f;          // m/s: aerodynamics act above this speed
constexpr float kPitchDampingSpeed = 5.0f;   // m/s: pitch damping acts above this speed
// Degrees of angle of attack at which tail, fin and rudder have stalled.
constexpr float kDeadSurfaceAngle = 60.0f;
constexpr float kMinimumClearance = 1.6f;    // m of the centre of gravity above the ground
constexpr float kProductOfInertia = -2889.0f;  // kg m^2, roll-yaw
constexpr float kYawInputDeadBand = 10.0f;
constexpr float kSlowSpeed = 1.0f;  // m/s: below this the nose stands in for the flight path
constexpr float kDampingPeriod = 0.05f;  // s: the step the damping factors were set for
constexpr float kRestingSpeed = 4.0f;        // m/s: on the wheels below this pitch and roll stop
constexpr float kLiftSlope = 0.0605f;        // per degree, the built-in curves
constexpr float kBuiltInLiftCoefficientMax = 1.2f;
constexpr float kLiftBonus = 0.45f;

float finiteOr0(float value) { return std::isfinite(value) ? value : 0.0f; }

float radians(float degrees) { return degrees * kRadiansPerDegree; }

float inputWithin(float value, float low, float high) {
    return std::isnan(value) ? 0.0f : std::clamp(value, low, high);
}

Vector3 unit(Vector3 v) {
    normalize(v);
    return v;
}

bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool loaded(const AeroCurve* curve) { return curve != nullptr && curve->isLoaded(); }

// A surface's lift acts square to the flight path and to its span axis.
Vector3 liftDirection(const Vector3& flightPath, const Vector3& span) {
    return scale(unit(cross(flightPath, span)), -1.0);
}

// Degrees between the flight path and a surface's plane, positive when the
// air meets its underside (along -normal); mirrored when the path runs from
// the trailing edge.
float surfaceAngle(const Vector3& flightPath, const Vector3& forward, const Vector3& normal) {
    float angle = angleBetween(flightPath, normal) * kDegreesPerRadian - 90.0f;
    if (angleBetween(flightPath, forward) * kDegreesPerRadian > 90.0f) angle = -angle;
    return angle;
}

// The built-in linear-then-stalling curve, the same for both signs of the
// angle (degrees): slope kLiftSlope to 20 degrees, then falling by
// stallSlope times that slope until 35 degrees, flat beyond.
float builtInCoefficient(float angle, float stallSlope) {
    const float a = std::fabs(angle);
    const float magnitude = a <= 20.0f ? kLiftSlope * a
                                       : kLiftSlope * 20.0f -
                                             kLiftSlope * stallSlope * (std::min(a, 35.0f) - 20.0f);
    return angle < 0.0f ? -magnitude : magnitude;
}

// The largest lift coefficient of the wing, which scales roll damping.
float maxLiftCoefficient(const PlayerAircraft& a) {
    if (!loaded(a.liftCurve)) return kBuiltInLiftCoefficientMax;
    float largest = 0.0f;
    for (const CurvePoint& p : a.liftCurve->getPoints()) largest = std::max(largest, p.y);
    return largest > 0.0f ? largest : kBuiltInLiftCoefficientMax;
}

// A per-step factor f set for kDampingPeriod, as the same decay over s.
float dampingOver(float factor, float s) { return std::pow(factor, s / kDampingPeriod); }

// What stays the same over the sub-steps of one call.
struct CallState {
    float pitchInput = 0.0f;
    float rollInput = 0.0f;
    float yawInput = 0.0f;
    float gearDragAngle = 0.0f;  // degrees
    float liftCoefficientMax = 1.2f;
    float mass = 0.0f;           // kg
    // From the landing gear: what is not a number counts as nothing.
    // N; the legs bound it by their own strength, so a hard landing meets
    // more than the weight and is arrested.
    float groundReaction = 0.0f;
    float groundFriction = 0.0f;  // N
    Vector3 groundMoment;         // N m
};

// Angular accelerations (rad/s^2) of a rigid body with the aircraft's
// inertias and roll-yaw product of inertia J under moment m (N m), at body
// rates w (rad/s): I dw/dt = m - w x (I w), with
// I = [[Ip, 0, 0], [0, Ir, -J], [0, -J, Iy]].
Vector3 angularAcceleration(const PlayerAircraft& a, const Vector3& m, const Vector3& w) {
    const float ip = a.pitchInertia, ir = a.rollInertia, iy = a.yawInertia;
    const float j = kProductOfInertia;
    const Vector3 momentum(ip * w.x, ir * w.y - j * w.z, iy * w.z - j * w.y);
    const Vector3 net = subtract(m, cross(w, momentum));
    const float determinant = ir * iy - j * j;
    if (ip <= 0.0f || determinant <= 0.0f) return Vector3();
    // The roll-yaw block inverted: [[Iy, J], [J, Ir]] / determinant.
    return Vector3(net.x / ip, (iy * net.y + j * net.z) / determinant,
                   (j * net.y + ir * net.z) / determinant);
}

// Far from the origin a float position holds only centimetres, less than
// one step at a high frame rate: each move is summed with what the earlier
// sums rounded away (compensated summation), and what this one rounds away
// is carried to the next.
float compensatedSum(float position, float move, float& carried) {
    const float corrected = move + carried;
    const float sum = position + corrected;
    carried = corrected - (sum - position);
    return sum;
}

Vector3 moveBy(const Vector3& position, const Vector3& move, Vector3& carried) {
    return Vector3(compensatedSum(position.x, move.x, carried.x),
                   compensatedSum(position.y, move.y, carried.y),
                   compensatedSum(position.z, move.z, carried.z));
}

void updateAirData(PlayerAircraft& a) {
    a.altitudeMetres = a.position.z;
    a.altitudeFeet = metresToFeet(a.position.z);
    float speedOfSound = a.speedOfSound;
    a.airDensity = std::max(0.0f, finiteOr0(standardAtmosphere(a.position.z, &speedOfSound)));
    a.speedOfSound = finiteOr0(speedOfSound);
    const float speed = static_cast<float>(length(a.velocity));
    a.dynamicPressure = finiteOr0(0.5f * speed * speed * a.airDensity);
}

// One sub-step of s seconds.
void integrate(PlayerAircraft& a, const CallState& call, float s, bool firstSubStep) {
    Model& model = *a.model;
    const Vector3 forward = model.worldAxes[0];
    const Vector3 up = model.worldAxes[1];
    const Vector3 lateral = model.worldAxes[2];
    const Vector3 thrustAxis = model.worldAxes[3];

    updateAirData(a);
    const float thrust = finiteOr0(a.thrust() * (a.thrustBoost ? 46.0f : 1.0f));
    const float speed = static_cast<float>(length(a.velocity));
    const float q = a.dynamicPressure;
    const float mass = call.mass;
    const float weight = mass * kGravity;

    const bool slow = speed <= kSlowSpeed;
    const Vector3 path = slow ? forward : a.velocity;
    a.velocityDirection = unit(path);
    a.angleOfAttack =
        slow ? 0.0f
             : static_cast<float>(-std::atan2(dot(path, up), dot(path, forward))) *
                   kDegreesPerRadian;
    const float alpha = radians(a.angleOfAttack);
    a.leftTailAngleOfAttack =
        a.leftStabilator ? surfaceAngle(path, a.leftStabilator->worldAxes[0],
                                        a.leftStabilator->worldAxes[1])
                         : 0.0f;
    a.rightTailAngleOfAttack =
        a.rightStabilator ? surfaceAngle(path, a.rightStabilator->worldAxes[0],
                                         a.rightStabilator->worldAxes[1])
                          : 0.0f;
    a.sideslip = surfaceAngle(path, forward, lateral);

    // ---- forces, N
    Vector3 force = scale(thrustAxis, thrust);
    if (a.groundContact && call.groundReaction > 0.0f) force.z += call.groundReaction;
    force.z -= weight;

    float leftTailDrag = 0.0f, rightTailDrag = 0.0f;
    const float nozzleLoad =
        mass > 0.0f ? std::fabs(std::sin(radians(a.nozzleAngle)) * thrust / mass) / kGravity : 0.0f;
    if (speed > kAeroSpeed) {
        const float lift = a.lift(a.angleOfAttack, a.liftBonus);
        float drag =
            a.drag(a.angleOfAttack, call.gearDragAngle) + a.speedBrakeDrag() + a.flapDrag();
        force = add(force, scale(liftDirection(a.velocity, lateral), lift));
        leftTailDrag =
            std::sin(std::fabs(radians(a.leftTailAngleOfAttack))) * 1.225f * q * a.tailArea;
        rightTailDrag =
            std::sin(std::fabs(radians(a.rightTailAngleOfAttack))) * 1.225f * q * a.tailArea;
        if (std::fabs(a.leftTailAngleOfAttack) > 1.5f) drag += leftTailDrag;
        if (std::fabs(a.rightTailAngleOfAttack) > 1.5f) drag += rightTailDrag;
        if (drag > 0.0f) force = add(force, scale(a.velocityDirection, -drag));
        if (firstSubStep && lift != 0.0f && mass > 0.0f)
            a.gLoad = (std::sin(alpha) * std::fabs(drag) + std::cos(alpha) * lift) / mass /
                          kGravity +
                      nozzleLoad;
    } else if (firstSubStep) {
        a.gLoad = nozzleLoad;
    }

    // The wheels hold the aircraft along its nose with up to groundFriction:
    // they bring the forward speed to rest within the step when they can,
    // and never push it past rest.
    if (call.groundFriction != 0.0f && mass > 0.0f) {
        const float forwardSpeed = static_cast<float>(dot(a.velocity, forward));
        const float forwardForce = static_cast<float>(dot(force, forward));
        const float most = std::fabs(call.groundFriction);
        const float friction = std::clamp(-(forwardForce + mass * forwardSpeed / s), -most, most);
        force = add(force, scale(forward, friction));
    }
    a.forceNext = force;

    Vector3 move;  // m
    if (mass > 0.0f) {
        const Vector3 acceleration = scale(force, 1.0 / mass);
        a.velocityNext = add(a.velocity, scale(acceleration, s));
        move = add(scale(a.velocity, s), scale(acceleration, 0.5 * s * s));
    } else {
        a.velocityNext = a.velocity;
    }
    Vector3 remainder = a.positionRemainder;
    a.positionNext = moveBy(a.position, move, remainder);

    // ---- moments, N m (pitch, roll, yaw)
    Vector3 moment;
    Vector3 rate = a.bodyRate;
    if (a.hoverControl) {
        moment.y += call.rollInput / 50.0f * 733.0f * 8.0f;
        moment.x += call.pitchInput / 50.0f * 4.0f * 2500.0f;
        moment.z += -call.yawInput / 50.0f * 24.0f * 2500.0f;
        moment.z += -rate.z * a.airDensity * 222000.0f;
        rate.x *= dampingOver(0.99f, s);
        rate.y *= dampingOver(0.988f, s);
        // The lateral axis's elevation above the horizon, degrees: it levels the wings.
        const float horizontal = std::sqrt(lateral.x * lateral.x + lateral.y * lateral.y);
        const float elevation = std::atan2(horizontal, -lateral.z) * kDegreesPerRadian - 90.0f;
        moment.y += std::sin(radians(elevation)) * 10000.0f;
    }

    if (std::fabs(a.angleOfAttack) < kDeadSurfaceAngle) {
        const float leftForce = a.tailForce(a.leftTailAngleOfAttack);
        const float rightForce = a.tailForce(a.rightTailAngleOfAttack);
        const float finForce = a.finForce(a.sideslip) * static_cast<float>(a.finCount);
        // The halves are mirror images: the right one's span runs the other way.
        const float cosLeft =
            a.leftStabilator
                ? std::cos(angleBetween(liftDirection(path, a.leftStabilator->worldAxes[2]), up))
                : 0.0f;
        const float cosRight =
            a.rightStabilator
                ? std::cos(angleBetween(
                      liftDirection(path, scale(a.rightStabilator->worldAxes[2], -1.0)), up))
                : 0.0f;
        const float cosAlpha = std::fabs(std::cos(alpha));
        moment.y += cosAlpha * (cosLeft * leftForce + cosRight * rightForce) * a.tailLateralArm;
        moment.x += (-cosLeft * leftForce + cosRight * rightForce) * a.tailArm;

        const float cosFin = std::cos(angleBetween(liftDirection(path, up), lateral));
        const float stall =
            std::fabs(a.angleOfAttack) < 0.01f ? 1.0f : std::cos(alpha) * std::cos(alpha);
        moment.z += -cosFin * finForce * 1.2f * a.finArm * stall;

        if (a.leftRudder) {
            const Model& rudder = *a.leftRudder;
            const float rudderAngle = surfaceAngle(path, forward, rudder.worldAxes[2]);
            const float rudderForce =
                a.finForce(rudderAngle) * static_cast<float>(a.finCount) * 0.3f;
            const float cosRudder =
                std::cos(angleBetween(liftDirection(path, rudder.worldAxes[1]),
                                      rudder.worldAxes[2]));
            moment.z += -cosRudder * rudderForce * a.finArm;
            moment.y += -cosRudder * rudderForce * -0.06f * a.finHeightArm;
        }
    }
    // Tail drag lifts the tail at a positive angle of attack; a larger drag
    // on the left half holds the left side back and swings the nose left.
    moment.x += -a.tailArm * std::sin(alpha) * (leftTailDrag + rightTailDrag);
    moment.z += (leftTailDrag - rightTailDrag) * a.tailLateralArm;
    moment.x += a.pitchingMoment(a.angleOfAttack);

    // Damping: b / (2V) x q = rho V b / 4, which stays finite at rest.
    const float rhoSpeed = a.airDensity * speed / 4.0f;
    const float area = a.wingArea;
    if (speed > kPitchDampingSpeed)
        moment.x += -rate.x * a.pitchDamping * rhoSpeed * a.meanChord * area * a.meanChord;
    const float lc = a.liftCoefficient(a.angleOfAttack, false);
    a.lastLiftCoefficient = lc;
    const float rollDamping =
        a.rollDamping * (1.0f + 4.0f * std::fabs(lc) / std::fabs(call.liftCoefficientMax));
    moment.y += -rate.y * rollDamping * rhoSpeed * a.wingSpan * area * a.wingSpan;
    moment.z += -rate.z * a.yawDamping * rhoSpeed * a.wingSpan * area * a.wingSpan;

    a.momentNext = add(moment, call.groundMoment);

    if (a.wheelsOnGround) {
        a.velocityNext.z *= dampingOver(0.78f, s);
        rate.y *= dampingOver(0.978f, s);
        rate.x *= dampingOver(0.868f, s);
    }

    const Vector3 acceleration = angularAcceleration(a, a.momentNext, rate);
    const Vector3 turn = add(scale(acceleration, 0.5 * s * s), scale(rate, s));  // rad
    a.bodyRateNext = add(scale(acceleration, s), rate);
    a.rotationStepNext = scale(turn, kDegreesPerRadian);

    // Whatever the inputs, a step that would leave the numbers is not taken.
    if (!finite(a.velocityNext) || !finite(a.positionNext) || !finite(a.bodyRateNext) ||
        !finite(a.rotationStepNext) || !finite(a.momentNext) || !finite(a.forceNext)) {
        a.velocityNext = a.velocity;
        a.positionNext = a.position;
        a.bodyRateNext = a.bodyRate;
        return;
    }
    a.bodyAcceleration = acceleration;
    model.turnSquared(a.rotationStepNext.y, a.rotationStepNext.z, a.rotationStepNext.x);

    a.force = a.forceNext;
    a.velocity = a.velocityNext;
    a.position = a.positionNext;
    a.positionRemainder = remainder;
    a.moment = a.momentNext;
    a.bodyRate = a.bodyRateNext;
    a.rotationStep = a.rotationStepNext;

    // The ground: lifted to the least clearance, the aircraft also stops sinking.
    if (a.terrain != nullptr) {
        const double gap = a.terrain->heightAboveGround(a.position) - kMinimumClearance;
        if (std::isfinite(gap) && gap <= 0.0) {
            a.position.z = static_cast<float>(a.position.z - gap);
            a.positionRemainder.z = 0.0f;
            a.positionNext = a.position;
            a.velocity.z = std::max(a.velocity.z, 0.0f);
            a.velocityNext = a.velocity;
        }
    }
}

}  // namespace

void PlayerAircraft::advance(double time, float gearDragAngle) {
    if (!std::isfinite(time)) return;
    updateHeading();
    if (firstStep) {
        previousTime = time;
        if (model != nullptr) {
            position = positionNext = model->position;
            velocity = velocityNext = model->velocity;
        }
        positionRemainder = Vector3();
        bodyRate = bodyRateNext = Vector3();
        moment = momentNext = Vector3();
        force = forceNext = Vector3();
        hasPreviousForward = false;
        firstStep = false;
    }
    const double elapsed = time - previousTime;
    const float dt =
        elapsed > 0.0 ? static_cast<float>(std::min<double>(elapsed, kMaxFrameTime)) : 0.0f;

    stepEngine(dt, inputWithin(throttle, 0.0f, 100.0f));
    burnFuel(dt);
    stepSpeedBrake(dt);
    stepFlaps(dt);
    previousTime = time;

    if (model != nullptr && dt > 0.0f) {
        CallState call;
        call.pitchInput = inputWithin(pitchInput, -50.0f, 50.0f);
        call.rollInput = inputWithin(rollInput, -50.0f, 50.0f);
        call.yawInput = inputWithin(yawInput, -50.0f, 50.0f);
        if (std::fabs(call.yawInput) < kYawInputDeadBand) call.yawInput = 0.0f;
        call.gearDragAngle = finiteOr0(gearDragAngle);
        call.liftCoefficientMax = maxLiftCoefficient(*this);
        call.mass = std::max(0.0f, finiteOr0(mass()));
        call.groundReaction =
            std::isfinite(groundReaction) ? std::max(0.0f, groundReaction) : 0.0f;
        call.groundFriction = std::isnan(groundFriction) ? 0.0f : groundFriction;
        call.groundMoment = Vector3(finiteOr0(groundMoment.x), finiteOr0(groundMoment.y),
                                    finiteOr0(groundMoment.z));

        const float m = call.mass;
        pitchInertia = 0.3f * emptyMass * length * length * 0.24274f;
        rollInertia = m * rollInertiaFactor * 0.7f * 2.7064f;
        yawInertia = length * length * (m * 0.13333f) * 0.529f;
        gLoad = 1.0f;

        // Equal sub-steps no longer than subStep; a little slack keeps a
        // frame of exactly n sub-steps from rounding up to n + 1.
        const float longest = std::isfinite(subStep) ? std::clamp(subStep, 0.001f, kMaxFrameTime)
                                                     : 0.05f;
        const int count = std::max(1, static_cast<int>(std::ceil(dt / longest - 1e-4f)));
        const float s = dt / static_cast<float>(count);
        for (int i = 0; i < count; ++i) integrate(*this, call, s, i == 0);

        if (call.groundReaction > 10.0f && m > 0.0f)
            gLoad += std::fabs(call.groundReaction / m / kGravity);

        model->velocity = velocity;
        model->setPosition(position.x, position.y, position.z);
    }
    updateTurnRate(dt);
}

float PlayerAircraft::liftCoefficient(float angle, bool bonus) {
    if (loaded(liftCurve)) return finiteOr0(liftCurve->evaluate(angle + incidence));
    const float c = finiteOr0(builtInCoefficient(angle, 1.6f) + (bonus ? kLiftBonus : 0.0f));
    lastLiftCoefficient = c;
    return c;
}

float PlayerAircraft::lift(float angle, bool bonus) {
    float flapIncrement = 0.0f;
    const float flap = flapAngle();
    if (flapsConfigured && flap > 0.0f && flaps.travel > 0.0f)
        flapIncrement = flapLiftFactor * flapLiftScale * (flap / flaps.travel);
    return finiteOr0((liftCoefficient(angle, bonus) + flapIncrement) * dynamicPressure * wingArea);
}

float PlayerAircraft::drag(float angle, float gearDragAngle) {
    const float speed = static_cast<float>(::length(velocity));
    const float mach = speedOfSound > 0.0f ? speed / speedOfSound : 0.0f;
    const float zeroLift = dragRise(mach) + zeroLiftDrag;
    // Induced drag follows the lift: the curve is read at the wing angle
    // where the lift curve is, so it vanishes where the wing lifts nothing.
    const float induced = loaded(inducedDragCurve)
                              ? inducedDragCurve->evaluate(std::fabs(angle + incidence))
                              : std::sin(radians(std::fabs(angle))) * 1.225f;
    const float gear = 1.0f + gearDragFactor * std::sin(radians(gearDragAngle));
    return finiteOr0(gear * dragArea * zeroLift * dynamicPressure +
                     induced * wingArea * dynamicPressure);
}

float PlayerAircraft::speedBrakeDrag() const {
    const float angle = speedBrakeAngle();
    if (!speedBrakeConfigured || angle <= 0.0f) return 0.0f;
    return finiteOr0(1.22f * std::fabs(std::cos(radians(angleOfAttack))) *
                     std::fabs(std::cos(radians(sideslip))) * std::sin(radians(angle)) *
                     speedBrake.area * dynamicPressure);
}

float PlayerAircraft::flapDrag() const {
    const float angle = flapAngle();
    if (!flapsConfigured || angle <= 0.0f) return 0.0f;
    return finiteOr0(1.2f * std::fabs(std::sin(radians(angleOfAttack + angle))) *
                     std::fabs(std::cos(radians(sideslip))) * flaps.area * dynamicPressure);
}

float PlayerAircraft::tailForce(float angle) {
    float c = 0.0f;
    if (loaded(tailLiftCurve)) {
        if (tailLiftMode == 0)
            c = tailLiftCurve->evaluate(angle - 2.0f);
        else
            c = angle >= 0.0f ? tailLiftCurve->evaluate(angle) : -tailLiftCurve->evaluate(-angle);
    } else {
        c = builtInCoefficient(angle, 1.0f);
    }
    return finiteOr0(c * dynamicPressure * tailArea);
}

float PlayerAircraft::finForce(float angle) const {
    return finiteOr0(builtInCoefficient(angle, 1.0f) * dynamicPressure * finArea);
}

float PlayerAircraft::pitchingMoment(float angle) {
    const float cm = loaded(pitchMomentCurve) ? pitchMomentCurve->evaluate(angle) : 0.0f;
    return finiteOr0((cm + pitchMomentBias) * dynamicPressure * meanChord * wingArea);
}

void PlayerAircraft::updateHeading() {
    if (model != nullptr) heading = model->heading();
}

void PlayerAircraft::updateTurnRate(float frameTime) {
    if (model == nullptr || !(frameTime > 0.0f)) return;
    const Vector3& forward = model->worldAxes[0];
    if (hasPreviousForward)
        turnRate = angleBetween(forward, previousForward) * kDegreesPerRadian / frameTime;
    previousForward = forward;
    hasPreviousForward = true;
}
