// The pilot figure: ten limb parts drawn as one standing figure in shared
// axes (x right, y forward, z up, metres; origin at the seat reference point
// under the buttocks), each limb turning about its own joint. The program
// seats the figure with fixed turns of the legs, forearms and head; posed()
// repeats them so the cockpit can put the stick and pedals where the hands
// and feet end up.
#pragma once

#include "kit/loft.h"

namespace datagen::pilot {

using loft::V3;

// The program multiplies the first figure's parts by this when it loads them.
constexpr double kLoadScale = 1.75;

// In the order the program loads the files.
enum class Limb {
    Head,
    Body,
    RightUpperArm,
    RightLowerArm,
    RightUpperLeg,
    RightLowerLeg,
    LeftUpperArm,
    LeftLowerArm,
    LeftUpperLeg,
    LeftLowerLeg
};
constexpr int kLimbCount = 10;

// The joint a limb turns about (its pivot 0).
V3 joint(Limb limb);
// Ends of the limbs in the standing figure.
V3 hip(double side);
V3 knee(double side);
V3 ankle(double side);
V3 shoulder(double side);
V3 elbow(double side);
V3 wrist(double side);
V3 neck();
V3 eye();
// Rest head pitch of the seated figure, degrees (the flight input turns the
// head by this plus a share of the stick).
constexpr double kHeadRestPitch = -20.0;

// A point of a limb after the program's seated pose, still in figure axes.
V3 posed(Limb limb, const V3& p);

}  // namespace datagen::pilot
