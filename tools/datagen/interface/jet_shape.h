// The twin-tail carrier fighter as a handful of flat panels (planform, side
// profile, fins, tailplanes), turned to any attitude and projected for the
// pictures: silhouettes, shaded panels and the top-view drawing lines.
#pragma once

#include <vector>

#include "kit/raster.h"

namespace datagen {

struct JetPose {
    float centerX = 0, centerY = 0;  // screen position of the aircraft's origin
    float scale = 10;                // pixels per metre
    float heading = 0;  // degrees; 0 flies to screen right, 90 flies away from the viewer
    float pitch = 0;    // degrees, nose up
    float bank = 0;     // degrees, right wing down
    float viewTilt = 0; // degrees the viewer looks down from above
};

struct JetPanel {
    Contour outline;     // screen pixels
    float facing = 0;    // normal towards the viewer, -1..1
    float upness = 0;    // normal towards the sky, -1..1
    float depth = 0;     // larger is nearer the viewer
};

// Panels ordered far to near.
std::vector<JetPanel> jetPanels(const JetPose& pose);
// The union of all panels.
Shape jetSilhouette(const JetPose& pose);
// A point given in aircraft metres (x forward, y right, z up) on screen.
Vec2 jetPoint(const JetPose& pose, float x, float y, float z);
// Top-view outlines (aircraft metres, x forward, y right) for line drawings.
std::vector<Contour> jetPlanformOutlines();

}  // namespace datagen
