// The ejection seat: bucket with cushions, back, head box, the rails behind
// it and the firing handle between the pilot's knees.
#include "aircraft/seat_model.h"

#include <cmath>
#include <vector>

#include "aircraft/fighter_layout.h"
#include "aircraft/fighter_parts.h"

namespace datagen::seat {

using loft::Paint;
using loft::Projection;
using loft::V3;

namespace {

constexpr double kPanSlope = 0.40;  // cushion top falls this much per metre forward

double panTop(double y) { return fighter::seatPilotPoint().z - (y - fighter::seatPilotPoint().y) * kPanSlope; }

Projection region(Projection::View view, double a0, double a1, double b0, double b1, loft::UvRect rect) {
    Projection p;
    p.view = view;
    p.a0 = a0, p.a1 = a1, p.b0 = b0, p.b1 = b1;
    p.rect = rect;
    return p;
}

struct SeatPaint {
    Paint textured;
    int frame, yellow, black;
};

SeatPaint seatPaint(Mesh& m) {
    const int front = m.addMaterial(fighter::skin("seat_front", seatFront()));
    const int right = m.addMaterial(fighter::skin("seat_right", seatSide(1)));
    const int left = m.addMaterial(fighter::skin("seat_left", seatSide(-1)));
    const int top = m.addMaterial(fighter::skin("seat_top", seatTop()));
    SeatPaint p;
    p.textured = [=](const V3& n, const V3&) {
        if (n.z > 0.6) return top;
        if (std::fabs(n.x) > std::fabs(n.y)) return n.x > 0 ? right : left;
        return front;
    };
    p.frame = m.addMaterial(fighter::finish("seat_frame", {52, 54, 56, 1.0f, 0.4f, 30.0f}));
    p.yellow = m.addMaterial(fighter::finish("handle_yellow", {230, 190, 30, 1.0f, 0.3f, 20.0f}));
    p.black = m.addMaterial(fighter::finish("handle_black", {24, 24, 24, 1.0f, 0.3f, 20.0f}));
    return p;
}

void bucket(Mesh& m, const Paint& paint) {
    // Seat cushion as a slab following the sloping pan, and the bucket under it.
    const double y0 = 0.06, y1 = 0.50, w = 0.21;
    const double z0 = panTop(y0), z1 = panTop(y1);
    std::vector<loft::Ring> rings;
    for (double y : {y0, (y0 + y1) / 2, y1}) {
        const double z = panTop(y);
        rings.push_back(loft::superRing(y, 0, z - 0.04, w, 0.04, 0.04, 4.0, 4.0, 20));
    }
    loft::loft(m, rings, paint, {true, true, true});
    loft::box(m, V3(0, (y0 + y1) / 2, (z0 + z1) / 2 - 0.16), V3(0.23, 0, 0), V3(0, (y1 - y0) / 2 + 0.02, 0),
              V3(0, 0, 0.12), paint);
    for (double s : {-1.0, 1.0})
        loft::box(m, V3(s * 0.235, (y0 + y1) / 2, (z0 + z1) / 2 - 0.02), V3(0.015, 0, 0),
                  V3(0, (y1 - y0) / 2 + 0.02, 0), V3(0, 0, 0.09), paint);
}

void back(Mesh& m, const Paint& paint) {
    std::vector<loft::Ring> rings;
    for (double z : {0.30, 0.55, 0.80, 0.95}) {
        loft::Ring r = loft::superRing(0.0, 0, 0.0, 0.20, 0.05, 0.05, 4.0, 4.0, 20);
        // superRing spans x and z at one y; lay it across the back at height z.
        for (loft::V3& p : r) p = V3(p.x, 0.05 + p.z, z);
        rings.push_back(r);
    }
    loft::loft(m, rings, paint, {true, true, true});
    // Head box with the parachute container and the canopy breakers on top.
    loft::box(m, V3(0, 0.0, 1.06), V3(0.19, 0, 0), V3(0, 0.09, 0), V3(0, 0, 0.10), paint);
    for (double s : {-1.0, 1.0})
        loft::box(m, V3(s * 0.12, 0.02, 1.18), V3(0.012, 0, 0), V3(0, 0.03, 0), V3(0, 0, 0.025), paint);
}

void rails(Mesh& m, int frame) {
    for (double s : {-1.0, 1.0}) {
        loft::box(m, V3(s * 0.17, -0.07, 0.56), V3(0.025, 0, 0), V3(0, 0.035, 0), V3(0, 0, 0.56),
                  loft::solid(frame));
        loft::tube(m, {V3(s * 0.17, -0.05, 0.02), V3(s * 0.23, 0.10, 0.06), V3(s * 0.235, 0.45, 0.12)},
                   {0.018, 0.018, 0.018}, 6, loft::solid(frame));
    }
    loft::box(m, V3(0, -0.04, 0.05), V3(0.20, 0, 0), V3(0, 0.07, 0), V3(0, 0, 0.05), loft::solid(frame));
}

// The yellow and black firing loop at the front of the seat pan.
void handle(Mesh& m, int yellow, int black) {
    const double y = 0.52, z = panTop(0.50) - 0.02;
    std::vector<V3> loop;
    for (int i = 0; i <= 10; ++i) {
        const double a = 3.14159265358979 * i / 10;
        loop.push_back(V3(0.06 * std::cos(a), y + 0.025 * std::sin(a), z - 0.06 * std::sin(a)));
    }
    for (size_t i = 0; i + 1 < loop.size(); ++i)
        loft::tube(m, {loop[i], loop[i + 1]}, {0.011, 0.011}, 6, loft::solid(i % 2 ? black : yellow));
}

}  // namespace

Projection seatFront() {
    return region(Projection::View::FromAhead, -0.25, 0.25, -0.05, 1.25, {0, 0.5, 0.25, 1.0});
}
Projection seatSide(double side) {
    return region(side > 0 ? Projection::View::Right : Projection::View::Left, -0.15, 0.60, -0.05, 1.25,
                  {side > 0 ? 0.5 : 0.75, side > 0 ? 0.75 : 1.0, 0, 1});
}
Projection seatTop() { return region(Projection::View::Top, -0.15, 0.60, -0.25, 0.25, {0, 0.5, 0.0, 0.25}); }

Mesh seatMesh() {
    Mesh m;
    const SeatPaint p = seatPaint(m);
    bucket(m, p.textured);
    back(m, p.textured);
    rails(m, p.frame);
    handle(m, p.yellow, p.black);
    fighter::addPivot(m, V3(0, 0, 0));              // 0: origin, the turning point of the seat
    fighter::addPivot(m, V3(0, 0.15, 0.0));         // 1: rocket nozzle under the seat
    fighter::addPivot(m, V3(0, 0.0, 1.16));         // 2: top of the head box
    fighter::addPivot(m, V3(0, 0.52, panTop(0.5)));  // 3: firing handle
    fighter::addPivot(m, V3(-0.17, -0.07, 1.10));   // 4: left rail, top
    fighter::addPivot(m, V3(0.17, -0.07, 1.10));    // 5: right rail, top
    fighter::addPivot(m, V3(-0.17, -0.07, 0.02));   // 6: left rail, foot
    fighter::addPivot(m, V3(0.17, -0.07, 0.02));    // 7: right rail, foot
    fighter::addPivot(m, V3(0, 0.10, 1.06));        // 8: parachute container face
    fighter::addPivot(m, fighter::seatPilotPoint());  // 9: pilot point, where the pilot's body sits
    return m;
}

}  // namespace datagen::seat
