// Texture-coordinate generation of both model dialects. A "T2".."T6" line
// picks a mode (10..14) and fills some of thirteen parameters q0..q12; the
// mode stays in force for the following faces, and each corner's (u, v) is
// computed from its vertex position: planar maps along the model's axes
// (10, 11, 14) and cylinders about the y axis (12) or about a line through
// a centre point parallel to y (13).
#pragma once

#include "math/vector3.h"

constexpr int kNoTexGen = -1;

struct TexGen {
    int mode = kNoTexGen;
    float q[13] = {};
    // The centre of mode 13: the "HC" point in the first dialect, the origin
    // in grouped files.
    Vector3 centre;

    // Mode 10..14 from the numbers of its line; each mode fills only its own
    // parameters, and a number missing from the line leaves its parameter as
    // it was. Other modes are ignored.
    void setMode(int newMode, const char* numbers);
    void off() { mode = kNoTexGen; }
    bool active() const { return mode != kNoTexGen; }
    // (u, v) of a vertex under the mode in force. A pair of bounds that are
    // equal gives 0 for that ratio instead of a division by zero.
    void generate(const Vector3& p, float& u, float& v) const;
};
