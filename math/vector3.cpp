/*
 * Implements the vector helpers and the point transform, widening each input to double for the
 * arithmetic before storing floats.
 */
#include "math/vector3.h"

#include <cmath>

#include "math/matrix4.h"

Vector3 add(const Vector3& a, const Vector3& b) {
    return Vector3(static_cast<float>(double(a.x) + b.x), static_cast<float>(double(a.y) + b.y),
                   static_cast<float>(double(a.z) + b.z));
}

Vector3 subtract(const Vector3& a, const Vector3& b) {
    return Vector3(static_cast<float>(double(a.x) - b.x), static_cast<float>(double(a.y) - b.y),
                   static_cast<float>(double(a.z) - b.z));
}

Vector3 scale(const Vector3& a, double s) {
    return Vector3(static_cast<float>(a.x * s), static_cast<float>(a.y * s),
                   static_cast<float>(a.z * s));
}

void normalize(Vector3& a) {
    // The length is computed in double and each component is divided by it, so (3, 0, 4) becomes
    // (0.6, 0, 0.8).
    double len = length(a);
    if (len == 0.0) return;
    a.x = static_cast<float>(a.x / len);
    a.y = static_cast<float>(a.y / len);
    a.z = static_cast<float>(a.z / len);
}

Vector3 cross(const Vector3& a, const Vector3& b) {
    // For example, (1, 0, 0) x (0, 1, 0) gives (0, 0, 1).
    return Vector3(static_cast<float>(double(a.y) * b.z - double(a.z) * b.y),
                   static_cast<float>(double(a.z) * b.x - double(a.x) * b.z),
                   static_cast<float>(double(a.x) * b.y - double(a.y) * b.x));
}

double dot(const Vector3& a, const Vector3& b) {
    return double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
}

double length(const Vector3& a) { return std::sqrt(dot(a, a)); }

float angleBetween(const Vector3& a, const Vector3& b) {
    double cosine = dot(a, b) / (length(a) * length(b));
    // A zero-length input produces 0 / 0, a NaN, which returns 0.
    if (std::isnan(cosine)) return 0.0f;
    // Rounding can push parallel or opposite vectors just past +-1; they
    // still meet at 0 or pi.
    if (cosine > 1.0) cosine = 1.0;
    if (cosine < -1.0) cosine = -1.0;
    return static_cast<float>(std::acos(cosine));
}

Vector3 transformPoint(const Matrix4& m, const Vector3& p) {
    const float* e = m.m;
    // p is taken as (x, y, z, 1) against the columns of m, so e[12..14] add the translation.
    double x = double(p.x) * e[0] + double(p.y) * e[4] + double(p.z) * e[8] + e[12];
    double y = double(p.x) * e[1] + double(p.y) * e[5] + double(p.z) * e[9] + e[13];
    double z = double(p.x) * e[2] + double(p.y) * e[6] + double(p.z) * e[10] + e[14];
    // For affine matrices the last row gives w = 1, so the division below changes nothing.
    double w = double(p.x) * e[3] + double(p.y) * e[7] + double(p.z) * e[11] + e[15];
    // A w this close to 0 is a point at infinity; dividing would only blow it up.
    if (std::fabs(w) >= 0.0001) {
        x /= w;
        y /= w;
        z /= w;
    }
    return Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}
