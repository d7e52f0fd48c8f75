/*
 * Turns the numbers of a mode line into parameters and maps vertex positions to texture
 * coordinates. A fill table routes the line's numbers into fixed slots of q, so later lines
 * overwrite only their own slots. generate applies the stored mode: a linear map between two
 * bounds per axis, or an angle about a vertical axis for the cylinders. Any non-finite result
 * becomes 0.
 */
#include "scene/tex_gen.h"

#include <cmath>

#include "scene/line_fields.h"

namespace {

// Which parameter each number of a mode's line fills, in line order.
const int kFillT2[] = {0, 1, 2, 3, 8, 9, 10, 11};
// Mode 11 uses slots 4..12.
const int kFillT3[] = {4, 5, 6, 7, 8, 9, 10, 11, 12};
// The cylinder modes put their third and fourth numbers into q2 and q3, after q4 and q5.
const int kFillCylinder[] = {4, 5, 2, 3, 8, 9, 10, 11, 12};

const double kDegreesPerRadian = 57.29578778;

double ratio(double numerator, double denominator) {
    // Equal bounds give 0 instead of a division by zero.
    return denominator != 0.0 ? numerator / denominator : 0.0;
}

float finiteOrZero(double value) {
    float f = static_cast<float>(value);
    return std::isfinite(f) ? f : 0.0f;
}

}  // namespace

void TexGen::setMode(int newMode, const char* numbers) {
    const int* fill = nullptr;
    int count = 0;
    if (newMode == 10) {
        fill = kFillT2;
        count = 8;
    } else if (newMode == 11) {
        fill = kFillT3;
        count = 9;
    } else if (newMode >= 12 && newMode <= 14) {
        fill = kFillCylinder;
        count = 9;
    } else {
        return;
    }
    float values[9];
    // Only the numbers actually read are stored. The mode changes even when the line holds none.
    int read = readFloats(numbers, values, count);
    for (int i = 0; i < read; ++i) q[fill[i]] = values[i];
    mode = newMode;
}

void TexGen::generate(const Vector3& p, float& u, float& v) const {
    const double x = p.x, y = p.y, z = p.z;
    double uu = 0.0, vv = 0.0;
    switch (mode) {
        case 10:
            // Example: q0 = 10, q1 = 0, q8 = 0, q9 = 1 and z = 2 give a ratio of 0.8, so uu = 0.2.
            uu = q[8] + (q[9] - q[8]) * (1.0 - ratio(q[0] - z, q[0] - q[1]));
            vv = q[10] + (q[11] - q[10]) * (1.0 - ratio(q[2] - y, q[2] - q[3]));
            break;
        case 11:
            // q12 equal to 1 swaps which axis feeds u and which feeds v.
            if (q[12] == 1.0f) {
                uu = q[8] + (q[9] - q[8]) * ratio(q[7] - z, q[7] - q[6]);
                vv = q[10] + (q[11] - q[10]) * ratio(q[4] - x, q[4] - q[5]);
            } else {
                uu = q[8] + (q[9] - q[8]) * ratio(q[4] - x, q[4] - q[5]);
                vv = q[10] + (q[11] - q[10]) * ratio(q[7] - z, q[7] - q[6]);
            }
            break;
        case 12: {
            // fabs folds both sides to 0..180 degrees. Example: x = -1, z = 0 gives a = 0, so with
            // q12 = 1, uu = q9.
            double a = std::fabs(std::atan2(-z, -x) * kDegreesPerRadian);
            // Mode 12's u runs from 0, not from q8.
            uu = q[12] == 1.0f ? q[9] * (1.0 - a / 180.0) : q[9] * a / 180.0;
            vv = q[10] + (q[11] - q[10]) * ratio(q[3] - y, q[3] - q[2]);
            break;
        }
        case 13: {
            // The two cylinders read q12 the opposite way round.
            double dx = x - centre.x, dy = y - centre.y, dz = z - centre.z;
            double a = std::fabs(std::atan2(dx, -dz) * kDegreesPerRadian);
            uu = q[12] == 1.0f ? q[8] + (q[9] - q[8]) * a / 180.0
                               : q[8] + (q[9] - q[8]) * (1.0 - a / 180.0);
            vv = q[10] + (q[11] - q[10]) * ratio(q[3] - dy, q[3] - q[2]);
            break;
        }
        case 14:
            // Mode 14 maps x and y, each ratio taken from 1.
            uu = q[8] + (q[9] - q[8]) * (1.0 - ratio(q[4] - x, q[4] - q[5]));
            vv = q[10] + (q[11] - q[10]) * (1.0 - ratio(q[2] - y, q[2] - q[3]));
            break;
        default:
            break;
    }
    u = finiteOrZero(uu);
    v = finiteOrZero(vv);
}
