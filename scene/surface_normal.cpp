/*
 * Normalizes in double precision and falls back to the zero vector rather than producing NaN.
 */
#include "scene/surface_normal.h"

#include <cmath>

Vector3 unitOrZero(double x, double y, double z) {
    double length = std::sqrt(x * x + y * y + z * z);
    // The negated test also catches a NaN length.
    if (!(length > 0.0) || !std::isfinite(length)) return Vector3();
    return Vector3(static_cast<float>(x / length), static_cast<float>(y / length),
                   static_cast<float>(z / length));
}

Vector3 unitCross(const Vector3& u, const Vector3& v) {
    return unitOrZero(double(u.y) * v.z - double(u.z) * v.y, double(u.z) * v.x - double(u.x) * v.z,
                      double(u.x) * v.y - double(u.y) * v.x);
}
