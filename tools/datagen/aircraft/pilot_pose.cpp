/*
 * Holds the joint positions of the standing figure and replays the program's seated pose. Each
 * joint function takes side as +1 for right or -1 for left and scales only x by it. joint() gives
 * each limb's pivot, and posed() turns a limb's point about its joints. A lower limb is turned at
 * its own joint first and then carried through its upper limb's turns, so the two parts still meet
 * at the joint.
 */
#include "aircraft/pilot_pose.h"

namespace datagen::pilot {

namespace {

const V3 kX(1, 0, 0), kZ(0, 0, 1);

// Turned about a joint, as a part turns about its pivot.
V3 about(const V3& p, const V3& pivot, double degrees, const V3& axis) {
    // Moves the point so the pivot is at the origin, rotates it, then moves it back; without the
    // shift it would turn about the figure's origin instead.
    return loft::rotated(p - pivot, degrees, axis) + pivot;
}

// The pose the program gives the first figure after loading: thighs
// forward and splayed, knees and elbows bent, the right forearm towards
// the stick.
V3 upperLeg(double side, const V3& p) {
    const V3 h = hip(side);
    // Lifts the thigh 65° about x at the hip, then splays it about z: -10° on the right, +12° on
    // the left. The knee sits 0.45 below the hip, so after the lift it ends only 0.45·cos65 ≈ 0.19
    // below it.
    return about(about(p, h, 65.0, kX), h, side > 0 ? -10.0 : 12.0, kZ);
}

}  // namespace

V3 hip(double side) { return {side * 0.09, 0.0, 0.10}; }
V3 knee(double side) { return {side * 0.09, 0.0, -0.35}; }
V3 ankle(double side) { return {side * 0.09, 0.0, -0.78}; }
V3 shoulder(double side) { return {side * 0.20, -0.01, 0.54}; }
V3 elbow(double side) { return {side * 0.22, -0.01, 0.25}; }
V3 wrist(double side) { return {side * 0.22, -0.01, 0.00}; }
V3 neck() { return {0.0, -0.02, 0.63}; }
V3 eye() { return {0.0, 0.085, 0.78}; }

V3 joint(Limb limb) {
    switch (limb) {
        case Limb::Head: return neck();
        case Limb::Body: return {0, 0, 0};
        case Limb::RightUpperArm: return shoulder(1);
        case Limb::RightLowerArm: return elbow(1);
        case Limb::RightUpperLeg: return hip(1);
        case Limb::RightLowerLeg: return knee(1);
        case Limb::LeftUpperArm: return shoulder(-1);
        case Limb::LeftLowerArm: return elbow(-1);
        case Limb::LeftUpperLeg: return hip(-1);
        case Limb::LeftLowerLeg: return knee(-1);
    }
    return {};
}

V3 posed(Limb limb, const V3& p) {
    switch (limb) {
        // The head and the other limbs below turn about the same joints that joint() gives as
        // their pivots.
        case Limb::Head: return about(p, neck(), kHeadRestPitch, kX);
        case Limb::Body:
        case Limb::RightUpperArm:
        case Limb::LeftUpperArm: return p;
        // Only the right forearm gets the extra 25° turn about z; the left gets just the 60° bend.
        case Limb::RightLowerArm: return about(about(p, elbow(1), 60.0, kX), elbow(1), 25.0, kZ);
        case Limb::LeftLowerArm: return about(p, elbow(-1), 60.0, kX);
        case Limb::RightUpperLeg: return upperLeg(1, p);
        case Limb::LeftUpperLeg: return upperLeg(-1, p);
        // The shin is bent -13° at the standing knee first, then moved by the thigh's turns, which
        // carry that knee with them.
        case Limb::RightLowerLeg: return upperLeg(1, about(p, knee(1), -13.0, kX));
        case Limb::LeftLowerLeg: return upperLeg(-1, about(p, knee(-1), -13.0, kX));
    }
    return p;
}

}  // namespace datagen::pilot
