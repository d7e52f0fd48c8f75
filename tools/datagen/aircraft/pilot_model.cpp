// The pilot: helmet and head, torso in its survival vest, arms and legs,
// each limb a tube along its bone in the standing figure.
#include "aircraft/pilot_model.h"

#include <cmath>
#include <vector>

#include "aircraft/fighter_parts.h"

namespace datagen::pilot {

using loft::Paint;
using loft::Projection;

namespace {

// Each region maps its own a range onto a strip of u, while v covers all of 0..1. The shared b
// range of -0.92..1.0 spans the figure's heights, from the boot sole at z -0.86 to the helmet top
// at 0.79 + 0.15 = 0.94.
Projection region(Projection::View view, double a0, double a1, double u0, double u1) {
    Projection p;
    p.view = view;
    p.a0 = a0, p.a1 = a1, p.b0 = -0.92, p.b1 = 1.0;
    p.rect = {u0, u1, 0, 1};
    return p;
}

Paint suitPaint(Mesh& m) {
    const int front = m.addMaterial(fighter::skin("suit_front", suitFront()));
    const int back = m.addMaterial(fighter::skin("suit_back", suitBack()));
    const int right = m.addMaterial(fighter::skin("suit_right", suitSide(1)));
    const int left = m.addMaterial(fighter::skin("suit_left", suitSide(-1)));
    return [=](const V3& n, const V3&) {
        // A face counts as a side only when |n.x| beats both 1.2·|n.y| and |n.z|. For example n =
        // (0.7, 0.6, 0.2) gives 0.7 < 0.72, so it goes to the front. Faces pointing straight up or
        // down have n.y = 0 and so paint front.
        if (std::fabs(n.x) > std::fabs(n.y) * 1.2 && std::fabs(n.x) > std::fabs(n.z)) return n.x > 0 ? right : left;
        return n.y >= 0 ? front : back;
    };
}

void torso(Mesh& m, const Paint& paint) {
    struct R {
        double z, y, rx, ry;
    };
    // Each row gives a height, a forward offset and two half-widths. The rows widen to 0.20 at the
    // shoulders (z 0.46–0.55) and then close to 0.07 under the neck.
    const R rs[] = {{0.00, 0.00, 0.16, 0.11}, {0.10, 0.01, 0.18, 0.125}, {0.22, 0.01, 0.165, 0.115},
                    {0.35, 0.02, 0.18, 0.125}, {0.46, 0.02, 0.20, 0.13}, {0.55, 0.0, 0.20, 0.115},
                    {0.60, -0.01, 0.14, 0.09}, {0.635, -0.015, 0.07, 0.06}};
    std::vector<loft::Ring> rings;
    for (const R& r : rs)
        rings.push_back(loft::ellipseRing(V3(0, r.y, r.z), V3(1, 0, 0), V3(0, 1, 0), r.rx, r.ry, 20));
    loft::loft(m, rings, paint, {true, true, true});
}

void head(Mesh& m, const Paint& paint) {
    const int visor = m.addMaterial(fighter::finish("visor", {26, 30, 40, 1.0f, 0.95f, 100.0f}));
    const int mask = m.addMaterial(fighter::finish("oxygen_mask", {84, 90, 84, 1.0f, 0.3f, 20.0f}));
    const V3 centre(0, 0.0, 0.79);
    // The visor is the band of the helmet in front of the eyes.
    const Paint helmet = [&paint, visor, centre](const V3& n, const V3& c) {
        // The visor is chosen when a face points forward (n.y > 0.45) and its centre lies between
        // z 0.73 and 0.86. Every other face keeps the suit paint.
        return n.y > 0.45 && c.z > centre.z - 0.06 && c.z < centre.z + 0.07 ? visor : paint(n, c);
    };
    loft::ellipsoid(m, centre, V3(0.13, 0.145, 0.15), 10, 18, helmet);
    // The neck runs from z 0.60 to 0.70, so it overlaps the torso's top ring at 0.635 and the
    // helmet's underside at 0.64.
    loft::tube(m, {V3(0, -0.02, 0.60), V3(0, -0.01, 0.70)}, {0.055, 0.055}, 10, paint);
    loft::tube(m, {V3(0, 0.09, 0.715), V3(0, 0.165, 0.70)}, {0.048, 0.03}, 10, loft::solid(mask));
    // The hose runs from the mask down the right side to the chest at z 0.50.
    loft::tube(m, {V3(0.02, 0.15, 0.69), V3(0.09, 0.13, 0.60), V3(0.13, 0.08, 0.50)}, {0.013, 0.013, 0.013}, 6,
               loft::solid(mask));
}

void arm(Mesh& m, double side, bool upper, const Paint& paint) {
    if (upper) {
        loft::ellipsoid(m, shoulder(side) + V3(0, 0, 0.005), V3(0.065, 0.065, 0.06), 6, 10, paint);
        loft::tube(m, {shoulder(side), elbow(side)}, {0.06, 0.047}, 10, paint);
        return;
    }
    // The forearm starts 0.02 above the elbow, so it overlaps the upper arm's end and no gap opens
    // when the elbow bends.
    loft::tube(m, {elbow(side) + V3(0, 0, 0.02), wrist(side)}, {0.047, 0.036}, 10, paint);
    loft::ellipsoid(m, wrist(side) + V3(0, 0.01, -0.05), V3(0.035, 0.048, 0.058), 6, 10, paint);
}

void leg(Mesh& m, double side, bool upper, const Paint& paint) {
    if (upper) {
        // The thigh starts 0.04 above the hip joint, inside the torso.
        loft::tube(m, {hip(side) + V3(0, 0, 0.04), knee(side)}, {0.085, 0.062}, 12, paint);
        return;
    }
    loft::tube(m, {knee(side) + V3(0, 0, 0.02), ankle(side)}, {0.06, 0.043}, 12, paint);
    // Boot: heel under the ankle, toe forward.
    std::vector<loft::Ring> rings;
    for (double y : {-0.07, 0.02, 0.12, 0.21}) {
        // Rings at the heel are 0.08 tall and those at the toe (y > 0.1) are 0.05 tall. Each ring
        // is centred at -0.86 + h with half-height h, so every ring bottoms at z -0.86, giving a
        // flat sole. The heel's top at -0.70 covers the ankle at -0.78.
        const double h = y > 0.1 ? 0.05 : 0.08;
        rings.push_back(loft::superRing(y, side * 0.09, -0.86 + h, 0.048, h, 0.0, 3.0, 8.0, 14));
    }
    loft::loft(m, rings, paint, {true, true, true});
}

}  // namespace

std::string limbFile(Limb limb) {
    switch (limb) {
        case Limb::Head: return "head.obj";
        case Limb::Body: return "body.obj";
        case Limb::RightUpperArm: return "rupperarm.obj";
        case Limb::RightLowerArm: return "RLOWARM.obj";
        case Limb::RightUpperLeg: return "RUPPERLEG.obj";
        case Limb::RightLowerLeg: return "RLOWLEG.obj";
        case Limb::LeftUpperArm: return "LUPPERARM.obj";
        case Limb::LeftLowerArm: return "LLOWARM.obj";
        case Limb::LeftUpperLeg: return "LUPPERLEG.obj";
        case Limb::LeftLowerLeg: return "LLOWLEG.obj";
    }
    // This is reached only for a value outside the enum.
    return "";
}

// Across u, the texture is split as follows: front 0–0.34, back 0.34–0.68, right 0.68–0.84, left
// 0.84–1.0.
Projection suitFront() { return region(Projection::View::FromAhead, -0.45, 0.45, 0.0, 0.34); }
Projection suitBack() { return region(Projection::View::FromBehind, -0.45, 0.45, 0.34, 0.68); }
Projection suitSide(double side) {
    return side > 0 ? region(Projection::View::Right, -0.25, 0.25, 0.68, 0.84)
                    : region(Projection::View::Left, -0.25, 0.25, 0.84, 1.0);
}

Mesh limbMesh(Limb limb) {
    Mesh m;
    // Every limb gets the four suit materials, added before any geometry. The head adds its visor
    // and mask materials after them.
    const Paint paint = suitPaint(m);
    switch (limb) {
        case Limb::Head: head(m, paint); break;
        case Limb::Body: torso(m, paint); break;
        case Limb::RightUpperArm: arm(m, 1, true, paint); break;
        case Limb::RightLowerArm: arm(m, 1, false, paint); break;
        case Limb::RightUpperLeg: leg(m, 1, true, paint); break;
        case Limb::RightLowerLeg: leg(m, 1, false, paint); break;
        case Limb::LeftUpperArm: arm(m, -1, true, paint); break;
        case Limb::LeftLowerArm: arm(m, -1, false, paint); break;
        case Limb::LeftUpperLeg: leg(m, -1, true, paint); break;
        case Limb::LeftLowerLeg: leg(m, -1, false, paint); break;
    }
    fighter::addPivot(m, joint(limb));  // 0: the joint the limb turns about
    if (limb == Limb::Head) fighter::addPoint(m, eye());  // 0: between the eyes
    return m;
}

}  // namespace datagen::pilot
