// Landing-gear legs. Each leg is an upper part that swings up into the
// aircraft (pivot 0 its retraction hinge, pivot 1 where the lower part
// hangs) and a lower part the landing gear poses against the ground:
// pivot 0 its swing pivot or sliding top, pivot 1 the axle, pivot 2 the
// bottom of the wheel, and on the nose leg pivot 3 that bottom with the
// strut fully compressed. Its "CO" offset is the leg's arm along the
// aircraft from the centre of gravity, in metres.
#include <vector>

#include "aircraft/fighter_parts.h"

namespace datagen::fighter {

using loft::Ring;

namespace {

struct GearPaint {
    int white, chrome, tyre, hub, door;
};

GearPaint gearPaint(Mesh& m) {
    GearPaint p;
    p.white = m.addMaterial(finish("gear_white", {222, 222, 216, 1.0f, 0.35f, 30.0f}));
    p.chrome = m.addMaterial(finish("oleo_chrome", {200, 206, 212, 1.0f, 0.9f, 80.0f}));
    p.tyre = m.addMaterial(finish("tyre", {34, 34, 36, 1.0f, 0.08f, 5.0f}));
    p.hub = m.addMaterial(finish("hub", {178, 180, 178, 1.0f, 0.5f, 40.0f}));
    p.door = m.addMaterial(finish("gear_door", {190, 194, 198, 1.0f, 0.3f, 25.0f}));
    return p;
}

// A wheel turning about x: tyre with rounded shoulders, hub caps on both faces.
void wheel(Mesh& m, const V3& centre, double radius, double width, const GearPaint& p) {
    const double hw = width / 2;
    const double xs[] = {-hw, -hw * 0.8, -hw * 0.35, hw * 0.35, hw * 0.8, hw};
    const double rs[] = {radius * 0.72, radius * 0.95, radius, radius, radius * 0.95, radius * 0.72};
    std::vector<Ring> rings;
    for (int i = 0; i < 6; ++i)
        rings.push_back(loft::ellipseRing(centre + V3(xs[i], 0, 0), V3(0, 1, 0), V3(0, 0, 1), rs[i], rs[i], 20));
    loft::loft(m, rings, loft::solid(p.tyre));
    for (double s : {-1.0, 1.0}) {
        const Ring hub = loft::ellipseRing(centre + V3(s * (hw + 0.004), 0, 0), V3(0, 1, 0), V3(0, 0, 1),
                                           radius * 0.72, radius * 0.72, 20);
        loft::polygonFacing(m, hub, V3(s, 0, 0), loft::solid(p.hub));
    }
}

void strut(Mesh& m, const V3& a, const V3& b, double r, int material) {
    loft::tube(m, {a, b}, {r, r}, 10, loft::solid(material));
}

// A thin door panel in the plane of two edge vectors from a corner.
void door(Mesh& m, const V3& corner, const V3& along, const V3& down, const V3& outward, int material) {
    const V3 t = loft::unit(outward) * 0.008;
    loft::box(m, corner + along * 0.5 + down * 0.5, along * 0.5, down * 0.5, t, loft::solid(material));
}

}  // namespace

Mesh noseGearUp() {
    Mesh m;
    const GearPaint p = gearPaint(m);
    const V3 hingePoint(0, kNoseGearY, kNoseHingeZ), join = noseStrutJoin();
    strut(m, hingePoint + V3(0, 0, 0.05), join, 0.075, p.white);
    // Drag brace forward to the front of the bay, and the door on the strut.
    strut(m, join + V3(0, 0, 0.28), hingePoint + V3(0, 0.62, -0.02), 0.03, p.white);
    door(m, hingePoint + V3(-0.13, 0.10, -0.08), V3(0.26, 0, 0), V3(0, 0.02, -0.50), V3(0, 1, 0), p.door);
    addPivot(m, hingePoint);  // 0: retraction hinge
    addPivot(m, join);        // 1: where the sliding strut (nose gear-down part) hangs
    return m;
}

Mesh noseGearDown() {
    Mesh m;
    const GearPaint p = gearPaint(m);
    // Drawn about the upper leg's pivot 1: the program offsets it from there.
    const V3 axle(0, 0, -0.60);
    strut(m, V3(0, 0, 0.12), axle + V3(0, 0, 0.06), 0.05, p.chrome);
    strut(m, axle + V3(-0.24, 0, 0), axle + V3(0.24, 0, 0), 0.035, p.white);
    loft::box(m, axle + V3(0, 0, 0.12), V3(0.06, 0, 0), V3(0, 0.05, 0), V3(0, 0, 0.10), loft::solid(p.white));
    for (double s : {-1.0, 1.0}) wheel(m, axle + V3(s * 0.17, 0, 0), kNoseWheelRadius, 0.13, p);
    // Launch bar, resting forward and down from the axle.
    strut(m, axle + V3(0, 0.08, 0.02), axle + V3(0, 0.62, -0.16), 0.025, p.white);
    addPivot(m, V3(0, 0, 0));                                                   // 0: top of the sliding strut
    addPivot(m, axle);                                                          // 1: axle
    addPivot(m, axle + V3(0, 0, -kNoseWheelRadius));                            // 2: wheel bottom
    addPivot(m, axle + V3(0, 0, -kNoseWheelRadius + kNoseStrutTravel));  // 3: wheel bottom, strut compressed
    m.hasOffset = true;
    m.offset = loft::toFile(V3(0, kNoseGearY, 0));
    return m;
}

Mesh mainGearUp(double side) {
    Mesh m;
    const GearPaint p = gearPaint(m);
    const V3 hingePoint(side * kMainHingeX, kMainGearY, kMainHingeZ), bottom = mainArmPivot(side);
    strut(m, hingePoint, bottom + V3(0, 0, -0.04), 0.085, p.white);
    // Side brace up to the fuselage and the door on the outboard side.
    strut(m, loft::lerp(hingePoint, bottom, 0.55), V3(side * 0.78, kMainGearY + 0.25, -0.72), 0.032, p.white);
    door(m, hingePoint + V3(side * 0.12, 0.40, -0.02), V3(0, -0.85, 0), V3(side * 0.08, 0, -0.55), V3(side, 0, 0),
         p.door);
    addPivot(m, hingePoint);  // 0: retraction hinge
    addPivot(m, bottom);      // 1: where the trailing arm (gear-down part) hangs
    return m;
}

Mesh mainGearDown(double side) {
    Mesh m;
    const GearPaint p = gearPaint(m);
    const V3 pivot = mainArmPivot(side);
    const V3 axle = pivot + V3(0, 0, -kMainArmLength);
    loft::box(m, loft::lerp(pivot, axle, 0.5), V3(0.035, 0, 0), V3(0, 0.07, 0), V3(0, 0, kMainArmLength / 2 + 0.05),
              loft::solid(p.white));
    strut(m, axle, V3(side * kMainWheelX, axle.y, axle.z), 0.04, p.chrome);
    wheel(m, V3(side * kMainWheelX, axle.y, axle.z), kMainWheelRadius, 0.22, p);
    addPivot(m, pivot);                                       // 0: swing pivot at the foot of the leg
    addPivot(m, axle);                                        // 1: axle
    addPivot(m, axle + V3(0, 0, -kMainWheelRadius));  // 2: wheel bottom
    m.hasOffset = true;
    m.offset = loft::toFile(V3(0, kMainGearY, 0));
    return m;
}

}  // namespace datagen::fighter
