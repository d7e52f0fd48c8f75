// A 3 x 3 matrix for moving 2D points: points are row vectors (x, y, 1)
// multiplied on the left, translations in the last row, so each operation
// appends its step after the ones before.
#pragma once

struct Transform2d {
    float m[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};

    void reset();
    void translate(float tx, float ty);
    // Degrees; on a window with y downwards a positive angle turns
    // counter-clockwise as seen.
    void rotate(float degrees);
    void scale(float sx, float sy);
    // (x, y, 1) x m, truncated to whole pixels.
    void apply(float x, float y, int& outX, int& outY) const;

private:
    void append(const float step[3][3]);
};
