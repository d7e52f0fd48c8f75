/*
 * Builds 4x4 column-major transforms in double precision and applies rotations to vectors.
 * rotateVector starts from the identity, appends one rotation and maps the point through
 * transformPoint.
 */
#include "math/matrix4.h"

#include <cmath>

namespace {

const double kRadiansPerDegree = 0.01745329251994329577;

}  // namespace

void identity(Matrix4& out) {
    // Indices 0, 5, 10 and 15 form the diagonal.
    for (int i = 0; i < 16; ++i) out.m[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void multiply(const Matrix4& a, const Matrix4& b, Matrix4& out) {
    float result[16];
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            double sum = 0.0;
            // Sums row r of a against column c of b in double; writing into result first lets out
            // be the same matrix as a or b.
            for (int k = 0; k < 4; ++k) sum += double(a.m[k * 4 + r]) * b.m[c * 4 + k];
            result[c * 4 + r] = static_cast<float>(sum);
        }
    }
    for (int i = 0; i < 16; ++i) out.m[i] = result[i];
}

void rotate(Matrix4& m, float angle, float ax, float ay, float az) {
    double len = std::sqrt(double(ax) * ax + double(ay) * ay + double(az) * az);
    // Without an axis there is no rotation to apply; GL leaves the matrix alone too.
    if (len == 0.0) return;
    // Dividing by the length lets any nonzero axis work: (0, 0, 2) turns the same way as (0, 0,
    // 1).
    double x = ax / len, y = ay / len, z = az / len;
    double radians = angle * kRadiansPerDegree;
    double c = std::cos(radians), s = std::sin(radians), t = 1.0 - c;

    Matrix4 r;
    // Column 0 comes first: m[1] and m[2] are rows 1 and 2 of column 0.
    r.m[0] = static_cast<float>(x * x * t + c);
    r.m[1] = static_cast<float>(y * x * t + z * s);
    r.m[2] = static_cast<float>(x * z * t - y * s);
    r.m[3] = 0.0f;
    r.m[4] = static_cast<float>(x * y * t - z * s);
    r.m[5] = static_cast<float>(y * y * t + c);
    r.m[6] = static_cast<float>(y * z * t + x * s);
    r.m[7] = 0.0f;
    r.m[8] = static_cast<float>(x * z * t + y * s);
    r.m[9] = static_cast<float>(y * z * t - x * s);
    r.m[10] = static_cast<float>(z * z * t + c);
    r.m[11] = 0.0f;
    r.m[12] = r.m[13] = r.m[14] = 0.0f;
    r.m[15] = 1.0f;
    multiply(m, r, m);
}

// Rotating (1, 0, 0) by 90 degrees about z gives about (0, 1, 0).
Vector3 rotateVector(const Vector3& p, float angle, float ax, float ay, float az) {
    Matrix4 m;
    identity(m);
    rotate(m, angle, ax, ay, az);
    return transformPoint(m, p);
}

Vector3 rotateVectorAboutX(const Vector3& p, float angle) {
    return rotateVector(p, angle, 1.0f, 0.0f, 0.0f);
}

Vector3 rotateVectorAboutZ(const Vector3& p, float angle) {
    return rotateVector(p, angle, 0.0f, 0.0f, 1.0f);
}
