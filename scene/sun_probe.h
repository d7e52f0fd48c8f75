// Whether the sun stays in sight through a frame: its pixel is read once
// before the scene is drawn and again after it; a pixel that changed means
// something was drawn over the sun.
#pragma once

#include "math/vector3.h"

struct RenderContext;

struct SunProbe {
    bool inWindow = false;  // the first read happened
    bool covered = false;   // seen covered before a see-through layer
    int x = 0;              // pixel column, from the left
    int y = 0;              // window y as RenderContext::readPixel takes it
    unsigned char before[3] = {0, 0, 0};

    // Reads the pixel where sunPosition shows under the current modelview,
    // or forgets any earlier read when the sun is not in the window.
    void readBefore(RenderContext& rc, const Vector3& sunPosition);
    // Bracket a layer drawn over the view that hides nothing (the canopy's
    // faint reflection): what it does to the sun's pixel is not counted,
    // while anything drawn over the sun before it still is.
    void beginSeeThrough(RenderContext& rc);
    void endSeeThrough(RenderContext& rc);
    // Reads the same pixel again: true when the first read happened, the
    // sun was not covered before a see-through layer, and the three channels
    // changed by a mean of 6 or less.
    bool unobscured(RenderContext& rc) const;
};
