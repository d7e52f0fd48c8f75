// Normals shared by both model dialects.
#pragma once

#include "math/vector3.h"

// u x v scaled to unit length, in double precision; (0, 0, 0) when the
// product has no length (a face without area) or its length is not finite.
Vector3 unitCross(const Vector3& u, const Vector3& v);

// v scaled to unit length in double precision; (0, 0, 0) as above.
Vector3 unitOrZero(double x, double y, double z);
