#include "flight/landing_gear.h"

#include <algorithm>
#include <cmath>

#include "math/matrix4.h"
#include "scene/model.h"
#include "world/terrain.h"

namespace {

constexpr double kDegreesPerRadian = 57.29578778;
constexpr float kGravity = 9.8f;  // m/s^2
// The main legs take no load until the trailing arm has swung this far
// (degrees): the free play of the leg.
constexpr float kMainFreePlay = 8.0f;
// The nose strut is this many times stiffer than one that would just carry
// its static load over its whole travel.
constexpr float kNoseStiffnessFactor = 3.35f;
// Fraction of critical damping at the design mass; lighter aircraft, which
// sit higher on the nonlinear main legs, get a little more.
constexpr float kDampingRatio = 0.35f;
// A leg breaks beyond this many times its static load at the design mass.
constexpr float kLimitLoadFactor = 3.0f;
constexpr float kRollingFriction = 0.15f;
constexpr float kBrakeFriction = 1.0f;
// m: the height of the centre of gravity above the wheels' contact, the arm
// of the braking force about it.
constexpr float kBrakeArm = 2.0f;
// m/s: slower than this the wheels count as standing.
constexpr float kRollingSpeed = 0.1f;
// s: a longer gap between two steps is a pause, not motion.
constexpr double kLongestStep = 1.0;

// Moves angle towards target at rate (degrees per second) for dt seconds.
float approach(float angle, float target, float rate, float dt) {
    const float step = std::fabs(rate) * dt;
    if (angle < target) return std::min(angle + step, target);
    if (angle > target) return std::max(angle - step, target);
    return angle;
}

float distanceBetween(const Vector3& a, const Vector3& b) {
    return static_cast<float>(length(subtract(a, b)));
}

// Pivot i of a part in the world (m), where the terrain is asked.
Vector3 worldPivot(const Model& root, const Model& part, int i) {
    return add(add(root.position, part.worldOffset()), part.worldPivots[i]);
}

// The geometry a main leg gives: the trailing arm from its swing pivot
// (pivot 0) to the axle (pivot 1) and the wheel's radius (axle to pivot 2).
struct MainLegShape {
    bool usable = false;
    float armLength = 0.0f;    // m
    float wheelRadius = 0.0f;  // m
};

MainLegShape mainLegShape(const Model* leg) {
    MainLegShape shape;
    if (leg == nullptr || leg->pivotCount < 3) return shape;
    shape.armLength = distanceBetween(leg->pivots[0], leg->pivots[1]);
    shape.wheelRadius = distanceBetween(leg->pivots[1], leg->pivots[2]);
    shape.usable = shape.armLength > 0.0f;
    return shape;
}

// The nose strut: the wheel bottom (pivot 2) slides towards pivot 3 as the
// strut closes; their distance is its travel (m).
float noseTravel(const Model* leg) {
    if (leg == nullptr || leg->pivotCount < 4) return 0.0f;
    return distanceBetween(leg->pivots[2], leg->pivots[3]);
}

// Swing of a trailing arm of length arm (m) pushed up by compression (m),
// degrees from hanging straight down, less the free play, never negative.
float swingOf(float compression, float arm) {
    if (!(arm > 0.0f) || !(compression > 0.0f)) return 0.0f;
    const float c = std::min(compression, arm);
    const double below = arm - c;  // the axle's depth under the pivot
    const double behind = std::sqrt(std::max(0.0, double(arm) * arm - below * below));
    const double angle = std::atan2(below, behind) * kDegreesPerRadian;
    return std::max(0.0f, static_cast<float>(90.0 - angle) - kMainFreePlay);
}

// The spring of a main leg (N): stiffness per degree of swing; past the
// arm's travel the leg goes on resisting at the slope it ended with.
float mainSpring(float compression, float arm, float stiffness) {
    float force = swingOf(compression, arm) * stiffness;
    if (force > 0.0f && compression > arm)
        force += stiffness * static_cast<float>((compression - arm) / arm * kDegreesPerRadian);
    return force;
}

// A loaded leg's spring plus its damper, never pulling and never past what
// the leg bears (N).
float legForce(float spring, float damping, float rate, float limit) {
    if (!(spring > 0.0f)) return 0.0f;
    return std::clamp(spring + damping * rate, 0.0f, limit);
}

// Poses the nose strut slid `slide` metres along its travel. The strut is
// placed at its leg's world foot point through its offset, and it also hangs
// in the leg's chain: the leg's turn about its hinge must not carry it a
// second time, so the chain's translation is taken back out.
void poseNoseStrut(Model& strut, float slide) {
    strut.resetMatrices();
    Vector3 shift;
    if (strut.offsetSource != nullptr && strut.attached && strut.parent != nullptr) {
        const Matrix4 leg = strut.parent->chainMatrix(false);
        const float* m = leg.m;
        // Minus the rotation's transpose times the translation.
        shift = Vector3(-(m[0] * m[12] + m[1] * m[13] + m[2] * m[14]),
                        -(m[4] * m[12] + m[5] * m[13] + m[6] * m[14]),
                        -(m[8] * m[12] + m[9] * m[13] + m[10] * m[14]));
    }
    if (slide > 0.0f && strut.pivotCount >= 4) {
        Vector3 along = subtract(strut.pivots[3], strut.pivots[2]);
        normalize(along);
        shift = add(shift, scale(along, slide));
    }
    strut.extraMatrix.m[12] = shift.x;
    strut.extraMatrix.m[13] = shift.y;
    strut.extraMatrix.m[14] = shift.z;
    // A turn by nothing brings the strut's world points up to date.
    strut.rotatePitch(0.0f);
}

float heightAt(const Terrain& terrain, const Vector3& point) {
    return static_cast<float>(terrain.heightAboveGround(point));
}

}  // namespace

void GearLegActuator::setup(float swingEnd_, bool swingPositive_, float swingRate_, Model* part_) {
    setup(swingEnd_, 0.0f, 0.0f, swingPositive_, true, true, swingRate_, 0.0f, 0.0f, part_);
}

void GearLegActuator::setup(float swingEnd_, float turnBEnd_, float turnCEnd_,
                            bool swingPositive_, bool turnBPositive_, bool turnCPositive_,
                            float swingRate_, float turnBRate_, float turnCRate_, Model* part_) {
    swingEnd = swingEnd_;
    turnBEnd = turnBEnd_;
    turnCEnd = turnCEnd_;
    swingPositive = swingPositive_;
    turnBPositive = turnBPositive_;
    turnCPositive = turnCPositive_;
    swingRate = swingRate_;
    turnBRate = turnBRate_;
    turnCRate = turnCRate_;
    part = part_;
    swing = turnB = turnC = 0.0f;
    lowered = true;
    settled = true;
    raise = false;
}

void GearLegActuator::step(float dt) {
    if (!settled) {
        const float t = dt > 0.0f ? dt : 0.0f;
        swing = approach(swing, raise ? swingEnd : 0.0f, swingRate, t);
        turnB = approach(turnB, raise ? turnBEnd : 0.0f, turnBRate, t);
        turnC = approach(turnC, raise ? turnCEnd : 0.0f, turnCRate, t);
        settled = raise ? swing == swingEnd && turnB == turnBEnd && turnC == turnCEnd
                        : swing == 0.0f && turnB == 0.0f && turnC == 0.0f;
        if (part != nullptr) {
            part->resetMatrices();
            part->rotatePitch(swingPositive ? swing : -swing);
            part->rotateYaw(turnBPositive ? turnB : -turnB);
            part->rotateRoll(turnCPositive ? turnC : -turnC);
        }
    }
    lowered = swing == 0.0f;
    // A leg folded all the way is shut away behind its doors.
    if (part != nullptr) part->showTree(!(settled && swing != 0.0f));
}

void LandingGear::configure(Model* leftMainLeg_, Model* rightMainLeg_, Model* noseLeg_,
                            Model* model_, float noseArm_, float mainArm_, float halfTrack_,
                            float designMass, float swingLimit_, bool enabled_,
                            Terrain* terrain_) {
    leftMainLeg = leftMainLeg_;
    rightMainLeg = rightMainLeg_;
    noseLeg = noseLeg_;
    model = model_;
    terrain = terrain_;
    halfTrack = halfTrack_;
    swingLimit = swingLimit_;
    enabled = enabled_;
    // The parts know where their legs stand along the aircraft.
    noseArm = noseLeg != nullptr ? static_cast<float>(length(noseLeg->offset)) : 0.0f;
    mainArm = rightMainLeg != nullptr ? static_cast<float>(length(rightMainLeg->offset)) : 0.0f;

    // Static loads at the design mass (kg), from the arms as designed.
    const float wheelBase = noseArm_ + mainArm_;
    const float noseLoad = wheelBase > 0.0f ? designMass * mainArm_ / wheelBase : 0.0f;
    const float mainLoad = wheelBase > 0.0f ? designMass * noseArm_ / wheelBase : 0.0f;
    const float legLoad = mainLoad * 0.5f;  // per main leg

    const float travel = noseTravel(noseLeg);
    noseStiffness = travel > 0.0f ? noseLoad * kGravity / travel * kNoseStiffnessFactor : 0.0f;
    mainStiffness = swingLimit > 0.0f ? legLoad * kGravity / swingLimit : 0.0f;

    // Dampers sized on each leg's share of the mass; the main leg's spring
    // taken as the straight line from no load to the end of its travel.
    const MainLegShape shape = mainLegShape(leftMainLeg);
    const float mainRate =
        shape.usable ? mainSpring(shape.armLength, shape.armLength, mainStiffness) /
                           shape.armLength
                     : 0.0f;
    noseDamping = 2.0f * kDampingRatio * std::sqrt(noseStiffness * noseLoad);
    mainDamping = 2.0f * kDampingRatio * std::sqrt(mainRate * legLoad);
    noseForceLimit = kLimitLoadFactor * noseLoad * kGravity;
    mainForceLimit = kLimitLoadFactor * legLoad * kGravity;

    previousTime = -1.0;
    noseCompression = leftCompression = rightCompression = 0.0f;
    noseForce = leftForce = rightForce = friction = 0.0f;
    leftSwing = rightSwing = 0.0f;
    moment = Vector3();
    onGround = false;
}

// The wheels' load, not the aircraft's mass, sets the friction.
bool LandingGear::step(double time, bool brake, float /*aircraftMass*/, float forwardSpeed) {
    onGround = false;
    const bool timed = previousTime >= 0.0 && time > previousTime &&
                       time - previousTime <= kLongestStep;
    const float dt = timed ? static_cast<float>(time - previousTime) : 0.0f;
    previousTime = time;
    if (timed)
        for (GearLegActuator& leg : legs) leg.step(dt);

    if (noseLeg != nullptr) poseNoseStrut(*noseLeg, 0.0f);

    noseForce = leftForce = rightForce = friction = 0.0f;
    moment = Vector3();
    if (!enabled || model == nullptr || noseLeg == nullptr || leftMainLeg == nullptr ||
        rightMainLeg == nullptr)
        return false;

    leftMainLeg->resetMatrices();
    rightMainLeg->resetMatrices();
    const MainLegShape left = mainLegShape(leftMainLeg);
    const MainLegShape right = mainLegShape(rightMainLeg);
    const float travel = noseTravel(noseLeg);
    const Model& root = *model;

    // Without ground under it no wheel touches.
    float noseDepth = 0.0f, leftDepth = 0.0f, rightDepth = 0.0f;  // m below the ground
    bool leftDown = false, rightDown = false;
    if (terrain != nullptr) {
        if (noseLeg->pivotCount >= 3)
            noseDepth = -heightAt(*terrain, worldPivot(root, *noseLeg, 2));
        if (left.usable) {
            const float h = heightAt(*terrain, worldPivot(root, *leftMainLeg, 1)) - left.wheelRadius;
            leftDown = h <= 0.0f;
            leftDepth = -h;
        }
        if (right.usable) {
            const float h =
                heightAt(*terrain, worldPivot(root, *rightMainLeg, 1)) - right.wheelRadius;
            rightDown = h <= 0.0f;
            rightDepth = -h;
        }
    }
    onGround = leftDown && rightDown;
    const float cn = std::max(0.0f, noseDepth);
    const float cl = std::max(0.0f, leftDepth);
    const float cr = std::max(0.0f, rightDepth);

    // Compression rates (m/s) from the last step; none on a flight's first.
    const float rn = timed ? (cn - noseCompression) / dt : 0.0f;
    const float rl = timed ? (cl - leftCompression) / dt : 0.0f;
    const float rr = timed ? (cr - rightCompression) / dt : 0.0f;
    noseCompression = cn;
    leftCompression = cl;
    rightCompression = cr;

    leftSwing = swingOf(cl, left.armLength);
    rightSwing = swingOf(cr, right.armLength);
    noseForce = legForce(cn * noseStiffness, noseDamping, rn, noseForceLimit);
    leftForce = legForce(mainSpring(cl, left.armLength, mainStiffness), mainDamping, rl,
                         mainForceLimit);
    rightForce = legForce(mainSpring(cr, right.armLength, mainStiffness), mainDamping, rr,
                          mainForceLimit);

    friction = (brake ? kBrakeFriction : kRollingFriction) * totalReaction();

    if (cn > 0.0f || cl > 0.0f || cr > 0.0f) {
        const float mains = std::min(leftForce, rightForce);
        moment.x = 2.0f * -mains * mainArm + noseForce * noseArm;
        // A positive roll lowers the right wing: the harder-pressed side is lifted.
        moment.y = (leftForce - rightForce) * halfTrack;
    }
    if (brake && onGround && std::fabs(forwardSpeed) > kRollingSpeed)
        moment.x -= kBrakeArm * friction * (forwardSpeed > 0.0f ? 1.0f : -1.0f);

    // Pose the legs: each main arm swings up about its pivot, the nose strut
    // slides in along its travel.
    leftSwing = std::min(leftSwing, swingLimit);
    rightSwing = std::min(rightSwing, swingLimit);
    leftMainLeg->rotateThird(-leftSwing);
    rightMainLeg->rotateThird(-rightSwing);
    const float slide = std::min(cn, travel);
    if (slide > 0.0f) poseNoseStrut(*noseLeg, slide);

    if (terrain == nullptr) return true;
    if (noseLeg->pivotCount >= 3) noseHeight = heightAt(*terrain, worldPivot(root, *noseLeg, 2));
    if (left.usable)
        leftHeight = heightAt(*terrain, worldPivot(root, *leftMainLeg, 1)) - left.wheelRadius;
    if (right.usable)
        rightHeight = heightAt(*terrain, worldPivot(root, *rightMainLeg, 1)) - right.wheelRadius;
    // A nose wheel still in the ground with its strut closed lifts the nose.
    if (noseHeight < 0.0f && noseArm > 0.0f)
        model->rotatePitch(
            static_cast<float>(std::atan2(-noseHeight, noseArm) * kDegreesPerRadian));
    return true;
}

float LandingGear::totalReaction() const {
    return 2.0f * std::min(leftForce, rightForce) + noseForce;
}

void LandingGear::toggleGear() {
    if (onGround) return;
    for (GearLegActuator& leg : legs) {
        leg.raise = !leg.raise;
        leg.settled = false;
    }
}

float LandingGear::extensionAngle() const {
    const GearLegActuator& rightMain = legs[RightMainLeg];
    return rightMain.swingEnd - rightMain.swing;
}
