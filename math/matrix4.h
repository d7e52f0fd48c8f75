// 4x4 matrices in OpenGL's column-major layout: m[c * 4 + r] is row r,
// column c, the translation sits in m[12..14]. The results are the numbers
// glRotatef and glMultMatrixf produce, computed here without a GL context.
#pragma once

#include "math/vector3.h"

struct Matrix4 {
    float m[16];
};

void identity(Matrix4& out);
// out = a x b (a loaded, b multiplied on the right); out may alias a or b.
void multiply(const Matrix4& a, const Matrix4& b, Matrix4& out);
// m = m x R(angle degrees about (ax, ay, az)).
void rotate(Matrix4& m, float angle, float ax, float ay, float az);
Vector3 rotateVector(const Vector3& p, float angle, float ax, float ay, float az);
Vector3 rotateVectorAboutX(const Vector3& p, float angle);
Vector3 rotateVectorAboutZ(const Vector3& p, float angle);
