/*
 * Builds a 2D transform by appending translate, rotate and scale steps to m, then maps points
 * through the result.
 */
#include "hud/transform2d.h"

#include <cmath>

// Returns m to the identity, the default matrix.
void Transform2d::reset() { *this = Transform2d(); }

// Computes m times step, so step acts after the earlier steps; the product is built in a separate
// array because m is still being read.
void Transform2d::append(const float step[3][3]) {
    float product[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            product[r][c] = m[r][0] * step[0][c] + m[r][1] * step[1][c] + m[r][2] * step[2][c];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) m[r][c] = product[r][c];
}

void Transform2d::translate(float tx, float ty) {
    const float t[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {tx, ty, 1.0f}};
    append(t);
}

void Transform2d::rotate(float degrees) {
    const double a = static_cast<double>(degrees) * 0.01745329;
    const float c = static_cast<float>(std::cos(a));
    const float s = static_cast<float>(std::sin(a));
    const float r[3][3] = {{c, -s, 0.0f}, {s, c, 0.0f}, {0.0f, 0.0f, 1.0f}};
    append(r);
}

void Transform2d::scale(float sx, float sy) {
    const float s[3][3] = {{sx, 0.0f, 0.0f}, {0.0f, sy, 0.0f}, {0.0f, 0.0f, 1.0f}};
    append(s);
}

void Transform2d::apply(float x, float y, int& outX, int& outY) const {
    // Truncation goes toward zero, so 2.7 gives 2 and -2.7 gives -2.
    outX = static_cast<int>(std::trunc(x * m[0][0] + y * m[1][0] + m[2][0]));
    outY = static_cast<int>(std::trunc(x * m[0][1] + y * m[1][1] + m[2][1]));
}
