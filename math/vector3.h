// Three-component vectors for positions and directions. Every operation
// computes in double precision and stores the result as float.
#pragma once

struct Matrix4;

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector3() = default;
    Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
};

Vector3 add(const Vector3& a, const Vector3& b);
Vector3 subtract(const Vector3& a, const Vector3& b);
Vector3 scale(const Vector3& a, double s);
// Divides a by its length in place; a zero vector is left as it is.
void normalize(Vector3& a);
double dot(const Vector3& a, const Vector3& b);
// The right-handed cross product a x b.
Vector3 cross(const Vector3& a, const Vector3& b);
double length(const Vector3& a);
// Radians; 0 when either vector has no length. A cosine that rounding
// pushes past +-1 counts as +-1, so opposite vectors still give pi.
float angleBetween(const Vector3& a, const Vector3& b);
// p with w = 1 times m, divided by w unless |w| < 0.0001.
Vector3 transformPoint(const Matrix4& m, const Vector3& p);
