// Whether the sun stays in sight through a frame: its pixel is read once
// before the scene is drawn and again after it; a pixel that changed means
// something was drawn over the sun.
#pragma once

#include "math/vector3.h"

struct RenderContext;

struct SunProbe {
    bool inWindow = false;  // the first read happened
    int x = 0;              // pixel column, from the left
    int y = 0;              // window y as RenderContext::readPixel takes it
    unsigned char before[3] = {0, 0, 0};

    // Reads the pixel where sunPosition shows under the current modelview,
    // or forgets any earlier read when the sun is not in the window.
    void readBefore(RenderContext& rc, const Vector3& sunPosition);
    // Reads the same pixel again: true when the first read happened and the
    // three channels changed by a mean of 6 or less.
    bool unobscured(RenderContext& rc) const;
};
